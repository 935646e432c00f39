/* Declares one integer function without arguments, and needs no includes itself. */
int Top();
