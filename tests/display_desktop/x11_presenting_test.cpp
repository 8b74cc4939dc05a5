// How the native X11 backend hands its pixels to the server: shared memory, or PutImage
// requests where the server shares no memory with us, or turns out not to.
#include <gtest/gtest.h>

#include <string>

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

// A server that offers MIT-SHM, or one that does not (GetParam() says which).
class X11Presenting : public X11Desktop, public ::testing::WithParamInterface<bool> {
protected:
    X11Presenting() { m_sharedMemory = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Desktop, X11Presenting, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "shared_memory" : "put_image");
                         });

// 480 000 bytes, more than one PutImage request carries.
TEST_P(X11Presenting, ALargeWindowIsPresentedWhole) {
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Large", frameAt(0, 0, 400, 300), x);
    ASSERT_NE(x, 0u);
    const gdi::Surface s = pattern(400, 300, GetParam() ? 0x00406080 : 0x00A0C0E0);
    m_display->present(id, s, RECT{0, 0, 400, 300});
    expectShows(x, s, pngName());
    // Shared memory whenever the server offers it; PutImage requests otherwise.
    EXPECT_EQ(x11().sharesMemory(), GetParam());
}

// A server on this machine that offers MIT-SHM but cannot reach our memory, as from another
// container: the attach is not waited for, its error comes later, and then the window is
// asked for again (Expose) and shown through requests.
class X11PresentingApart : public X11Desktop {
protected:
    X11PresentingApart() { m_ownIpcNamespace = true; }
};

TEST_F(X11PresentingApart, AServerThatCannotAttachOurMemoryGetsThePixelsInRequests) {
    unsigned long x = 0;
    const NativeWindowId id = showWindow("Apart", frameAt(0, 0, 400, 300), x);
    ASSERT_NE(x, 0u);
    const gdi::Surface s = pattern(400, 300, 0x00608040);
    m_display->present(id, s, RECT{0, 0, 400, 300});
    const auto events = eventsUntil([id](const display::InputEvent& e) {
        return e.type == display::EventType::Expose && e.window == id;
    });
    ASSERT_FALSE(events.empty()) << "no Expose after the refused attach";
    ASSERT_EQ(events.back().type, display::EventType::Expose)
        << "no Expose after the refused attach";
    EXPECT_FALSE(x11().sharesMemory());
    m_display->present(id, s, RECT{0, 0, 400, 300});
    expectShows(x, s, pngName());
}

} // namespace
} // namespace display_desktop_test
