// The PRIMARY selection, as X programs have it beside the clipboard (our addition to the
// original's clipboard): text selected in the edit box is what another program's middle click
// pastes, and a middle click in the edit box pastes what another program selected last.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "program_desktop.h"

namespace e2e_test {
namespace {

using Clock = std::chrono::steady_clock;

TEST_F(ProgramOnDesktop, SelectedTextIsOfferedAsPrimaryAndTheMiddleButtonPastesIt) {
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // Ours to another program: the selection made with Shift is offered.
    click(m_dialog, kEditBox);
    typeText(m_dialog, "12.5");
    pressKeys(m_dialog, "Home shift+End");
    std::string read;
    for (const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
         read != "12.5" && Clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(20)))
        read = x11_test::run("timeout 5 xclip -o -selection primary 2>/dev/null");
    EXPECT_EQ(read, "12.5") << "xclip read another text from PRIMARY";

    // Another program's to ours: "30" selected there, a middle click at the start of the
    // emptied edit box pastes it, and Add adds 30.0% below 36.8%.
    pressKeys(m_dialog, "BackSpace");
    int status = 0;
    x11_test::run("printf 30 | xclip -i -selection primary >/dev/null 2>&1", &status);
    ASSERT_EQ(status, 0);
    for (int i = 0; i < 500 && x11_test::run("timeout 5 xclip -o -selection primary") != "30"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    click(m_dialog, kEditBox, 2);
    click(m_dialog, kAddButton);
    expectPixels(m_dialog, "30 pasted with the middle button and added",
                 {{"30.0%, white", itemSwatch(3), kWhite},
                  {"its frame", itemFrameTop(3), kBlack},
                  {"13.5% cyan below it", itemSwatch(4), kCyan}});
    click(m_dialog, kOkButton);
    expectExitStatus(0);
}

} // namespace
} // namespace e2e_test
