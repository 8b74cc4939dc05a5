// pixel_copy.cpp: the nearest-neighbour copy under every present.
#include "pixel_copy.h"

#include <algorithm>
#include <cstring>

namespace display::common {

RECT clipToBoth(RECT rect, const gdi::Surface& source, int destWidth, int destHeight, int scale) {
    const int right = std::min({static_cast<int>(rect.right), source.width, destWidth / scale});
    const int bottom = std::min({static_cast<int>(rect.bottom), source.height, destHeight / scale});
    const int left = std::max(0, static_cast<int>(rect.left));
    const int top = std::max(0, static_cast<int>(rect.top));
    if (left >= right || top >= bottom) return RECT{0, 0, 0, 0};
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

void copyScaled(const gdi::Surface& source, RECT rect, int scale, uint8_t* dest, int destPitch) {
    const int width = rect.right - rect.left;
    const size_t rowBytes = static_cast<size_t>(width) * scale * sizeof(gdi::Pixel);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const gdi::Pixel* from = source.row(y) + rect.left;
        uint8_t* firstRow = dest + static_cast<ptrdiff_t>(y - rect.top) * scale * destPitch;
        if (scale == 1) {
            std::memcpy(firstRow, from, rowBytes);
            continue;
        }
        // The window's pixels need not be aligned for Pixel: write through memcpy.
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < scale; ++k)
                std::memcpy(firstRow + (static_cast<size_t>(x) * scale + k) * sizeof(gdi::Pixel),
                            &from[x], sizeof(gdi::Pixel));
        for (int k = 1; k < scale; ++k) std::memcpy(firstRow + k * destPitch, firstRow, rowBytes);
    }
}

} // namespace display::common
