// button_test.cpp: push buttons as the user meets them: clicked, dragged, pressed with Space,
// disabled, restyled, and their exact pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"
#include "windows.h"

namespace {

// The tests compare pixels for exact equality with these colours, so a pixel one channel step off
// counts as a different colour. Shadow grey is also the colour looked for as a disabled button's
// text.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(192, 192, 192);
// The face with each channel inverted: 255 - 192 = 63. None of the other colours here has this
// value, so finding it inside a button means focus dots and not text or bevel.
constexpr COLORREF kFaceInverted = RGB(63, 63, 63); // a dot of the focus rectangle

constexpr WORD kOkId = 1;
constexpr WORD kCancelId = 2;
// With a base unit of 8 x 16 pixels, 32 units across are 32 * 8 / 4 = 64 pixels and 14 down are 14
// * 16 / 8 = 28. The type is int16_t so that the sizes fit the 16-bit RECT and POINT fields
// without a narrowing error inside braces.
constexpr int16_t kWidth = 64; // the dialog's buttons: 32 x 14 dialog units
constexpr int16_t kHeight = 28;

// A top-level window with two push buttons, OK (the default) and Cancel, as in our dialog.
struct ButtonWindow {
    // Members are destroyed in reverse order of declaration, so log has to stay declared before
    // desk.
    MessageLog log; // outlives the desktop, whose windows write to it until they are gone
    TestDesktop desk;
    HWND parent = 0;
    HWND ok = 0;
    HWND cancel = 0;

    // The parent must exist before makeButton runs, since that passes it on. The log is cleared
    // after the pump, not before, so that nothing from creation or first painting is left in it
    // and the counts in a test start from zero.
    ButtonWindow() {
        parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, RECT{40, 40, 340, 200});
        ok = makeButton("OK", kOkId, BS_DEFPUSHBUTTON, 20);
        cancel = makeButton("Cancel", kCancelId, BS_PUSHBUTTON, 120);
        desk.pump();
        log.clear();
    }

    // The top is fixed at 40, so the caller keeps buttons apart through x alone: OK covers 20 to
    // 83 and Cancel starts at 120. The id travels in the parameter that holds a menu for top-level
    // windows.
    HWND makeButton(LPCSTR text, WORD id, DWORD type, int16_t x) {
        return CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, x, 40,
                            kWidth, kHeight, parent, id, 0, nullptr);
    }

    // The BN_CLICKED commands the parent got from button.
    int clicks(HWND button) const {
        // A command counts when all three parts agree: the id in wParam, the button's handle in
        // the low word of lParam and the notification code in the high word. The button must still
        // exist, because its id is asked from the live window.
        int n = 0;
        for (const LoggedMessage& m : log.only({WM_COMMAND}))
            if (m.wParam == GetDlgCtrlID(button) && LOWORD(m.lParam) == button &&
                HIWORD(m.lParam) == BN_CLICKED)
                ++n;
        return n;
    }
    // Counts WM_COMMAND whatever its sender or code. A test that expects 1 from both clicks() and
    // commands() thereby also proves that no other button sent anything.
    int commands() const { return static_cast<int>(log.only({WM_COMMAND}).size()); }

    // Coordinates are relative to the button's top-left corner, so the probes hold wherever the
    // button sits in its parent.
    COLORREF at(HWND button, int x, int y) const {
        return desk.pixel(button, POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
};

// Makes a failed comparison readable. A COLORREF keeps red in the lowest byte, so the digits read
// blue, green, red: RGB(0, 128, 255) prints as FF8000.
std::string hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

// The bounding box of the pixels of one colour inside area, or nothing.
std::optional<RECT> boxOf(const ButtonWindow& w, HWND button, RECT area, COLORREF colour) {
    // Stays empty when no pixel matches, which the tests use as the answer to "is this colour
    // there at all". Callers must check it before reading the edges.
    std::optional<RECT> box;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (w.at(button, x, y) != colour) continue;
            const auto x16 = static_cast<int16_t>(x);
            const auto y16 = static_cast<int16_t>(y);
            if (!box) {
                // Right and bottom are one past the last match, as usual for a RECT: a single
                // pixel at (5, 7) gives {5, 7, 6, 8}.
                box = RECT{x16, y16, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1)};
            } else {
                // Rows are scanned downwards, so after the first match the top no longer changes,
                // while the other three edges may still move outwards. The casts are needed
                // because std::min and std::max want both arguments of one type and x + 1 is an
                // int.
                box->left = std::min(box->left, x16);
                box->top = std::min(box->top, y16);
                box->right = std::max(box->right, static_cast<int16_t>(x + 1));
                box->bottom = std::max(box->bottom, static_cast<int16_t>(y + 1));
            }
        }
    return box;
}

// The face inside any border and bevel, where only text and the focus rectangle go.
constexpr RECT kInterior{4, 4, kWidth - 4, kHeight - 4};

// The mouse.

TEST(PushButton, MouseClickSendsOneCommandWithIdAndHandle) {
    ButtonWindow w;
    Ui ui(w.desk);
    ui.click(w.cancel);
    EXPECT_EQ(w.clicks(w.cancel), 1);
    EXPECT_EQ(w.commands(), 1);
    EXPECT_EQ(GetFocus(), w.cancel) << "a press takes the focus";
    EXPECT_EQ(GetCapture(), 0) << "the release lets the mouse go";
}

TEST(PushButton, ClickCountsOnlyWhenReleasedOverIt) {
    struct Case {
        const char* name;
        POINT away; // where the pointer goes while held, relative to the button
        bool comesBack;
        int clicks;
    };
    // Points are relative to the button, whose rows end at 27, so kHeight + 5 = 33 lies below it
    // and x = -30 lies to its left. The first case moves but never leaves, which shows that
    // movement alone does not spoil a click.
    const Case cases[] = {
        {"released inside", {10, 10}, false, 1},
        {"dragged away and released outside", {-30, 10}, false, 0},
        {"dragged below and released outside", {20, kHeight + 5}, false, 0},
        {"dragged away and back in", {-30, 10}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps the commands of one case out of the next one's counts.
        ButtonWindow w;
        Ui ui(w.desk);
        // The held press captures the mouse, which is how the button still hears of moves outside
        // its own area.
        ui.press(w.cancel, POINT{20, 10});
        ui.move(w.cancel, c.away);
        if (c.comesBack) ui.move(w.cancel, POINT{30, 12});
        ui.release();
        EXPECT_EQ(w.clicks(w.cancel), c.clicks);
        EXPECT_EQ(w.commands(), c.clicks) << "no other button may hear of it";
        // Bit 0x0004 of the state is the pressed bit. The mask leaves out the focus bit, which
        // stays set because the press gave Cancel the focus.
        EXPECT_EQ(SendMessage(w.cancel, BM_GETSTATE, 0, 0) & 0x0004, 0) << "still pressed";
    }
}

TEST(PushButton, PressedLookFollowsThePointerWhileHeld) {
    ButtonWindow w;
    Ui ui(w.desk);
    // Pressed, the top-left inside the outline is shadow; raised, it is highlight.
    ui.press(w.cancel, POINT{20, 10});
    // Column 2, not 1: the press gave Cancel the focus and with it the heavy border, whose two
    // rings fill columns 0 and 1. The bevel line that changes between shadow and highlight
    // therefore starts at 2.
    EXPECT_EQ(hex(w.at(w.cancel, 2, 10)), hex(kShadow)) << "pressed";
    EXPECT_EQ(SendMessage(w.cancel, BM_GETSTATE, 0, 0) & 0x0004, 0x0004);
    ui.move(w.cancel, POINT{-20, 10});
    EXPECT_EQ(hex(w.at(w.cancel, 2, 10)), hex(kWhite)) << "pointer outside";
    EXPECT_EQ(SendMessage(w.cancel, BM_GETSTATE, 0, 0) & 0x0004, 0);
    // A different point from the one first pressed, so being anywhere inside is enough to show
    // pressed again.
    ui.move(w.cancel, POINT{40, 20});
    EXPECT_EQ(hex(w.at(w.cancel, 2, 10)), hex(kShadow)) << "pointer back inside";
    ui.release();
    EXPECT_EQ(hex(w.at(w.cancel, 2, 10)), hex(kWhite)) << "released";
    EXPECT_EQ(w.clicks(w.cancel), 1);
}

TEST(PushButton, CancelModeEndsAPressWithoutAClick) {
    ButtonWindow w;
    Ui ui(w.desk);
    ui.press(w.cancel);
    // Ends the press while the mouse button is still down. The release further on then has no
    // press to complete and must send nothing.
    SendMessage(w.cancel, WM_CANCELMODE, 0, 0);
    // Pixels show a change only once the pending paint has been handled, so tests that act through
    // direct calls pump before they read any.
    w.desk.pump();
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(hex(w.at(w.cancel, 2, 10)), hex(kWhite));
    ui.release();
    EXPECT_EQ(w.commands(), 0);
}

TEST(PushButton, DisabledButtonIgnoresClicksAndShowsGreyText) {
    ButtonWindow w;
    Ui ui(w.desk);
    EnableWindow(w.cancel, FALSE);
    w.desk.pump();
    ui.click(w.cancel);
    EXPECT_EQ(w.commands(), 0);
    EXPECT_NE(GetFocus(), w.cancel);
    // Column 1 here, because the button never got the focus and keeps the thin border, with its
    // highlight right inside the single outline.
    EXPECT_EQ(hex(w.at(w.cancel, 1, 10)), hex(kWhite)) << "never drawn pressed";
    // The bevel's shadow has the same grey as disabled text, so the search must leave it out. Even
    // under a heavy border the inner shadow lies at column 60 and row 24, and kInterior stops at
    // column 59 and row 23.
    EXPECT_TRUE(boxOf(w, w.cancel, kInterior, RGB(128, 128, 128)).has_value()) << "grey text";
    EXPECT_FALSE(boxOf(w, w.cancel, kInterior, kBlack).has_value()) << "no black text";

    // Enabling the same window again shows that the refused click left nothing behind that would
    // block or double the next one.
    EnableWindow(w.cancel, TRUE);
    w.desk.pump();
    EXPECT_TRUE(boxOf(w, w.cancel, kInterior, kBlack).has_value()) << "black again";
    ui.click(w.cancel);
    EXPECT_EQ(w.clicks(w.cancel), 1);
}

// The parent's response to the click destroys the button; nothing of it may be touched
// afterwards (the address sanitizer sees it if it is).
TEST(PushButton, SurvivesBeingDestroyedByItsOwnClick) {
    ButtonWindow w;
    Ui ui(w.desk);
    // Runs inside the button's own WM_COMMAND, so the window goes away while its click handling is
    // still under way. The id check ties the destruction to Cancel's command alone.
    w.log.setHandler([&](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND && wp == kCancelId) DestroyWindow(w.cancel);
        return std::nullopt;
    });
    ui.click(w.cancel);
    EXPECT_FALSE(IsWindow(w.cancel));
    // commands() is used and not clicks(), which would have to ask a destroyed window for its id.
    EXPECT_EQ(w.commands(), 1);
    EXPECT_EQ(GetCapture(), 0);
}

// The keyboard and the focus.

TEST(PushButton, SpaceDownShowsPressedAndSpaceUpClicks) {
    ButtonWindow w;
    Ui ui(w.desk);
    // Keys go to the window with the focus. Taking it also gives Cancel the heavy border, so the
    // bevel is read at column 2 below.
    SetFocus(w.cancel);
    w.desk.pump();
    ui.keyDown(VK_SPACE);
    EXPECT_EQ(hex(w.at(w.cancel, 2, 10)), hex(kShadow));
    EXPECT_EQ(w.commands(), 0) << "the click waits for the release";
    ui.keyUp(VK_SPACE);
    EXPECT_EQ(hex(w.at(w.cancel, 2, 10)), hex(kWhite));
    EXPECT_EQ(w.clicks(w.cancel), 1);
    EXPECT_EQ(w.commands(), 1);
}

TEST(PushButton, FocusLossCancelsASpacePress) {
    ButtonWindow w;
    Ui ui(w.desk);
    SetFocus(w.cancel);
    w.desk.pump();
    ui.keyDown(VK_SPACE);
    SetFocus(w.ok);
    w.desk.pump();
    // Column 1 again, since losing the focus also takes the heavy border away. Had the border
    // stayed, this pixel would be black, so the check covers both the border and the raised look.
    EXPECT_EQ(hex(w.at(w.cancel, 1, 10)), hex(kWhite)) << "raised again";
    // The key comes up with the focus on OK, which never saw it go down. Expecting no commands at
    // all means that neither button may take this for a click.
    ui.keyUp(VK_SPACE);
    EXPECT_EQ(w.commands(), 0);
}

TEST(PushButton, OtherKeysDoNotClick) {
    ButtonWindow w;
    Ui ui(w.desk);
    SetFocus(w.cancel);
    w.desk.pump();
    ui.pressKey('A');
    ui.pressKey(VK_RETURN); // Enter belongs to the dialog manager, not to the button
    EXPECT_EQ(w.commands(), 0);
}

TEST(PushButton, FocusRectangleSurroundsTheTextWhileFocused) {
    ButtonWindow w;
    Ui ui(w.desk);
    // "Cancel" is 45 pixels wide and 16 high, centred: at (9, 6) in the 64 x 28 button.
    HDC screen = GetDC(0);
    RECT extent{0, 0, 0, 0};
    // DT_CALCRECT measures the text into extent without drawing it, so the expected rectangle
    // follows the font's real size.
    DrawText(screen, "Cancel", -1, &extent, DT_SINGLELINE | DT_CALCRECT);
    ReleaseDC(0, screen);
    const int textLeft = (kWidth - extent.right) / 2;
    const int textTop = (kHeight - extent.bottom) / 2;
    // The rectangle stands two pixels off the text at the sides and one above and below. With the
    // text 45 x 16 at (9, 6) it is {7, 5, 56, 23}, which lies wholly inside kInterior, so boxOf
    // can see all of it.
    const RECT dotted{static_cast<int16_t>(textLeft - 2), static_cast<int16_t>(textTop - 1),
                      static_cast<int16_t>(textLeft + extent.right + 2),
                      static_cast<int16_t>(textTop + extent.bottom + 1)};
    // Looked at before the focus moves, so that dots found later must come from the focus.
    EXPECT_FALSE(boxOf(w, w.cancel, kInterior, kFaceInverted).has_value()) << "not focused yet";

    SetFocus(w.cancel);
    w.desk.pump();
    const std::optional<RECT> dots = boxOf(w, w.cancel, kInterior, kFaceInverted);
    ASSERT_TRUE(dots.has_value());
    EXPECT_EQ(dots->left, dotted.left);
    EXPECT_EQ(dots->top, dotted.top);
    EXPECT_EQ(dots->right, dotted.right);
    EXPECT_EQ(dots->bottom, dotted.bottom);
    // Every other pixel along its top edge is a dot.
    int dotCount = 0;
    for (int x = dotted.left; x < dotted.right; ++x)
        if (w.at(w.cancel, x, dotted.top) == kFaceInverted) ++dotCount;
    // The pattern may start with a dot or with a gap. At a width of 49 that makes 25 or 24 dots,
    // and the two bounds allow exactly these.
    const int width = dotted.right - dotted.left;
    EXPECT_GE(dotCount, width / 2);
    EXPECT_LE(dotCount, (width + 1) / 2);
    // Bit 0x0008 of the state reports the focus. It must come and go together with the dots.
    EXPECT_EQ(SendMessage(w.cancel, BM_GETSTATE, 0, 0) & 0x0008, 0x0008);

    SetFocus(w.ok);
    w.desk.pump();
    EXPECT_FALSE(boxOf(w, w.cancel, kInterior, kFaceInverted).has_value()) << "focus gone";
    EXPECT_EQ(SendMessage(w.cancel, BM_GETSTATE, 0, 0) & 0x0008, 0);
}

// Pixels.

struct Probe {
    // Relative to the button, as in ButtonWindow::at. The text in what is added to the failure
    // message, since the coordinates alone do not tell which part of the border is wrong.
    int x, y;
    COLORREF colour;
    const char* what;
};

// Uses EXPECT and not ASSERT, so one run lists all the wrong pixels, which shows whether a whole
// line has moved or just one spot is off.
void expectPixels(const ButtonWindow& w, HWND button, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes)
        EXPECT_EQ(hex(w.at(button, p.x, p.y)), hex(p.colour))
            << p.what << " at (" << p.x << ", " << p.y << ")";
}

constexpr int R = kWidth - 1;  // the last column
constexpr int B = kHeight - 1; // the last row

// From the outside in: a one-pixel outline without its corners, a one-pixel highlight at the top
// and left, and a two-pixel shadow at the right and bottom. The probes at the line ends settle who
// owns the meeting points: on row 1 the highlight reaches column 61 and column 62 is already
// shadow.
TEST(PushButton, RaisedFaceExactPixels) {
    ButtonWindow w;
    expectPixels(w, w.cancel,
                 {
                     {0, 0, kWhite, "top-left corner (CTLCOLOR_BTN brush)"},
                     {R, 0, kWhite, "top-right corner"},
                     {0, B, kWhite, "bottom-left corner"},
                     {R, B, kWhite, "bottom-right corner"},
                     {1, 0, kBlack, "outline top"},
                     {R - 1, 0, kBlack, "outline top, last"},
                     {0, 1, kBlack, "outline left"},
                     {0, B - 1, kBlack, "outline left, last"},
                     {30, B, kBlack, "outline bottom"},
                     {R, 14, kBlack, "outline right"},
                     {1, 1, kWhite, "highlight top-left"},
                     {30, 1, kWhite, "highlight top"},
                     {1, 14, kWhite, "highlight left"},
                     {R - 2, 1, kWhite, "highlight top ends before the shadow"},
                     {R - 1, 1, kShadow, "outer shadow right, top"},
                     {R - 1, 14, kShadow, "outer shadow right"},
                     {R - 2, 14, kShadow, "inner shadow right"},
                     {R - 3, 14, kFace, "face left of the shadow"},
                     {30, B - 1, kShadow, "outer shadow bottom"},
                     {30, B - 2, kShadow, "inner shadow bottom"},
                     {30, B - 3, kFace, "face above the shadow"},
                     {1, B - 1, kShadow, "outer shadow bottom, first"},
                     {2, B - 2, kShadow, "inner shadow bottom, first"},
                     {2, 2, kFace, "face top-left"},
                     {R - 3, B - 3, kFace, "face bottom-right"},
                 });
}

// OK has the heavy border through its style, without the focus. The second black ring moves the
// whole bevel in by one pixel: the highlight from column 1 to 2, the outer shadow from column 62
// to 61.
TEST(PushButton, DefaultBorderExactPixels) {
    ButtonWindow w;
    expectPixels(w, w.ok,
                 {
                     {0, 0, kWhite, "corner"},
                     {1, 0, kBlack, "outer outline"},
                     {1, 1, kBlack, "second ring, top-left"},
                     {30, 1, kBlack, "second ring, top"},
                     {1, 14, kBlack, "second ring, left"},
                     {R - 1, 14, kBlack, "second ring, right"},
                     {30, B - 1, kBlack, "second ring, bottom"},
                     {2, 2, kWhite, "highlight inside the rings"},
                     {30, 2, kWhite, "highlight top"},
                     {R - 2, 14, kShadow, "outer shadow right"},
                     {R - 3, 14, kShadow, "inner shadow right"},
                     {R - 4, 14, kFace, "face"},
                     {30, B - 2, kShadow, "outer shadow bottom"},
                     {30, B - 3, kShadow, "inner shadow bottom"},
                     {3, 3, kFace, "face top-left"},
                 });
}

TEST(PushButton, PressedLookExactPixelsAndTextMovedByOne) {
    ButtonWindow w;
    Ui ui(w.desk);
    SetFocus(w.ok); // keep Cancel's border one pixel thin until it is pressed
    w.desk.pump();
    // Taken before the press as the reference for the text's shift. The black rings lie outside
    // kInterior and the focus dots are not black, so both boxes hold text alone although the
    // border changes in between.
    const std::optional<RECT> raisedText = boxOf(w, w.cancel, kInterior, kBlack);
    ASSERT_TRUE(raisedText.has_value());

    ui.press(w.cancel, POINT{5, 5});
    // The press took the focus, so the border is the heavy one now.
    expectPixels(w, w.cancel,
                 {
                     {0, 0, kWhite, "corner"},
                     {1, 0, kBlack, "outline"},
                     {1, 1, kBlack, "second ring"},
                     {2, 2, kShadow, "shadow line, top-left"},
                     {30, 2, kShadow, "shadow line, top"},
                     {2, 14, kShadow, "shadow line, left"},
                     {2, B - 2, kShadow, "shadow line, left, last"},
                     {R - 2, 2, kShadow, "shadow line, top, last"},
                     {3, 3, kFace, "flat face, top-left"},
                     {R - 2, 14, kFace, "flat face where the shadow was"},
                     {30, B - 2, kFace, "flat face at the bottom"},
                 });
    const std::optional<RECT> pressedText = boxOf(w, w.cancel, kInterior, kBlack);
    ASSERT_TRUE(pressedText.has_value());
    // All four edges must move by exactly one, which shows that the caption shifts as a whole and
    // is neither cut off nor resized.
    EXPECT_EQ(pressedText->left, raisedText->left + 1);
    EXPECT_EQ(pressedText->top, raisedText->top + 1);
    EXPECT_EQ(pressedText->right, raisedText->right + 1);
    EXPECT_EQ(pressedText->bottom, raisedText->bottom + 1);
    // Taken before the release, while the button still looks pressed.
    w.desk.screenshot(w.parent, "button_pressed");
    ui.release();
}

TEST(PushButton, CornersShowTheParentsButtonBrush) {
    ButtonWindow w;
    const COLORREF chosen = RGB(0, 128, 255);
    const HBRUSH brush = CreateSolidBrush(chosen);
    HWND askedFor = 0;
    // Starts as a value no expected answer has, so the checks below fail if the parent is never
    // asked.
    WORD askedType = 0xFFFF;
    w.log.setHandler([&](HWND, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (msg != WM_CTLCOLOR || HIWORD(lp) != CTLCOLOR_BTN) return std::nullopt;
        // An ASSERT would not compile here, because it returns without a value and this lambda
        // must return one.
        EXPECT_NE(wp, 0) << "the button's DC";
        askedFor = LOWORD(lp);
        askedType = HIWORD(lp);
        return brush;
    });
    // The first paint happened in ButtonWindow's constructor, before this handler was set. Cancel
    // has to be painted again for its corners to take the new brush.
    InvalidateRect(w.cancel, nullptr, FALSE);
    w.desk.pump();
    EXPECT_EQ(askedFor, w.cancel);
    EXPECT_EQ(askedType, CTLCOLOR_BTN);
    expectPixels(w, w.cancel,
                 {
                     {0, 0, chosen, "corner"},
                     {R, B, chosen, "corner"},
                     {1, 0, kBlack, "outline"},
                     {30, 14, kFace, "the face is the button's own"},
                 });
    // The order matters. The handler refers to locals that are gone before w is, so it is removed
    // before any window is destroyed, and the brush is deleted last, when no button can paint with
    // it any more.
    w.log.setHandler(nullptr);
    DestroyWindow(w.parent);
    DeleteObject(brush);
}

// Messages.

TEST(PushButton, SetStyleSwitchesTheBorderAndTheDialogCode) {
    ButtonWindow w;
    EXPECT_EQ(SendMessage(w.ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(w.cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

    // wParam carries the new type and lParam says whether to redraw at once. The roles are swapped
    // by hand here, as changing one button does not change the other.
    SendMessage(w.cancel, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendMessage(w.ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    w.desk.pump();
    EXPECT_EQ(hex(w.at(w.cancel, 1, 14)), hex(kBlack)) << "Cancel has the heavy border";
    EXPECT_EQ(hex(w.at(w.ok, 1, 14)), hex(kWhite)) << "OK has lost it";
    EXPECT_EQ(SendMessage(w.cancel, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendMessage(w.ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    // The button type sits in the low four bits. Comparing these and WS_TABSTOP separately shows
    // that the type was replaced and the rest of the style kept.
    const DWORD style = static_cast<DWORD>(GetWindowLong(w.cancel, GWL_STYLE));
    EXPECT_EQ(style & 0x0F, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_NE(style & WS_TABSTOP, 0u) << "the window styles stay";

    // Without redraw the look changes only at the next paint.
    SendMessage(w.cancel, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
    // The pump has nothing to paint for Cancel, since FALSE left its window valid, so the old
    // heavy border must still be on the screen.
    w.desk.pump();
    EXPECT_EQ(hex(w.at(w.cancel, 1, 14)), hex(kBlack)) << "not redrawn yet";
    InvalidateRect(w.cancel, nullptr, FALSE);
    w.desk.pump();
    EXPECT_EQ(hex(w.at(w.cancel, 1, 14)), hex(kWhite));
}

TEST(PushButton, SetStateShowsPressedAndGetStateReportsIt) {
    ButtonWindow w;
    SendMessage(w.cancel, BM_SETSTATE, TRUE, 0);
    w.desk.pump();
    EXPECT_EQ(hex(w.at(w.cancel, 1, 10)), hex(kShadow));
    // Compared whole, without a mask: pressed must be the one bit set, as a state set by message
    // brings neither the focus nor a check mark.
    EXPECT_EQ(SendMessage(w.cancel, BM_GETSTATE, 0, 0), 0x0004);
    SendMessage(w.cancel, BM_SETSTATE, FALSE, 0);
    w.desk.pump();
    EXPECT_EQ(hex(w.at(w.cancel, 1, 10)), hex(kWhite));
    EXPECT_EQ(SendMessage(w.cancel, BM_GETSTATE, 0, 0), 0);
    EXPECT_EQ(w.commands(), 0) << "showing pressed is not a click";

    SendMessage(w.cancel, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(w.cancel, BM_GETCHECK, 0, 0), 0) << "a push button is never checked";
}

TEST(PushButton, SetTextRepaints) {
    ButtonWindow w;
    const std::optional<RECT> before = boxOf(w, w.cancel, kInterior, kBlack);
    ASSERT_TRUE(before.has_value());
    // No InvalidateRect follows, so the shorter caption can appear only if the button asks for its
    // own repaint.
    SetWindowText(w.cancel, "No");
    w.desk.pump();
    const std::optional<RECT> after = boxOf(w, w.cancel, kInterior, kBlack);
    ASSERT_TRUE(after.has_value());
    EXPECT_LT(after->right - after->left, before->right - before->left);
    char text[16];
    GetWindowText(w.cancel, text, sizeof text);
    EXPECT_STREQ(text, "No");
}

TEST(PushButton, PrefixUnderlinesAndTextWiderThanTheButtonStaysInside) {
    ButtonWindow w;
    SetWindowText(w.cancel, "&Add");
    w.desk.pump();
    const std::optional<RECT> underlined = boxOf(w, w.cancel, kInterior, kBlack);
    SetWindowText(w.cancel, "Add");
    w.desk.pump();
    const std::optional<RECT> plain = boxOf(w, w.cancel, kInterior, kBlack);
    ASSERT_TRUE(underlined && plain);
    EXPECT_GT(underlined->bottom, plain->bottom) << "the underline lies below the letters";
    // The underline may be a pixel wider than its letter, hence the tolerance of 1. A drawn &
    // would add far more than that.
    EXPECT_LE(std::abs((underlined->right - underlined->left) - (plain->right - plain->left)), 1)
        << "the & itself is not drawn";

    SetWindowText(w.cancel, "A caption far too wide");
    w.desk.pump();
    // Row 14 runs through the middle of the text, where a centred caption that is too wide would
    // spill over both sides. The bevel must show there instead.
    expectPixels(w, w.cancel,
                 {
                     {1, 14, kWhite, "highlight left, not text"},
                     {R - 1, 14, kShadow, "shadow right, not text"},
                     {R - 2, 14, kShadow, "shadow right, not text"},
                 });
}

TEST(PushButton, FontIsTheSystemFontUntilSet) {
    ButtonWindow w;
    // A font handle of 0 is how a control says that it uses the system font. Setting that font
    // explicitly must then give back its real handle.
    EXPECT_EQ(SendMessage(w.cancel, WM_GETFONT, 0, 0), 0);
    const HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    SendMessage(w.cancel, WM_SETFONT, font, TRUE);
    EXPECT_EQ(SendMessage(w.cancel, WM_GETFONT, 0, 0), font);
    w.desk.pump();
    EXPECT_TRUE(boxOf(w, w.cancel, kInterior, kBlack).has_value());
}

// Every state side by side, as the user sees them: the picture to look at, with the pixel
// that tells each state apart.
TEST(PushButton, AllStatesSideBySide) {
    ButtonWindow w;
    const HWND disabled = w.makeButton("Delete", 3, BS_PUSHBUTTON, 200);
    const HWND held = w.makeButton("Add", 4, BS_PUSHBUTTON, 20);
    // Held is created on top of OK and moved to a second row before the pump, so the two do not
    // overlap when the picture is painted.
    MoveWindow(held, 20, 90, kWidth, kHeight, TRUE);
    EnableWindow(disabled, FALSE);
    SetFocus(w.cancel);
    // The pressed look is set by message because a real press would take the focus from Cancel,
    // and the picture needs both states at once.
    SendMessage(held, BM_SETSTATE, TRUE, 0);
    w.desk.pump();
    EXPECT_FALSE(w.desk.screenshot(w.parent, "buttons").empty());
    EXPECT_EQ(hex(w.at(w.ok, 1, 14)), hex(kBlack)) << "default: heavy border";
    EXPECT_EQ(hex(w.at(w.cancel, 1, 14)), hex(kBlack)) << "focused: heavy border";
    // The heavy border alone cannot tell focused from default, as OK and Cancel both have it. The
    // dots make the difference.
    EXPECT_TRUE(boxOf(w, w.cancel, kInterior, kFaceInverted).has_value()) << "focus dots";
    EXPECT_FALSE(boxOf(w, w.ok, kInterior, kFaceInverted).has_value()) << "no dots on OK";
    EXPECT_TRUE(boxOf(w, disabled, kInterior, kShadow).has_value()) << "grey text";
    EXPECT_EQ(hex(w.at(held, 1, 14)), hex(kShadow)) << "pressed: shadow line";
}

} // namespace
