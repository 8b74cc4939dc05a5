// mul_div.cpp: MulDiv, the scaling that turns dialog units into pixels.
#include "winbase.h"

int16_t MulDiv(int16_t nNumber, int16_t nNumerator, int16_t nDenominator) {
    if (nDenominator == 0) return -1;
    // The product of two 16-bit ints always fits 32 bits; 64 bits keep the rounding term and
    // the magnitude of -32768 from overflowing.
    const int64_t product = int64_t{nNumber} * nNumerator;
    const int64_t magnitude = product < 0 ? -product : product;
    const int64_t divisor = nDenominator < 0 ? -int64_t{nDenominator} : int64_t{nDenominator};
    const int64_t rounded = (magnitude + divisor / 2) / divisor;
    const bool negative = (product < 0) != (nDenominator < 0);
    const int64_t result = negative ? -rounded : rounded;
    if (result < INT16_MIN || result > INT16_MAX) return -1;
    return static_cast<int16_t>(result);
}
