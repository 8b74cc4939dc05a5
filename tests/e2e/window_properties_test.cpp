// What a window manager reads on the program's windows: who they belong to, that they have a
// fixed size, and that a message box and the colour chooser stay over the dialog that owns
// them, as dialogs, never over the whole screen.
#include <gtest/gtest.h>

#include <sys/types.h>

#include "program_desktop.h"

namespace e2e_test {
namespace {

std::string allProperties(unsigned long window) {
    return x11_test::run("xprop -id " + x11_test::hex(window) + " 2>&1");
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The properties every one of the program's windows has, of a window width x height.
void expectOwnWindow(unsigned long window, const std::string& title, pid_t pid, int width,
                     int height) {
    SCOPED_TRACE(title);
    const std::string all = allProperties(window);
    EXPECT_TRUE(has(all, "WM_CLASS(STRING) = \"quorvalent\"")) << all;
    EXPECT_TRUE(has(all, "_NET_WM_PID(CARDINAL) = " + std::to_string(pid))) << all;
    // A fixed size: a window manager then offers no maximise button and no resizing.
    const std::string size = std::to_string(width) + " by " + std::to_string(height);
    EXPECT_TRUE(has(all, "minimum size: " + size)) << all;
    EXPECT_TRUE(has(all, "maximum size: " + size)) << all;
    if (backendUnderTest() != "x11") return;
    // What only the native backend sets.
    EXPECT_TRUE(has(all, "_NET_WM_NAME(UTF8_STRING) = \"" + title + "\"")) << all;
    EXPECT_TRUE(has(all, "_NET_WM_ICON(CARDINAL) = ")) << all;
    EXPECT_TRUE(has(all, "Icon (48 x 48)")) << all;
}

TEST_F(ProgramOnDesktop, TellsTheWindowManagerWhatEachWindowIs) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const pid_t pid = m_program->pid();
    expectOwnWindow(m_dialog, kDialogTitle, pid, kDialogWidth, kDialogHeight);
    const std::string dialog = allProperties(m_dialog);
    // SDL2 can leave a window without an owner transient for the root window, which some
    // window managers take as "over every window"; the native backend never does.
    if (backendUnderTest() == "x11") {
        EXPECT_FALSE(has(dialog, "WM_TRANSIENT_FOR")) << "the dialog has no owner:\n" << dialog;
        EXPECT_TRUE(has(dialog, "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL"))
            << dialog;
    }

    struct Owned {
        const char* title;
        Point opener; // what a click on the dialog opens it with
        const char* closingKey;
    };
    const Owned owned[] = {
        {"ERROR", kAddButton, "Return"}, // nothing typed: "No Clip Level"
        {"Color", kSwatchInside, "Escape"},
    };
    for (const Owned& o : owned) {
        SCOPED_TRACE(o.title);
        click(m_dialog, o.opener);
        const unsigned long window = waitForWindow(o.title);
        ASSERT_NE(window, 0u) << "no window titled " << o.title;
        const x11_test::XGeometry g = x11_test::geometryOf(window);
        expectOwnWindow(window, o.title, pid, g.width, g.height);
        // Transient for the dialog itself, not for the root window.
        EXPECT_EQ(x11_test::property(window, "WM_TRANSIENT_FOR"), x11_test::hex(m_dialog));
        if (backendUnderTest() == "x11") {
            EXPECT_EQ(x11_test::property(window, "_NET_WM_WINDOW_TYPE"),
                      "_NET_WM_WINDOW_TYPE_DIALOG");
        }
        pressKeys(window, o.closingKey);
        EXPECT_TRUE(waitUntilGone(o.title)) << o.closingKey << " did not close it";
    }
    pressKeys(m_dialog, "Escape");
    expectExitStatus(0);
}

} // namespace
} // namespace e2e_test
