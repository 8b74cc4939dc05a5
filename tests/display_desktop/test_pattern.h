// test_pattern.h: framebuffers whose pixels all differ, and where their screenshots go.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gdi/surface.h"

namespace display_desktop_test {

// A framebuffer whose pixels all differ, with channels that differ from each other, so a
// swapped channel or a shifted row shows.
inline gdi::Surface pattern(int width, int height, gdi::Pixel base) {
    gdi::Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.row(y)[x] =
                (base ^ ((static_cast<gdi::Pixel>(x) * 0x010307u) + (y * 0x070301u))) & 0xFFFFFF;
    return s;
}

// A file name for the running test's screenshot, in the working folder: the test's name with
// its backend ("Name/x11" becomes "Name_x11.png"), so that parallel runs of the backends keep
// apart.
inline std::string pngName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name + ".png";
}

} // namespace display_desktop_test
