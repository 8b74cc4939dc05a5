// The program on a desktop that draws no captions (Weston, GNOME on Wayland): the window
// system draws each window's own frame, caption and system-menu box. The captions show their
// whole titles, active or inactive, in their reference frames; the caption drags the window
// through the desktop; a double click on the system-menu box closes as the original does, a
// single one is refused (there are no menus); Alt+F4 closes from wherever the focus is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "program_steps.h"
#include "reference_frame.h"

namespace {

using namespace program_steps;

// A program whose desktop leaves the frames to the window system.
struct OwnFrameProgram {
    ProgramDriver program;
    OwnFrameProgram() { program.desk().display().setDecoratesWindows(false); }
};

POINT partOf(HWND window, LRESULT hit) {
    POINT client{};
    EXPECT_TRUE(Ui::nonClientPoint(window, hit, client)) << "no point answers " << hit;
    return client;
}

RECT windowRectOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Where a window of size centred over around begins, kept on a screen of that size.
int centredOnScreen(int aroundFrom, int aroundTo, int size, int screen) {
    return std::clamp((aroundFrom + aroundTo - size) / 2, 0, screen - size);
}

// The native window is the whole window, and a window over the dialog is centred over the
// dialog's whole window (within a pixel of rounding), kept on the screen.
void expectPlacedOverTheDialog(ProgramDriver& program, HWND window) {
    const RECT self = windowRectOf(window);
    const display::HeadlessDisplay::Window* native = program.desk().nativeWindow(window);
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(EqualRect(&native->frame, &self)) << "the native window is the whole window";
    const RECT dialog = windowRectOf(program.dialog());
    const SIZE screen = program.desk().display().screenSize();
    EXPECT_NEAR(self.left,
                centredOnScreen(dialog.left, dialog.right, self.right - self.left, screen.cx), 1);
    EXPECT_NEAR(self.top,
                centredOnScreen(dialog.top, dialog.bottom, self.bottom - self.top, screen.cy), 1);
}

TEST(ProgramOwnFrame, EveryWindowShowsItsWholeTitleActiveOrInactive) {
    struct Case {
        const char* state;
        std::function<void(ProgramDriver&)> open; // nullptr: the dialog alone
        const char* title;
    };
    const Case cases[] = {
        {"own_frame_dialog_at_start", nullptr, DialogTitle},
        // The dialog's caption turns inactive under its box.
        {"own_frame_refusal_over_the_dialog", [](ProgramDriver& p) { typeAndAdd(p, "5"); },
         "ERROR"},
        {"own_frame_delete_question_over_the_dialog",
         [](ProgramDriver& p) { selectItem(p, "50.0%").then([&p] { p.clickItem(ID_DELETE); }); },
         "DELETE CLIPLEVEL"},
        {"own_frame_chooser_over_the_dialog",
         [](ProgramDriver& p) { p.then([&p] { p.click(p.item(p.dialog(), ID_SWATCH)); }); },
         "Color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        OwnFrameProgram own;
        ProgramDriver& program = own.program;
        program.waitForDialog();
        if (c.open) {
            c.open(program);
            program.waitForWindow(c.title).then([&] {
                expectPlacedOverTheDialog(program, program.activeWindow());
                EXPECT_TRUE(matchesReference(program.desk().desktopFrame(), c.state));
                if (std::string(c.title) == "DELETE CLIPLEVEL") {
                    program.answerBox("No");
                } else {
                    program.pressKey(VK_ESCAPE);
                }
            });
            program.waitForDialog();
        } else {
            program.then([&] {
                const HWND dialog = program.dialog();
                const display::HeadlessDisplay::Window* native =
                    program.desk().nativeWindow(dialog);
                const RECT self = windowRectOf(dialog);
                ASSERT_NE(native, nullptr);
                EXPECT_TRUE(EqualRect(&native->frame, &self));
                EXPECT_TRUE(matchesReference(program.desk().frame(dialog), c.state));
            });
        }
        program.then([&] { program.pressKey(VK_ESCAPE); });
        EXPECT_EQ(program.run(), 0);
    }
}

// The frame goes round the client area the desktop's frame would go round: the dialog shows
// the same pixels inside it, at the same size. Only the focused control may differ: the dots
// of its focus rectangle keep to framebuffer pixels, as a pattern keeps to its device, and
// the caption moves them down by an odd number of rows.
TEST(ProgramOwnFrame, TheFrameGoesRoundTheSameClientArea) {
    struct Seen {
        gdi::Surface frame;
        POINT clientOrigin{}; // in the native window
        RECT client{};
        RECT focused{}; // the focused control, in client coordinates
    };
    auto dialogAsSeen = [](bool ownFrames) {
        Seen seen;
        ProgramDriver program;
        program.desk().display().setDecoratesWindows(!ownFrames);
        program.waitForDialog().then([&] {
            const HWND dialog = program.dialog();
            seen.frame = program.desk().frame(dialog);
            const RECT window = windowRectOf(dialog);
            ClientToScreen(dialog, &seen.clientOrigin);
            seen.clientOrigin.x = static_cast<int16_t>(seen.clientOrigin.x - window.left);
            seen.clientOrigin.y = static_cast<int16_t>(seen.clientOrigin.y - window.top);
            GetClientRect(dialog, &seen.client);
            seen.focused = windowRectOf(GetFocus());
            MapWindowPoints(0, dialog, reinterpret_cast<LPPOINT>(&seen.focused), 2);
            program.pressKey(VK_ESCAPE);
        });
        EXPECT_EQ(program.run(), 0);
        return seen;
    };
    const Seen framed = dialogAsSeen(false);
    const Seen own = dialogAsSeen(true);
    ASSERT_TRUE(EqualRect(&framed.client, &own.client)) << "the same client size";
    EXPECT_EQ(framed.clientOrigin.x, 0);
    EXPECT_EQ(framed.clientOrigin.y, 0);
    EXPECT_GT(own.clientOrigin.y, own.clientOrigin.x) << "the caption above, the frame round";
    int differing = 0;
    for (int y = 0; y < own.client.bottom; ++y)
        for (int x = 0; x < own.client.right; ++x)
            if (!PtInRect(&own.focused, POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)}))
                differing += framed.frame.at(x, y) !=
                             own.frame.at(x + own.clientOrigin.x, y + own.clientOrigin.y);
    EXPECT_EQ(differing, 0);
}

TEST(ProgramOwnFrame, DraggingTheCaptionAsksTheDesktopToMoveTheDialog) {
    OwnFrameProgram own;
    ProgramDriver& program = own.program;
    program.waitForDialog().then([&] {
        const HWND dialog = program.dialog();
        const POINT caption = partOf(dialog, HTCAPTION);
        program.ui().press(dialog, caption);
        program.ui().move(
            dialog, {static_cast<int16_t>(caption.x + 40), static_cast<int16_t>(caption.y + 25)});
        program.ui().release();
    });
    program.then([&] {
        const display::NativeWindowId native =
            program.desk().system().nativeWindowOf(program.dialog());
        EXPECT_EQ(program.desk().display().moveRequests(),
                  std::vector<display::NativeWindowId>{native});
        EXPECT_EQ(program.activeWindow(), program.dialog());
        EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0) << "the desktop took the press";
        program.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(program.run(), 0);
}

TEST(ProgramOwnFrame, ADoubleClickOnTheSystemMenuBoxEndsTheProgramUnwritten) {
    OwnFrameProgram own;
    ProgramDriver& program = own.program;
    program.waitForDialog();
    // Edits that OK would write.
    typeAndAdd(program, "20");
    deleteItem(program, "60.7%");
    program.then([&] {
        const HWND dialog = program.dialog();
        program.ui().doubleClick(dialog, partOf(dialog, HTSYSMENU));
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.dialog(), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

// The system menu would open from a click on its box or from Alt+Space, with the focus in
// the edit box or the list: there are no menus, so it is refused and nothing opens.
TEST(ProgramOwnFrame, TheSystemMenuIsRefusedAndOpensNothing) {
    struct Case {
        const char* way;
        std::function<void(ProgramDriver&)> open;
    };
    const Case cases[] = {
        {"a click on the box",
         [](ProgramDriver& p) { p.click(p.dialog(), partOf(p.dialog(), HTSYSMENU)); }},
        {"Alt+Space in the edit box",
         [](ProgramDriver& p) {
             p.click(p.item(p.dialog(), ID_CLIPLEVEL));
             p.pressKey(VK_SPACE, display::ModAlt);
         }},
        {"Alt+Space in the list",
         [](ProgramDriver& p) {
             p.click(p.item(p.dialog(), ID_COLORLIST), p.itemTextPoint(0));
             p.pressKey(VK_SPACE, display::ModAlt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        OwnFrameProgram own;
        ProgramDriver& program = own.program;
        int windows = 0;
        program.waitForDialog().then([&] {
            windows = program.desk().display().windowCount();
            c.open(program);
        });
        program.then([&] {
            const char* why = program.desk().system().refusal();
            ASSERT_NE(why, nullptr);
            EXPECT_NE(std::strstr(why, "system menu"), nullptr) << why;
            EXPECT_EQ(program.desk().display().windowCount(), windows) << "no menu opened";
            EXPECT_EQ(program.activeWindow(), program.dialog());
            program.pressKey(VK_ESCAPE);
        });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
    }
}

// Alt+F4 closes the dialog wherever its focus is, unwritten; in a box it is the box's Close:
// the refusal box closes, the Yes/No question has no Cancel and stays; the chooser cancels.
TEST(ProgramOwnFrame, AltF4ClosesFromEveryControlAndEachBox) {
    const int controls[] = {ID_CLIPLEVEL, ID_COLORLIST, ID_ADD, ID_DELETE, IDOK, IDCANCEL};
    for (int id : controls) {
        SCOPED_TRACE("focus on control " + std::to_string(id));
        OwnFrameProgram own;
        ProgramDriver& program = own.program;
        program.waitForDialog();
        typeAndAdd(program, "20");
        program.waitFor("the focus on the control", [&] {
            if (GetFocus() == program.item(program.dialog(), id)) return true;
            program.pressKey(VK_TAB);
            return false;
        });
        program.then([&] { program.pressKey(VK_F4, display::ModAlt); });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.dialog(), 0);
        EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
    }

    OwnFrameProgram own;
    ProgramDriver& program = own.program;
    program.waitForDialog();
    typeAndAdd(program, "5").waitForWindow("ERROR").then([&] {
        program.pressKey(VK_F4, display::ModAlt);
    });
    program.waitForDialog();
    selectItem(program, "50.0%").then([&] { program.clickItem(ID_DELETE); });
    program.waitForWindow("DELETE CLIPLEVEL").then([&] {
        program.pressKey(VK_F4, display::ModAlt);
    });
    program.then([&] {
        EXPECT_EQ(program.title(program.activeWindow()), "DELETE CLIPLEVEL") << "still asks";
        program.answerBox("No");
    });
    program.waitForDialog().then([&] { program.click(program.item(program.dialog(), ID_SWATCH)); });
    program.waitForWindow("Color").then([&] { program.pressKey(VK_F4, display::ModAlt); });
    program.waitForDialog().then([&] { program.pressKey(VK_F4, display::ModAlt); });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

} // namespace
