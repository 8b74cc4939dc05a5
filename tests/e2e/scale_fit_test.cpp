// The scale a user asks for with GDK_SCALE, cut to the largest at which the program's windows
// (the dialog, and the colour chooser opened full) still fit the screen's work area.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "program_desktop.h"

namespace e2e_test {
namespace {

TEST(ProgramScale, AScaleTooLargeForTheScreenIsCutToTheLargestThatFits) {
    struct Case {
        int width, height; // of the screen
        const char* gdkScale;
        int scale;
        const char* workArea = nullptr; // _NET_WORKAREA of a window manager with panels
    };
    // The chooser opened full is 462 x 302 pixels, the dialog reaches to (402, 292).
    const Case cases[] = {
        {800, 600, "99", 1},
        {1280, 1024, "99", 2},
        {1920, 1200, "99", 3},
        {1920, 1200, "2", 2},
        // A panel takes the rows below 700: the chooser's 302 rows fit twice, not three times.
        {1920, 1200, "99", 2, "0, 0, 1920, 700"},
        // A desktop that claims an area far beyond the screen: only the screen counts.
        {1024, 768, "8", 2, "0, 0, 2147483647, 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     " GDK_SCALE=" + c.gdkScale);
        x11_test::PrivateXServer server;
        server.setScreenSize(c.width, c.height);
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        ::setenv("DISPLAY", server.name().c_str(), 1);
        if (c.workArea) {
            const std::string publish =
                std::string("xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA '") + c.workArea +
                "'";
            ASSERT_EQ(std::system(publish.c_str()), 0) << publish;
        }
        std::vector<x11_test::EnvironmentChange> environment =
            privateDesktopEnvironment(server.name());
        environment.push_back({"GDK_SCALE", c.gdkScale});
        x11_test::ProgramProcess program;
        ASSERT_TRUE(program.start(programPath(), {.environment = environment}, error)) << error;

        const unsigned long dialog = x11_test::windowNamed(kDialogTitle);
        ASSERT_NE(dialog, 0u) << "no dialog; standard error: " << program.stderrText();
        x11_test::XGeometry g = x11_test::geometryOf(dialog);
        for (int i = 0; i < 500 && !g.viewable; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            g = x11_test::geometryOf(dialog);
        }
        EXPECT_TRUE(g.viewable);
        EXPECT_EQ(g.width, kDialogWidth * c.scale);
        EXPECT_EQ(g.height, kDialogHeight * c.scale);
        EXPECT_EQ(g.x, kDialogLeft * c.scale);
        EXPECT_EQ(g.y, kDialogTop * c.scale);
        EXPECT_LE(g.x + g.width, c.width);
        EXPECT_LE(g.y + g.height, c.height);

        ASSERT_TRUE(program.signal(SIGTERM));
        const auto ended = program.waitForExit(kPatienceMs);
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_TRUE(ended->exited && ended->code == 0) << ended->describe();
    }
}

} // namespace
} // namespace e2e_test
