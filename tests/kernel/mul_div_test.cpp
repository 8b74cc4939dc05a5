#include <gtest/gtest.h>

#include "winbase.h"

namespace {

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
    struct Case {
        int16_t number, numerator, denominator, expected;
    };
    const Case cases[] = {
        // Dialog units to pixels with base units 8 x 16: x * 8 / 4, y * 16 / 8.
        {7, 8, 4, 14},
        {13, 16, 8, 26},
        // Rounding: 1.5 -> 2, 2.5 -> 3, 1.33 -> 1, 1.67 -> 2, and the negatives mirrored.
        {3, 1, 2, 2},
        {5, 1, 2, 3},
        {4, 1, 3, 1},
        {5, 1, 3, 2},
        {-3, 1, 2, -2},
        {-5, 1, 2, -3},
        {3, -1, 2, -2},
        {3, 1, -2, -2},
        {-3, -1, -2, -2},
        {-4, 1, 3, -1},
        {-5, 1, 3, -2},
        // The product may leave 16 bits as long as the quotient fits.
        {30000, 30000, 30000, 30000},
        {-32768, -32768, -32768, -32768},
        {32767, 32767, 32767, 32767},
        {1000, 1000, 31, 32258},
        {0, 5, 7, 0},
        // Division by 0 and a quotient beyond 16 bits give -1.
        {5, 5, 0, -1},
        {-32768, -1, 1, -1},
        {1000, 1000, 30, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MulDiv(" << c.number << ", " << c.numerator << ", "
                                        << c.denominator << ")");
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected);
    }
}

} // namespace
