// button.cpp: the BUTTON window class: push buttons in the Windows 3.1 look.
//
// Only push buttons are implemented: a window of any other button type (check box, radio
// button, group box, user or owner-drawn button) is refused at creation, and BM_SETSTYLE
// does not turn a push button into one.
//
// A push button is a few flags in the window's extra bytes, a paint function that draws the
// whole client area from them every time, and handlers that change the flags and invalidate.
// A click counts on release over the button, so the user can back out by dragging away; the
// parent hears of it (WM_COMMAND, BN_CLICKED) as the last thing the button does, because the
// parent's response may destroy the button.
#include <new>
#include <string>
#include <vector>

#include "control_support.h"
#include "extra_state.h"
#include "gdi/edges.h"
#include "window/internal.h"
#include "windows.h"

namespace {

// BM_GETSTATE bits; the low two bits are the check state, always 0 for a push button.
constexpr LRESULT kStatePressed = 0x0004;
constexpr LRESULT kStateFocus = 0x0008;

// The button type sits in the low four bits of the style; BM_SETSTYLE replaces the low byte.
constexpr DWORD kTypeMask = 0x0F;
constexpr DWORD kButtonStyleMask = 0xFF;

// The text is centred between margins this wide on every side, so that it keeps its place
// when the border changes between one and two pixels, and a text too wide for the button is
// cut on both sides instead of drawn over the border.
constexpr int16_t kTextMargin = 4;

// A KEYDOWN repeated by holding the key has bit 30 of lParam set.
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;

struct ButtonState {        // kept in the window's extra bytes
    bool pressed = false;   // drawn sunken
    bool tracking = false;  // mouse captured since WM_LBUTTONDOWN
    bool spaceDown = false; // Space held: its release is a click
    bool focused = false;   // the dotted rectangle is drawn around the text
    HFONT font = 0;         // WM_SETFONT; 0 is the system font
};

ButtonState* stateOf(HWND hwnd) {
    return user::extraStateOf<ButtonState>(hwnd);
}

void createState(HWND hwnd) {
    user::createExtraState<ButtonState>(hwnd);
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool isDefaultStyle(DWORD style) {
    return (style & kTypeMask) == BS_DEFPUSHBUTTON;
}

RECT clientRect(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

// Geometry: pure functions of the client rectangle.

RECT inflated(RECT r, int16_t d) {
    InflateRect(&r, d, d);
    return r;
}

// Where the bevel starts: inside the outline, and inside the second black ring of a
// default (or focused) button.
RECT bevelRect(RECT client, bool heavyBorder) {
    return inflated(client, heavyBorder ? -2 : -1);
}

// The flat face inside the bevel: a raised bevel takes one pixel of highlight at the top and
// left and two of shadow at the bottom and right; a pressed one only its shadow line at the
// top and left.
RECT faceRect(RECT bevel, bool pressed) {
    if (pressed)
        return {static_cast<int16_t>(bevel.left + 1), static_cast<int16_t>(bevel.top + 1),
                bevel.right, bevel.bottom};
    return {static_cast<int16_t>(bevel.left + 1), static_cast<int16_t>(bevel.top + 1),
            static_cast<int16_t>(bevel.right - 2), static_cast<int16_t>(bevel.bottom - 2)};
}

// The box the text is centred in; a pressed button shows it one pixel right and down.
RECT textBox(RECT client, bool pressed) {
    RECT box = inflated(client, -kTextMargin);
    if (pressed) OffsetRect(&box, 1, 1);
    return box;
}

// Where centred text of the given size lands in box, as DrawText places it.
RECT centredIn(RECT box, SIZE text) {
    const int16_t x = static_cast<int16_t>(box.left + (box.right - box.left - text.cx) / 2);
    const int16_t y = static_cast<int16_t>(box.top + (box.bottom - box.top - text.cy) / 2);
    return {x, y, static_cast<int16_t>(x + text.cx), static_cast<int16_t>(y + text.cy)};
}

// The dotted focus rectangle: the text's extent, two pixels wider on each side and one
// taller, kept on the face.
RECT focusRect(RECT text, RECT face) {
    RECT r{static_cast<int16_t>(text.left - 2), static_cast<int16_t>(text.top - 1),
           static_cast<int16_t>(text.right + 2), static_cast<int16_t>(text.bottom + 1)};
    RECT onFace{};
    IntersectRect(&onFace, &r, &face);
    return onFace;
}

// Painting.

struct ButtonLook {
    bool heavyBorder = false; // the default button's second black ring
    bool pressed = false;
    bool focused = false;
    bool enabled = true;
    HBRUSH corners = 0; // what shows outside the rounded outline
    std::string text;
};

// The brush behind the button's corners, the parent's choice.
HBRUSH cornerBrush(HWND hwnd, HDC hdc) {
    return user::controlBrush(hwnd, hdc, CTLCOLOR_BTN);
}

void fillPixel(HDC hdc, int16_t x, int16_t y, HBRUSH brush) {
    const RECT r{x, y, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1)};
    if (!FillRect(hdc, &r, brush)) FillRect(hdc, &r, GetSysColorBrush(COLOR_WINDOW));
}

void paintFrame(HDC hdc, RECT client, const ButtonLook& look) {
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    const int16_t right = static_cast<int16_t>(client.right - 1);
    const int16_t bottom = static_cast<int16_t>(client.bottom - 1);
    fillPixel(hdc, client.left, client.top, look.corners);
    fillPixel(hdc, right, client.top, look.corners);
    fillPixel(hdc, client.left, bottom, look.corners);
    fillPixel(hdc, right, bottom, look.corners);
    gdi::frameWithoutCorners(hdc, client, frame);
    if (look.heavyBorder) {
        const gdi::Ring ring[] = {{frame, frame}};
        gdi::drawRings(hdc, inflated(client, -1), ring);
    }
}

void paintBevel(HDC hdc, RECT bevel, bool pressed) {
    if (pressed) {
        // A sunken button is flat, with one shadow line along the whole top and left.
        const HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
        const RECT top{bevel.left, bevel.top, bevel.right, static_cast<int16_t>(bevel.top + 1)};
        const RECT left{bevel.left, static_cast<int16_t>(bevel.top + 1),
                        static_cast<int16_t>(bevel.left + 1), bevel.bottom};
        FillRect(hdc, &top, shadow);
        FillRect(hdc, &left, shadow);
    } else {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
        const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        const gdi::Ring raised[] = {{highlight, shadow}, {face, shadow}};
        gdi::drawRings(hdc, bevel, raised);
    }
    const RECT inner = faceRect(bevel, pressed);
    FillRect(hdc, &inner, GetSysColorBrush(COLOR_BTNFACE));
}

void paintText(HDC hdc, RECT client, RECT face, const ButtonLook& look) {
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    RECT extent{0, 0, 0, 0};
    DrawText(hdc, look.text.c_str(), -1, &extent, format | DT_CALCRECT);
    RECT box = textBox(client, look.pressed);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(hdc, look.text.c_str(), -1, &box, format);
    if (look.focused) {
        const SIZE size{static_cast<int16_t>(extent.right - extent.left),
                        static_cast<int16_t>(extent.bottom - extent.top)};
        const RECT dotted = focusRect(centredIn(box, size), face);
        DrawFocusRect(hdc, &dotted);
    }
}

void paintButton(HDC hdc, RECT client, const ButtonLook& look) {
    if (IsRectEmpty(&client)) return;
    paintFrame(hdc, client, look);
    const RECT bevel = bevelRect(client, look.heavyBorder);
    paintBevel(hdc, bevel, look.pressed);
    paintText(hdc, client, faceRect(bevel, look.pressed), look);
}

LRESULT onPaint(HWND hwnd, const ButtonState& s) {
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return 0;
    if (s.font) SelectObject(hdc, s.font);
    ButtonLook look;
    const DWORD style = styleOf(hwnd);
    // Every button here is a push button: the other styles are refused at creation, and
    // BM_SETSTYLE does not turn a push button into one of them.
    look.heavyBorder = isDefaultStyle(style) || s.focused;
    look.pressed = s.pressed;
    look.focused = s.focused;
    look.enabled = IsWindowEnabled(hwnd) != FALSE;
    look.corners = cornerBrush(hwnd, hdc);
    look.text = user::controlText(hwnd);
    paintButton(hdc, clientRect(hwnd), look);
    EndPaint(hwnd, &ps);
    return 0;
}

// Behaviour.

void setPressed(HWND hwnd, ButtonState& s, bool pressed) {
    if (s.pressed == pressed) return; // repaint only on change
    s.pressed = pressed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void notifyParent(HWND hwnd, WORD code) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                MAKELPARAM(hwnd, code));
}

// Ends a press without a click: the pointer left for good, the focus went elsewhere, or the
// system took the mouse away.
void cancelPress(HWND hwnd, ButtonState& s) {
    const bool hadCapture = s.tracking;
    s.tracking = false;
    s.spaceDown = false;
    setPressed(hwnd, s, false);
    if (hadCapture && GetCapture() == hwnd) ReleaseCapture();
}

bool isInside(HWND hwnd, POINT pt) {
    const RECT rc = clientRect(hwnd);
    return PtInRect(&rc, pt) != FALSE;
}

LRESULT onLButtonDown(HWND hwnd) {
    if (GetFocus() != hwnd) {
        SetFocus(hwnd); // the focus change may run code that destroys us
        if (!IsWindow(hwnd)) return 0;
    }
    ButtonState* s = stateOf(hwnd);
    if (!s) return 0;
    s->spaceDown = false; // the mouse takes over a press begun with Space
    s->tracking = true;
    SetCapture(hwnd);
    setPressed(hwnd, *s, true);
    return 0;
}

LRESULT onMouseMove(HWND hwnd, ButtonState& s, POINT pt) {
    if (!s.tracking) return 0;
    if (GetCapture() != hwnd) { // someone took the mouse away
        cancelPress(hwnd, s);
        return 0;
    }
    setPressed(hwnd, s, isInside(hwnd, pt));
    return 0;
}

LRESULT onLButtonUp(HWND hwnd, ButtonState& s, POINT pt) {
    if (!s.tracking) return 0;
    s.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    const bool inside = isInside(hwnd, pt);
    setPressed(hwnd, s, false);
    if (!inside) return 0;
    UpdateWindow(hwnd); // the user sees the button come up before the click has its effect
    if (IsWindow(hwnd)) notifyParent(hwnd, BN_CLICKED); // last: the response may destroy us
    return 0;
}

LRESULT onKeyDown(HWND hwnd, ButtonState& s, WPARAM vk, LPARAM lp) {
    if (vk != VK_SPACE || s.tracking || (lp & kKeyWasDown) != 0) return 0;
    s.spaceDown = true;
    setPressed(hwnd, s, true);
    return 0;
}

LRESULT onKeyUp(HWND hwnd, ButtonState& s, WPARAM vk) {
    if (vk != VK_SPACE || !s.spaceDown) return 0;
    s.spaceDown = false;
    setPressed(hwnd, s, false);
    UpdateWindow(hwnd);
    if (IsWindow(hwnd)) notifyParent(hwnd, BN_CLICKED); // last: the response may destroy us
    return 0;
}

LRESULT onSetFocus(HWND hwnd, ButtonState& s) {
    s.focused = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT onKillFocus(HWND hwnd, ButtonState& s) {
    s.focused = false;
    cancelPress(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT onCancelMode(HWND hwnd, ButtonState& s) {
    cancelPress(hwnd, s);
    return 0;
}

LRESULT onEnable(HWND hwnd, ButtonState& s, bool enabled) {
    if (!enabled) cancelPress(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT onGetState(const ButtonState& s) {
    return (s.pressed ? kStatePressed : 0) | (s.focused ? kStateFocus : 0);
}

LRESULT onSetState(HWND hwnd, ButtonState& s, bool pressed) {
    setPressed(hwnd, s, pressed);
    return 0;
}

LRESULT onSetStyle(HWND hwnd, WPARAM style, bool redraw) {
    // A push button does not become a kind of button that is not implemented: the window
    // system refuses the style, as it refuses such a button at creation.
    const DWORD old = styleOf(hwnd);
    const DWORD updated = (old & ~kButtonStyleMask) | (style & kButtonStyleMask);
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(updated));
    const DWORD now = styleOf(hwnd);
    if (now != old) user::accessEvent(user::AccessEvent::StateChanged, hwnd);
    if (redraw && now != old) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT onGetDlgCode(HWND hwnd) {
    switch (styleOf(hwnd) & kTypeMask) {
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

LRESULT onSetText(HWND hwnd, WPARAM wp, LPARAM lp) {
    const LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wp, lp);
    InvalidateRect(hwnd, nullptr, FALSE);
    return result;
}

LRESULT onSetFont(HWND hwnd, ButtonState& s, HFONT font, bool redraw) {
    s.font = font;
    if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// Only push buttons are implemented: anything else is refused, at creation and later, not
// drawn as one.
const char* refusedButtonStyle(DWORD style) {
    const DWORD type = style & kTypeMask;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) return nullptr;
    return "BUTTON: only BS_PUSHBUTTON and BS_DEFPUSHBUTTON are implemented; check boxes, "
           "radio buttons, group boxes, user and owner-drawn buttons are not";
}

LRESULT onNcCreate(HWND hwnd, WPARAM wp, LPARAM lp) {
    createState(hwnd);
    return DefWindowProc(hwnd, WM_NCCREATE, wp, lp);
}

POINT pointFrom(LPARAM lp) {
    return MAKEPOINT(lp);
}

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) return onNcCreate(hwnd, wp, lp);
    ButtonState* state = stateOf(hwnd);
    if (!state) return DefWindowProc(hwnd, msg, wp, lp);
    ButtonState& s = *state;
    switch (msg) {
    case WM_PAINT: return onPaint(hwnd, s);
    case WM_ERASEBKGND: return 1; // the paint covers every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return onLButtonDown(hwnd);
    case WM_MOUSEMOVE: return onMouseMove(hwnd, s, pointFrom(lp));
    case WM_LBUTTONUP: return onLButtonUp(hwnd, s, pointFrom(lp));
    case WM_KEYDOWN: return onKeyDown(hwnd, s, wp, lp);
    case WM_KEYUP: return onKeyUp(hwnd, s, wp);
    case WM_SETFOCUS: return onSetFocus(hwnd, s);
    case WM_KILLFOCUS: return onKillFocus(hwnd, s); // cancels a press
    case WM_CANCELMODE: return onCancelMode(hwnd, s);
    case WM_ENABLE: return onEnable(hwnd, s, wp != 0);
    case BM_GETCHECK: return 0; // a push button is never checked
    case BM_SETCHECK: return 0;
    case BM_GETSTATE: return onGetState(s);
    case BM_SETSTATE: return onSetState(hwnd, s, wp != 0);
    case BM_SETSTYLE: return onSetStyle(hwnd, wp, LOWORD(lp) != 0);
    case WM_GETDLGCODE: return onGetDlgCode(hwnd); // default or plain push button
    case WM_SETTEXT: return onSetText(hwnd, wp, lp);
    case WM_SETFONT: return onSetFont(hwnd, s, static_cast<HFONT>(wp), LOWORD(lp) != 0);
    case WM_GETFONT: return s.font;
    default: return DefWindowProc(hwnd, msg, wp, lp);
    }
}

} // namespace

void registerButtonClass() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = ButtonWndProc;
    wc.cbWndExtra = static_cast<int16_t>(sizeof(ButtonState));
    wc.lpszClassName = "BUTTON";
    RegisterClass(&wc);
    user::setClassStyleCheck("BUTTON", refusedButtonStyle);
}
