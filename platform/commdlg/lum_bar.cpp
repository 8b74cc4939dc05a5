// lum_bar.cpp: the chooser's luminosity bar with its arrow marker.
//
// The bar shows the current hue and saturation from luminosity 240 at the top to 0 at the
// bottom. A press anywhere on the control takes the focus and the mouse and sets the
// luminosity from the height of the pointer, held to the bar's range while dragging; Up and
// Down move the marker a pixel, Home and End to the ends.
#include <algorithm>

#include "commdlg/chooser_controls.h"
#include "commdlg/chooser_layout.h"
#include "commdlg/chooser_paint.h"
#include "control_procs.h"
#include "control_state.h"
#include "pointer_tracking.h"

namespace commdlg {
namespace {

struct LumState {
    int hue = 0;
    int sat = 0;
    int lum = 0;
    bool focused = false;
    PointerTracking pointer;
};

void invalidateBar(HWND hwnd) {
    const RECT bar = lumBar();
    InvalidateRect(hwnd, &bar, FALSE);
}

bool setLum(HWND hwnd, LumState& s, int lum) {
    lum = std::clamp(lum, 0, HslMax);
    if (lum == s.lum) return false;
    const RECT before = lumArrowBounds(s.lum);
    InvalidateRect(hwnd, &before, FALSE);
    s.lum = lum;
    const RECT after = lumArrowBounds(s.lum);
    InvalidateRect(hwnd, &after, FALSE);
    return true;
}

LRESULT setFromPoint(HWND hwnd, LumState& s, POINT pt) {
    if (setLum(hwnd, s, lumAtY(pt.y - lumBar().top))) notifyParent(hwnd, ChooserChanged);
    return 0;
}

LRESULT onPaint(HWND hwnd, const LumState& s) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) {
        paintLumBar(hdc, clientRectOf(hwnd), s.hue, s.sat, s.lum, s.focused);
        EndPaint(hwnd, &ps);
    }
    return 0;
}

LRESULT onLButtonDown(HWND hwnd, LumState& s, POINT pt) {
    if (!s.pointer.press(hwnd)) return 0;
    return setFromPoint(hwnd, s, pt);
}

LRESULT onMouseMove(HWND hwnd, LumState& s, POINT pt) {
    if (!s.pointer.tracking()) return 0;
    return setFromPoint(hwnd, s, pt);
}

LRESULT onKeyDown(HWND hwnd, LumState& s, UINT vk) {
    int y = yOfLum(s.lum);
    switch (vk) {
    case VK_UP: y = std::max(y - 1, 0); break;
    case VK_DOWN: y = std::min(y + 1, LumBarHeight - 1); break;
    case VK_HOME: y = 0; break;
    case VK_END: y = LumBarHeight - 1; break;
    default: return 0;
    }
    if (setLum(hwnd, s, lumAtY(y))) notifyParent(hwnd, ChooserChanged);
    return 0;
}

LRESULT onFocus(HWND hwnd, LumState& s, bool focused) {
    s.focused = focused;
    InvalidateRect(hwnd, nullptr, FALSE); // the focus mark runs round the whole control
    return 0;
}

LRESULT onSetHueSat(HWND hwnd, LumState& s, int hue, int sat) {
    hue = std::clamp(hue, 0, HueMax);
    sat = std::clamp(sat, 0, HslMax);
    if (hue == s.hue && sat == s.sat) return TRUE;
    s.hue = hue;
    s.sat = sat;
    invalidateBar(hwnd);
    return TRUE;
}

} // namespace

LRESULT CALLBACK LumBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        if (!createState<LumState>(hwnd)) return FALSE;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    LumState* s = stateOf<LumState>(hwnd);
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
    case LumSetHueSat:
        return onSetHueSat(hwnd, *s, static_cast<int>(wParam), static_cast<int>(lParam));
    case LumSetLum: setLum(hwnd, *s, static_cast<int>(wParam)); return TRUE;
    case LumGetLum: return s->lum;
    case WM_NCDESTROY:
        destroyState<LumState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace commdlg
