// Opening the desktop: a real X server gives the x11 driver, anything else is "no display".
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop_fixture.h"
#include "x_tools.h"

namespace display_sdl_test {
namespace {

using display::SdlDisplay;

TEST_F(SdlOnPrivateX, ARealXServerOpensWithTheX11Driver) {
    std::string error;
    auto display = SdlDisplay::open(error);
    ASSERT_TRUE(display) << error;
    EXPECT_EQ(display->videoDriver(), "x11");
    EXPECT_EQ(display->scale(), 1);
    const SIZE screen = display->screenSize();
    EXPECT_EQ(screen.cx, 800);
    EXPECT_EQ(screen.cy, 600);
}

TEST_F(SdlOnPrivateX, WithoutAUsableDisplayOpenSaysSoInsteadOfShowingNothing) {
    struct Case {
        const char* name;
        std::string display;     // DISPLAY
        const char* videoDriver; // SDL_VIDEODRIVER, null for unset
        const char* reasonMentions;
    };
    const Case cases[] = {
        {"DISPLAY names no server", unusedDisplayName(), nullptr, "DISPLAY="},
        {"DISPLAY unset", "", nullptr, "DISPLAY=unset"},
        {"the user asked SDL for its offscreen driver", m_server.name(), "offscreen", "offscreen"},
        {"the user asked SDL for its dummy driver", m_server.name(), "dummy", "dummy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.display.empty())
            ::unsetenv("DISPLAY");
        else
            ::setenv("DISPLAY", c.display.c_str(), 1);
        if (c.videoDriver)
            ::setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        else
            ::unsetenv("SDL_VIDEODRIVER");
        std::string error;
        auto display = SdlDisplay::open(error);
        EXPECT_FALSE(display) << "opened with the " << (display ? display->videoDriver() : "");
        EXPECT_NE(error.find("no display"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reasonMentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "not one line: " << error;
        if (!c.videoDriver) {
            EXPECT_EQ(error.find("offscreen"), std::string::npos) << error;
        }
    }
    // A failed attempt leaves SDL ready for a good one.
    ::setenv("DISPLAY", m_server.name().c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");
    std::string error;
    EXPECT_TRUE(SdlDisplay::open(error)) << error;
}

TEST_F(SdlOnPrivateX, ASecondDisplayInTheSameProcessIsRefused) {
    std::string error;
    auto first = SdlDisplay::open(error);
    ASSERT_TRUE(first) << error;
    auto second = SdlDisplay::open(error);
    EXPECT_FALSE(second);
    EXPECT_FALSE(error.empty());
    // The first still works.
    display::NativeWindowSpec spec;
    spec.title = "still open";
    spec.frame = {10, 10, 50, 50};
    EXPECT_NE(first->createWindow(spec), 0u);
    first.reset();
    EXPECT_TRUE(SdlDisplay::open(error)) << "not reopened after the first closed: " << error;
}

TEST_F(SdlOnPrivateX, TheScaleFollowsTheDesktopsSettings) {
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
        auto display = SdlDisplay::open(error);
        ASSERT_TRUE(display) << error;
        EXPECT_EQ(display->scale(), c.scale);
        const SIZE screen = display->screenSize();
        EXPECT_EQ(screen.cx, 800 / c.scale);
        EXPECT_EQ(screen.cy, 600 / c.scale);
    }
}

} // namespace
} // namespace display_sdl_test
