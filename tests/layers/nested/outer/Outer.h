/* Declares a function that takes no arguments and returns an integer. */
int Outer();
