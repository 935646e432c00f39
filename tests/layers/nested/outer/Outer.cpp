/*
 * Defines a function that returns zero; its include path starts at the directory above outer.
 */
#include "outer/Outer.h"
int Outer() { return 0; }
