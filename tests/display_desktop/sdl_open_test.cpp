// Opening the SDL2 backend: a real X server gives SDL's x11 driver; a driver that shows
// nothing, which the user's environment may ask SDL for, is "no display".
#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop_fixture.h"

namespace display_desktop_test {
namespace {

using display::SdlDisplay;

TEST_F(SdlOnPrivateX, ARealXServerOpensWithTheX11Driver) {
    std::string error;
    auto display = SdlDisplay::open(error);
    ASSERT_TRUE(display) << error;
    EXPECT_EQ(display->videoDriver(), "x11");
}

TEST_F(SdlOnPrivateX, ADriverThatShowsNothingIsNoDisplay) {
    for (const char* videoDriver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(videoDriver);
        ::setenv("SDL_VIDEODRIVER", videoDriver, 1);
        std::string error;
        auto display = SdlDisplay::open(error);
        EXPECT_FALSE(display) << "opened with the " << (display ? display->videoDriver() : "");
        EXPECT_NE(error.find("no display"), std::string::npos) << error;
        EXPECT_NE(error.find(videoDriver), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "not one line: " << error;
    }
    // A failed attempt leaves SDL ready for a good one.
    ::unsetenv("SDL_VIDEODRIVER");
    std::string error;
    EXPECT_TRUE(SdlDisplay::open(error)) << error;
}

} // namespace
} // namespace display_desktop_test
