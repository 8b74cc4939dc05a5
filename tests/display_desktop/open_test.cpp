// Opening a backend: a real X server opens it, anything else is "no display" in one line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop_fixture.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

using Opening = OnPrivateXOfEachBackend;
INSTANTIATE_TEST_SUITE_P(Desktop, Opening, ::testing::ValuesIn(kBackends), backendName);

TEST_P(Opening, ARealXServerOpensWithTheWholeScreenAtScaleOne) {
    std::string error;
    auto display = openDisplay(error);
    ASSERT_TRUE(display) << error;
    EXPECT_EQ(scaleOf(*display, m_backend), 1);
    const SIZE screen = display->screenSize();
    EXPECT_EQ(screen.cx, 800);
    EXPECT_EQ(screen.cy, 600);
}

TEST_P(Opening, WithoutAnXServerOpenSaysSoInOneLine) {
    struct Case {
        const char* name;
        std::string display; // DISPLAY, empty for unset
        const char* reasonMentions;
    };
    const Case cases[] = {
        {"DISPLAY names no server", unusedDisplayName(), "DISPLAY="},
        {"DISPLAY unset", "", "DISPLAY=unset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.display.empty())
            ::unsetenv("DISPLAY");
        else
            ::setenv("DISPLAY", c.display.c_str(), 1);
        std::string error;
        EXPECT_FALSE(openDisplay(error));
        EXPECT_NE(error.find("no display"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reasonMentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "not one line: " << error;
        // No video driver was asked for, so the reason names none.
        EXPECT_EQ(error.find("offscreen"), std::string::npos) << error;
    }
    ::setenv("DISPLAY", m_server.name().c_str(), 1);
    std::string error;
    EXPECT_TRUE(openDisplay(error)) << "a failed attempt spoiled the next: " << error;
}

TEST_P(Opening, ASecondDisplayInTheSameProcessIsRefused) {
    std::string error;
    auto first = openDisplay(error);
    ASSERT_TRUE(first) << error;
    auto second = openDisplay(error);
    EXPECT_FALSE(second);
    EXPECT_FALSE(error.empty());
    // The first still works.
    display::NativeWindowSpec spec;
    spec.title = "still open";
    spec.frame = {10, 10, 50, 50};
    EXPECT_NE(first->createWindow(spec), 0u);
    first.reset();
    EXPECT_TRUE(openDisplay(error)) << "not reopened after the first closed: " << error;
}

TEST_P(Opening, TheScaleFollowsTheDesktopsSettings) {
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
        auto display = openDisplay(error);
        ASSERT_TRUE(display) << error;
        EXPECT_EQ(scaleOf(*display, m_backend), c.scale);
        const SIZE screen = display->screenSize();
        EXPECT_EQ(screen.cx, 800 / c.scale);
        EXPECT_EQ(screen.cy, 600 / c.scale);
    }
}

} // namespace
} // namespace display_desktop_test
