// listbox_paint.cpp: how the list box shows its items, its selection and its scroll bar.
//
// A plain list draws each row itself: the text on the CTLCOLOR_LISTBOX brush, the selected
// row in the highlight colours, a dotted focus rectangle round the caret row while it has the
// focus. An owner-drawn list draws nothing but its background: every row is a WM_DRAWITEM
// request to the parent, with a DC clipped to the row.
#include <algorithm>

#include "control_support.h"
#include "gdi/dc_seam.h"
#include "listbox_state.h"
#include "user/window_scrollbar.h"
#include "window/internal.h"
#include "wingdi.h"

namespace user {
namespace {

// Room between the left edge of a row and its text.
constexpr int16_t kTextMargin = 2;

RECT rowRect(const ListBoxState& s, int index, int width) {
    const int top = s.items.itemTop(index);
    return toRECT({0, top, width, top + s.items.itemHeight()});
}

// True when some pixel of the row lies in the client area.
bool rowShows(const ListBoxState& s, int index, int height) {
    const int top = s.items.itemTop(index);
    return top < height && top + s.items.itemHeight() > 0;
}

// Narrows a DC of hwnd's client area to r (client coordinates).
void clipToClientRect(HWND hwnd, HDC hdc, RECT r) {
    const Window* w = windowOf(hwnd);
    if (!w) return;
    const Point origin = clientOrigin(*w);
    const Point fb = framebufferOrigin(*w);
    gdi::intersectClip(hdc, toRECT(fromRECT(r).offset(origin.x - fb.x, origin.y - fb.y)));
}

// The background brush the parent chooses; asking also sets the DC's text colours.
HBRUSH listBrush(HWND hwnd, HDC hdc) {
    return controlBrush(hwnd, hdc, CTLCOLOR_LISTBOX);
}

UINT itemStateOf(HWND hwnd, const ListBoxState& s, int index) {
    UINT state = 0;
    if (index != ListBoxItems::NoItem && index == s.items.selection()) state |= ODS_SELECTED;
    if (s.focused && index == s.items.caret()) state |= ODS_FOCUS;
    if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
    return state;
}

// One WM_DRAWITEM request, drawn through hdc narrowed to the row. The state is read before
// the request goes out: the parent may change or destroy the list box while it draws.
void requestDraw(HWND hwnd, const ListBoxState& s, HDC hdc, int index, UINT action) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemID = static_cast<UINT>(index); // an empty list's focus is item 0xFFFF
    dis.itemAction = action;
    dis.itemState = itemStateOf(hwnd, s, index);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    const int row = index == ListBoxItems::NoItem ? s.items.top() : index;
    dis.rcItem = rowRect(s, row, clientWidth(hwnd));
    const ListItem* item = s.items.item(index);
    dis.itemData = item ? item->data : 0;
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    const int16_t saved = SaveDC(hdc);
    clipToClientRect(hwnd, hdc, dis.rcItem);
    SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    RestoreDC(hdc, saved);
}

// The parent draws every row that meets the painted area; the state is read again after
// each request.
void drawOwnerRows(HWND hwnd, HDC hdc, RECT paint) {
    const ListBoxState* s = listBoxState(hwnd);
    const int width = clientWidth(hwnd);
    const int height = clientHeight(hwnd);
    for (int i = s ? s->items.top() : 0; s && s->items.valid(i) && rowShows(*s, i, height);
         s = listBoxState(hwnd), ++i) {
        const RECT row = rowRect(*s, i, width);
        if (row.bottom > paint.top && row.top < paint.bottom)
            requestDraw(hwnd, *s, hdc, i, ODA_DRAWENTIRE);
    }
}

void drawPlainRow(HWND hwnd, const ListBoxState& s, HDC hdc, int index, HBRUSH brush,
                  COLORREF textColor) {
    const RECT row = rowRect(s, index, clientWidth(hwnd));
    const bool selected = index == s.items.selection();
    FillRect(hdc, &row, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : brush);
    COLORREF color = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor;
    if (!IsWindowEnabled(hwnd)) color = GetSysColor(COLOR_GRAYTEXT);
    SetTextColor(hdc, color);
    const int16_t saved = SaveDC(hdc);
    clipToClientRect(hwnd, hdc, row);
    const std::string& text = s.items.item(index)->text;
    TextOut(hdc, static_cast<int16_t>(row.left + kTextMargin), row.top, text.c_str(),
            static_cast<int16_t>(std::min<size_t>(text.size(), 32767)));
    RestoreDC(hdc, saved);
    if (s.focused && index == s.items.caret()) DrawFocusRect(hdc, &row);
}

void drawPlainRows(HWND hwnd, HDC hdc, RECT paint) {
    const HBRUSH brush = listBrush(hwnd, hdc);
    const ListBoxState* s = listBoxState(hwnd);
    if (!s) return;
    const COLORREF textColor = GetTextColor(hdc);
    SetBkMode(hdc, TRANSPARENT);
    const int width = clientWidth(hwnd);
    const int height = clientHeight(hwnd);
    int i = s->items.top();
    for (; s->items.valid(i) && rowShows(*s, i, height); ++i) {
        const RECT row = rowRect(*s, i, width);
        if (row.bottom > paint.top && row.top < paint.bottom)
            drawPlainRow(hwnd, *s, hdc, i, brush, textColor);
    }
    // Below the last item only the background shows.
    const RECT rest = toRECT({0, s->items.itemTop(i), width, height});
    if (rest.top < rest.bottom) FillRect(hdc, &rest, brush);
    // A focused empty list shows its focus on the first row.
    if (s->focused && s->items.count() == 0) {
        const RECT first = rowRect(*s, 0, width);
        DrawFocusRect(hdc, &first);
    }
}

} // namespace

int clientWidth(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc.right;
}

int clientHeight(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc.bottom;
}

LRESULT paintListBox(HWND hwnd) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return 0;
    if (const ListBoxState* s = listBoxState(hwnd)) {
        if (s->font) SelectObject(hdc, s->font);
        if (s->ownerDraw()) {
            drawOwnerRows(hwnd, hdc, ps.rcPaint);
        } else {
            drawPlainRows(hwnd, hdc, ps.rcPaint);
        }
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT eraseListBox(HWND hwnd, HDC hdc) {
    const HBRUSH brush = listBrush(hwnd, hdc);
    if (!IsWindow(hwnd)) return 1;
    const RECT rc = toRECT({0, 0, clientWidth(hwnd), clientHeight(hwnd)});
    FillRect(hdc, &rc, brush);
    return 1;
}

void invalidateFrom(HWND hwnd, const ListBoxState& s, int index) {
    const int top = std::max(0, s.items.itemTop(index));
    const int height = clientHeight(hwnd);
    if (top >= height) return;
    const RECT rows = toRECT({0, top, clientWidth(hwnd), height});
    InvalidateRect(hwnd, &rows, TRUE);
}

void invalidateRow(HWND hwnd, const ListBoxState& s, int index) {
    if (!rowShows(s, index, clientHeight(hwnd))) return;
    const RECT row = rowRect(s, index, clientWidth(hwnd));
    InvalidateRect(hwnd, &row, FALSE);
}

void redrawItem(HWND hwnd, int index, UINT action) {
    const ListBoxState* s = listBoxState(hwnd);
    if (!s || !IsWindowVisible(hwnd)) return;
    if (!s->ownerDraw()) {
        // The paint draws the row from the state, focus rectangle and all.
        invalidateRow(hwnd, *s, std::max(index, 0));
        return;
    }
    const bool emptyFocus =
        index == ListBoxItems::NoItem && action == ODA_FOCUS && s->items.count() == 0;
    if (!emptyFocus && (!s->items.valid(index) || !rowShows(*s, index, clientHeight(hwnd)))) return;
    const HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    if (s->font) SelectObject(hdc, s->font);
    requestDraw(hwnd, *s, hdc, index, action);
    ReleaseDC(hwnd, hdc);
}

void updateScrollBar(HWND hwnd) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s || !s->hasBar || s->updatingBar) return;
    s->updatingBar = true;
    const int count = s->items.count();
    const int rows = s->items.visibleRows();
    const int top = s->items.top();
    const bool disableNoScroll = (s->style & LBS_DISABLENOSCROLL) != 0;
    if (count > rows) {
        // Showing a hidden bar narrows the client area, which comes back here as WM_SIZE.
        SetScrollRange(hwnd, SB_VERT, 0, static_cast<int16_t>(count - rows), FALSE);
        SetScrollPos(hwnd, SB_VERT, static_cast<int16_t>(top), FALSE);
        if (!EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH)) redrawWindowScrollBar(hwnd);
    } else if (disableNoScroll) {
        // The bar stays, greyed, with nothing to scroll; an empty range would hide it.
        if (ScrollBarState* bar = windowScrollBarState(hwnd)) {
            bar->min = 0;
            bar->max = 0;
            bar->pos = 0;
        }
        if (!EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH)) redrawWindowScrollBar(hwnd);
    } else {
        SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    }
    if (ListBoxState* again = listBoxState(hwnd)) again->updatingBar = false;
}

// The rows moved by a change of the top index from oldTop: the pixels of the rows that stay
// in view move with them, and only the rows that come into view repaint.
void scrollRows(HWND hwnd, const ListBoxState& s, int oldTop) {
    const long shift = static_cast<long>(oldTop - s.items.top()) * s.items.itemHeight();
    if (shift == 0) return;
    const int height = clientHeight(hwnd);
    if (shift >= height || -shift >= height) {
        InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    ScrollWindowEx(hwnd, 0, static_cast<int16_t>(shift), nullptr, nullptr, 0, nullptr,
                   SW_INVALIDATE | SW_ERASE);
}

void setTopIndex(HWND hwnd, int index) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return;
    const int oldTop = s->items.top();
    if (!s->items.setTop(index)) return;
    scrollRows(hwnd, *s, oldTop);
    if (s->hasBar) SetScrollPos(hwnd, SB_VERT, static_cast<int16_t>(s->items.top()), TRUE);
}

void changeSelection(HWND hwnd, int index) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return;
    const int old = s->items.selection();
    const int oldCaret = s->items.caret();
    const int oldTop = s->items.top();
    if (!s->items.select(index)) return;
    if (s->items.scrollIntoView(index)) {
        scrollRows(hwnd, *s, oldTop);
        if (s->hasBar) SetScrollPos(hwnd, SB_VERT, static_cast<int16_t>(s->items.top()), TRUE);
    }
    if (index == old) return;
    accessEvent(AccessEvent::SelectionChanged, hwnd, index);
    if (!s->ownerDraw()) {
        invalidateRow(hwnd, *s, oldCaret);
        invalidateRow(hwnd, *s, old);
        invalidateRow(hwnd, *s, index);
        return;
    }
    const bool focusMoved = s->focused && oldCaret != old && oldCaret != s->items.caret();
    if (focusMoved) redrawItem(hwnd, oldCaret, ODA_FOCUS);
    if (old != ListBoxItems::NoItem) redrawItem(hwnd, old, ODA_SELECT);
    if (index != ListBoxItems::NoItem) redrawItem(hwnd, index, ODA_SELECT);
}

void changeCaret(HWND hwnd, int index) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return;
    const int old = s->items.caret();
    const int oldTop = s->items.top();
    if (!s->items.setCaret(index)) return;
    if (s->items.scrollIntoView(index)) {
        scrollRows(hwnd, *s, oldTop);
        if (s->hasBar) SetScrollPos(hwnd, SB_VERT, static_cast<int16_t>(s->items.top()), TRUE);
    }
    if (old == index || !s->focused) return;
    redrawItem(hwnd, old, ODA_FOCUS);
    redrawItem(hwnd, index, ODA_FOCUS);
}

} // namespace user
