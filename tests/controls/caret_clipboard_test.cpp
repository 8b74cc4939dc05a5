// caret_clipboard_test.cpp: the system caret, the clipboard and the global memory blocks the
// clipboard carries, as the edit control and programs use them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "message_log.h"
#include "test_desktop.h"
#include "windows.h"

namespace {

// A colour whose channels all differ, so an inverted pixel shows which channel went where.
constexpr COLORREF kPaint = RGB(0, 128, 250);
constexpr COLORREF kInverted = RGB(255, 127, 5);

std::string hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

POINT at(int x, int y) {
    return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// A top-level window that paints itself kPaint.
struct Painted {
    MessageLog log;
    TestDesktop desk;
    HWND hwnd = 0;
    HWND other = 0;

    Painted() {
        log.setHandler([](HWND h, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_ERASEBKGND) return std::nullopt;
            RECT rc;
            GetClientRect(h, &rc);
            const HBRUSH brush = CreateSolidBrush(kPaint);
            FillRect(static_cast<HDC>(wp), &rc, brush);
            DeleteObject(brush);
            return 1;
        });
        hwnd = createLogWindow(log, WS_POPUP | WS_VISIBLE, RECT{20, 20, 220, 120});
        other = createLogWindow(log, WS_CHILD | WS_VISIBLE, RECT{150, 60, 190, 90}, hwnd, 7);
        desk.pump();
    }

    // The caret's block: how many of the pixels in r are inverted, the rest must be kPaint.
    int invertedIn(RECT r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const COLORREF p = desk.pixel(hwnd, at(x, y));
                EXPECT_TRUE(p == kPaint || p == kInverted) << hex(p) << " at " << x << "," << y;
                n += p == kInverted;
            }
        return n;
    }
    int invertedAnywhere() const { return invertedIn(RECT{0, 0, 200, 100}); }
};

// The caret.

TEST(Caret, EveryCallFailsWithoutACaretOrWithABadWindow) {
    Painted p;
    POINT pos{};
    EXPECT_FALSE(ShowCaret(0));
    EXPECT_FALSE(HideCaret(0));
    EXPECT_FALSE(SetCaretPos(1, 1));
    EXPECT_FALSE(GetCaretPos(&pos));
    EXPECT_FALSE(DestroyCaret());
    EXPECT_FALSE(CreateCaret(0x7777, 0, 1, 10)) << "no such window";
    EXPECT_FALSE(CreateCaret(GetDesktopWindow(), 0, 1, 10));
    ASSERT_TRUE(CreateCaret(p.hwnd, 0, 1, 10));
    EXPECT_FALSE(ShowCaret(p.other)) << "not its owner";
    EXPECT_FALSE(HideCaret(p.other));
    EXPECT_FALSE(GetCaretPos(nullptr));
    EXPECT_FALSE(SetCaretBlinkTime(0));
}

TEST(Caret, StartsHiddenAndShowUndoesOneHide) {
    Painted p;
    ASSERT_TRUE(CreateCaret(p.hwnd, 0, 3, 10));
    ASSERT_TRUE(SetCaretPos(20, 30));
    p.desk.pump();
    EXPECT_EQ(p.invertedAnywhere(), 0) << "a new caret is hidden";
    EXPECT_TRUE(ShowCaret(p.hwnd));
    p.desk.pump();
    EXPECT_EQ(p.invertedIn(RECT{20, 30, 23, 40}), 30) << "a block of 3 x 10, inverted";
    EXPECT_EQ(p.invertedAnywhere(), 30);
    EXPECT_TRUE(HideCaret(p.hwnd));
    EXPECT_TRUE(HideCaret(0)) << "0 means whichever window owns it";
    EXPECT_TRUE(ShowCaret(p.hwnd));
    p.desk.pump();
    EXPECT_EQ(p.invertedAnywhere(), 0) << "hidden twice, shown once";
    EXPECT_TRUE(ShowCaret(0));
    p.desk.pump();
    EXPECT_EQ(p.invertedAnywhere(), 30);
}

TEST(Caret, ABitmapOrGreyCaretIsRefusedAndTheSolidOneStays) {
    Painted p;
    ASSERT_TRUE(CreateCaret(p.hwnd, 0, 3, 10));
    ASSERT_TRUE(SetCaretPos(20, 30));
    ASSERT_TRUE(ShowCaret(p.hwnd));
    const HBITMAP grey = static_cast<HBITMAP>(1);
    EXPECT_FALSE(CreateCaret(p.hwnd, grey, 5, 12)) << "the grey caret";
    EXPECT_FALSE(CreateCaret(p.hwnd, static_cast<HBITMAP>(0x1234), 0, 0)) << "a bitmap";
    p.desk.pump();
    EXPECT_EQ(p.invertedIn(RECT{20, 30, 23, 40}), 30) << "the solid caret, still shown";
    EXPECT_EQ(p.invertedAnywhere(), 30);
    POINT pos{};
    ASSERT_TRUE(GetCaretPos(&pos));
    EXPECT_EQ(pos.x, 20);
    EXPECT_EQ(pos.y, 30);
}

TEST(Caret, MovesRestoringWhatWasUnder) {
    Painted p;
    ASSERT_TRUE(CreateCaret(p.hwnd, 0, 0, 0));
    ShowCaret(p.hwnd);
    p.desk.pump();
    EXPECT_EQ(p.invertedIn(RECT{0, 0, 1, 1}), 1) << "0 x 0 takes the border's size, 1 x 1";
    SetCaretPos(50, 40);
    p.desk.pump();
    EXPECT_EQ(p.invertedAnywhere(), 1);
    EXPECT_EQ(hex(p.desk.pixel(p.hwnd, at(50, 40))), hex(kInverted));
    POINT pos{};
    ASSERT_TRUE(GetCaretPos(&pos));
    EXPECT_EQ(pos.x, 50);
    EXPECT_EQ(pos.y, 40);
    EXPECT_TRUE(DestroyCaret());
    p.desk.pump();
    EXPECT_EQ(p.invertedAnywhere(), 0) << "destroyed, it leaves the pixels as they were";
}

TEST(Caret, BlinksOnTheClockAndWaitsForPainting) {
    Painted p;
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    ASSERT_TRUE(SetCaretBlinkTime(200));
    ASSERT_TRUE(CreateCaret(p.hwnd, 0, 2, 8));
    SetCaretPos(10, 10);
    ShowCaret(p.hwnd);
    p.desk.pump();
    EXPECT_EQ(p.invertedAnywhere(), 16);
    p.desk.advance(199);
    EXPECT_EQ(p.invertedAnywhere(), 16);
    p.desk.advance(1);
    EXPECT_EQ(p.invertedAnywhere(), 0);
    p.desk.advance(200);
    EXPECT_EQ(p.invertedAnywhere(), 16);
    // A repaint of the whole window: the caret comes back exactly once.
    InvalidateRect(p.hwnd, nullptr, TRUE);
    p.desk.pump();
    EXPECT_EQ(p.invertedAnywhere(), 16);
    // So does a repaint of a child window beside it, which does not touch it.
    InvalidateRect(p.other, nullptr, TRUE);
    p.desk.pump();
    EXPECT_EQ(p.invertedAnywhere(), 16);
}

TEST(Caret, GoesWithItsWindow) {
    Painted p;
    ASSERT_TRUE(CreateCaret(p.other, 0, 2, 8));
    ShowCaret(p.other);
    p.desk.pump();
    EXPECT_EQ(p.invertedIn(RECT{150, 60, 152, 68}), 16) << "in the child's client area";
    DestroyWindow(p.other);
    p.desk.pump();
    p.desk.advance(530);
    POINT pos{};
    EXPECT_FALSE(GetCaretPos(&pos)) << "gone at the next blink";
    EXPECT_EQ(p.invertedAnywhere(), 0);
    EXPECT_FALSE(ShowCaret(0));
}

// The clipboard and its memory.

HGLOBAL textBlock(const char* text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(std::strlen(text) + 1));
    char* bytes = static_cast<char*>(GlobalLock(block));
    std::strcpy(bytes, text);
    GlobalUnlock(block);
    return block;
}

std::string readBlock(HANDLE block) {
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes) return "<no block>";
    std::string text(bytes);
    GlobalUnlock(block);
    return text;
}

TEST(Clipboard, NeedsToBeOpenAndOpensForOneWindowAtATime) {
    Painted p;
    const HGLOBAL block = textBlock("x");
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
    EXPECT_FALSE(OpenClipboard(0x7777)) << "no such window";
    ASSERT_TRUE(OpenClipboard(p.hwnd));
    EXPECT_FALSE(OpenClipboard(p.other)) << "another window has it open";
    EXPECT_TRUE(OpenClipboard(p.hwnd));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(p.other));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GlobalFree(block), 0);
}

TEST(Clipboard, TextGoesThroughTheDisplay) {
    Painted p;
    ASSERT_TRUE(OpenClipboard(p.hwnd));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), p.hwnd);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    const HGLOBAL block = textBlock("12.5");
    EXPECT_EQ(SetClipboardData(2, block), 0) << "only text";
    EXPECT_EQ(SetClipboardData(CF_TEXT, 0), 0) << "no delayed rendering";
    EXPECT_EQ(SetClipboardData(CF_TEXT, 0x7777), 0) << "not a block";
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(p.desk.display().clipboard(), "12.5");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(2));

    // Another program puts text there; reading gives a block the clipboard keeps.
    p.desk.display().setClipboardText("from elsewhere");
    ASSERT_TRUE(OpenClipboard(0));
    const HANDLE read = GetClipboardData(CF_TEXT);
    EXPECT_EQ(readBlock(read), "from elsewhere");
    EXPECT_EQ(GetClipboardData(2), 0);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(GlobalLock(read), nullptr) << "freed when the clipboard closed";

    ASSERT_TRUE(OpenClipboard(p.hwnd));
    EmptyClipboard();
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0) << "empty";
    CloseClipboard();
    EXPECT_EQ(p.desk.display().clipboard(), "");
}

TEST(Clipboard, ABlockWithoutNulIsReadNoFurtherThanItsSize) {
    Painted p;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 3);
    std::memcpy(GlobalLock(block), "abc", 3);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(p.hwnd));
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    CloseClipboard();
    EXPECT_EQ(p.desk.display().clipboard(), "abc");
}

TEST(GlobalMemory, BlocksBehindCheckedHandles) {
    EXPECT_EQ(GlobalAlloc(GHND, 0), 0);
    EXPECT_EQ(GlobalAlloc(GHND, 16u * 1024 * 1024 + 1), 0);
    const HGLOBAL block = GlobalAlloc(GHND, 100);
    ASSERT_NE(block, 0);
    EXPECT_EQ(GlobalSize(block), 100u);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0) << "zeroed";
    EXPECT_EQ(GlobalLock(block), bytes) << "a block never moves";
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block)) << "unlocked";
    EXPECT_FALSE(GlobalUnlock(block)) << "not locked at all";
    const HGLOBAL second = GlobalAlloc(GMEM_FIXED, 1);
    EXPECT_NE(second, block);
    EXPECT_EQ(GlobalFree(block), 0);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), block) << "a freed handle is refused";
    EXPECT_EQ(GlobalFree(second), 0);
    EXPECT_EQ(GlobalLock(0), nullptr);
}

} // namespace
