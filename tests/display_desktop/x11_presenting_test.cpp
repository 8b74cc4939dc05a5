// How the native X11 backend hands its pixels to the server: shared memory in strips of a
// bounded segment, or PutImage requests where the server shares no memory.
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "test_pattern.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

using display::NativeWindowId;

// Every pixel of a window, checked after presenting it whole.
void expectShows(unsigned long x, const gdi::Surface& s, const std::string& png) {
    const Screenshot shot = screenshotOf(x, png);
    ASSERT_EQ(shot.width, s.width);
    ASSERT_EQ(shot.height, s.height);
    for (int py = 0; py < s.height; ++py)
        for (int px = 0; px < s.width; ++px)
            ASSERT_EQ(shot.at(px, py), s.at(px, py)) << "pixel " << px << "," << py;
}

TEST_F(X11Desktop, ALargeWindowIsPresentedWholeInStrips) {
    // 480 000 bytes, several times what the shared segment holds at once.
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Large", frameAt(0, 0, 400, 300), x);
    ASSERT_NE(x, 0u);
    const gdi::Surface s = pattern(400, 300, 0x00406080);
    m_display->present(id, s, RECT{0, 0, 400, 300});
    expectShows(x, s, pngName());
    EXPECT_TRUE(x11().sharesMemory());
}

class X11DesktopWithoutSharedMemory : public X11Desktop {
protected:
    X11DesktopWithoutSharedMemory() { m_sharedMemory = false; }
};

TEST_F(X11DesktopWithoutSharedMemory, PixelsGoInPutImageRequests) {
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Requests", frameAt(0, 0, 400, 300), x);
    ASSERT_NE(x, 0u);
    const gdi::Surface s = pattern(400, 300, 0x00A0C0E0);
    m_display->present(id, s, RECT{0, 0, 400, 300});
    expectShows(x, s, pngName());
    EXPECT_FALSE(x11().sharesMemory());
}

} // namespace
} // namespace display_desktop_test
