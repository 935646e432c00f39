/*
 * Defines a function that returns zero, including its header through the top directory.
 */
#include "top/Top.h"
int Top() { return 0; }
