// static.cpp: the STATIC window class: text, frames and filled rectangles.
//
// A static takes no input: it answers WM_NCHITTEST with HTTRANSPARENT, so a click on it goes
// to the window beneath (normally its parent), and it sends no WM_COMMAND. A text static
// paints its whole client area with the parent's CTLCOLOR_STATIC brush and the text over it;
// a frame draws only its one-pixel outline and never touches its interior, so whatever the
// parent painted there stays (a dialog can paint a colour inside a black frame).
#include <new>
#include <string>
#include <vector>

#include "control_support.h"
#include "extra_state.h"
#include "window/internal.h"
#include "windows.h"

namespace {

// The static type sits in the low four bits of the style.
constexpr DWORD kTypeMask = 0x0F;

struct StaticState { // kept in the window's extra bytes
    HFONT font = 0;  // WM_SETFONT; 0 is the system font
};

StaticState* stateOf(HWND hwnd) {
    return user::extraStateOf<StaticState>(hwnd);
}

void createState(HWND hwnd) {
    user::createExtraState<StaticState>(hwnd);
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

RECT clientRect(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

// What each type draws.

enum class Kind { Text, Frame, Filled, Nothing };

struct TypeInfo {
    Kind kind;
    UINT format; // DrawText format of a text type
    int color;   // system colour of a frame or filled rectangle
};

TypeInfo typeInfo(DWORD style) {
    switch (style & kTypeMask) {
    case SS_LEFT: return {Kind::Text, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS, 0};
    case SS_CENTER: return {Kind::Text, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS, 0};
    case SS_RIGHT: return {Kind::Text, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS, 0};
    case SS_LEFTNOWORDWRAP: return {Kind::Text, DT_LEFT | DT_EXPANDTABS, 0};
    case SS_SIMPLE: return {Kind::Text, DT_LEFT | DT_SINGLELINE, 0};
    case SS_BLACKRECT: return {Kind::Filled, 0, COLOR_WINDOWFRAME};
    case SS_GRAYRECT: return {Kind::Filled, 0, COLOR_BACKGROUND};
    case SS_WHITERECT: return {Kind::Filled, 0, COLOR_WINDOW};
    case SS_BLACKFRAME: return {Kind::Frame, 0, COLOR_WINDOWFRAME};
    case SS_GRAYFRAME: return {Kind::Frame, 0, COLOR_BACKGROUND};
    case SS_WHITEFRAME: return {Kind::Frame, 0, COLOR_WINDOW};
    // SS_ICON (the window system loads no icons) and SS_USERITEM are refused at creation.
    default: return {Kind::Nothing, 0, 0};
    }
}

// Painting.

// The background and the text colour, the parent's choice.
HBRUSH backgroundBrush(HWND hwnd, HDC hdc) {
    return user::controlBrush(hwnd, hdc, CTLCOLOR_STATIC);
}

void paintText(HWND hwnd, HDC hdc, RECT client, UINT format) {
    const HBRUSH brush = backgroundBrush(hwnd, hdc);
    if (!FillRect(hdc, &client, brush)) FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    if ((styleOf(hwnd) & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
    // A disabled static shows its text grey, as a disabled button does.
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    const std::string text = user::controlText(hwnd);
    DrawText(hdc, text.c_str(), -1, &client, format);
}

LRESULT onPaint(HWND hwnd, const StaticState& s) {
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return 0;
    if (s.font) SelectObject(hdc, s.font);
    const RECT client = clientRect(hwnd);
    const TypeInfo type = typeInfo(styleOf(hwnd));
    switch (type.kind) {
    case Kind::Text: paintText(hwnd, hdc, client, type.format); break;
    case Kind::Frame:
        FrameRect(hdc, &client, GetSysColorBrush(static_cast<int16_t>(type.color)));
        break;
    case Kind::Filled:
        FillRect(hdc, &client, GetSysColorBrush(static_cast<int16_t>(type.color)));
        break;
    case Kind::Nothing: break;
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// Messages.

LRESULT onSetText(HWND hwnd, WPARAM wp, LPARAM lp) {
    const LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wp, lp);
    // Only text shows the text; a frame repainted for nothing would still leave its inside.
    if (typeInfo(styleOf(hwnd)).kind == Kind::Text) InvalidateRect(hwnd, nullptr, FALSE);
    return result;
}

LRESULT onEnable(HWND hwnd) {
    if (typeInfo(styleOf(hwnd)).kind == Kind::Text) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT onSetFont(HWND hwnd, StaticState& s, HFONT font, bool redraw) {
    s.font = font;
    if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

const char* refusedStaticStyle(DWORD style) {
    const DWORD type = style & kTypeMask;
    if (type == SS_ICON || type == SS_USERITEM || type > SS_LEFTNOWORDWRAP)
        return "STATIC: SS_ICON and SS_USERITEM are not implemented";
    return nullptr;
}

LRESULT onNcCreate(HWND hwnd, WPARAM wp, LPARAM lp) {
    createState(hwnd);
    return DefWindowProc(hwnd, WM_NCCREATE, wp, lp);
}

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) return onNcCreate(hwnd, wp, lp);
    StaticState* state = stateOf(hwnd);
    if (!state) return DefWindowProc(hwnd, msg, wp, lp);
    StaticState& s = *state;
    switch (msg) {
    case WM_PAINT: return onPaint(hwnd, s);
    // A text static fills its background when it paints, and a frame must leave its inside
    // as the parent painted it: nothing is erased.
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return HTTRANSPARENT; // clicks go to the window beneath
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: return onSetText(hwnd, wp, lp);
    case WM_ENABLE: return onEnable(hwnd);
    case WM_SETFONT: return onSetFont(hwnd, s, static_cast<HFONT>(wp), LOWORD(lp) != 0);
    case WM_GETFONT: return s.font;
    default: return DefWindowProc(hwnd, msg, wp, lp);
    }
}

} // namespace

void registerStaticClass() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = StaticWndProc;
    wc.cbWndExtra = static_cast<int16_t>(sizeof(StaticState));
    wc.lpszClassName = "STATIC";
    RegisterClass(&wc);
    user::setClassStyleCheck("STATIC", refusedStaticStyle);
}
