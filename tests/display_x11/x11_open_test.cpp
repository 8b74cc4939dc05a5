// Opening the native display: a real X server opens it, anything else is "no display".
#include <gtest/gtest.h>

#include <cstdlib>

#include "x11_desktop_fixture.h"
#include "x_tools.h"

namespace display_x11_test {
namespace {

using display::X11Display;

TEST_F(X11OnPrivateX, ARealXServerOpensWithSharedMemory) {
    std::string error;
    auto display = X11Display::open(error);
    ASSERT_TRUE(display) << error;
    EXPECT_EQ(display->scale(), 1);
    const SIZE screen = display->screenSize();
    EXPECT_EQ(screen.cx, 800);
    EXPECT_EQ(screen.cy, 600);
    // The pixels go through shared memory once a window is presented.
    display::NativeWindowSpec spec;
    spec.title = "shared";
    spec.frame = {10, 10, 50, 50};
    const display::NativeWindowId id = display->createWindow(spec);
    gdi::Surface surface(40, 40);
    display->present(id, surface, RECT{0, 0, 40, 40});
    EXPECT_TRUE(display->sharesMemory());
}

TEST_F(X11OnPrivateX, WithoutAnXServerOpenSaysSoInOneLine) {
    struct Case {
        const char* name;
        std::string display; // DISPLAY, empty for unset
    };
    const Case cases[] = {
        {"DISPLAY names no server", unusedDisplayName()},
        {"DISPLAY unset", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.display.empty())
            ::unsetenv("DISPLAY");
        else
            ::setenv("DISPLAY", c.display.c_str(), 1);
        std::string error;
        EXPECT_FALSE(X11Display::open(error));
        EXPECT_NE(error.find("no display"), std::string::npos) << error;
        EXPECT_NE(error.find("DISPLAY="), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "not one line: " << error;
    }
    ::setenv("DISPLAY", m_server.name().c_str(), 1);
    std::string error;
    EXPECT_TRUE(X11Display::open(error)) << "a failed attempt spoiled the next: " << error;
}

TEST_F(X11OnPrivateX, ASecondDisplayInTheSameProcessIsRefused) {
    std::string error;
    auto first = X11Display::open(error);
    ASSERT_TRUE(first) << error;
    auto second = X11Display::open(error);
    EXPECT_FALSE(second);
    EXPECT_FALSE(error.empty());
    // The first still works.
    display::NativeWindowSpec spec;
    spec.title = "still open";
    spec.frame = {10, 10, 50, 50};
    EXPECT_NE(first->createWindow(spec), 0u);
    first.reset();
    EXPECT_TRUE(X11Display::open(error)) << "not reopened after the first closed: " << error;
}

TEST_F(X11OnPrivateX, TheScaleFollowsTheDesktopsSettings) {
    struct Case {
        const char* name;
        std::string resources; // the root window's RESOURCE_MANAGER
        const char* gdkScale;
        int scale;
    };
    const Case cases[] = {
        {"no settings", "", nullptr, 1},
        {"Xft.dpi 192", "Xft.dpi:\t192\n", nullptr, 2},
        {"Xft.dpi 144 is fractional", "Xft.antialias:\t1\nXft.dpi:\t144\n", nullptr, 1},
        {"Xft.dpi 288", "Xft.dpi:\t288\n", nullptr, 3},
        {"GDK_SCALE=1 overrides Xft.dpi", "Xft.dpi:\t192\n", "1", 1},
        {"GDK_SCALE=2 alone", "", "2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setRootResources(c.resources));
        if (c.gdkScale)
            ::setenv("GDK_SCALE", c.gdkScale, 1);
        else
            ::unsetenv("GDK_SCALE");
        std::string error;
        auto display = X11Display::open(error);
        ASSERT_TRUE(display) << error;
        EXPECT_EQ(display->scale(), c.scale);
        const SIZE screen = display->screenSize();
        EXPECT_EQ(screen.cx, 800 / c.scale);
        EXPECT_EQ(screen.cy, 600 / c.scale);
    }
}

} // namespace
} // namespace display_x11_test
