// The program as it opens: its one dialog, where the template puts it, with the four
// built-in clip levels in their colours and the white swatch of the current colour.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "program_desktop.h"

namespace e2e_test {
namespace {

TEST_F(ProgramOnDesktop, OpensItsDialogWithTheFourBuiltInLevelsAndAWhiteSwatch) {
    ASSERT_NO_FATAL_FAILURE(startProgram());

    const x11_test::XGeometry g = x11_test::geometryOf(m_dialog);
    EXPECT_EQ(g.x, kDialogLeft);
    EXPECT_EQ(g.y, kDialogTop);
    EXPECT_EQ(g.width, kDialogWidth);
    EXPECT_EQ(g.height, kDialogHeight);
    EXPECT_TRUE(g.viewable);

    const auto shot =
        expectPixels(m_dialog, "at start",
                     {
                         {"60.7% red", itemSwatch(0), kRed},
                         {"50.0% yellow", itemSwatch(1), kYellow},
                         {"36.8% green", itemSwatch(2), kGreen},
                         {"13.5% cyan", itemSwatch(3), kCyan},
                         {"the frame between 60.7% and 50.0%", itemFrameTop(1), kBlack},
                         {"the frame between 50.0% and 36.8%", itemFrameTop(2), kBlack},
                         {"the frame between 36.8% and 13.5%", itemFrameTop(3), kBlack},
                         {"no fifth item", itemSwatch(4), kWhite},
                         {"the current colour, white", kSwatchInside, kWhite},
                         {"the swatch's frame, left", kSwatchFrameLeft, kBlack},
                         {"the swatch's frame, right", kSwatchFrameRight, kBlack},
                         {"the swatch's frame, top", kSwatchFrameTop, kBlack},
                         {"the swatch's frame, bottom", kSwatchFrameBottom, kBlack},
                     });
    // Each item's text stands beside its swatch; below the last item there is none.
    for (int row = 0; row < 4; ++row)
        EXPECT_GT(inkIn(shot, itemTextTopLeft(row), itemTextBottomRight(row)), 0)
            << "no text beside item " << row;
    EXPECT_EQ(inkIn(shot, itemTextTopLeft(4), itemTextBottomRight(4)), 0)
        << "text where no item is";

    // The desktop tells the program's windows by their class, the name of the menu entry.
    EXPECT_NE(x11_test::property(m_dialog, "WM_CLASS").find("\"quorvalent\""), std::string::npos)
        << x11_test::property(m_dialog, "WM_CLASS");
}

// The libraries the running program has mapped, as /proc tells them.
std::string mappedFiles(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::ostringstream text;
    text << maps.rdbuf();
    return text.str();
}

TEST_F(ProgramOnDesktop, LoadsTheSdlLibrariesOnlyWhenItShowsItselfThroughThem) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const std::string maps = mappedFiles(m_program->pid());
    ASSERT_FALSE(maps.empty());
    const bool sdl = backendUnderTest() == "sdl";
    EXPECT_EQ(maps.find("libSDL2") != std::string::npos, sdl) << maps;
    EXPECT_EQ(maps.find("libqv_display_sdl.so") != std::string::npos, sdl) << maps;
    pressKeys(m_dialog, "Escape");
    expectExitStatus(0);
}

// A program that is only looked at or clicked never maps the keyboard libraries; the first
// key loads them and is read through them.
TEST_F(ProgramOnDesktop, LoadsTheKeyboardLibrariesAtTheFirstKey) {
    if (backendUnderTest() != "x11") GTEST_SKIP() << "SDL2 reads the keyboard itself";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    click(m_dialog, kEditBox);
    EXPECT_EQ(mappedFiles(m_program->pid()).find("libxkbcommon"), std::string::npos)
        << mappedFiles(m_program->pid());
    // The first keys add a level: they were read with the server's keymap.
    typeText(m_dialog, "20");
    pressKeys(m_dialog, "shift+Tab shift+Tab space");
    expectPixels(
        m_dialog, "20 added with the first keys",
        {{"20.0% in white", itemSwatch(3), kWhite}, {"13.5% one row down", itemSwatch(4), kCyan}});
    EXPECT_NE(mappedFiles(m_program->pid()).find("libxkbcommon-x11"), std::string::npos)
        << mappedFiles(m_program->pid());
    pressKeys(m_dialog, "Escape");
    expectExitStatus(0);
}

} // namespace
} // namespace e2e_test
