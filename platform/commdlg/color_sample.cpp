// color_sample.cpp: the chooser's "Color|Solid" sample of the current colour.
#include "commdlg/chooser_controls.h"
#include "commdlg/chooser_paint.h"
#include "control_procs.h"
#include "control_state.h"

namespace commdlg {
namespace {

struct SampleState {
    // Black until the first SampleSetColor, the same start as ChooserState::rgb.
    COLORREF color = RGB(0, 0, 0);
};

LRESULT onPaint(HWND hwnd, const SampleState& s) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) {
        paintColorSample(hdc, clientRectOf(hwnd), s.color);
        EndPaint(hwnd, &ps);
    }
    return 0;
}

LRESULT onSetColor(HWND hwnd, SampleState& s, COLORREF color) {
    // Setting the colour already held, such as black on a new control, asks for no repaint; the
    // answer is TRUE either way.
    if (color != s.color) {
        s.color = color;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return TRUE;
}

} // namespace

LRESULT CALLBACK ColorSampleWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        if (!createState<SampleState>(hwnd)) return FALSE;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    SampleState* s = stateOf<SampleState>(hwnd);
    // No state exists before WM_NCCREATE or once WM_NCDESTROY has cleared the pointer, so such
    // messages must get the default handling before the switch dereferences s.
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: return onPaint(hwnd, *s);
    case WM_ERASEBKGND: return TRUE; // the paint covers every pixel
    case SampleSetColor: return onSetColor(hwnd, *s, static_cast<COLORREF>(lParam));
    case SampleGetColor: return s->color;
    case WM_NCDESTROY:
        // From here s points to freed memory; the default handling that follows needs only the
        // window and the message.
        destroyState<SampleState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace commdlg
