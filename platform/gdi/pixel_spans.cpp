// pixel_spans.cpp: row loops in blocks that become vector stores.
//
// A block of 16 pixels is 64 bytes: four 16-byte stores with the SSE2 every x86-64 has, two
// with AVX2, one with AVX-512 (on x86-64 the loader picks the version the processor runs
// best), and the same on other processors with vector units. The loops stay plain C++, so a
// compiler without vectors still does them right.
#include "gdi/pixel_spans.h"

// In the sanitizer builds this file is compiled without the sanitizers' instrumentation,
// with QV_ROWS_CHECKED_BY_ADDRESS_SANITIZER defined (CMakeLists.txt): a function that is
// both left out of the sanitizer and given versions for several processors is refused by
// Clang, and the versions are what make the fills fast.
#if defined(QV_ROWS_CHECKED_BY_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace gdi {

namespace {

constexpr int kBlock = 16;

#if defined(QV_ROWS_CHECKED_BY_ADDRESS_SANITIZER)
// Under AddressSanitizer a row is checked once as a whole, as the sanitizer checks the C
// library's memset and memcpy, rather than at every one of its stores; a row that reaches
// memory it must not touch is reported as a bad store of the whole row. The index
// arithmetic, bounded by the count, is left unchecked too: checks on it would keep the
// compiler from vectorising the loop.
void checkRow(Pixel* out, int count) {
    if (count <= 0) return;
    const size_t bytes = static_cast<size_t>(count) * sizeof(Pixel);
    if (void* bad = __asan_region_is_poisoned(out, bytes))
        __asan_report_error(__builtin_return_address(0), __builtin_frame_address(0),
                            __builtin_frame_address(0), bad, 1, bytes);
}
#else
void checkRow(Pixel*, int) {}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// The widest stores the processor has, picked when the program is loaded.
#define WIDEST_STORES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define WIDEST_STORES
#endif

} // namespace

// One row, inlined into each version of the loops below, so that it takes their stores.
[[gnu::always_inline]] inline void fillRow(Pixel* out, int count, Pixel p) {
    checkRow(out, count);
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

WIDEST_STORES void fillPixels(Pixel* out, int count, Pixel p) {
    fillRow(out, count, p);
}

// A rectangle's rows in one call: a swatch or a line of text is a few hundred pixels in a
// dozen rows, where a call per row costs as much as its stores.
WIDEST_STORES void fillRows(Pixel* first, ptrdiff_t stride, int count, int rows, Pixel p) {
    for (int y = 0; y < rows; ++y, first += stride) fillRow(first, count, p);
}

// Eight pixels from the top byte of bits: a fixed count of conditional stores, which the
// vector versions make one masked store.
[[gnu::always_inline]] inline void setEight(Pixel* out, uint32_t bits, Pixel p) {
    for (int k = 0; k < 8; ++k)
        if (bits & (0x80000000u >> k)) out[k] = p;
}

WIDEST_STORES void drawBitRows(Pixel* first, ptrdiff_t stride, const uint8_t* bits,
                               ptrdiff_t bytesPerRow, int firstBit, int count, int rows, Pixel p) {
    // The bits of the part, with its first column in the word's top bit.
    const uint32_t inPart = ~uint32_t{0} << (32 - count) >> firstBit;
    for (int y = 0; y < rows; ++y, first += stride, bits += bytesPerRow) {
        uint32_t word = 0;
        for (ptrdiff_t b = 0; b < bytesPerRow; ++b) word |= uint32_t{bits[b]} << (24 - 8 * b);
        word = (word & inPart) << firstBit;
        if (word == 0) continue;
        checkRow(first, count);
        setEight(first, word, p);
        if (count > 8) setEight(first + 8, word << 8, p);
        if (count > 16) setEight(first + 16, word << 16, p);
    }
}

WIDEST_STORES void xorPixels(Pixel* out, int count, Pixel mask) {
    checkRow(out, count);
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
