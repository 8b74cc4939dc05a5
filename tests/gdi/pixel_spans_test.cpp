// The row loops against the plain loops they stand for: the vector versions the processor
// runs must set the same pixels, and none beside them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gdi/pixel_spans.h"

namespace {

constexpr gdi::Pixel Paper = 0x00C86432;
constexpr gdi::Pixel Ink = 0x00010203;

// Bits of every kind: each byte differs from its neighbours and from its own reverse.
uint8_t bitmapByte(int row, int column) {
    return static_cast<uint8_t>(0x9D * (row + 1) + 0x3B * column + (row ^ column));
}

TEST(DrawBitRows, SetsThePixelsOfTheOneBitsOfEveryPartOfABitmap) {
    constexpr int Rows = 5;
    constexpr int Stride = 40;
    for (int width = 1; width <= 24; ++width) {
        const int bytesPerRow = (width + 7) / 8;
        std::vector<uint8_t> bits(static_cast<size_t>(bytesPerRow) * Rows);
        for (int y = 0; y < Rows; ++y)
            for (int b = 0; b < bytesPerRow; ++b) bits[y * bytesPerRow + b] = bitmapByte(y, b);
        for (int first = 0; first < width; ++first)
            for (int count = 1; first + count <= width; ++count) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", columns " << first
                                                << " to " << first + count);
                // A margin of 4 pixels round the part shows a store beside it.
                std::vector<gdi::Pixel> out(static_cast<size_t>(Stride) * (Rows + 2), Paper);
                gdi::drawBitRows(out.data() + Stride + 4, Stride, bits.data(), bytesPerRow, first,
                                 count, Rows, Ink);
                int wrong = 0;
                for (int y = 0; y < Rows + 2; ++y)
                    for (int x = 0; x < Stride; ++x) {
                        const int row = y - 1;
                        const int column = first + (x - 4);
                        const bool inPart = row >= 0 && row < Rows && x >= 4 && x < 4 + count;
                        const bool set =
                            inPart && (bits[row * bytesPerRow + column / 8] & (0x80 >> column % 8));
                        if (out[y * Stride + x] != (set ? Ink : Paper) && ++wrong <= 4)
                            ADD_FAILURE() << "pixel " << x << ", " << y;
                    }
                if (wrong > 0) return;
            }
    }
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
#define QV_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(QV_TEST_ADDRESS_SANITIZER)
namespace {
// The row loops are built without the sanitizer's checks of each store and check each row
// whole themselves: a row that runs past its surface's memory must still be reported.
TEST(PixelSpansDeathTest, ARowPastTheEndOfItsMemoryIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [](void (*write)(gdi::Pixel*)) {
        std::vector<gdi::Pixel> pixels(40);
        write(pixels.data());
    };
    EXPECT_DEATH(run([](gdi::Pixel* p) { gdi::fillRows(p, 40, 41, 1, Ink); }),
                 "heap-buffer-overflow");
    EXPECT_DEATH(run([](gdi::Pixel* p) { gdi::fillPixels(p + 8, 33, Ink); }),
                 "heap-buffer-overflow");
    EXPECT_DEATH(run([](gdi::Pixel* p) { gdi::xorPixels(p, 41, Ink); }), "heap-buffer-overflow");
}
} // namespace
#endif
