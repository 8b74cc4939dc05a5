// run_program_test.cpp: the process entry: the program's own WinMain on a display, its show
// state and its exit status.
#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colorlist/colorlist_ids.h"
#include "colorlist/colorlist_resource.h"
#include "display/headless_display.h"
#include "start/no_display_message.h"
#include "start/run_program.h"
#include "start/screen_need.h"
#include "user/window_system.h"
#include "windows.h"

namespace {

// Runs the whole program inside a test against a headless display, and checks the helpers that
// work out its exit status, the screen size it needs and its message when no display opens.
// runProgram returns only when the program has ended, so a test queues its user actions in Steps
// beforehand, and the display's idle hook plays them while the program waits for input. Checks
// made inside a step see the live windows; those after the run see the status and what the steps
// gathered. The helper tests are tables that need no display.
constexpr char kDialogCaption[] = "ColorLevels To Choose From";

// Steps done one per wait of the program for input, as a user would act on what is shown;
// a step that returns false is tried again at the next wait. After too many waits the
// program is asked to quit, so that a test ends either way.
class Steps {
public:
    // The hook keeps a bare pointer to this object, so a test declares the display first and the
    // Steps after it, and they are destroyed in the opposite order.
    explicit Steps(display::HeadlessDisplay& display) : m_display(display) {
        m_display.setClockRunsWhenIdle(false);
        m_display.setIdleHook([this] { next(); });
    }
    // Without this, a later wait of the display would call into a destroyed object.
    ~Steps() { m_display.setIdleHook(nullptr); }
    void add(std::function<bool()> step) { m_steps.push_back(std::move(step)); }
    // Tests check this after the run: a program that ended early, or was stopped by the wait
    // limit, leaves steps undone whose expectations were never reached.
    bool finished() const { return m_done == m_steps.size(); }

private:
    // Waits are counted over the object's whole life, whether or not a step succeeded. From wait
    // 2001 on, each wait posts the quit and no step runs.
    void next() {
        if (++m_waits > 2000) {
            PostQuitMessage(-1);
            return;
        }
        // The bounds test comes first because waits go on after the last step, when m_done is no
        // longer a valid index.
        if (m_done < m_steps.size() && m_steps[m_done]()) ++m_done;
    }

    display::HeadlessDisplay& m_display;
    std::vector<std::function<bool()>> m_steps;
    size_t m_done = 0;
    int m_waits = 0;
};

// Needs a current window system, so it is called from within a step, while the program is running.
const display::HeadlessDisplay::Window* nativeOf(display::HeadlessDisplay& display, HWND hwnd) {
    return display.window(user::WindowSystem::current()->nativeWindowOf(hwnd));
}

TEST(RunProgram, RunsTheProgramWithTheShowStateGivenAndReturnsItsStatus) {
    struct Case {
        int16_t cmdShow;
        display::ShowState shown;
    };
    const Case cases[] = {
        {SW_SHOWNORMAL, display::ShowState::Normal},
        {SW_SHOWMINIMIZED, display::ShowState::Minimized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmdShow);
        // A fresh display and Steps for each case keep windows and the wait count from carrying
        // over.
        display::HeadlessDisplay display;
        Steps steps(display);
        steps.add([&] {
            const HWND dialog = FindWindow(nullptr, kDialogCaption);
            // The first waits may come before the dialog exists; false has the step tried again.
            if (dialog == 0) return false;
            EXPECT_EQ(nativeOf(display, dialog)->show, c.shown);
            display.close(nativeOf(display, dialog)->id);
            return true;
        });
        EXPECT_EQ(start::runProgram(display, ColorListResources, c.cmdShow), 0);
        EXPECT_TRUE(steps.finished());
        EXPECT_EQ(display.windowCount(), 0) << "every window is gone at the end";
    }
}

// A lost display is handed to the run time's handler, whatever is open, and nothing else
// happens for it: the dialog is not closed as by a Cancel (the handler ends the process; here
// it ends the loops with a status of its own).
TEST(RunProgram, ALostDisplayGoesToTheRunTimesHandlerEvenWithABoxOpen) {
    display::HeadlessDisplay display;
    Steps steps(display);
    steps.add([&] {
        const HWND dialog = FindWindow(nullptr, kDialogCaption);
        if (dialog == 0) return false;
        // One character is refused in a box titled ERROR.
        SetDlgItemText(dialog, ID_CLIPLEVEL, "5");
        PostMessage(dialog, WM_COMMAND, ID_ADD, MAKELPARAM(GetDlgItem(dialog, ID_ADD), BN_CLICKED));
        return true;
    });
    steps.add([&] {
        if (FindWindow(nullptr, "ERROR") == 0) return false;
        display.loseConnection();
        return true;
    });
    int calls = 0;
    const int status = start::runProgram(display, ColorListResources, SW_SHOWNORMAL, [&] {
        ++calls;
        PostQuitMessage(41);
    });
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(status, 41) << "the loops ended for the handler's quit, not for a Cancel";
}

TEST(RunProgram, TheLineOfALostDisplayNamesIt) {
    using start::DesktopServer;
    EXPECT_EQ(start::lostDisplayMessage({":7", "wayland-1"}, DesktopServer::X),
              "quorvalent: the connection to the display (DISPLAY=:7) was lost\n");
    EXPECT_EQ(start::lostDisplayMessage({":7", "wayland-1"}, DesktopServer::Wayland),
              "quorvalent: the connection to the display (WAYLAND_DISPLAY=wayland-1) was lost\n");
    EXPECT_EQ(start::lostDisplayMessage({"", nullptr}, DesktopServer::Wayland),
              "quorvalent: the connection to the display (WAYLAND_DISPLAY=unset) was lost\n");
}

// The text of the message box's static control.
std::string boxText(HWND box) {
    // Walks the box's direct children and joins the texts of its statics. The buffer holds 127
    // characters and the longest text expected here has 47; a class name cut to 15 characters
    // still cannot match STATIC by mistake.
    std::string text;
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = "";
        GetClassName(child, className, sizeof className);
        char buffer[128] = "";
        GetWindowText(child, buffer, sizeof buffer);
        if (lstrcmpi(className, "STATIC") == 0) text += buffer;
    }
    return text;
}

TEST(RunProgram, AProgramWithoutItsDialogEndsWithMinusThree) {
    display::HeadlessDisplay display;
    Steps steps(display);
    std::vector<std::string> seen;
    // Both boxes have the same caption, so the second step must pass over the handle already
    // answered and wait for a new one.
    std::vector<HWND> answered;
    // Two boxes, each answered Yes with Enter.
    for (int box = 0; box < 2; ++box)
        steps.add([&] {
            const HWND active = FindWindow(nullptr, "QUORVALENT");
            if (active == 0 ||
                std::find(answered.begin(), answered.end(), active) != answered.end())
                return false;
            answered.push_back(active);
            // The text is read before Enter is pressed, since the answer ends the box.
            seen.push_back(boxText(active));
            display.keyDown(VK_RETURN);
            display.keyUp(VK_RETURN);
            return true;
        });
    // The empty resource list is what leaves the program without its dialog.
    const int status = start::runProgram(display, {}, SW_SHOWNORMAL);
    EXPECT_EQ(status, -3);
    EXPECT_EQ(start::exitStatusOf(status), 253) << "the system keeps the low 8 bits";
    EXPECT_TRUE(steps.finished());
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Error received: error code = -5\nOK to proceed ?",
                        "Error received: error code = -3\nOK to proceed ?",
                    }));
}

TEST(RunProgram, TheExitStatusKeepsTheLowEightBits) {
    EXPECT_EQ(start::exitStatusOf(0), 0);
    EXPECT_EQ(start::exitStatusOf(-3), 253);
    EXPECT_EQ(start::exitStatusOf(-4), 252);
    // 300 is 256 + 44, so 44 remains; likewise -3 becomes 256 - 3 = 253.
    EXPECT_EQ(start::exitStatusOf(300), 44);
}

} // namespace

namespace {

// The screen a display's scale must keep: the farthest dialog edge, and the chooser opened
// full, which is 462 x 302 pixels.
TEST(ScreenNeed, TheFarthestDialogEdgeAndRoomForTheChooser) {
    // The right edge is 10 + 300 = 310 units and the bottom 20 + 100 = 120, which makes 620 x 240
    // pixels. The height stays under the chooser's 302, so only the width counts.
    static const user::DialogTemplate Wide = {WS_POPUP, 10, 20, 300, 100, "", {}};
    static const user::DialogTemplate InPixels = {WS_POPUP, 0,  0,       500,     200,
                                                  "",       {}, nullptr, nullptr, true};
    struct Case {
        const char* name;
        std::vector<user::ResourceEntry> resources;
        SIZE needed;
    };
    // Each axis takes its own maximum: in the last case 620 comes from WIDE and 302 from the
    // chooser.
    const Case cases[] = {
        {"no dialog: the chooser alone", {}, {462, 302}},
        {"a dialog in dialog units, 2 pixels each", {{"WIDE", &Wide}}, {620, 302}},
        {"a dialog in pixels", {{"PIXELS", &InPixels}}, {500, 302}},
        {"the farthest of each axis", {{"WIDE", &Wide}, {"PIXELS", &InPixels}}, {620, 302}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SIZE needed = start::screenNeededBy(c.resources);
        EXPECT_EQ(needed.cx, c.needed.cx);
        EXPECT_EQ(needed.cy, c.needed.cy);
    }
    // The program's dialog reaches to (402, 292): the chooser is the larger.
    const SIZE program = start::screenNeededBy(ColorListResources);
    EXPECT_EQ(program.cx, 462);
    EXPECT_EQ(program.cy, 302);
}

} // namespace

namespace {

// The settings are given in the order DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER. A null and an
// empty name both read as unset, and a chosen driver adds both the "through" part and the advice
// to unset it.
TEST(NoDisplayMessage, NamesWhatWasTriedAndWhatToDo) {
    struct Case {
        const char* name;
        start::DisplaySettings settings;
        const char* line;
    };
    const Case cases[] = {
        {"nothing set",
         {},
         "quorvalent: no desktop to show the window on: tried the X display (DISPLAY=unset) and "
         "the Wayland display (WAYLAND_DISPLAY=unset); run it inside a desktop session, or set "
         "DISPLAY or WAYLAND_DISPLAY to one\n"},
        {"both named, one empty",
         {":7", "", nullptr},
         "quorvalent: no desktop to show the window on: tried the X display (DISPLAY=:7) and the "
         "Wayland display (WAYLAND_DISPLAY=unset); run it inside a desktop session, or set "
         "DISPLAY or WAYLAND_DISPLAY to one\n"},
        {"a video driver chosen",
         {":7", "wayland-1", "offscreen"},
         "quorvalent: no desktop to show the window on: tried the X display (DISPLAY=:7) and the "
         "Wayland display (WAYLAND_DISPLAY=wayland-1) through SDL_VIDEODRIVER=offscreen; run it "
         "inside a desktop session, or set DISPLAY or WAYLAND_DISPLAY to one and unset "
         "SDL_VIDEODRIVER\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(start::noDisplayMessage(c.settings), c.line);
    }
    // A display that was found but could not be used says why, in the backend's words.
    EXPECT_EQ(start::openingFailure("no display (DISPLAY=:7): cannot connect", {":7"}),
              start::noDisplayMessage({":7"}));
    // This reason is kept whole between the program's prefix and a newline, without the desktop
    // advice, even though DISPLAY is set; the "no display" reason before it gives way to the full
    // message.
    EXPECT_EQ(start::openingFailure("QUORVALENT_DISPLAY=gl names no display backend (x11 or sdl)",
                                    {":7"}),
              "quorvalent: QUORVALENT_DISPLAY=gl names no display backend (x11 or sdl)\n");
}

} // namespace
