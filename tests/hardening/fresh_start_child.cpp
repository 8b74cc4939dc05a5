// fresh_start_child.cpp: one run of the program in a process of its own, on an in-memory
// desktop, with one allocation failing: with QV_FAIL_ALLOCATION=k the allocation k of the
// start fails (counted from the process's first one), with -1 they are only counted.
// With QV_CLOSE=way the start is left alone; the user adds 20.0 and closes the dialog that
// way (ok, enter, cancel, esc, altf4, close, quit), and allocation k counts from the closing
// input to the end of the process's start-up code, the window system's end included; a
// click or key lost for the lack of memory is given once more.
//
// The allocations of this process's own work (the desktop it makes, what it does at each
// wait) neither count nor fail. At every wait the user answers the box in front, Yes (or
// No when QV_ANSWER_NO is set) or OK, and when the dialog is up presses Enter, which is OK.
// What the user saw goes to standard output, one fact per line:
//   count N          the allocations of the start, up to the first wait, or of the closing
//                    (counting only)
//   failed 0|1       whether allocation k was reached
//   box CAPTION|TEXT each box, once, in the order they came
//   dialog TEXTS     the dialog came up, with the texts of its list
//   status S         what the run time's start-up returned
//   table N          the clip levels the table held at the end
// What the program itself says on standard error is left as it comes.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "colorlist/colorlist_resource.h"
#include "display/headless_display.h"
#include "program_allocations.h"
#include "start/run_program.h"
#include "user/window_system.h"
#include "windows.h"

namespace {

hardening::ProgramAllocations g_allocations;
int g_failAt = -1;

// Armed before any other static object of the process is made, so that every allocation of
// the program's own libraries is seen.
const char* g_closing = nullptr; // the way of closing whose allocations are watched

struct ArmFirst {
    ArmFirst() {
        const char* k = std::getenv("QV_FAIL_ALLOCATION");
        g_failAt = k != nullptr ? std::atoi(k) : -1;
        g_closing = std::getenv("QV_CLOSE");
        if (g_closing != nullptr) return;
        if (g_failAt < 0)
            g_allocations.count();
        else
            g_allocations.failAt(g_failAt);
        g_allocations.resume();
    }
};
__attribute__((init_priority(101))) ArmFirst g_armFirst;

constexpr char DialogTitle[] = "ColorLevels To Choose From";

std::string textOf(HWND hwnd) {
    char text[256] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// A message box's caption and text: the static children hold the text.
std::string boxLine(HWND box) {
    std::string line = textOf(box) + "|";
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = "";
        GetClassName(child, className, sizeof className);
        if (lstrcmpi(className, "STATIC") == 0) line += textOf(child);
    }
    for (char& c : line)
        if (c == '\n') c = '~';
    return line;
}

bool hasButton(HWND box, const std::string& text) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (textOf(child) == text) return true;
    return false;
}

std::string listTexts(HWND dialog) {
    std::string texts;
    const HWND list = GetDlgItem(dialog, ID_COLORLIST);
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[32] = "";
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts += (i ? "," : "") + std::string(text);
    }
    return texts;
}

struct User {
    display::HeadlessDisplay& desk;
    bool answerNo = false;
    bool counted = false;
    HWND lastBox = 0;
    bool dialogSeen = false;
    int waits = 0;

    int closingStep = 0;

    void atWait() {
        g_allocations.pause();
        if (g_closing != nullptr) {
            closeWhenUp();
            std::fflush(stdout);
            return;
        }
        if (!counted) {
            counted = true;
            if (g_failAt < 0) std::printf("count %d\n", g_allocations.seen());
            std::printf("failed %d\n", g_allocations.failed() ? 1 : 0);
            g_allocations.stop();
        }
        act();
        std::fflush(stdout);
    }

    void key(uint16_t vk, uint8_t modifiers = 0) {
        desk.keyDown(vk, modifiers);
        desk.keyUp(vk, modifiers);
    }

    void click(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        const POINT centre{static_cast<int16_t>((r.left + r.right) / 2),
                           static_cast<int16_t>((r.top + r.bottom) / 2)};
        desk.mouseDown(centre);
        desk.mouseUp(centre);
    }

    void close(HWND dialog) {
        const std::string way = g_closing;
        if (way == "ok") click(GetDlgItem(dialog, IDOK));
        if (way == "enter") key(VK_RETURN);
        if (way == "cancel") click(GetDlgItem(dialog, IDCANCEL));
        if (way == "esc") key(VK_ESCAPE);
        if (way == "altf4") key(VK_F4, display::ModAlt);
        if (way == "close") desk.close(user::WindowSystem::current()->nativeWindowOf(dialog));
        if (way == "quit") desk.quit();
    }

    // The user adds 20.0, puts the focus back into the edit box (where Enter means OK), and
    // closes; once more when the input was lost, never for the end of the session.
    void closeWhenUp() {
        const HWND active = GetActiveWindow();
        if (active == 0 || textOf(active) != DialogTitle) {
            if (++waits > 200) {
                std::printf("hung\n");
                PostQuitMessage(-1);
            }
            return;
        }
        const HWND edit = GetDlgItem(active, ID_CLIPLEVEL);
        switch (closingStep++) {
        case 0:
            click(edit);
            desk.typeText("20");
            click(GetDlgItem(active, ID_ADD));
            return;
        case 1: click(edit); return;
        case 2:
            if (g_failAt < 0)
                g_allocations.count();
            else
                g_allocations.failAt(g_failAt);
            close(active);
            return;
        case 3:
            if (std::string(g_closing) != "quit") {
                std::printf("repeated\n");
                close(active);
                return;
            }
            [[fallthrough]];
        default: std::printf("hung\n"); PostQuitMessage(-1);
        }
    }

    void act() {
        if (++waits > 200) {
            std::printf("hung\n");
            PostQuitMessage(-1);
            return;
        }
        const HWND active = GetActiveWindow();
        if (active == 0) return;
        if (textOf(active) == DialogTitle) {
            if (!dialogSeen) std::printf("dialog %s\n", listTexts(active).c_str());
            dialogSeen = true;
            desk.keyDown(VK_RETURN);
            desk.keyUp(VK_RETURN);
            return;
        }
        if (active != lastBox) std::printf("box %s\n", boxLine(active).c_str());
        lastBox = active;
        // Tab moves from Yes to No; Enter presses the button that has the focus.
        if (answerNo && hasButton(active, "&No")) {
            desk.keyDown(VK_TAB);
            desk.keyUp(VK_TAB);
        }
        desk.keyDown(VK_RETURN);
        desk.keyUp(VK_RETURN);
    }
};

} // namespace

int main() {
    g_allocations.pause();
    display::HeadlessDisplay desk;
    User user{desk};
    user.answerNo = std::getenv("QV_ANSWER_NO") != nullptr;
    desk.setIdleHook([&] {
        user.atWait();
        g_allocations.resume();
    });
    g_allocations.resume();
    const int status = start::runProgram(desk, ColorListResources, SW_SHOWNORMAL);
    g_allocations.pause();
    if (g_closing != nullptr && g_failAt < 0) std::printf("count %d\n", g_allocations.seen());
    g_allocations.stop();
    if (!user.counted) std::printf("failed %d\n", g_allocations.failed() ? 1 : 0);
    std::printf("status %d\ntable %d\n", status, static_cast<int>(ClipLevelCount));
    return 0;
}
