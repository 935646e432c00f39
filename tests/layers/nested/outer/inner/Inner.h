/* Declares an argument-free integer function, defined in the source file beside it. */
int Inner();
