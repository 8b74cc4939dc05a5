// X errors while the desktop is open: a wake-up message that SDL sends to a window the
// program has just destroyed passes, every other error reaches the handler the process had.
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "sdl_x_error_probe.h"

namespace display_desktop_test {
namespace {

using Requests = std::vector<std::string>;

TEST_F(SdlOnPrivateX, AWakeUpOfAGoneWindowPassesAndOtherXErrorsReachTheHandlerBefore) {
    XErrorRecorder recorder;
    {
        std::string error;
        auto display = display::SdlDisplay::open(error);
        ASSERT_TRUE(display) << error;
        ASSERT_TRUE(requestOnGoneWindow("SendEvent"));
        EXPECT_EQ(recorder.seen(), Requests{}) << "the wake-up's BadWindow was not let pass";
        ASSERT_TRUE(requestOnGoneWindow("MapWindow"));
        EXPECT_EQ(recorder.seen(), Requests{"MapWindow"});
    }
    // Once closed, the display leaves the process's handler in place, and lets nothing pass.
    EXPECT_TRUE(recorder.isInstalled());
    ASSERT_TRUE(requestOnGoneWindow("SendEvent"));
    EXPECT_EQ(recorder.seen(), (Requests{"MapWindow", "SendEvent"}));
}

} // namespace
} // namespace display_desktop_test
