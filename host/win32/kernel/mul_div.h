#pragma once
// Scaling a 32-bit value by a fraction without losing the intermediate product.
#include "../wintypes.h"

// nNumber * nNumerator / nDenominator, rounded half away from zero; -1 when the denominator is 0
// or the result does not fit in 32 bits.
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator);
