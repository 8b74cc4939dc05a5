// static_test.cpp: static controls as the user meets them: text black on white, frames that
// leave their inside to the parent, and clicks that pass through to the parent.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"
#include "windows.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192); // COLOR_BACKGROUND
constexpr COLORREF kGreyText = RGB(128, 128, 128);
// The parent's own background and the colour it paints inside a frame: colours whose
// channels differ, so that a channel taken from the wrong place shows.
constexpr COLORREF kParentColour = RGB(0, 128, 255);
constexpr COLORREF kSwatch = RGB(200, 40, 90);

// A top-level window that paints itself kParentColour, and a swatch of kSwatch wherever
// swatch says, under its children (it does not clip them), as our dialog does.
struct StaticWindow {
    MessageLog log; // outlives the desktop, whose windows write to it until they are gone
    TestDesktop desk;
    HWND parent = 0;
    RECT swatch{0, 0, 0, 0};
    COLORREF swatchColour = kSwatch;

    StaticWindow() {
        log.setHandler([this](HWND hwnd, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
            if (hwnd != parent) return std::nullopt;
            if (msg == WM_ERASEBKGND) {
                RECT rc;
                GetClientRect(hwnd, &rc);
                const HBRUSH brush = CreateSolidBrush(kParentColour);
                FillRect(static_cast<HDC>(wp), &rc, brush);
                DeleteObject(brush);
                return 1;
            }
            if (msg == WM_PAINT) {
                PAINTSTRUCT ps;
                const HDC hdc = BeginPaint(hwnd, &ps);
                const HBRUSH brush = CreateSolidBrush(swatchColour);
                FillRect(hdc, &swatch, brush);
                DeleteObject(brush);
                EndPaint(hwnd, &ps);
                return 0;
            }
            return std::nullopt;
        });
        parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, RECT{40, 40, 440, 240});
        desk.pump();
    }

    HWND make(LPCSTR text, DWORD style, RECT r, WORD id = 0xFFFF) {
        const HWND hwnd = CreateWindow(
            "STATIC", text, WS_CHILD | style, r.left, r.top, static_cast<int16_t>(r.right - r.left),
            static_cast<int16_t>(r.bottom - r.top), parent, id, 0, nullptr);
        desk.pump();
        return hwnd;
    }

    COLORREF at(HWND hwnd, int x, int y) const {
        return desk.pixel(hwnd, POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
};

std::string hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

RECT clientOf(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

// The bounding box of the pixels of one colour in hwnd's client area, or nothing.
std::optional<RECT> boxOf(const StaticWindow& w, HWND hwnd, COLORREF colour) {
    const RECT area = clientOf(hwnd);
    std::optional<RECT> box;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (w.at(hwnd, x, y) != colour) continue;
            const auto x16 = static_cast<int16_t>(x);
            const auto y16 = static_cast<int16_t>(y);
            if (!box) {
                box = RECT{x16, y16, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1)};
            } else {
                box->left = std::min(box->left, x16);
                box->top = std::min(box->top, y16);
                box->right = std::max(box->right, static_cast<int16_t>(x + 1));
                box->bottom = std::max(box->bottom, static_cast<int16_t>(y + 1));
            }
        }
    return box;
}

// Pixels of hwnd's client area that are none of the allowed colours, counted.
int strayPixels(const StaticWindow& w, HWND hwnd, std::initializer_list<COLORREF> allowed) {
    const RECT area = clientOf(hwnd);
    int stray = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            bool ok = false;
            for (COLORREF c : allowed) ok = ok || w.at(hwnd, x, y) == c;
            if (!ok) ++stray;
        }
    return stray;
}

// Measured through the screen DC, so only while a window system exists.
int16_t textWidth(LPCSTR text) {
    HDC screen = GetDC(0);
    RECT r{0, 0, 0, 0};
    DrawText(screen, text, -1, &r, DT_SINGLELINE | DT_CALCRECT);
    ReleaseDC(0, screen);
    return r.right;
}

// Text.

TEST(StaticText, BlackTextOnWhiteOverTheWholeControl) {
    StaticWindow w;
    // "ClipLevel" in its box of our dialog: 62 x 18.
    const HWND label = w.make("ClipLevel", WS_VISIBLE | SS_LEFT, RECT{160, 14, 222, 32});
    EXPECT_EQ(strayPixels(w, label, {kBlack, kWhite}), 0) << "only black and white";
    const std::optional<RECT> ink = boxOf(w, label, kBlack);
    ASSERT_TRUE(ink.has_value());
    EXPECT_LE(ink->left, 1) << "left aligned";
    EXPECT_LE(ink->bottom, 16) << "one line";
    EXPECT_EQ(hex(w.at(label, 61, 17)), hex(kWhite)) << "filled to the last pixel";
    w.desk.screenshot(w.parent, "static_text");
}

TEST(StaticText, AlignmentFollowsTheStyle) {
    struct Case {
        const char* name;
        DWORD style;
        int expectedLeft; // of the text's cell, from the control's width and the text's
    };
    // The ink of "C" starts at the same offset in its cell wherever the cell is.
    StaticWindow reference;
    const int16_t width = 120;
    const int16_t text = textWidth("Color");
    const Case cases[] = {
        {"SS_LEFT", SS_LEFT, 0},
        {"SS_CENTER", SS_CENTER, (width - text) / 2},
        {"SS_RIGHT", SS_RIGHT, width - text},
        {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP, 0},
        {"SS_SIMPLE", SS_SIMPLE, 0},
    };
    const HWND left = reference.make("Color", WS_VISIBLE | SS_LEFT, RECT{10, 10, 130, 30});
    const std::optional<RECT> leftInk = boxOf(reference, left, kBlack);
    ASSERT_TRUE(leftInk.has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticWindow w;
        const HWND hwnd = w.make("Color", WS_VISIBLE | c.style, RECT{10, 10, 130, 30});
        const std::optional<RECT> ink = boxOf(w, hwnd, kBlack);
        ASSERT_TRUE(ink.has_value());
        EXPECT_EQ(ink->left - leftInk->left, c.expectedLeft);
        EXPECT_EQ(strayPixels(w, hwnd, {kBlack, kWhite}), 0);
    }
}

TEST(StaticText, WrapsAtWordsAndCutsAWordTooWide) {
    StaticWindow w;
    // Two words that do not fit on one line go onto two.
    const int16_t oneWord = textWidth("Color");
    const HWND wrapped = w.make("Color Color", WS_VISIBLE | SS_LEFT,
                                RECT{10, 10, static_cast<int16_t>(10 + oneWord + 10), 50});
    const std::optional<RECT> ink = boxOf(w, wrapped, kBlack);
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->bottom, 16 + 8) << "a second line";

    // Without word wrap, the same text stays on one line and is cut.
    const HWND unwrapped = w.make("Color Color", WS_VISIBLE | SS_LEFTNOWORDWRAP,
                                  RECT{10, 60, static_cast<int16_t>(10 + oneWord + 10), 100});
    const std::optional<RECT> line = boxOf(w, unwrapped, kBlack);
    ASSERT_TRUE(line.has_value());
    EXPECT_LE(line->bottom, 16);

    // One word wider than the control is not broken: it is cut at the right edge.
    const int16_t narrow = static_cast<int16_t>(textWidth("ClipLevel") / 2);
    const HWND cut = w.make("ClipLevel", WS_VISIBLE | SS_LEFT,
                            RECT{200, 10, static_cast<int16_t>(200 + narrow), 50});
    const std::optional<RECT> cutInk = boxOf(w, cut, kBlack);
    ASSERT_TRUE(cutInk.has_value());
    EXPECT_LE(cutInk->bottom, 16) << "no second line";
    EXPECT_GE(cutInk->right, narrow - 2) << "the word runs to the edge";
    EXPECT_EQ(hex(w.at(cut, 0, 0)), hex(kWhite));
    // Beside the control the parent's colour is untouched.
    RECT rc;
    GetWindowRect(cut, &rc);
    POINT beside{static_cast<int16_t>(rc.right + 1), static_cast<int16_t>(rc.top + 8)};
    ScreenToClient(w.parent, &beside);
    EXPECT_EQ(hex(w.desk.pixel(w.parent, beside)), hex(kParentColour));
}

TEST(StaticText, PrefixUnderlinesUnlessNoPrefix) {
    StaticWindow w;
    const HWND prefixed = w.make("&Add", WS_VISIBLE | SS_LEFT, RECT{10, 10, 110, 30});
    const HWND literal = w.make("&Add", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, RECT{10, 40, 110, 60});
    const HWND plain = w.make("Add", WS_VISIBLE | SS_LEFT, RECT{10, 70, 110, 90});
    const std::optional<RECT> a = boxOf(w, prefixed, kBlack);
    const std::optional<RECT> b = boxOf(w, literal, kBlack);
    const std::optional<RECT> c = boxOf(w, plain, kBlack);
    ASSERT_TRUE(a && b && c);
    EXPECT_LE(std::abs((a->right - a->left) - (c->right - c->left)), 1) << "& not drawn";
    EXPECT_GT(a->bottom, c->bottom) << "the A is underlined";
    EXPECT_GT(b->right - b->left, c->right - c->left + 4) << "SS_NOPREFIX draws the &";
}

TEST(StaticText, ParentChoosesColoursWithCtlColor) {
    StaticWindow w;
    const COLORREF back = RGB(255, 255, 0);
    const COLORREF ink = RGB(0, 0, 160);
    const HBRUSH brush = CreateSolidBrush(back);
    HWND askedFor = 0;
    WORD askedType = 0xFFFF;
    HDC askedDc = 0;
    auto previous = w.log.handler();
    w.log.setHandler([&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
        if (msg == WM_CTLCOLOR) {
            askedDc = static_cast<HDC>(wp);
            askedFor = LOWORD(lp);
            askedType = HIWORD(lp);
            SetTextColor(askedDc, ink);
            SetBkMode(askedDc, TRANSPARENT);
            return brush;
        }
        return previous(hwnd, msg, wp, lp);
    });
    const HWND label = w.make("Color", WS_VISIBLE | SS_LEFT, RECT{84, 14, 124, 30});
    EXPECT_EQ(askedFor, label);
    EXPECT_EQ(askedType, CTLCOLOR_STATIC);
    EXPECT_NE(askedDc, 0);
    EXPECT_EQ(strayPixels(w, label, {back, ink}), 0);
    EXPECT_TRUE(boxOf(w, label, ink).has_value());
    DestroyWindow(label);
    w.log.setHandler(previous);
    DeleteObject(brush);
}

TEST(StaticText, SetTextRepaintsAndDisabledTextIsGrey) {
    StaticWindow w;
    const HWND label = w.make("Color", WS_VISIBLE | SS_LEFT, RECT{10, 10, 130, 30});
    const std::optional<RECT> before = boxOf(w, label, kBlack);
    SetWindowText(w.parent, "unrelated"); // a top-level retitle repaints nothing of ours
    SetWindowText(label, "ClipLevel");
    w.desk.pump();
    const std::optional<RECT> after = boxOf(w, label, kBlack);
    ASSERT_TRUE(before && after);
    EXPECT_GT(after->right, before->right);

    EnableWindow(label, FALSE);
    w.desk.pump();
    EXPECT_FALSE(boxOf(w, label, kBlack).has_value());
    EXPECT_TRUE(boxOf(w, label, kGreyText).has_value());
}

// Frames and rectangles.

TEST(StaticFrame, OutlineOnlyAndTheInsideAsTheParentPaintedIt) {
    struct Case {
        const char* name;
        DWORD style;
        COLORREF outline;
    };
    const Case cases[] = {
        {"SS_BLACKFRAME", SS_BLACKFRAME, kBlack},
        {"SS_GRAYFRAME", SS_GRAYFRAME, kGrey},
        {"SS_WHITEFRAME", SS_WHITEFRAME, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticWindow w;
        // The swatch frame of our dialog: 72 x 24 at (292, 84); the parent paints the swatch
        // over the whole control, the frame goes over it.
        w.swatch = RECT{292, 84, 364, 108};
        InvalidateRect(w.parent, nullptr, TRUE);
        const HWND frame = w.make("ignored text", WS_VISIBLE | WS_TABSTOP | c.style, w.swatch, 105);
        const auto check = [&](COLORREF inside) {
            for (int x = 0; x < 72; ++x) {
                EXPECT_EQ(hex(w.at(frame, x, 0)), hex(c.outline)) << "top at x " << x;
                EXPECT_EQ(hex(w.at(frame, x, 23)), hex(c.outline)) << "bottom at x " << x;
            }
            for (int y = 0; y < 24; ++y) {
                EXPECT_EQ(hex(w.at(frame, 0, y)), hex(c.outline)) << "left at y " << y;
                EXPECT_EQ(hex(w.at(frame, 71, y)), hex(c.outline)) << "right at y " << y;
            }
            EXPECT_EQ(strayPixels(w, frame, {c.outline, inside}), 0);
            EXPECT_EQ(hex(w.at(frame, 1, 1)), hex(inside));
            EXPECT_EQ(hex(w.at(frame, 36, 12)), hex(inside));
            EXPECT_EQ(hex(w.at(frame, 70, 22)), hex(inside));
        };
        check(kSwatch);

        // The parent paints a new colour; the frame, repainted after it, keeps it.
        w.swatchColour = RGB(20, 220, 60);
        InvalidateRect(w.parent, &w.swatch, TRUE);
        w.desk.pump();
        check(RGB(20, 220, 60));

        // The frame repainting alone, even with erasing, leaves the inside alone.
        InvalidateRect(frame, nullptr, TRUE);
        SetWindowText(frame, "still ignored");
        w.desk.pump();
        check(RGB(20, 220, 60));
        if (c.style == SS_BLACKFRAME) w.desk.screenshot(w.parent, "static_black_frame");
    }
}

TEST(StaticFrame, RectanglesFillTheirClient) {
    struct Case {
        const char* name;
        DWORD style;
        COLORREF fill;
    };
    const Case cases[] = {
        {"SS_BLACKRECT", SS_BLACKRECT, kBlack},
        {"SS_GRAYRECT", SS_GRAYRECT, kGrey},
        {"SS_WHITERECT", SS_WHITERECT, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticWindow w;
        const HWND rect = w.make("text", WS_VISIBLE | c.style, RECT{20, 20, 60, 44});
        EXPECT_EQ(strayPixels(w, rect, {c.fill}), 0);
    }
}

TEST(StaticFrame, HiddenStaticIsNeverPainted) {
    StaticWindow w;
    // Like our dialog's hidden list place holder, but a filled rectangle, which would show.
    const HWND hidden = w.make("", SS_BLACKRECT, RECT{76, 40, 236, 172}, 111);
    InvalidateRect(w.parent, nullptr, TRUE);
    w.desk.pump();
    POINT inside{100, 100};
    EXPECT_EQ(hex(w.desk.pixel(w.parent, inside)), hex(kParentColour));
    RECT rc;
    EXPECT_TRUE(GetWindowRect(hidden, &rc)) << "it still has its place";
    EXPECT_EQ(rc.right - rc.left, 160);
}

// Input.

TEST(StaticInput, ClickReachesTheParentInItsCoordinates) {
    struct Case {
        const char* name;
        DWORD style;
    };
    const Case cases[] = {
        {"black frame", SS_BLACKFRAME | WS_TABSTOP},
        {"text", SS_LEFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StaticWindow w;
        const HWND frame = w.make("Color", WS_VISIBLE | c.style, RECT{292, 84, 364, 108}, 105);
        const HWND before = GetFocus();
        w.log.clear();
        Ui ui(w.desk);
        ui.click(frame, POINT{10, 5});
        const std::optional<LoggedMessage> down = w.log.last(w.parent, WM_LBUTTONDOWN);
        ASSERT_TRUE(down.has_value());
        EXPECT_EQ(static_cast<int16_t>(LOWORD(down->lParam)), 292 + 10);
        EXPECT_EQ(static_cast<int16_t>(HIWORD(down->lParam)), 84 + 5);
        EXPECT_EQ(w.log.count(w.parent, WM_LBUTTONUP), 1);
        EXPECT_EQ(w.log.count(w.parent, WM_COMMAND), 0) << "statics send no commands";
        EXPECT_EQ(GetFocus(), before) << "a click does not give a static the focus";
    }
}

TEST(StaticInput, FocusedStaticIgnoresKeys) {
    StaticWindow w;
    const HWND frame =
        w.make("", WS_VISIBLE | WS_TABSTOP | SS_BLACKFRAME, RECT{292, 84, 364, 108}, 105);
    EXPECT_EQ(SendMessage(frame, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    w.swatch = RECT{292, 84, 364, 108};
    InvalidateRect(w.parent, nullptr, TRUE);
    SetFocus(frame);
    w.desk.pump();
    EXPECT_EQ(GetFocus(), frame);
    w.log.clear();
    Ui ui(w.desk);
    ui.typeText("12 ");
    ui.pressKey(VK_SPACE);
    ui.pressKey(VK_RETURN);
    EXPECT_EQ(GetWindowTextLength(frame), 0);
    EXPECT_EQ(w.log.count(w.parent, WM_COMMAND), 0);
    EXPECT_EQ(hex(w.at(frame, 36, 12)), hex(kSwatch)) << "focus shows nothing";
    EXPECT_EQ(hex(w.at(frame, 0, 0)), hex(kBlack));
}

TEST(StaticMessages, FontIsTheSystemFontUntilSet) {
    StaticWindow w;
    const HWND label = w.make("Color", WS_VISIBLE | SS_LEFT, RECT{10, 10, 130, 30});
    EXPECT_EQ(SendMessage(label, WM_GETFONT, 0, 0), 0);
    const HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    SendMessage(label, WM_SETFONT, font, TRUE);
    EXPECT_EQ(SendMessage(label, WM_GETFONT, 0, 0), font);
    w.desk.pump();
    EXPECT_TRUE(boxOf(w, label, kBlack).has_value());
}

} // namespace
