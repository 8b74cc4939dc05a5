// listbox.cpp: the LISTBOX window class: its state, creation, size and message routing.
//
// The list box keeps its items in a ListBoxItems model on the heap and does the rest in
// handlers: the LB_ messages in listbox_messages.cpp, drawing in listbox_paint.cpp, the
// keyboard, the mouse and its scroll bar in listbox_input.cpp. Its rows all have one height:
// the system font's, or for an owner-drawn list what the parent answers to WM_MEASUREITEM
// while the list box is made. Unless LBS_NOINTEGRALHEIGHT, the list box cuts its own height
// so that only whole rows show.
//
// Multiple selection, variable rows, columns, tab stops and LBS_NOREDRAW are not
// implemented, nor is a sorted owner-drawn list without strings (its order would come from
// WM_COMPAREITEM): a list box asked for one of them is refused at creation (WM_SETREDRAW works).
#include <algorithm>
#include <new>

#include "listbox_state.h"
#include "window/internal.h"
#include "wingdi.h"

namespace user {
namespace {

// The owner may ask for any height up to this.
constexpr int kMaxItemHeight = 255;

int systemFontHeight() {
    TEXTMETRIC tm{};
    const HDC screen = GetDC(0);
    const bool ok = GetTextMetrics(screen, &tm) != 0;
    ReleaseDC(0, screen);
    return ok && tm.tmHeight > 0 ? tm.tmHeight : 16;
}

// The row height: the font's, or what the owner of an owner-drawn list makes of that
// proposal (0 keeps it).
int measureRows(HWND hwnd, const ListBoxState& s) {
    const int proposal = systemFontHeight();
    if (!s.ownerDraw()) return proposal;
    const HWND parent = GetParent(hwnd);
    if (!parent) return proposal;
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    mis.itemWidth = static_cast<UINT>(clientWidth(hwnd));
    mis.itemHeight = static_cast<UINT>(proposal);
    SendMessage(parent, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight == 0) return proposal;
    return std::min<int>(mis.itemHeight, kMaxItemHeight);
}

// The styles the list box does not implement; a list box asked for one is not made.
constexpr DWORD kRefusedStyles = LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_OWNERDRAWVARIABLE |
                                 LBS_MULTICOLUMN | LBS_USETABSTOPS | LBS_NOREDRAW;

const char* refusedListBoxStyle(DWORD style) {
    if (style & kRefusedStyles)
        return "LISTBOX: LBS_MULTIPLESEL, LBS_EXTENDEDSEL, LBS_OWNERDRAWVARIABLE, "
               "LBS_MULTICOLUMN, LBS_USETABSTOPS and LBS_NOREDRAW are not implemented";
    if ((style & LBS_SORT) && (style & LBS_OWNERDRAWFIXED) && !(style & LBS_HASSTRINGS))
        return "LISTBOX: LBS_SORT with LBS_OWNERDRAWFIXED needs LBS_HASSTRINGS; "
               "WM_COMPAREITEM is not implemented";
    return nullptr;
}

LRESULT onNcCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    auto* s = new (std::nothrow) ListBoxState;
    if (!s) return FALSE;
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(s));
    if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam))
        s->style = static_cast<DWORD>(cs->style);
    s->hasBar = (s->style & WS_VSCROLL) != 0;
    return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
}

LRESULT onCreate(HWND hwnd) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return -1;
    const int height = measureRows(hwnd, *s);
    s = listBoxState(hwnd);
    if (!s) return -1;
    s->items.setItemHeight(height);
    s->items.setViewHeight(clientHeight(hwnd));
    updateScrollBar(hwnd);
    return 0;
}

// The owner of an owner-drawn list hears of every item that goes with the window. The
// state is read again after each notification, which may have changed the list; nothing
// is allocated, so a window going away without memory to spare still tells of every item.
void tellOwnerOfDeletions(HWND hwnd) {
    for (int i = 0; IsWindow(hwnd); ++i) {
        const ListBoxState* s = listBoxState(hwnd);
        if (!s || !s->ownerDraw() || i >= s->items.count()) return;
        tellOwnerItemGoes(hwnd, i, s->items.item(i)->data);
    }
}

LRESULT onNcDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    delete listBoxState(hwnd);
    SetWindowLongPtr(hwnd, 0, 0);
    return DefWindowProc(hwnd, WM_NCDESTROY, wParam, lParam);
}

// Whole rows only: the window is cut (or grown to one row) until the client height is a
// multiple of the row height; the WM_SIZE of that resize then does the rest.
LRESULT onSize(HWND hwnd) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return 0;
    const int height = clientHeight(hwnd);
    const int row = s->items.itemHeight();
    const int wanted = std::max(1, height / row) * row;
    if (!(s->style & LBS_NOINTEGRALHEIGHT) && !s->sizing && wanted != height) {
        RECT window{};
        GetWindowRect(hwnd, &window);
        s->sizing = true;
        SetWindowPos(hwnd, 0, 0, 0, static_cast<int16_t>(window.right - window.left),
                     static_cast<int16_t>(window.bottom - window.top + wanted - height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (ListBoxState* again = listBoxState(hwnd)) again->sizing = false;
        return 0;
    }
    const int top = s->items.top();
    s->items.setViewHeight(height);
    if (s->items.top() != top) InvalidateRect(hwnd, nullptr, TRUE);
    updateScrollBar(hwnd);
    return 0;
}

LRESULT onSetFont(HWND hwnd, WPARAM font, LPARAM redraw) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return 0;
    s->font = static_cast<HFONT>(font);
    if (LOWORD(redraw)) InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT onGetFont(HWND hwnd) {
    const ListBoxState* s = listBoxState(hwnd);
    return s ? s->font : 0;
}

} // namespace

ListBoxState* listBoxState(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    if (!w || !w->windowClass || w->windowClass->proc != ListBoxWndProc) return nullptr;
    return reinterpret_cast<ListBoxState*>(GetWindowLongPtr(hwnd, 0));
}

// Owner-drawn items may stand for what the owner allocated.
void tellOwnerItemGoes(HWND hwnd, int index, DWORD data) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    const UINT id = static_cast<UINT>(GetDlgCtrlID(hwnd));
    DELETEITEMSTRUCT dis{ODT_LISTBOX, id, static_cast<UINT>(index), hwnd, data};
    SendMessage(parent, WM_DELETEITEM, id, reinterpret_cast<LPARAM>(&dis));
}

void notifyParent(HWND hwnd, int16_t code) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    const WORD id = static_cast<WORD>(GetDlgCtrlID(hwnd));
    SendMessage(parent, WM_COMMAND, id, MAKELPARAM(hwnd, static_cast<WORD>(code)));
}

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    bool handled = false;
    const LRESULT result = listBoxMessage(hwnd, msg, wp, lp, handled);
    if (handled) return result;
    switch (msg) {
    case WM_NCCREATE: return onNcCreate(hwnd, wp, lp);
    case WM_CREATE: return onCreate(hwnd);
    case WM_DESTROY: tellOwnerOfDeletions(hwnd); return 0;
    case WM_NCDESTROY: return onNcDestroy(hwnd, wp, lp);
    case WM_SIZE: return onSize(hwnd);
    case WM_PAINT: return paintListBox(hwnd);
    case WM_ERASEBKGND: return eraseListBox(hwnd, static_cast<HDC>(wp));
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFONT: return onSetFont(hwnd, wp, lp);
    case WM_GETFONT: return onGetFont(hwnd);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: return onListFocus(hwnd, true);
    case WM_KILLFOCUS: return onListFocus(hwnd, false);
    case WM_KEYDOWN: return onListKeyDown(hwnd, wp);
    case WM_CHAR: return onListChar(hwnd, wp);
    case WM_LBUTTONDOWN: return onListButtonDown(hwnd, lp, false);
    case WM_LBUTTONDBLCLK: return onListButtonDown(hwnd, lp, true);
    case WM_MOUSEMOVE: return onListMouseMove(hwnd, lp);
    case WM_LBUTTONUP: return onListButtonUp(hwnd);
    case WM_TIMER: return onListTimer(hwnd, wp);
    case WM_CANCELMODE: return onListCancelMode(hwnd);
    case WM_VSCROLL: return onListVScroll(hwnd, wp, lp);
    default: return DefWindowProc(hwnd, msg, wp, lp);
    }
}

} // namespace user

// The class "ListBox", for every program of the window system.
void registerListBoxClass() {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = user::ListBoxWndProc;
    wc.cbWndExtra = sizeof(user::ListBoxState*);
    wc.lpszClassName = "ListBox";
    RegisterClass(&wc);
    user::setClassStyleCheck("ListBox", user::refusedListBoxStyle);
}
