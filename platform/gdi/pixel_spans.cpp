// pixel_spans.cpp: row loops in blocks that become vector stores.
//
// A block of 16 pixels is 64 bytes: four 16-byte stores with the SSE2 every x86-64 has, two
// or one where the build targets wider vectors, and the same on other processors with
// vector units. The loops stay plain C++, so a compiler without vectors still does them
// right.
#include "gdi/pixel_spans.h"

namespace gdi {

namespace {

constexpr int kBlock = 16;

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_ADDRESS__)
#define WIDEST_STORES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define WIDEST_STORES
#endif

} // namespace

WIDEST_STORES void fillPixels(Pixel* out, int count, Pixel p) {
    int i = 0;
    for (; i + kBlock <= count; i += kBlock)
        for (int k = 0; k < kBlock; ++k) out[i + k] = p;
    // The rest in smaller blocks, so that a row of a list item or a button ends in a few
    // stores rather than in up to 15 single ones.
    if (i + kBlock / 2 <= count) {
        for (int k = 0; k < kBlock / 2; ++k) out[i + k] = p;
        i += kBlock / 2;
    }
    if (i + kBlock / 4 <= count) {
        for (int k = 0; k < kBlock / 4; ++k) out[i + k] = p;
        i += kBlock / 4;
    }
    for (; i < count; ++i) out[i] = p;
}

WIDEST_STORES void xorPixels(Pixel* out, int count, Pixel mask) {
    int i = 0;
    for (; i + kBlock <= count; i += kBlock)
        for (int k = 0; k < kBlock; ++k) out[i + k] ^= mask;
    if (i + kBlock / 4 <= count) {
        for (int k = 0; k < kBlock / 4; ++k) out[i + k] ^= mask;
        i += kBlock / 4;
    }
    for (; i < count; ++i) out[i] ^= mask;
}

} // namespace gdi
