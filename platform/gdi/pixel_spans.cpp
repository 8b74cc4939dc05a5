// pixel_spans.cpp: row loops in blocks that become vector stores.
//
// A block of 16 pixels is 64 bytes: four 16-byte stores with the SSE2 every x86-64 has, two
// with AVX2, one with AVX-512 (on x86-64 the loader picks the version the processor runs
// best), and the same on other processors with vector units. The loops stay plain C++, so a
// compiler without vectors still does them right.
#include "gdi/pixel_spans.h"

#if defined(__SANITIZE_ADDRESS__)
#define QV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(QV_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace gdi {

namespace {

constexpr int kBlock = 16;

#if defined(QV_ADDRESS_SANITIZER)
// Under AddressSanitizer a row is checked once as a whole, as the sanitizer checks the C
// library's memset and memcpy, rather than at every one of its stores; a row that reaches
// memory it must not touch is reported as a bad store of the whole row. The index
// arithmetic, bounded by the count, is left unchecked too: checks on it would keep the
// compiler from vectorising the loop.
#define WIDEST_STORES __attribute__((no_sanitize("address", "undefined")))
void checkRow(Pixel* out, int count) {
    if (count <= 0) return;
    const size_t bytes = static_cast<size_t>(count) * sizeof(Pixel);
    if (void* bad = __asan_region_is_poisoned(out, bytes))
        __asan_report_error(__builtin_return_address(0), __builtin_frame_address(0),
                            __builtin_frame_address(0), bad, 1, bytes);
}
#else
#if defined(__x86_64__) && defined(__GNUC__)
// The widest stores the processor has, picked when the program is loaded.
#define WIDEST_STORES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define WIDEST_STORES
#endif
void checkRow(Pixel*, int) {}
#endif

} // namespace

WIDEST_STORES void fillPixels(Pixel* out, int count, Pixel p) {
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
