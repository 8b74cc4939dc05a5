// edit_test.cpp: the single-line edit control as the user meets it: typing, the width limit,
// deleting, selecting with keys and mouse, the clipboard, undo, the caret and the colours.
//
// The control is our dialog's edit box: 72 x 24 pixels with WS_BORDER, so a client area of
// 70 x 22 with the text from x = 2 and room up to x = 68.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "message_log.h"
#include "reference_frame.h"
#include "test_desktop.h"
#include "ui.h"
#include "user/dialog_template.h"
#include "windows.h"

namespace {

constexpr WORD kEditId = 104;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT;
constexpr int kClientWidth = 70;
constexpr int kClientHeight = 22;
constexpr int kMargin = 2;
constexpr int kTextTop = 3; // a 16-pixel cell centred in 22

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr COLORREF kGreyText = RGB(128, 128, 128);

constexpr uint8_t kShift = display::ModShift;
constexpr uint8_t kCtrl = display::ModCtrl;
constexpr uint8_t kAlt = display::ModAlt;

std::string hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

// Measured through the screen DC, so only while a window system exists.
int textWidth(const std::string& text) {
    const HDC screen = GetDC(0);
    const int width = LOWORD(GetTextExtent(screen, text.data(), static_cast<int16_t>(text.size())));
    ReleaseDC(0, screen);
    return width;
}

POINT at(int x, int y) {
    return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// The client x of the boundary before character b of text.
int boundaryX(const std::string& text, int b) {
    return kMargin + textWidth(text.substr(0, static_cast<size_t>(b)));
}

// The most characters c that fit the box's room: what typing c again and again gives.
int howManyFit(char c) {
    const int room = kClientWidth - 2 * kMargin;
    int n = 0;
    while (textWidth(std::string(static_cast<size_t>(n + 1), c)) <= room) ++n;
    return n;
}

// A parent window with our edit box in it, at the place of our dialog's control 104. The
// parent logs every message, the notifications among them.
struct EditBox {
    MessageLog log; // outlives the desktop, whose windows write to it until they are gone
    TestDesktop desk;
    Ui ui{desk};
    HWND parent = 0;
    HWND edit = 0;

    explicit EditBox(DWORD extraStyle = 0, LPCSTR text = "") {
        parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, RECT{40, 40, 440, 240});
        edit = CreateWindow("EDIT", text, kEditStyle | extraStyle, 292, 60, 72, 24, parent, kEditId,
                            0, nullptr);
        desk.pump();
    }

    // Clicks the box at its right end: it takes the focus with the caret after the text.
    void focus() { ui.click(edit, at(kClientWidth - 1, kClientHeight / 2)); }
    // The focus goes to the parent, as to another control of a dialog.
    void unfocus() {
        SetFocus(parent);
        desk.pump();
    }

    std::string text() const {
        char buffer[256] = {};
        GetWindowText(edit, buffer, sizeof buffer);
        return buffer;
    }
    void setText(LPCSTR text) {
        SetWindowText(edit, text);
        desk.pump();
    }
    std::pair<int, int> selection() const {
        const LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
        return {LOWORD(sel), HIWORD(sel)};
    }
    int notifications(WORD code) const {
        int n = 0;
        for (const LoggedMessage& m : log.entries())
            if (m.hwnd == parent && m.message == WM_COMMAND && m.wParam == kEditId &&
                LOWORD(m.lParam) == edit && HIWORD(m.lParam) == code)
                ++n;
        return n;
    }
    std::vector<WORD> notificationCodes() const {
        std::vector<WORD> codes;
        for (const LoggedMessage& m : log.entries())
            if (m.hwnd == parent && m.message == WM_COMMAND && m.wParam == kEditId)
                codes.push_back(HIWORD(m.lParam));
        return codes;
    }
    int beeps() { return desk.display().beeps(); }

    COLORREF pixel(int x, int y) const { return desk.pixel(edit, at(x, y)); }
    // The pixels of the client area that are not white, and the rightmost of them.
    int inkCount(int fromX = 0) const {
        int n = 0;
        for (int y = 0; y < kClientHeight; ++y)
            for (int x = fromX; x < kClientWidth; ++x) n += pixel(x, y) != kWhite;
        return n;
    }
    int rightmostInk() const {
        int right = -1;
        for (int y = 0; y < kClientHeight; ++y)
            for (int x = 0; x < kClientWidth; ++x)
                if (pixel(x, y) != kWhite) right = std::max(right, x);
        return right;
    }
    int count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < kClientHeight; ++y)
            for (int x = 0; x < kClientWidth; ++x) n += pixel(x, y) == colour;
        return n;
    }
};

// Typing.

TEST(EditTyping, TypedTextArrivesWithNotifications) {
    EditBox box;
    box.focus();
    EXPECT_EQ(box.notifications(EN_SETFOCUS), 1);
    EXPECT_EQ(GetFocus(), box.edit);
    box.log.clear();
    box.ui.typeText("12.5");
    EXPECT_EQ(box.text(), "12.5");
    EXPECT_EQ(box.selection(), std::make_pair(4, 4)) << "the caret after the text";
    const std::vector<WORD> expected = {EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE,
                                        EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE};
    EXPECT_EQ(box.notificationCodes(), expected);
    EXPECT_EQ(box.beeps(), 0);
    EXPECT_TRUE(SendMessage(box.edit, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(SendMessage(box.edit, WM_GETDLGCODE, 0, 0),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

// The edit's own messages go into the parent's log too, so their order shows.
MessageLog* g_spyLog = nullptr;
WNDPROC g_editProc = nullptr;
LRESULT CALLBACK spyOnEdit(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    g_spyLog->add(hwnd, msg, wp, lp);
    return CallWindowProc(g_editProc, hwnd, msg, wp, lp);
}

TEST(EditTyping, TheChangeIsShownBeforeEnChange) {
    EditBox box;
    box.focus();
    g_spyLog = &box.log;
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(box.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(spyOnEdit)));
    box.log.clear();
    box.ui.typeText("7");
    std::vector<std::string> order;
    for (const LoggedMessage& m : box.log.entries()) {
        if (m.hwnd == box.edit && m.message == WM_PAINT) order.push_back("paint");
        if (m.hwnd == box.parent && m.message == WM_COMMAND)
            order.push_back(HIWORD(m.lParam) == EN_UPDATE ? "update" : "change");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"update", "paint", "change"}));
    SetWindowLongPtr(box.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editProc));
}

TEST(EditTyping, TheWidthStopsTypingWithABeepPerCharacter) {
    EditBox box;
    const int fit = howManyFit('8');
    ASSERT_GT(fit, 3);
    box.focus();
    box.log.clear();
    box.ui.typeText(std::string(20, '8'));
    EXPECT_EQ(box.text(), std::string(static_cast<size_t>(fit), '8'));
    EXPECT_EQ(box.beeps(), 20 - fit);
    EXPECT_EQ(box.notifications(EN_MAXTEXT), 20 - fit);
    EXPECT_EQ(box.notifications(EN_CHANGE), fit);
    EXPECT_LE(boundaryX(box.text(), fit), kClientWidth - kMargin) << "the text ends in the room";
    // Without the caret (no focus) the ink is the text's alone.
    box.unfocus();
    EXPECT_LT(box.rightmostInk(), kClientWidth - kMargin) << "no text past the room";
    EXPECT_GE(box.rightmostInk(), kClientWidth - kMargin - textWidth("8"))
        << "the last 8 is near the edge";
}

TEST(EditTyping, ControlCharactersAreNotText) {
    EditBox box;
    box.focus();
    box.ui.pressKey(VK_TAB);
    box.ui.pressKey(VK_RETURN);
    box.ui.pressKey(VK_ESCAPE);
    EXPECT_EQ(box.text(), "");
    // A code page 1252 character above 0x7F is text.
    box.ui.typeText("\xE9");
    EXPECT_EQ(box.text(), "\xE9");
    // A NUL never enters it, whatever the program sends.
    SendMessage(box.edit, WM_CHAR, 0, 0);
    EXPECT_EQ(SendMessage(box.edit, WM_GETTEXTLENGTH, 0, 0), 1);
}

// Deleting and selecting with keys.

struct Key {
    uint16_t vk;
    uint8_t modifiers = 0;
};

void press(EditBox& box, const std::vector<Key>& keys) {
    for (const Key& k : keys) box.ui.pressKey(k.vk, k.modifiers);
}

TEST(EditKeys, BackspaceAndDeleteWithAndWithoutSelection) {
    struct Case {
        const char* name;
        std::vector<Key> keys; // from the caret at the end of "12.5"
        std::string text;
        std::pair<int, int> selection;
    };
    const Case cases[] = {
        {"backspace at the end", {{VK_BACK}}, "12.", {3, 3}},
        {"backspace in the middle", {{VK_LEFT}, {VK_LEFT}, {VK_BACK}}, "1.5", {1, 1}},
        {"backspace at the start", {{VK_HOME}, {VK_BACK}}, "12.5", {0, 0}},
        {"backspace takes the selection",
         {{VK_HOME}, {VK_RIGHT, kShift}, {VK_RIGHT, kShift}, {VK_BACK}},
         ".5",
         {0, 0}},
        {"delete at the start", {{VK_HOME}, {VK_DELETE}}, "2.5", {0, 0}},
        {"delete in the middle", {{VK_LEFT}, {VK_LEFT}, {VK_DELETE}}, "125", {2, 2}},
        {"delete at the end", {{VK_DELETE}}, "12.5", {4, 4}},
        {"delete takes the selection",
         {{VK_LEFT, kShift}, {VK_LEFT, kShift}, {VK_DELETE}},
         "12",
         {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box;
        box.focus();
        box.ui.typeText("12.5");
        press(box, c.keys);
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(box.selection(), c.selection);
        EXPECT_EQ(box.beeps(), 0);
    }
}

TEST(EditKeys, ShiftArrowsHomeAndEndSelect) {
    struct Case {
        const char* name;
        std::vector<Key> keys; // from the caret at the end of "12.5"
        std::pair<int, int> selection;
        int caret; // where the user's end of the selection is: typing lands there
    };
    const Case cases[] = {
        {"shift+home", {{VK_HOME, kShift}}, {0, 4}, 0},
        {"home, shift+end", {{VK_HOME}, {VK_END, kShift}}, {0, 4}, 4},
        {"shift+left twice", {{VK_LEFT, kShift}, {VK_LEFT, kShift}}, {2, 4}, 2},
        {"back over the anchor",
         {{VK_HOME},
          {VK_RIGHT},
          {VK_RIGHT, kShift},
          {VK_RIGHT, kShift},
          {VK_LEFT, kShift},
          {VK_LEFT, kShift},
          {VK_LEFT, kShift}},
         {0, 1},
         0},
        {"a plain arrow drops the selection", {{VK_HOME, kShift}, {VK_RIGHT}}, {1, 1}, 1},
        {"up and down move as left and right", {{VK_UP}, {VK_UP}, {VK_DOWN, kShift}}, {2, 3}, 3},
        {"arrows stop at the ends", {{VK_RIGHT}, {VK_HOME}, {VK_LEFT}}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box;
        box.focus();
        box.ui.typeText("12.5");
        press(box, c.keys);
        EXPECT_EQ(box.selection(), c.selection);
        // Shift+Right from the caret grows or shrinks from where the caret is.
        box.ui.pressKey(VK_END, kShift);
        const std::pair<int, int> toEnd = box.selection();
        const int anchor = c.selection.first == c.caret ? c.selection.second : c.selection.first;
        EXPECT_EQ(toEnd, std::make_pair(std::min(anchor, 4), 4)) << "the anchor stayed";
        EXPECT_EQ(box.text(), "12.5");
    }
}

TEST(EditKeys, TypingReplacesTheSelection) {
    EditBox box;
    box.focus();
    box.ui.typeText("12.5");
    box.ui.pressKey(VK_LEFT, kShift);
    box.ui.pressKey(VK_LEFT, kShift);
    box.ui.typeText("7");
    EXPECT_EQ(box.text(), "127");
    // As the dialog manager selects everything when Tab brings the focus.
    SendMessage(box.edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
    EXPECT_EQ(box.selection(), std::make_pair(0, 3));
    box.ui.typeText("9");
    EXPECT_EQ(box.text(), "9");
}

TEST(EditKeys, SetSelMessage) {
    struct Case {
        const char* name;
        int16_t start;
        int16_t end;
        std::pair<int, int> selection;
    };
    const Case cases[] = {
        {"a range", 1, 3, {1, 3}},      {"to the end", 1, -1, {1, 4}},
        {"reversed", 3, 1, {1, 3}},     {"clamped", 2, 99, {2, 4}},
        {"all", 0, -1, {0, 4}},         {"nothing selected", -1, 0, {2, 2}},
        {"a caret only", 2, 2, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box(0, "12.5");
        SendMessage(box.edit, EM_SETSEL, 0, MAKELPARAM(2, 2));
        EXPECT_TRUE(SendMessage(box.edit, EM_SETSEL, 0,
                                MAKELPARAM(static_cast<WORD>(c.start), static_cast<WORD>(c.end))));
        EXPECT_EQ(box.selection(), c.selection);
    }
}

// The mouse.

TEST(EditMouse, AClickPutsTheCaretAtTheNearestBoundary) {
    const std::string text = "1234";
    for (int b = 0; b <= 4; ++b)
        for (int offset : {-1, 1}) {
            SCOPED_TRACE("boundary " + std::to_string(b) + " offset " + std::to_string(offset));
            EditBox box(0, text.c_str());
            box.ui.click(box.edit, at(boundaryX(text, b) + offset, kClientHeight / 2));
            EXPECT_EQ(GetFocus(), box.edit);
            EXPECT_EQ(box.selection(), std::make_pair(b, b));
            box.ui.typeText("x");
            std::string expected = text;
            expected.insert(static_cast<size_t>(b), "x");
            EXPECT_EQ(box.text(), expected) << "typing inserts at the click";
        }
}

TEST(EditMouse, DraggingSelects) {
    struct Case {
        const char* name;
        int from;
        int to;
        std::pair<int, int> selection;
        std::string afterTyping;
    };
    const std::string text = "12.5";
    const Case cases[] = {
        {"forwards", 1, 3, {1, 3}, "1x5"},
        {"backwards", 3, 0, {0, 3}, "x5"},
        {"past the end", 1, 99, {1, 4}, "1x"},
        {"back where it started", 2, 2, {2, 2}, "12x.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box(0, text.c_str());
        const int y = kClientHeight / 2;
        const int toX = c.to > 4 ? kClientWidth + 30 : boundaryX(text, c.to);
        box.ui.press(box.edit, at(boundaryX(text, c.from), y));
        EXPECT_EQ(GetCapture(), box.edit) << "the drag holds the mouse";
        box.ui.move(box.edit, at((boundaryX(text, c.from) + toX) / 2, y));
        box.ui.move(box.edit, at(toX, y));
        box.ui.release(box.edit, at(toX, y));
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(box.selection(), c.selection);
        box.ui.typeText("x");
        EXPECT_EQ(box.text(), c.afterTyping);
        // Moving after the release selects nothing more.
        box.ui.move(box.edit, at(0, y));
        EXPECT_EQ(box.text(), c.afterTyping);
    }
}

TEST(EditMouse, ShiftClickExtendsAndDoubleClickSelectsAll) {
    const std::string text = "12.5";
    EditBox box(0, text.c_str());
    const int y = kClientHeight / 2;
    box.ui.click(box.edit, at(boundaryX(text, 1), y));
    box.ui.click(box.edit, at(boundaryX(text, 3), y), display::MouseButton::Left, kShift);
    EXPECT_EQ(box.selection(), std::make_pair(1, 3));
    // Later than a double click, so the next two clicks are a pair of their own.
    box.desk.advance(GetDoubleClickTime() + 1);
    box.ui.doubleClick(box.edit, at(boundaryX(text, 2), y));
    EXPECT_EQ(box.selection(), std::make_pair(0, 4));
    EXPECT_EQ(GetCapture(), 0);
}

TEST(EditMouse, LosingTheFocusNotifies) {
    EditBox box(0, "12.5");
    box.focus();
    box.log.clear();
    box.unfocus();
    EXPECT_NE(GetFocus(), box.edit);
    EXPECT_EQ(box.notifications(EN_KILLFOCUS), 1);
}

// The clipboard and undo.

TEST(EditClipboard, CopyCutAndPasteWithBothKeySets) {
    struct KeySet {
        const char* name;
        Key copy;
        Key cut;
        Key paste;
    };
    const KeySet sets[] = {
        {"Ctrl+C, Ctrl+X, Ctrl+V", {'C', kCtrl}, {'X', kCtrl}, {'V', kCtrl}},
        {"Ctrl+Insert, Shift+Delete, Shift+Insert",
         {VK_INSERT, kCtrl},
         {VK_DELETE, kShift},
         {VK_INSERT, kShift}},
    };
    for (const KeySet& k : sets) {
        SCOPED_TRACE(k.name);
        EditBox box;
        box.focus();
        box.ui.typeText("12.5");
        box.ui.pressKey(VK_LEFT, kShift);
        box.ui.pressKey(VK_LEFT, kShift); // ".5" selected

        box.ui.pressKey(k.copy.vk, k.copy.modifiers);
        EXPECT_EQ(box.desk.display().clipboard(), ".5");
        EXPECT_EQ(box.text(), "12.5") << "copy leaves the text";

        box.ui.pressKey(VK_HOME);
        box.ui.pressKey(VK_RIGHT, kShift); // "1" selected
        box.ui.pressKey(k.cut.vk, k.cut.modifiers);
        EXPECT_EQ(box.desk.display().clipboard(), "1");
        EXPECT_EQ(box.text(), "2.5");

        box.ui.pressKey(VK_END);
        box.ui.pressKey(k.paste.vk, k.paste.modifiers);
        EXPECT_EQ(box.text(), "2.51");
        box.ui.pressKey(VK_HOME, kShift);
        box.ui.pressKey(k.paste.vk, k.paste.modifiers);
        EXPECT_EQ(box.text(), "1") << "a paste replaces the selection";
        EXPECT_EQ(box.beeps(), 0);
    }
}

TEST(EditClipboard, APasteIsCutToWhatFits) {
    struct Case {
        const char* name;
        std::string clipboard;
        int limit; // 0: the default
        std::string text;
        int beeps;
    };
    const std::string tenThousand(10000, '8');
    // Filled in below, once a window system can measure.
    Case cases[] = {
        {"10,000 characters, cut to the width", tenThousand, 0, "", 1},
        {"cut to the limit", tenThousand, 3, "888", 1},
        {"up to the first line break", "12\r\n34", 0, "12", 0},
        {"all that fits", "12.5", 0, "12.5", 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box;
        if (c.text.empty()) c.text = std::string(static_cast<size_t>(howManyFit('8')), '8');
        if (c.limit) SendMessage(box.edit, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        box.desk.display().setClipboardText(c.clipboard);
        box.focus();
        box.log.clear();
        box.ui.pressKey('V', kCtrl);
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(box.beeps(), c.beeps);
        EXPECT_EQ(box.notifications(EN_MAXTEXT), c.beeps);
        EXPECT_EQ(box.notifications(EN_CHANGE), 1) << "one change";
        // The box asks for no more than its room, and one character to tell that more came.
        EXPECT_EQ(box.desk.display().askedBytes(),
                  static_cast<size_t>(c.limit ? c.limit : 30000) + 1);
    }
}

TEST(EditClipboard, MessagesDoWhatTheKeysDo) {
    EditBox box(0, "12.5");
    SendMessage(box.edit, EM_SETSEL, 0, MAKELPARAM(1, 3));
    SendMessage(box.edit, WM_COPY, 0, 0);
    EXPECT_EQ(box.desk.display().clipboard(), "2.");
    SendMessage(box.edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(box.text(), "15");
    EXPECT_EQ(box.desk.display().clipboard(), "2.") << "clear leaves the clipboard";
    SendMessage(box.edit, WM_PASTE, 0, 0);
    EXPECT_EQ(box.text(), "12.5");
    SendMessage(box.edit, EM_SETSEL, 0, MAKELPARAM(0, 1));
    SendMessage(box.edit, WM_CUT, 0, 0);
    EXPECT_EQ(box.text(), "2.5");
    EXPECT_EQ(box.desk.display().clipboard(), "1");
    EXPECT_TRUE(SendMessage(box.edit, WM_UNDO, 0, 0));
    EXPECT_EQ(box.text(), "12.5");
}

// PRIMARY, our addition beside the Windows clipboard as X programs have it: what the user
// selects in a focused box is offered, and the middle button pastes at the click.
TEST(EditPrimary, TheUsersSelectionIsOfferedButNeverAPassword) {
    struct Case {
        const char* name;
        DWORD style;
        void (*select)(EditBox&);
        std::string offered;
    };
    const Case cases[] = {
        {"Shift+arrows", 0,
         [](EditBox& b) {
             b.ui.pressKey(VK_LEFT, kShift);
             b.ui.pressKey(VK_LEFT, kShift);
         },
         ".5"},
        {"a double click", 0, [](EditBox& b) { b.ui.doubleClick(b.edit, at(10, 10)); }, "12.5"},
        {"a password", ES_PASSWORD, [](EditBox& b) { b.ui.pressKey(VK_HOME, kShift); }, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box(c.style, "12.5");
        box.desk.display().setPrimaryText("kept");
        box.focus();
        c.select(box);
        EXPECT_EQ(box.desk.display().primary(), c.offered);
    }
}

TEST(EditPrimary, TheMiddleButtonPastesAtTheClickWithinTheRoom) {
    struct Case {
        const char* name;
        DWORD style;
        int limit; // 0: the default
        std::string primary;
        std::string text;
        int beeps;
    };
    const Case cases[] = {
        {"at the click", 0, 0, "7", "127.5", 0},
        {"the first line", 0, 0, "7\n8", "127.5", 0},
        {"cut to the room", 0, 5, "789", "127.5", 1},
        {"nothing selected anywhere", 0, 0, "", "12.5", 0},
        {"read-only", ES_READONLY, 0, "7", "12.5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box(c.style, "12.5");
        if (c.limit) SendMessage(box.edit, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        box.desk.display().setPrimaryText(c.primary);
        box.ui.click(box.edit, at(boundaryX("12.5", 2), 10), display::MouseButton::Middle);
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(box.beeps(), c.beeps);
        if (!(c.style & ES_READONLY) && !c.primary.empty()) {
            EXPECT_EQ(box.desk.display().askedBytes(),
                      static_cast<size_t>(c.limit ? c.limit - 4 : 30000 - 4) + 1);
        }
    }
}

TEST(EditUndo, CtrlZAndAltBackspaceTakeBackTheLastChange) {
    struct Case {
        const char* name;
        Key undo;
    };
    const Case cases[] = {{"Ctrl+Z", {'Z', kCtrl}}, {"Alt+Backspace", {VK_BACK, kAlt}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box(0, "12");
        EXPECT_FALSE(SendMessage(box.edit, EM_CANUNDO, 0, 0)) << "set text is not undoable";
        box.focus();
        box.ui.typeText(".5");
        EXPECT_TRUE(SendMessage(box.edit, EM_CANUNDO, 0, 0));
        box.ui.pressKey(c.undo.vk, c.undo.modifiers);
        EXPECT_EQ(box.text(), "12") << "the typing of \".5\" is one change";
        box.ui.pressKey(c.undo.vk, c.undo.modifiers);
        EXPECT_EQ(box.text(), "12.5") << "undo again redoes";
        box.ui.pressKey(VK_BACK);
        EXPECT_EQ(box.text(), "12.");
        EXPECT_TRUE(SendMessage(box.edit, EM_UNDO, 0, 0));
        EXPECT_EQ(box.text(), "12.5");
    }
}

// Text messages and limits.

TEST(EditMessages, LimitTextLimitsTypingNotSetText) {
    EditBox box;
    SendMessage(box.edit, EM_LIMITTEXT, 3, 0);
    box.focus();
    box.ui.typeText("12345");
    EXPECT_EQ(box.text(), "123");
    EXPECT_EQ(box.beeps(), 2);
    EXPECT_EQ(box.notifications(EN_MAXTEXT), 2);
    box.setText("123456");
    EXPECT_EQ(box.text(), "123456");
    // The program's own insertion is cut to the limit too, without a beep.
    SendMessage(box.edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
    SendMessage(box.edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("abcdef"));
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(box.beeps(), 2);
    // 0 allows the most.
    SendMessage(box.edit, EM_LIMITTEXT, 0, 0);
    SendMessage(box.edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("d"));
    EXPECT_EQ(box.text(), "abcd");
}

TEST(EditMessages, GetTextCopiesCountMinusOneAndTerminates) {
    struct Case {
        WPARAM size;
        LRESULT copied;
        const char* expected;
    };
    const Case cases[] = {{0, 0, "??????????"}, {1, 0, ""},         {2, 1, "1"},
                          {6, 5, "12.34"},      {9, 8, "12.34567"}, {10, 8, "12.34567"}};
    EditBox box(0, "12.34567");
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        char buffer[11];
        std::memset(buffer, '?', sizeof buffer - 1);
        buffer[10] = '\0';
        EXPECT_EQ(SendMessage(box.edit, WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer)),
                  c.copied);
        EXPECT_STREQ(buffer, c.expected);
        if (c.size < 10) {
            EXPECT_EQ(buffer[c.size], '?') << "nothing written past the size";
        }
    }
    // As the dialog reads our box: a buffer of 6 takes the first 5 characters.
    char six[6];
    EXPECT_EQ(GetWindowText(box.edit, six, sizeof six), 5);
    EXPECT_STREQ(six, "12.34");
    EXPECT_EQ(SendMessage(box.edit, WM_GETTEXT, 6, 0), 0) << "no buffer";
    EXPECT_EQ(GetWindowTextLength(box.edit), 8);
}

TEST(EditMessages, SetTextIsNotWidthLimitedAndNotifies) {
    EditBox box;
    box.focus();
    box.ui.typeText("12");
    box.log.clear();
    const std::string longText = "1234567890123456789";
    ASSERT_GT(boundaryX(longText, static_cast<int>(longText.size())), kClientWidth);
    box.setText(longText.c_str());
    EXPECT_EQ(box.text(), longText);
    EXPECT_EQ(box.selection(), std::make_pair(0, 0)) << "the caret at the start";
    EXPECT_EQ(box.notificationCodes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    EXPECT_FALSE(SendMessage(box.edit, EM_GETMODIFY, 0, 0));
    box.unfocus();
    // Shown clipped: the text runs to the right margin and no further.
    EXPECT_LT(box.rightmostInk(), kClientWidth - kMargin);
    EXPECT_GE(box.rightmostInk(), kClientWidth - kMargin - 4);
    // Typing at the end is refused: the text is already wider than the box.
    box.focus();
    box.ui.pressKey(VK_END);
    box.ui.typeText("1");
    EXPECT_EQ(box.text(), longText);
    EXPECT_EQ(box.beeps(), 1);
}

TEST(EditMessages, ModifyFlagAndRoomForText) {
    EditBox box(0, "12.5");
    EXPECT_FALSE(SendMessage(box.edit, EM_GETMODIFY, 0, 0));
    SendMessage(box.edit, EM_SETMODIFY, TRUE, 0);
    EXPECT_TRUE(SendMessage(box.edit, EM_GETMODIFY, 0, 0));
    SendMessage(box.edit, EM_SETMODIFY, FALSE, 0);
    box.focus();
    box.ui.pressKey(VK_BACK);
    EXPECT_TRUE(SendMessage(box.edit, EM_GETMODIFY, 0, 0)) << "the user changed it";

    // The most a control holds is 65,535 characters; more is refused whole.
    box.log.clear();
    const std::string most(65535, '1');
    EXPECT_TRUE(SendMessage(box.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(most.c_str())));
    EXPECT_EQ(SendMessage(box.edit, WM_GETTEXTLENGTH, 0, 0), 65535);
    const std::string tooMuch(65536, '2');
    EXPECT_FALSE(SendMessage(box.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(tooMuch.c_str())));
    EXPECT_EQ(box.notifications(EN_ERRSPACE), 1);
    EXPECT_EQ(SendMessage(box.edit, WM_GETTEXTLENGTH, 0, 0), 65535) << "the text stays";
    EXPECT_TRUE(SendMessage(box.edit, WM_SETTEXT, 0, 0)) << "no text: empty";
    EXPECT_EQ(box.text(), "");
}

// The caret and the colours.

TEST(EditCaret, BlinksEvery530MsWithTheFocusOnly) {
    EditBox box;
    box.focus();
    const int x = kMargin; // the caret of an empty box, at the text's origin
    auto caretShown = [&] {
        for (int y = kTextTop; y < kTextTop + 16; ++y)
            if (box.pixel(x, y) != kBlack) return false;
        return box.pixel(x, kTextTop - 1) == kWhite && box.pixel(x, kTextTop + 16) == kWhite &&
               box.pixel(x + 1, kTextTop) == kWhite;
    };
    auto caretGone = [&] { return box.inkCount() == 0; };
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    EXPECT_TRUE(caretShown()) << "one pixel wide, sixteen high";
    box.desk.advance(529);
    EXPECT_TRUE(caretShown());
    box.desk.advance(1);
    EXPECT_TRUE(caretGone());
    box.desk.advance(530);
    EXPECT_TRUE(caretShown());
    // Typing moves it on and shows it at once, wherever the blink was.
    box.desk.advance(530);
    ASSERT_TRUE(caretGone());
    box.ui.typeText("1");
    const int after = boundaryX("1", 1);
    EXPECT_EQ(hex(box.pixel(after, kTextTop + 8)), hex(kBlack));
    POINT pos{};
    EXPECT_TRUE(GetCaretPos(&pos));
    EXPECT_EQ(pos.x, after);
    EXPECT_EQ(pos.y, kTextTop);

    box.unfocus();
    const int ink = box.inkCount(after);
    EXPECT_EQ(ink, 0) << "no caret without the focus";
    box.desk.advance(530);
    EXPECT_EQ(box.inkCount(after), 0) << "and no blinking either";
    EXPECT_FALSE(GetCaretPos(&pos)) << "the caret is destroyed";
}

TEST(EditCaret, SurvivesARepaintUnderIt) {
    EditBox box(0, "12.5");
    box.focus();
    const int x = boundaryX("12.5", 4);
    ASSERT_EQ(hex(box.pixel(x, kTextTop + 8)), hex(kBlack));
    // The parent repaints everything, the box included: the caret must come back once, not
    // be inverted away by the repaint.
    InvalidateRect(box.parent, nullptr, TRUE);
    box.desk.pump();
    EXPECT_EQ(hex(box.pixel(x, kTextTop + 8)), hex(kBlack));
    box.desk.advance(530);
    EXPECT_EQ(hex(box.pixel(x, kTextTop + 8)), hex(kWhite)) << "and still blinks";
}

TEST(EditColours, TheSelectionShowsInHighlightColoursWithTheFocus) {
    struct Case {
        const char* name;
        DWORD style;
        bool keepsSelectionUnfocused;
    };
    const Case cases[] = {{"plain", 0, false}, {"ES_NOHIDESEL", ES_NOHIDESEL, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "12.5";
        EditBox box(c.style, text.c_str());
        box.focus();
        SendMessage(box.edit, EM_SETSEL, 0, MAKELPARAM(1, 3)); // "2."
        box.desk.pump();
        const int left = boundaryX(text, 1);
        const int right = boundaryX(text, 3);
        // The selected cells are highlight with highlight text; the rest black on white.
        int highlightText = 0;
        for (int y = kTextTop; y < kTextTop + 16; ++y)
            for (int x = 0; x < kClientWidth; ++x) {
                const COLORREF p = box.pixel(x, y);
                const bool inside = x >= left && x < right;
                if (inside) {
                    EXPECT_TRUE(p == kHighlight || p == kHighlightText)
                        << hex(p) << " at " << x << "," << y;
                    highlightText += p == kHighlightText;
                } else {
                    EXPECT_TRUE(p == kWhite || p == kBlack) << hex(p) << " at " << x << "," << y;
                }
            }
        EXPECT_GT(highlightText, 0) << "the selected text shows";
        EXPECT_EQ(box.count(kHighlight) + highlightText, (right - left) * 16);
        EXPECT_EQ(hex(box.pixel(left, kTextTop - 1)), hex(kWhite)) << "one cell high";

        box.unfocus();
        EXPECT_EQ(box.count(kHighlight) > 0, c.keepsSelectionUnfocused);
    }
}

TEST(EditColours, TheParentChoosesTheBackgroundAndDisabledTextIsGrey) {
    constexpr COLORREF kParentBrush = RGB(255, 255, 160);
    EditBox box(0, "12.5");
    const HBRUSH brush = CreateSolidBrush(kParentBrush);
    box.log.setHandler([&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (hwnd != box.parent || msg != WM_CTLCOLOR || HIWORD(lp) != CTLCOLOR_EDIT)
            return std::nullopt;
        SetBkColor(static_cast<HDC>(wp), kParentBrush);
        return brush;
    });
    InvalidateRect(box.edit, nullptr, TRUE);
    box.desk.pump();
    EXPECT_EQ(hex(box.pixel(0, 0)), hex(kParentBrush));
    EXPECT_EQ(hex(box.pixel(kClientWidth - 1, kClientHeight - 1)), hex(kParentBrush));
    EXPECT_EQ(box.count(kBlack) > 0, true);

    EnableWindow(box.edit, FALSE);
    box.desk.pump();
    EXPECT_EQ(box.count(kBlack), 0);
    EXPECT_GT(box.count(kGreyText), 0);
    box.log.setHandler(nullptr);
    DestroyWindow(box.edit);
    DeleteObject(brush);
}

TEST(EditColours, ASelectionLooksAsItsReference) {
    EditBox box(0, "12.5");
    box.focus();
    SendMessage(box.edit, EM_SETSEL, 0, MAKELPARAM(1, 3));
    box.desk.pump();
    EXPECT_TRUE(matchesReference(box.desk.frame(box.parent), "edit_box_with_2_dot_selected"));
}

// Styles.

TEST(EditStyles, AutoHScrollScrollsInsteadOfRefusing) {
    EditBox box(ES_AUTOHSCROLL);
    box.focus();
    const std::string typed = "1234567890123456789";
    box.ui.typeText(typed);
    EXPECT_EQ(box.text(), typed);
    EXPECT_EQ(box.beeps(), 0);
    // The end is in view: the caret sits at the room's right end or before it.
    POINT pos{};
    ASSERT_TRUE(GetCaretPos(&pos));
    EXPECT_LE(pos.x, kClientWidth - kMargin);
    EXPECT_GT(pos.x, kClientWidth / 2);
    // Home scrolls back to the start.
    box.ui.pressKey(VK_HOME);
    ASSERT_TRUE(GetCaretPos(&pos));
    EXPECT_EQ(pos.x, kMargin);
}

TEST(EditStyles, RightAndCentreAlign) {
    struct Case {
        const char* name;
        DWORD style;
        // The text starts at the margin plus the room it leaves over, divided by this (0:
        // none of it).
        int leftOverDivisor;
    };
    const Case cases[] = {
        {"left", ES_LEFT, 0},
        {"right", ES_RIGHT, 1},
        {"centre", ES_CENTER, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox box(c.style);
        const int width = textWidth("12");
        const int leftOver = kClientWidth - 2 * kMargin - width;
        const int end = kMargin + (c.leftOverDivisor ? leftOver / c.leftOverDivisor : 0) + width;
        box.focus();
        box.ui.typeText("12");
        POINT pos{};
        ASSERT_TRUE(GetCaretPos(&pos));
        EXPECT_EQ(pos.x, end) << "the caret after the text";
        box.unfocus();
        EXPECT_LT(box.rightmostInk(), end);
        EXPECT_GE(box.rightmostInk(), end - 3) << "the ink ends at the text's end";
    }
}

TEST(EditStyles, CaseConversionPasswordAndReadOnly) {
    {
        EditBox upper(ES_UPPERCASE);
        upper.focus();
        upper.ui.typeText("ab\xE9");
        EXPECT_EQ(upper.text(), "AB\xC9");
    }
    {
        EditBox lower(ES_LOWERCASE);
        lower.focus();
        lower.ui.typeText("AB\xC9");
        EXPECT_EQ(lower.text(), "ab\xE9");
    }
    {
        EditBox password(ES_PASSWORD);
        password.focus();
        password.ui.typeText("ab");
        EXPECT_EQ(password.text(), "ab");
        EXPECT_EQ(SendMessage(password.edit, EM_GETPASSWORDCHAR, 0, 0), '*');
        password.desk.display().setClipboardText("kept");
        password.ui.pressKey(VK_HOME, kShift);
        password.ui.pressKey('C', kCtrl);
        EXPECT_EQ(password.desk.display().clipboard(), "kept") << "a password is not copied";
        // What shows is stars: the same pixels as a plain box showing "**".
        password.unfocus();
        const HWND plain = CreateWindow("EDIT", "**", kEditStyle, 292, 100, 72, 24, password.parent,
                                        kEditId + 1, 0, nullptr);
        password.desk.pump();
        for (int x = 0; x < kClientWidth; ++x)
            for (int y = 0; y < kClientHeight; ++y)
                ASSERT_EQ(password.pixel(x, y), password.desk.pixel(plain, at(x, y)))
                    << x << "," << y;
    }
    {
        EditBox readOnly(ES_READONLY, "12.5");
        readOnly.focus();
        readOnly.ui.typeText("7");
        readOnly.ui.pressKey(VK_BACK);
        EXPECT_EQ(readOnly.text(), "12.5");
        EXPECT_EQ(readOnly.beeps(), 2);
        readOnly.ui.pressKey(VK_HOME, kShift);
        readOnly.ui.pressKey('C', kCtrl);
        EXPECT_EQ(readOnly.desk.display().clipboard(), "12.5") << "copying is allowed";
        SendMessage(readOnly.edit, EM_SETREADONLY, FALSE, 0);
        readOnly.ui.typeText("7");
        EXPECT_EQ(readOnly.text(), "7");
    }
}

// In a dialog, as our program has it: the dialog manager's keys around the box.

const user::DialogItemTemplate kDialogItems[] = {
    {35, 113, 32, 14, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "OK"},
    {146, 30, 36, 12, static_cast<int16_t>(kEditId), 0x50810000, "EDIT", ""},
};
const user::DialogTemplate kDialog = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    4,
    15,
    197,
    131,
    "Edit",
    kDialogItems,
};

std::vector<LoggedMessage>* g_dialogCommands = nullptr;

BOOL CALLBACK recordCommands(HWND hDlg, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && g_dialogCommands) g_dialogCommands->push_back({hDlg, msg, wp, lp});
    return FALSE;
}

struct EditDialog {
    std::vector<LoggedMessage> commands;
    TestDesktop desk;
    Ui ui{desk};
    HWND dlg = 0;
    HWND edit = 0;

    EditDialog() {
        g_dialogCommands = &commands;
        ui.setAutoPump(false);
        dlg = user::createDialogIndirect(0, kDialog, 0, recordCommands, 0);
        edit = GetDlgItem(dlg, static_cast<int16_t>(kEditId));
        pump();
    }
    ~EditDialog() { g_dialogCommands = nullptr; }

    // The loop of a program with a modeless dialog.
    void pump() {
        for (int i = 0; i < 20000; ++i) {
            MSG msg;
            if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) return;
            if (!IsDialogMessage(dlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
        ADD_FAILURE() << "the dialog's loop did not go idle";
    }
    void key(uint16_t vk, uint8_t modifiers = 0) {
        ui.pressKey(vk, modifiers);
        pump();
    }
    void type(std::string_view text) {
        ui.typeText(text);
        pump();
    }
    std::pair<int, int> selection() const {
        const LRESULT sel = SendMessage(edit, EM_GETSEL, 0, 0);
        return {LOWORD(sel), HIWORD(sel)};
    }
    int commandsFor(WPARAM id, WORD code) const {
        int n = 0;
        for (const LoggedMessage& m : commands) n += m.wParam == id && HIWORD(m.lParam) == code;
        return n;
    }
};

TEST(EditInDialog, TabSelectsAllAndTypingReplacesIt) {
    EditDialog d;
    ASSERT_NE(d.edit, 0);
    RECT rc{};
    GetWindowRect(d.edit, &rc);
    EXPECT_EQ(rc.right - rc.left, 72);
    EXPECT_EQ(rc.bottom - rc.top, 24);
    ASSERT_TRUE(SetDlgItemText(d.dlg, static_cast<int16_t>(kEditId), "12.5"));
    d.pump();
    EXPECT_EQ(d.commandsFor(kEditId, EN_CHANGE), 1);
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    d.key(VK_TAB);
    ASSERT_EQ(GetFocus(), d.edit);
    EXPECT_EQ(d.selection(), std::make_pair(0, 4)) << "the keyboard's focus selects all";
    EXPECT_EQ(d.commandsFor(kEditId, EN_SETFOCUS), 1);
    EXPECT_FALSE(d.desk.screenshot(d.dlg, "edit_in_dialog").empty());
    // Arrows stay in the box, and Shift with them selects there.
    d.key(VK_LEFT);
    EXPECT_EQ(GetFocus(), d.edit);
    EXPECT_EQ(d.selection(), std::make_pair(3, 3));
    d.key(VK_HOME, kShift);
    EXPECT_EQ(d.selection(), std::make_pair(0, 3));
    d.type("60");
    char buffer[6];
    EXPECT_EQ(GetDlgItemText(d.dlg, static_cast<int16_t>(kEditId), buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "605");
}

TEST(EditInDialog, TheDialogReadsFiveCharactersAndEnterPressesOk) {
    EditDialog d;
    SetDlgItemText(d.dlg, static_cast<int16_t>(kEditId), "12345678");
    d.pump();
    char buffer[6];
    EXPECT_EQ(GetDlgItemText(d.dlg, static_cast<int16_t>(kEditId), buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "12345");
    d.key(VK_TAB);
    d.key(VK_RETURN);
    EXPECT_EQ(d.commandsFor(IDOK, BN_CLICKED), 1) << "a single line never takes Enter";
    EXPECT_EQ(GetWindowTextLength(d.edit), 8);
    // Tab leaves the box, which then shows no selection and no caret.
    d.key(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
    EXPECT_EQ(d.commandsFor(kEditId, EN_KILLFOCUS), 1);
    POINT pos{};
    EXPECT_FALSE(GetCaretPos(&pos));
}

} // namespace
