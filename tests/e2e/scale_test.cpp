// The program on a desktop of twice the usual density: every pixel of the dialog is shown
// as 2 x 2 pixels, compared whole with its reference frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "program_desktop.h"
#include "reference_frame.h"

namespace e2e_test {
namespace {

// A screen that holds the dialog twice as large where the program places it.
class ProgramAtScaleTwo : public ProgramOnDesktop {
protected:
    void SetUp() override {
        m_server.setScreenSize(1600, 1200);
        ProgramOnDesktop::SetUp();
    }
};

gdi::Surface surfaceOf(const x11_test::Screenshot& shot) {
    gdi::Surface surface(shot.width, shot.height);
    surface.pixels.assign(shot.pixels.begin(), shot.pixels.end());
    return surface;
}

TEST_F(ProgramAtScaleTwo, ShowsTheDialogAtStartWithEveryPixelDoubled) {
    ASSERT_TRUE(x11_test::setRootResources("Xft.dpi:\t192\n"));
    ASSERT_NO_FATAL_FAILURE(startProgram(2));
    const x11_test::XGeometry g = x11_test::geometryOf(m_dialog);
    EXPECT_EQ(g.width, 2 * kDialogWidth);
    EXPECT_EQ(g.height, 2 * kDialogHeight);

    // The first paint may still be arriving: look again until two looks agree.
    const std::string path =
        testOutputPath("e2e/" + variantName() + ".ProgramAtScaleTwo-at-start.png");
    gdi::Surface frame = surfaceOf(x11_test::screenshotOf(m_dialog, path));
    for (int look = 0; look < 50; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gdi::Surface again = surfaceOf(x11_test::screenshotOf(m_dialog, path));
        const bool same = again.pixels == frame.pixels;
        frame = std::move(again);
        if (same) break;
    }
    EXPECT_TRUE(matchesReference(frame, "dialog_at_start_at_scale_2"));
}

} // namespace
} // namespace e2e_test
