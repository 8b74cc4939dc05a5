// surface.h: a 32-bit framebuffer that device contexts draw into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

namespace gdi {

// One pixel is 0x00RRGGBB (the order SDL's XRGB8888 and PNG writers expect), not a COLORREF.
using Pixel = uint32_t;

struct Surface {
    int width = 0;
    int height = 0;
    // Row-major, width * height. A window's framebuffer may live in memory its display
    // provides (shared with the X server, say), so that it is drawn where it is shown; a
    // copy of a surface is ordinary heap memory.
    std::pmr::vector<Pixel> pixels;

    Surface() = default;
    Surface(int w, int h, Pixel fill = 0x00FFFFFF, std::pmr::memory_resource* memory = nullptr)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill,
                                      memory ? memory : std::pmr::get_default_resource()) {}

    void resize(int w, int h, Pixel fill = 0x00FFFFFF) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * h, fill);
    }
    Pixel* row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const Pixel* row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    Pixel at(int x, int y) const { return row(y)[x]; }
};

} // namespace gdi
