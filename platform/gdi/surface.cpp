// surface.cpp: a framebuffer made and filled a row at a time.
#include "gdi/surface.h"

#include "gdi/pixel_spans.h"

namespace gdi {

Surface::Surface(int w, int h, Pixel fill, std::pmr::memory_resource* memory)
    : pixels(PixelAllocator(memory)) {
    resize(w, h, fill);
}

Surface::Surface(int w, int h, Unfilled)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}

void Surface::resize(int w, int h, Pixel fill) {
    width = w;
    height = h;
    // Made without values (PixelAllocator::construct), then filled in wide stores: a whole
    // window's framebuffer is made at every window and every change of its size.
    pixels.clear();
    pixels.resize(static_cast<size_t>(w) * h);
    fillRows(pixels.data(), w, w, h, fill);
}

} // namespace gdi
