// hue_sat_field.cpp: the chooser's hue/saturation field with its cross-hair.
//
// A press takes the focus and the mouse; until the release every move sets hue and
// saturation from the point, held to the field when the pointer leaves it. The arrow keys
// move the cross-hair one pixel. Each change the user makes is told to the parent at once,
// so the fields and the sample follow the drag.
#include <algorithm>

#include "commdlg/chooser_controls.h"
#include "commdlg/chooser_layout.h"
#include "commdlg/chooser_paint.h"
#include "control_procs.h"
#include "control_state.h"
#include "pointer_tracking.h"

namespace commdlg {
namespace {

struct FieldState {
    int hue = 0;
    int sat = 0;
    bool focused = false;
    PointerTracking pointer;
};

// Moves the cross-hair; true when it changed.
bool setHueSat(HWND hwnd, FieldState& s, int hue, int sat) {
    hue = std::clamp(hue, 0, HueMax);
    sat = std::clamp(sat, 0, HslMax);
    if (hue == s.hue && sat == s.sat) return false;
    const RECT before = crossHairBounds(s.hue, s.sat);
    InvalidateRect(hwnd, &before, FALSE);
    s.hue = hue;
    s.sat = sat;
    const RECT after = crossHairBounds(s.hue, s.sat);
    InvalidateRect(hwnd, &after, FALSE);
    return true;
}

LRESULT setFromPoint(HWND hwnd, FieldState& s, POINT pt) {
    const RECT field = spectrumField();
    if (setHueSat(hwnd, s, hueAtX(pt.x - field.left), satAtY(pt.y - field.top)))
        notifyParent(hwnd, ChooserChanged);
    return 0;
}

LRESULT onPaint(HWND hwnd, const FieldState& s) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) {
        paintSpectrum(hdc, clientRectOf(hwnd), s.hue, s.sat, s.focused);
        EndPaint(hwnd, &ps);
    }
    return 0;
}

LRESULT onLButtonDown(HWND hwnd, FieldState& s, POINT pt) {
    if (!s.pointer.press(hwnd)) return 0;
    return setFromPoint(hwnd, s, pt);
}

LRESULT onMouseMove(HWND hwnd, FieldState& s, POINT pt) {
    if (!s.pointer.tracking()) return 0;
    return setFromPoint(hwnd, s, pt);
}

// One pixel of the field per key press: the hue or saturation of the neighbouring column
// or row, so that every press visibly moves the cross-hair.
LRESULT onKeyDown(HWND hwnd, FieldState& s, UINT vk) {
    const RECT field = spectrumField();
    const int width = field.right - field.left;
    const int height = field.bottom - field.top;
    int x = xOfHue(s.hue);
    int y = yOfSat(s.sat);
    switch (vk) {
    case VK_LEFT: x = std::max(x - 1, 0); break;
    case VK_RIGHT: x = std::min(x + 1, width - 1); break;
    case VK_UP: y = std::max(y - 1, 0); break;
    case VK_DOWN: y = std::min(y + 1, height - 1); break;
    case VK_HOME: x = 0; break;
    case VK_END: x = width - 1; break;
    default: return 0;
    }
    if (setHueSat(hwnd, s, hueAtX(x), satAtY(y))) notifyParent(hwnd, ChooserChanged);
    return 0;
}

LRESULT onFocus(HWND hwnd, FieldState& s, bool focused) {
    s.focused = focused;
    InvalidateRect(hwnd, nullptr, FALSE); // the focus mark runs round the whole control
    return 0;
}

} // namespace

LRESULT CALLBACK HueSatFieldWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        if (!createState<FieldState>(hwnd)) return FALSE;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    FieldState* s = stateOf<FieldState>(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: return onPaint(hwnd, *s);
    case WM_ERASEBKGND: return TRUE; // the paint covers every pixel
    case WM_LBUTTONDOWN: return onLButtonDown(hwnd, *s, pointFrom(lParam));
    case WM_MOUSEMOVE: return onMouseMove(hwnd, *s, pointFrom(lParam));
    case WM_LBUTTONUP: s->pointer.stop(); return 0;
    case WM_CANCELMODE: s->pointer.stop(); return 0;
    case WM_KEYDOWN: return onKeyDown(hwnd, *s, wParam);
    case WM_SETFOCUS: return onFocus(hwnd, *s, true);
    case WM_KILLFOCUS: return onFocus(hwnd, *s, false);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case FieldSetHueSat:
        setHueSat(hwnd, *s, static_cast<int>(wParam), static_cast<int>(lParam));
        return TRUE;
    case FieldGetHueSat: return MAKELRESULT(s->hue, s->sat);
    case WM_NCDESTROY:
        destroyState<FieldState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace commdlg
