// surface_probe.h: a surface with a DC over it, and exact checks of its pixels.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "gdi/dc_seam.h"
#include "gdi/surface.h"
#include "windef.h"

namespace gdi_test {

// The colour a test surface starts with; its channels differ, so a drawing that mixes up
// red and blue, or drops a channel, shows.
inline constexpr gdi::Pixel Background = 0x00D0E0F0;

// A surface with one DC made over it as the window system makes them; the DC is freed with
// the surface.
class TestSurface {
public:
    TestSurface(int width, int height, POINT origin = {0, 0}, RECT clip = {0, 0, 32767, 32767});
    ~TestSurface();
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    gdi::Surface surface;
    HDC dc = 0;
};

// Compares every pixel of the surface with what expected(x, y) says it should be, and
// names the first few that differ with their coordinates and both colours.
testing::AssertionResult pixelsAre(const gdi::Surface& surface,
                                   const std::function<gdi::Pixel(int x, int y)>& expected);

// The pixels inside r (half-open, surface coordinates) are all p.
bool filledWith(const gdi::Surface& surface, RECT r, gdi::Pixel p);

// The smallest rectangle holding every pixel that is not the background; empty if none.
RECT boundsOfChange(const gdi::Surface& surface, gdi::Pixel background = Background);

int countOf(const gdi::Surface& surface, gdi::Pixel p);

// Rows of '#' for pixels of colour ink and '.' for the rest, to show a failure.
std::string picture(const gdi::Surface& surface, RECT r, gdi::Pixel ink);

} // namespace gdi_test
