// surface_probe.cpp: pixel checks for the GDI tests.
#include "surface_probe.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace gdi_test {

TestSurface::TestSurface(int width, int height, POINT origin, RECT clip)
    : surface(width, height, Background), dc(gdi::createDC(&surface, origin, clip, 0)) {}

TestSurface::~TestSurface() {
    gdi::deleteDC(dc);
}

namespace {

std::string hex(gdi::Pixel p) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", p);
    return text;
}

} // namespace

testing::AssertionResult pixelsAre(const gdi::Surface& surface,
                                   const std::function<gdi::Pixel(int x, int y)>& expected) {
    std::ostringstream report;
    int wrong = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const gdi::Pixel want = expected(x, y);
            const gdi::Pixel got = surface.at(x, y);
            if (want == got) continue;
            if (++wrong <= 8)
                report << "\n  (" << x << ", " << y << "): expected " << hex(want) << ", got "
                       << hex(got);
        }
    }
    if (wrong == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels differ:" << report.str();
}

bool filledWith(const gdi::Surface& surface, RECT r, gdi::Pixel p) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (surface.at(x, y) != p) return false;
    return true;
}

RECT boundsOfChange(const gdi::Surface& surface, gdi::Pixel background) {
    int left = surface.width, top = surface.height, right = 0, bottom = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            if (surface.at(x, y) == background) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right <= left) return RECT{0, 0, 0, 0};
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

int countOf(const gdi::Surface& surface, gdi::Pixel p) {
    return static_cast<int>(std::count(surface.pixels.begin(), surface.pixels.end(), p));
}

std::string picture(const gdi::Surface& surface, RECT r, gdi::Pixel ink) {
    std::string text;
    for (int y = r.top; y < r.bottom; ++y) {
        text += '\n';
        for (int x = r.left; x < r.right; ++x) text += surface.at(x, y) == ink ? '#' : '.';
    }
    return text;
}

} // namespace gdi_test
