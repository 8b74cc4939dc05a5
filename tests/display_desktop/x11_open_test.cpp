// Opening the native X11 backend on a server that offers MIT-SHM.
#include <gtest/gtest.h>

#include "desktop_fixture.h"

namespace display_desktop_test {
namespace {

TEST_F(X11OnPrivateX, ARealXServerOpensWithSharedMemory) {
    std::string error;
    auto display = display::X11Display::open(error);
    ASSERT_TRUE(display) << error;
    // The pixels go through shared memory once a window is presented.
    display::NativeWindowSpec spec;
    spec.title = "shared";
    spec.frame = {10, 10, 50, 50};
    const display::NativeWindowId id = display->createWindow(spec);
    gdi::Surface surface(40, 40);
    display->present(id, surface, RECT{0, 0, 40, 40});
    EXPECT_TRUE(display->sharesMemory());
}

} // namespace
} // namespace display_desktop_test
