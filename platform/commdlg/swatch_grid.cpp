// swatch_grid.cpp: the chooser's grids of colour boxes (the basic and the custom colours).
//
// The grid keeps its colours, the selected box and the box its focus mark sits on (the
// caret, which the arrow keys move from). A box picked by the user becomes both; the parent
// hears of it and takes the box's colour.
#include <algorithm>
#include <new>
#include <vector>

#include "commdlg/chooser_controls.h"
#include "commdlg/chooser_layout.h"
#include "commdlg/chooser_paint.h"
#include "control_procs.h"
#include "control_state.h"

namespace commdlg {
namespace {

constexpr COLORREF EmptyBox = RGB(255, 255, 255);

struct GridState {
    GridShape shape;
    std::vector<COLORREF> colors;
    int selected = -1;
    int caret = 0;
    bool focused = false;
};

void invalidateBox(HWND hwnd, const GridState& s, int index) {
    if (index < 0 || index >= s.shape.count()) return;
    // The selection frame and the focus mark lie around the box.
    RECT r = swatchRect(s.shape, index);
    InflateRect(&r, 3, 3);
    InvalidateRect(hwnd, &r, FALSE);
}

void setSelection(HWND hwnd, GridState& s, int index) {
    if (index == s.selected) return;
    invalidateBox(hwnd, s, s.selected);
    s.selected = index;
    invalidateBox(hwnd, s, s.selected);
}

void setCaret(HWND hwnd, GridState& s, int index) {
    if (index == s.caret) return;
    invalidateBox(hwnd, s, s.caret);
    s.caret = index;
    invalidateBox(hwnd, s, s.caret);
}

// The shape and the colours change together: without memory for the boxes of a new shape
// the grid keeps its old one, whose boxes it has.
bool reshape(GridState& s, HWND hwnd) {
    const RECT rc = clientRectOf(hwnd);
    const GridShape shape = gridShape(rc.right, rc.bottom);
    try {
        s.colors.resize(static_cast<size_t>(shape.count()), EmptyBox);
    } catch (const std::bad_alloc&) {
        return false;
    }
    s.shape = shape;
    if (s.selected >= s.shape.count()) s.selected = -1;
    if (s.caret >= s.shape.count()) s.caret = 0;
    return true;
}

// The user picked a box: it is selected, carries the focus mark, and the parent is told.
LRESULT pick(HWND hwnd, GridState& s, int index) {
    setCaret(hwnd, s, index);
    setSelection(hwnd, s, index);
    notifyParent(hwnd, ChooserChanged);
    return 0;
}

LRESULT onPaint(HWND hwnd, const GridState& s) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) {
        paintSwatchGrid(hdc, clientRectOf(hwnd), s.shape, s.colors, s.selected,
                        s.focused ? s.caret : -1);
        EndPaint(hwnd, &ps);
    }
    return 0;
}

LRESULT onLButtonDown(HWND hwnd, GridState& s, POINT pt) {
    SetFocus(hwnd);
    if (!IsWindow(hwnd)) return 0;
    const int index = swatchAt(s.shape, pt);
    if (index >= 0) return pick(hwnd, s, index);
    return 0;
}

LRESULT onKeyDown(HWND hwnd, GridState& s, UINT vk) {
    if (s.shape.count() == 0) return 0;
    if (vk == VK_SPACE) return pick(hwnd, s, s.caret);
    if (vk != VK_LEFT && vk != VK_RIGHT && vk != VK_UP && vk != VK_DOWN && vk != VK_HOME &&
        vk != VK_END)
        return 0;
    // At an edge the key picks the box the mark is on, if it is not picked already.
    const int next = swatchAfterKey(s.shape, s.caret, vk);
    if (next == s.selected) return 0;
    return pick(hwnd, s, next);
}

LRESULT onFocus(HWND hwnd, GridState& s, bool focused) {
    s.focused = focused;
    invalidateBox(hwnd, s, s.caret);
    return 0;
}

LRESULT onSetColor(HWND hwnd, GridState& s, int index, COLORREF color) {
    if (index < 0 || index >= s.shape.count()) return FALSE;
    if (s.colors[static_cast<size_t>(index)] != color) {
        s.colors[static_cast<size_t>(index)] = color;
        invalidateBox(hwnd, s, index);
    }
    return TRUE;
}

LRESULT onGetColor(const GridState& s, int index) {
    if (index < 0 || index >= s.shape.count()) return CLR_INVALID;
    return s.colors[static_cast<size_t>(index)];
}

// The selection set by the parent moves the focus mark with it.
LRESULT onSetSel(HWND hwnd, GridState& s, WPARAM wParam) {
    const int index = wParam == 0xFFFF ? -1 : static_cast<int>(wParam);
    if (index >= s.shape.count()) return FALSE;
    setSelection(hwnd, s, index);
    if (index >= 0) setCaret(hwnd, s, index);
    return TRUE;
}

} // namespace

LRESULT CALLBACK SwatchGridWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        if (!createState<GridState>(hwnd)) return FALSE;
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    GridState* s = stateOf<GridState>(hwnd);
    if (!s) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_CREATE: return reshape(*s, hwnd) ? 0 : -1;
    case WM_SIZE: reshape(*s, hwnd); return 0;
    case WM_PAINT: return onPaint(hwnd, *s);
    case WM_ERASEBKGND: return TRUE; // the paint covers every pixel
    case WM_LBUTTONDOWN: return onLButtonDown(hwnd, *s, pointFrom(lParam));
    case WM_KEYDOWN: return onKeyDown(hwnd, *s, wParam);
    case WM_SETFOCUS: return onFocus(hwnd, *s, true);
    case WM_KILLFOCUS: return onFocus(hwnd, *s, false);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case GridSetColor:
        return onSetColor(hwnd, *s, static_cast<int>(wParam), static_cast<COLORREF>(lParam));
    case GridGetColor: return onGetColor(*s, static_cast<int>(wParam));
    case GridSetSel: return onSetSel(hwnd, *s, wParam);
    case GridGetSel: return s->selected;
    case GridGetCount: return s->shape.count();
    case WM_NCDESTROY:
        destroyState<GridState>(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace commdlg
