/*
 * Defines a function returning zero; the include spells out both directory levels, outer and
 * inner.
 */
#include "outer/inner/Inner.h"
int Inner() { return 0; }
