// messagebox_test.cpp: MessageBox as the user meets it: answered by clicks and keys, modal
// to its owner, laid out from its text, its icons, and a quit request while it is open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "reference_frame.h"

namespace {

// The icon probes compare pixels with these exact colours. White is also what the box shows around
// an icon's disc.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The script finds the box by this caption, so it must differ from the owner's "Owner", and a test
// that waits with the default argument has to pass it to MessageBox.
constexpr LPCSTR kCaption = "Question";

// An owner window and the box that opens over it.
struct BoxDesk {
    // Declared before the desk and so destroyed after it, since the desk's windows write to this
    // log.
    MessageLog log;
    TestDesktop desk;
    Ui ui{desk};
    HWND owner = 0;
    HWND box = 0;

    BoxDesk() {
        // Input is left for the message box's own loop, which runs inside the MessageBox call.
        ui.setAutoPump(false);
        owner = createLogWindow(log, WS_POPUP | WS_VISIBLE, {100, 80, 500, 380}, 0, 0, "Owner");
        desk.pump();
    }
    // Looks the box up by class and caption and keeps the handle in box for the later steps. It
    // stays there after the box has closed, which lets a test check that the window is gone.
    bool boxIsUp(LPCSTR caption = kCaption) {
        box = FindWindow(WC_DIALOG, caption);
        return box && IsWindowVisible(box);
    }
    // Gives a usable handle only after boxIsUp has found the box.
    HWND button(int16_t id) const { return GetDlgItem(box, id); }
};

using Action = std::function<void(BoxDesk&)>;

// Returns a step to be run later. The button is looked up when the step runs, because no box
// exists yet when the tables of cases are built.
Action click(int16_t id) {
    return [id](BoxDesk& b) { b.ui.click(b.button(id)); };
}
Action key(uint16_t vk, uint8_t modifiers = 0) {
    return [vk, modifiers](BoxDesk& b) { b.ui.pressKey(vk, modifiers); };
}
// Closes the box from the display's side, by the id of its native window, instead of sending it
// WM_CLOSE directly.
Action closeFromDesktop() {
    return [](BoxDesk& b) { b.desk.display().close(b.desk.nativeWindow(b.box)->id); };
}
// A step that must have left the box open.
Action stillOpen() {
    // Without this check, an Esc that wrongly closed the box would be noticed only through the
    // final result.
    return [](BoxDesk& b) { EXPECT_TRUE(IsWindowVisible(b.box)) << "the box closed too early"; };
}

// Window rectangles are in screen coordinates. Both corners are converted, so the result can be
// compared with layout positions in the parent's client area.
RECT clientRectIn(HWND parent, HWND child) {
    RECT rc;
    GetWindowRect(child, &rc);
    POINT tl{rc.left, rc.top};
    POINT br{rc.right, rc.bottom};
    ScreenToClient(parent, &tl);
    ScreenToClient(parent, &br);
    return {tl.x, tl.y, br.x, br.y};
}

// The static that shows the box's text.
HWND textOf(HWND box) {
    // Goes through the direct children and returns the first static; a box without one gives 0.
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char name[16];
        GetClassName(c, name, sizeof name);
        if (std::string(name) == "STATIC") return c;
    }
    return 0;
}

} // namespace

TEST(MessageBox, ReturnsTheButtonTheUserChose) {
    struct Case {
        const char* what;
        UINT style;
        std::vector<Action> actions;
        int16_t result;
    };
    // Esc and Close answer Cancel where there is such a button, and OK in a box with OK alone.
    // Yes/No and Abort/Retry/Ignore have neither, so both are ignored there and those rows need a
    // further action to end the box. Tab and the arrows wrap around: Left from Abort reaches
    // Ignore, and two Tabs in Yes/No return to Yes. A default button the box does not have falls
    // back to the first.
    const Case cases[] = {
        {"OK: Enter", MB_OK, {key(VK_RETURN)}, IDOK},
        {"OK: Esc", MB_OK, {key(VK_ESCAPE)}, IDOK},
        {"OK: a click", MB_OK, {click(IDOK)}, IDOK},
        {"OK: Close", MB_OK, {closeFromDesktop()}, IDOK},
        {"OK, Cancel: Enter", MB_OKCANCEL, {key(VK_RETURN)}, IDOK},
        {"OK, Cancel: Esc", MB_OKCANCEL, {key(VK_ESCAPE)}, IDCANCEL},
        {"OK, Cancel: a click on Cancel", MB_OKCANCEL, {click(IDCANCEL)}, IDCANCEL},
        {"OK, Cancel: Close", MB_OKCANCEL, {closeFromDesktop()}, IDCANCEL},
        {"Yes, No: Enter", MB_YESNO, {key(VK_RETURN)}, IDYES},
        {"Yes, No: Y", MB_YESNO, {key('Y')}, IDYES},
        {"Yes, No: N", MB_YESNO, {key('N')}, IDNO},
        {"Yes, No: Alt+N", MB_YESNO, {key('N', display::ModAlt)}, IDNO},
        {"Yes, No: a click on Yes", MB_YESNO, {click(IDYES)}, IDYES},
        {"Yes, No: a click on No", MB_YESNO, {click(IDNO)}, IDNO},
        {"Yes, No: Esc does nothing", MB_YESNO, {key(VK_ESCAPE), stillOpen(), key('N')}, IDNO},
        {"Yes, No: Close does nothing",
         MB_YESNO,
         {closeFromDesktop(), stillOpen(), click(IDYES)},
         IDYES},
        {"Yes, No: Tab, Enter", MB_YESNO, {key(VK_TAB), key(VK_RETURN)}, IDNO},
        {"Yes, No: Tab, Tab, Enter", MB_YESNO, {key(VK_TAB), key(VK_TAB), key(VK_RETURN)}, IDYES},
        {"Yes, No: Shift+Tab, Enter",
         MB_YESNO,
         {key(VK_TAB, display::ModShift), key(VK_RETURN)},
         IDNO},
        {"Yes, No: Right, Enter", MB_YESNO, {key(VK_RIGHT), key(VK_RETURN)}, IDNO},
        {"Yes, No, second default: Enter", MB_YESNO | MB_DEFBUTTON2, {key(VK_RETURN)}, IDNO},
        {"Yes, No, Cancel: Esc", MB_YESNOCANCEL, {key(VK_ESCAPE)}, IDCANCEL},
        {"Yes, No, Cancel: N", MB_YESNOCANCEL, {key('N')}, IDNO},
        {"Yes, No, Cancel, third default: Enter",
         MB_YESNOCANCEL | MB_DEFBUTTON3,
         {key(VK_RETURN)},
         IDCANCEL},
        {"Abort, Retry, Ignore: A", MB_ABORTRETRYIGNORE, {key('A')}, IDABORT},
        {"Abort, Retry, Ignore: R", MB_ABORTRETRYIGNORE, {key('R')}, IDRETRY},
        {"Abort, Retry, Ignore: I", MB_ABORTRETRYIGNORE, {key('I')}, IDIGNORE},
        {"Abort, Retry, Ignore: Esc does nothing",
         MB_ABORTRETRYIGNORE,
         {key(VK_ESCAPE), stillOpen(), click(IDIGNORE)},
         IDIGNORE},
        {"Abort, Retry, Ignore: Left, Enter",
         MB_ABORTRETRYIGNORE,
         {key(VK_LEFT), key(VK_RETURN)},
         IDIGNORE},
        {"Retry, Cancel: R", MB_RETRYCANCEL, {key('R')}, IDRETRY},
        {"Retry, Cancel: Esc", MB_RETRYCANCEL, {key(VK_ESCAPE)}, IDCANCEL},
        {"Retry, Cancel: a click on Retry", MB_RETRYCANCEL, {click(IDRETRY)}, IDRETRY},
        {"OK, a third default it does not have: Enter",
         MB_OK | MB_DEFBUTTON3,
         {key(VK_RETURN)},
         IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxDesk b;
        bool ownerDisabled = false;
        IdleScript script(b.desk);
        script.waitFor([&] { return b.boxIsUp(); });
        // Read before the row's actions, as one of them closes the box and enables the owner
        // again.
        script.then([&] { ownerDisabled = !IsWindowEnabled(b.owner); });
        // The actions become separate steps in the table's order, so stillOpen looks at the box
        // between two inputs. The action is copied into its step, while the desk is shared by
        // reference.
        for (const Action& a : c.actions) script.then([&b, a] { a(b); });
        EXPECT_EQ(MessageBox(b.owner, "Delete 5.0% ClipLevel", kCaption, c.style | MB_ICONQUESTION),
                  c.result);
        // A box that returned the right id before the row's actions were through would pass the
        // comparison above but fail here.
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(ownerDisabled) << "the owner is disabled while the box is open";
        EXPECT_TRUE(IsWindowEnabled(b.owner));
        EXPECT_EQ(GetActiveWindow(), b.owner) << "and active again after";
        EXPECT_FALSE(IsWindow(b.box));
    }
}

TEST(MessageBox, EveryButtonAnswersWithItsIdWhenClicked) {
    struct Type {
        UINT style;
        std::vector<int16_t> ids;
    };
    // The ids are listed from left to right, and the same list is compared with the buttons found
    // in the box.
    const Type types[] = {
        {MB_OK, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
        {MB_YESNO, {IDYES, IDNO}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    };
    for (const Type& t : types) {
        // A click ends the box, so every button needs a box and a desk of its own.
        for (int16_t id : t.ids) {
            SCOPED_TRACE("type " + std::to_string(t.style) + ", button " + std::to_string(id));
            BoxDesk b;
            std::vector<int16_t> order;
            IdleScript script(b.desk);
            script.waitFor([&] { return b.boxIsUp(); });
            script.then([&] {
                // The children are visited in their order in the box. The static text has the id
                // -1 and is left out, so an additional, missing or misplaced button makes the
                // lists differ.
                for (HWND h = GetWindow(b.box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
                    if (GetDlgCtrlID(h) != -1) order.push_back(GetDlgCtrlID(h));
                b.ui.click(b.button(id));
            });
            EXPECT_EQ(MessageBox(b.owner, "Choose", kCaption, t.style), id);
            EXPECT_EQ(order, t.ids) << "the buttons, left to right";
        }
    }
}

// The box is opened from inside the dialog's own WM_COMMAND handler, so its loop runs nested in
// that message. Afterwards activation, focus and the default border must all be back on the dialog
// and its Add button.
TEST(MessageBox, TheFocusGoesBackToTheControlThatOpenedIt) {
    SampleDialog s;
    int16_t answer = 0;
    s.recorder.setHandler(
        [&](HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
            // Reacts to a click on Add and nothing else, so the other messages that pass through
            // the dialog cannot open a second box.
            if (msg == WM_COMMAND && wParam == kAddId && HIWORD(lParam) == BN_CLICKED)
                answer = MessageBox(hDlg, "No Clip Level", "ERROR", MB_OK | MB_ICONEXCLAMATION);
            return std::nullopt;
        });
    bool dialogDisabled = false;
    // Prepared before the click, since the click opens a box that waits for this script to answer
    // it.
    IdleScript script(s.desk);
    script.waitFor([&] { return FindWindow(WC_DIALOG, "ERROR") != 0; });
    script.then([&] {
        dialogDisabled = !IsWindowEnabled(s.dlg);
        // This Enter is meant for the box. If it reached the dialog too, the recorder would hold a
        // click on OK.
        s.ui.pressKey(VK_RETURN);
    });
    s.click(s.item(kAddId));
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(dialogDisabled);
    EXPECT_EQ(GetActiveWindow(), s.dlg);
    EXPECT_EQ(s.focusId(), kAddId);
    EXPECT_TRUE(s.showsDefault(kAddId));
    EXPECT_EQ(s.recorder.clicks(IDOK), 0) << "the box's Enter stayed in the box";
}

TEST(MessageBox, TheFocusedButtonShowsTheHeavyBorder) {
    BoxDesk b;
    std::vector<int16_t> shown;
    // Adds the id of each button that reports itself as the default. Two such buttons at once
    // would make the list longer than the three ids expected at the end.
    auto record = [&] {
        for (int16_t id : {int16_t{IDYES}, int16_t{IDNO}, int16_t{IDCANCEL}}) {
            if (!(SendMessage(b.button(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) continue;
            shown.push_back(id);
            // The point lies one pixel in from the left edge, halfway down a button 28 pixels
            // high. It is black only where the border is more than one pixel thick.
            EXPECT_EQ(b.desk.pixel(b.button(id), POINT{1, 14}), kBlack) << id;
        }
    };
    IdleScript script(b.desk);
    script.waitFor([&] { return b.boxIsUp(); });
    // The three steps follow the border as it moves: it starts on Yes, Tab takes it to No and
    // Right to Cancel. Enter then presses the focused Cancel instead of the original default, Yes.
    script.then([&] {
        record();
        b.ui.pressKey(VK_TAB);
    });
    script.then([&] {
        record();
        b.ui.pressKey(VK_RIGHT);
    });
    script.then([&] {
        record();
        b.ui.pressKey(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(b.owner, "Save?", kCaption, MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<int16_t>{IDYES, IDNO, IDCANCEL}));
}

// The box returns its default button's id, as if that had been chosen, and leaves the quit code to
// the outer loop. With MB_DEFBUTTON2, Yes/No gives IDNO and OK/Cancel gives IDCANCEL.
TEST(MessageBox, AQuitRequestClosesItWithItsDefaultButton) {
    struct Case {
        const char* what;
        UINT style;
        bool alreadyWaiting;
        int16_t result;
    };
    const Case cases[] = {
        {"while open", MB_YESNO, false, IDYES},
        {"while open, second default", MB_YESNO | MB_DEFBUTTON2, false, IDNO},
        {"already waiting when it opens", MB_OKCANCEL | MB_DEFBUTTON2, true, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxDesk b;
        IdleScript script(b.desk);
        if (c.alreadyWaiting) {
            // Posted before the box exists, so the box finds the request as soon as it looks for
            // messages.
            PostQuitMessage(4);
        } else {
            script.waitFor([&] { return b.boxIsUp(); });
            script.then([] { PostQuitMessage(4); });
        }
        EXPECT_EQ(MessageBox(b.owner, "Quit?", kCaption, c.style), c.result);
        EXPECT_TRUE(script.finished());
        EXPECT_TRUE(IsWindowEnabled(b.owner));
        // Searches by caption instead of using b.box, which is not set when the request was
        // already waiting, because then no step calls boxIsUp.
        EXPECT_EQ(FindWindow(WC_DIALOG, kCaption), 0);
        // The first request was used up by the box; this pump takes the one posted again, with the
        // code 4 unchanged.
        b.desk.pump();
        EXPECT_TRUE(b.desk.quitReceived()) << "posted again for the outer loop";
        EXPECT_EQ(b.desk.quitCode(), 4);
    }
}

// An application modal box disables its owner and leaves the unrelated window alone; without an
// owner it disables neither. A task modal box disables both, although no owner is passed to it.
TEST(MessageBox, ModalityDecidesWhatIsDisabled) {
    struct Case {
        const char* what;
        bool withOwner;
        UINT mode;
        bool ownerDisabled;
        bool otherDisabled;
    };
    const Case cases[] = {
        {"application modal with an owner", true, MB_APPLMODAL, true, false},
        {"application modal without an owner", false, MB_APPLMODAL, false, false},
        {"task modal", false, MB_TASKMODAL, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxDesk b;
        MessageLog otherLog;
        // A top-level window with no tie to the owner, so only task modality can reach it.
        const HWND other = createLogWindow(otherLog, WS_POPUP | WS_VISIBLE, {520, 0, 600, 80});
        bool ownerDisabled = false;
        bool otherDisabled = false;
        IdleScript script(b.desk);
        script.waitFor([&] { return b.boxIsUp(); });
        script.then([&] {
            // Both states are taken while the box is open; after the call both windows must be
            // enabled again, whatever the mode.
            ownerDisabled = !IsWindowEnabled(b.owner);
            otherDisabled = !IsWindowEnabled(other);
            b.ui.pressKey(VK_RETURN);
        });
        EXPECT_EQ(MessageBox(c.withOwner ? b.owner : 0, "Sure?", kCaption, MB_OK | c.mode), IDOK);
        EXPECT_EQ(ownerDisabled, c.ownerDisabled);
        EXPECT_EQ(otherDisabled, c.otherDisabled);
        EXPECT_TRUE(IsWindowEnabled(b.owner));
        EXPECT_TRUE(IsWindowEnabled(other));
    }
}

// The expected layout is worked out again here from margins and gaps of 16 pixels, buttons of 64
// by 28, an icon of 32 and text lines of 16.
TEST(MessageBox, IsLaidOutFromItsText) {
    std::string longText;
    // 200 characters, far too many for one line of 320 pixels, so the text has to wrap.
    for (int i = 0; i < 40; ++i) longText += "word ";
    struct Case {
        const char* what;
        std::string text;
        UINT style;
        int width; // 0: only checked against the rule
        int textLines;
        int buttons;
    };
    // With "Hi" as the text, three buttons need 3 * 64 + 2 * 16 = 224 pixels and margins of 32,
    // together 256. One button would need just 96, so there the least width of 160 applies. A
    // textLines of 0 means that the text must wrap, without fixing the number of lines.
    const Case cases[] = {
        {"short, with an icon: the least width", "Hi", MB_OK | MB_ICONEXCLAMATION, 160, 1, 1},
        {"short, without an icon", "Hi", MB_OK, 160, 1, 1},
        {"three buttons set the width", "Hi", MB_ABORTRETRYIGNORE, 3 * 64 + 2 * 16 + 32, 1, 3},
        {"two lines by a line break", "No Clip Level\nTry again", MB_OK | MB_ICONHAND, 0, 2, 1},
        {"a long text wraps within 320 pixels", longText, MB_YESNO | MB_ICONQUESTION, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxDesk b;
        RECT client{}, text{}, boxRect{}, ownerRect{};
        std::vector<RECT> buttons;
        std::string shownText;
        IdleScript script(b.desk);
        script.waitFor([&] { return b.boxIsUp(); });
        // Everything is measured while the box is open, since its windows are gone once MessageBox
        // returns.
        script.then([&] {
            GetClientRect(b.box, &client);
            const HWND t = textOf(b.box);
            text = clientRectIn(b.box, t);
            char buffer[512];
            GetWindowText(t, buffer, sizeof buffer);
            shownText = buffer;
            // What is not the text must be a button. The count checked below therefore also shows
            // that the icon is no child window.
            for (HWND h = GetWindow(b.box, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
                if (h != t) buttons.push_back(clientRectIn(b.box, h));
            GetWindowRect(b.box, &boxRect);
            GetWindowRect(b.owner, &ownerRect);
            // The boxes with OK alone close on Esc. Yes/No and Abort/Retry/Ignore ignore it, and
            // Enter then ends them with their default button.
            b.ui.pressKey(VK_ESCAPE);
            b.ui.pressKey(VK_RETURN);
        });
        MessageBox(b.owner, c.text.c_str(), kCaption, c.style);
        // Stops here if the measuring step did not run, because the rectangles would still be all
        // zeros.
        ASSERT_TRUE(script.finished());
        EXPECT_EQ(shownText, c.text);
        const bool icon = (c.style & MB_ICONMASK) != 0;
        // With an icon the text starts after the margin, the icon and a gap: 16 + 32 + 16 = 64.
        EXPECT_EQ(text.left, icon ? 64 : 16);
        const int textHeight = text.bottom - text.top;
        EXPECT_EQ(textHeight % 16, 0);
        if (c.textLines) {
            EXPECT_EQ(textHeight, 16 * c.textLines);
        } else {
            EXPECT_GT(textHeight, 16) << "wrapped";
        }
        EXPECT_LE(text.right - text.left, 320);
        // A text lower than the icon is centred beside it: one line of 16 starts at 16 + (32 - 16)
        // / 2 = 24. Two lines are as high as the icon and start at the margin, 16.
        const bool centred = icon && textHeight < 32;
        EXPECT_EQ(text.top, centred ? 16 + (32 - textHeight) / 2 : 16);
        const int rowWidth = c.buttons * 64 + (c.buttons - 1) * 16;
        // The widest demand wins: the text with its right margin, the row of buttons with both
        // margins, or the least width.
        const int width = std::max({text.right + 16, rowWidth + 32, 160});
        EXPECT_EQ(client.right, width);
        if (c.width) {
            EXPECT_EQ(client.right, c.width);
        }
        // The buttons stand below the taller of icon and text. For "Hi" that is 16 + 32 + 16 = 64
        // with an icon, but 16 + 16 + 16 = 48 without one.
        const int buttonsTop = 16 + std::max(icon ? 32 : 0, textHeight) + 16;
        EXPECT_EQ(client.bottom, buttonsTop + 28 + 16);
        ASSERT_EQ(static_cast<int>(buttons.size()), c.buttons);
        for (int i = 0; i < c.buttons; ++i) {
            const RECT& r = buttons[static_cast<size_t>(i)];
            // The row is centred and its buttons are 64 + 16 = 80 pixels apart. A single button in
            // a box 160 wide starts at (160 - 64) / 2 = 48.
            EXPECT_EQ(r.left, (width - rowWidth) / 2 + i * 80) << "button " << i;
            EXPECT_EQ(r.top, buttonsTop);
            EXPECT_EQ(r.right - r.left, 64);
            EXPECT_EQ(r.bottom - r.top, 28);
        }
        // Centred over its owner.
        EXPECT_LE(std::abs((boxRect.left + boxRect.right) - (ownerRect.left + ownerRect.right)), 1);
        // The sum of two opposite edges is twice the centre, so a difference of 1 allows for half
        // a pixel of rounding.
        EXPECT_LE(std::abs((boxRect.top + boxRect.bottom) - (ownerRect.top + ownerRect.bottom)), 1);
    }
}

TEST(MessageBox, WithoutAnOwnerItIsCentredOnTheScreenAndCaptionedError) {
    BoxDesk b;
    RECT boxRect{};
    IdleScript script(b.desk);
    // A null caption turns into "Error", so the box has to be looked up under that name instead of
    // the usual one.
    script.waitFor([&] { return b.boxIsUp("Error"); });
    script.then([&] {
        GetWindowRect(b.box, &boxRect);
        b.ui.pressKey(VK_RETURN);
    });
    const int beeps = b.desk.display().beeps();
    EXPECT_EQ(MessageBox(0, "Nothing", nullptr, MB_OK | MB_ICONEXCLAMATION), IDOK);
    ASSERT_TRUE(script.finished());
    // The screen is 640 by 480. A box centred at 320 has left and right edges that add up to 640,
    // give or take one for rounding.
    EXPECT_LE(std::abs(boxRect.left + boxRect.right - 640), 1);
    EXPECT_LE(std::abs(boxRect.top + boxRect.bottom - 480), 1);
    EXPECT_EQ(b.desk.display().beeps(), beeps + 1) << "it beeps when it appears";
}

// Each of these calls returns 0 at once, so no script is needed to close a box. No window may be
// left over, nor the owner left disabled.
TEST(MessageBox, CannotBeMadeWithABadOwnerOrType) {
    BoxDesk b;
    const int windows = windowCount();
    EXPECT_EQ(MessageBox(0xBEEF, "x", "y", MB_OK), 0);
    // The low four bits choose the set of buttons, and the sets used in these tests end at 5, so
    // neither 6 nor 15 names one.
    EXPECT_EQ(MessageBox(b.owner, "x", "y", 0x0006), 0);
    EXPECT_EQ(MessageBox(b.owner, "x", "y", 0x000F), 0);
    EXPECT_EQ(windowCount(), windows);
    EXPECT_TRUE(IsWindowEnabled(b.owner));
}

TEST(MessageBox, DrawsItsIcons) {
    // The coordinates count from the icon's upper left corner, not from that of the box.
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    struct Case {
        const char* name;
        UINT icon;
        std::vector<Probe> probes;
    };
    // Points of the 32 x 32 icon: the outline, the disc, the sign, and outside the disc.
    const Case cases[] = {
        {"stop",
         MB_ICONHAND,
         {{15, 0, kBlack},
          {0, 15, kBlack},
          {15, 4, kRed},
          {8, 15, kWhite},
          {4, 15, kRed},
          {15, 15, kWhite},
          {27, 16, kRed},
          {15, 22, kRed},
          {0, 0, kWhite}}},
        {"question",
         MB_ICONQUESTION,
         {{15, 0, kBlack},
          {15, 31, kBlack},
          {15, 8, kBlue},
          {15, 19, kWhite},
          {15, 22, kBlue},
          {5, 15, kWhite},
          {31, 31, kWhite}}},
        {"exclamation",
         MB_ICONEXCLAMATION,
         {{15, 0, kBlack},
          {0, 15, kBlack},
          {15, 10, kBlack},
          {15, 19, kYellow},
          {15, 21, kBlack},
          {5, 15, kYellow},
          {0, 31, kWhite}}},
        {"information",
         MB_ICONINFORMATION,
         {{15, 0, kBlack},
          {16, 8, kBlue},
          {16, 11, kWhite},
          {16, 18, kBlue},
          {12, 24, kBlue},
          {5, 15, kWhite},
          {31, 0, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxDesk b;
        std::vector<COLORREF> seen;
        std::string shot;
        IdleScript script(b.desk);
        script.waitFor([&] { return b.boxIsUp(); });
        script.then([&] {
            // The icon is drawn 16 pixels in from the left and top of the box, so the probe at 15,
            // 0 reads the box's pixel 31, 16. The colours are collected while the box is up and
            // compared after it has closed.
            for (const Probe& p : c.probes)
                seen.push_back(b.desk.pixel(
                    b.box, POINT{static_cast<int16_t>(16 + p.x), static_cast<int16_t>(16 + p.y)}));
            shot = b.desk.screenshot(b.box, std::string("messagebox_") + c.name);
            b.ui.pressKey(VK_RETURN);
        });
        MessageBox(b.owner, "The clip level is not a number between 0 and 100 percent.", kCaption,
                   MB_OKCANCEL | c.icon);
        // If the step did not run, no colours were collected; stopping here keeps the loop from
        // passing without having compared anything.
        ASSERT_EQ(seen.size(), c.probes.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i], c.probes[i].colour)
                << "at " << c.probes[i].x << ", " << c.probes[i].y;
        }
        EXPECT_FALSE(shot.empty());
    }
}

// The sample dialog with a text in its edit box, after one Tab has moved the focus, and the
// default button's heavy border with it, from OK to Cancel.
TEST(MessageBox, TheSampleDialogLooksAsItsReference) {
    SampleDialog s;
    SetDlgItemText(s.dlg, kEditId, "12.5");
    s.key(VK_TAB);
    // Lets the repainting caused by the new text and the moved focus finish before the frame is
    // taken.
    s.pump();
    EXPECT_TRUE(matchesReference(s.desk.frame(s.dlg), "sample_dialog_after_a_tab"));
}
