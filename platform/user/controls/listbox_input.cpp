// listbox_input.cpp: the list box's keyboard, mouse, focus and WM_VSCROLL.
//
// A selection the user makes is reported to the parent (LBN_SELCHANGE, with LBS_NOTIFY):
// a key's at once, a mouse selection once, on release, and only if it ended elsewhere than
// it began, however often it moved while the button was held. Each report is the last
// thing a handler does, since the parent's response may destroy the list box.
#include <algorithm>

#include "listbox_state.h"
#include "window/internal.h"

namespace user {
namespace {

// While a drag holds the pointer above or below the list, the list scrolls a row per tick.
constexpr UINT kAutoScrollTimer = 0x4C42;
constexpr UINT kAutoScrollMs = 100;

// WM_VKEYTOITEM and WM_CHARTOITEM answers: -1 asks for the default action, -2 for none,
// an index names the item to select.
constexpr int16_t kDoDefault = -1;

void userSelects(HWND hwnd, int index) {
    const ListBoxState* s = listBoxState(hwnd);
    if (!s) return;
    const int old = s->items.selection();
    changeSelection(hwnd, index);
    s = listBoxState(hwnd);
    if (s && s->notifies() && s->items.selection() != old) notifyParent(hwnd, LBN_SELCHANGE);
}

// With LBS_WANTKEYBOARDINPUT the parent may take a key or a character first.
int16_t askParent(HWND hwnd, UINT msg, WPARAM key) {
    const ListBoxState* s = listBoxState(hwnd);
    const HWND parent = GetParent(hwnd);
    if (!s || !(s->style & LBS_WANTKEYBOARDINPUT) || !parent) return kDoDefault;
    const LPARAM where = MAKELPARAM(hwnd, static_cast<WORD>(s->items.caret()));
    return static_cast<int16_t>(SendMessage(parent, msg, key, where));
}

// Runs the answer of askParent; true when nothing else is to happen.
bool parentDecided(HWND hwnd, int16_t answer) {
    if (answer == kDoDefault) return !listBoxState(hwnd);
    if (answer >= 0) {
        const ListBoxState* s = listBoxState(hwnd);
        if (s && s->items.valid(answer)) userSelects(hwnd, answer);
    }
    return true;
}

void stopAutoScroll(HWND hwnd, ListBoxState& s) {
    if (s.autoScroll == 0) return;
    s.autoScroll = 0;
    KillTimer(hwnd, kAutoScrollTimer);
}

// The pointer left the list above (-1) or below (1): the row at that edge is selected and
// the timer scrolls on from there.
void startAutoScroll(HWND hwnd, ListBoxState& s, int direction) {
    if (s.autoScroll != direction) {
        s.autoScroll = direction;
        SetTimer(hwnd, kAutoScrollTimer, kAutoScrollMs, nullptr);
    }
    const int top = s.items.top();
    const int bottom = std::min(s.items.count() - 1, top + s.items.visibleRows() - 1);
    const int edge = direction < 0 ? top : bottom;
    if (s.items.valid(edge)) changeSelection(hwnd, edge);
}

// Ends a mouse selection; reports it when it ended elsewhere than it began, and a double
// click on an item after that.
void endTracking(HWND hwnd) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s || !s->tracking) return;
    s->tracking = false;
    stopAutoScroll(hwnd, *s);
    const bool changed = s->items.selection() != s->selectionAtPress;
    const bool doubleClick = s->doubleClick;
    if (GetCapture() == hwnd) ReleaseCapture();
    s = listBoxState(hwnd);
    if (!s || !s->notifies()) return;
    if (changed) notifyParent(hwnd, LBN_SELCHANGE);
    s = listBoxState(hwnd);
    if (s && doubleClick) notifyParent(hwnd, LBN_DBLCLK);
}

} // namespace

LRESULT onListKeyDown(HWND hwnd, WPARAM vk) {
    if (parentDecided(hwnd, askParent(hwnd, WM_VKEYTOITEM, vk))) return 0;
    const ListBoxState* s = listBoxState(hwnd);
    const int target = s->items.keyTarget(vk);
    if (target != ListBoxItems::NoItem) userSelects(hwnd, target);
    return 0;
}

// A character selects the next item whose text starts with it, after the selected one.
LRESULT onListChar(HWND hwnd, WPARAM ch) {
    if (parentDecided(hwnd, askParent(hwnd, WM_CHARTOITEM, ch))) return 0;
    const ListBoxState* s = listBoxState(hwnd);
    if (!s->hasStrings() || ch < 0x20) return 0;
    const char prefix[2] = {static_cast<char>(ch), '\0'};
    const int found = s->items.findPrefix(s->items.selection(), prefix);
    if (found != ListBoxItems::NoItem) userSelects(hwnd, found);
    return 0;
}

LRESULT onListButtonDown(HWND hwnd, LPARAM point, bool doubleClick) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return 0;
    const Point p = unpackPoint(point);
    const int index = s->items.itemAtY(p.y);
    s->tracking = true;
    s->doubleClick = doubleClick && index != ListBoxItems::NoItem;
    s->selectionAtPress = s->items.selection();
    SetCapture(hwnd);
    // A press below the last item selects nothing; a drag onto an item still does.
    if (index != ListBoxItems::NoItem) changeSelection(hwnd, index);
    return 0;
}

LRESULT onListMouseMove(HWND hwnd, LPARAM point) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s || !s->tracking) return 0;
    const Point p = unpackPoint(point);
    if (p.y < 0) {
        startAutoScroll(hwnd, *s, -1);
        return 0;
    }
    if (p.y >= clientHeight(hwnd)) {
        startAutoScroll(hwnd, *s, 1);
        return 0;
    }
    stopAutoScroll(hwnd, *s);
    const int index = s->items.itemAtY(p.y);
    if (index != ListBoxItems::NoItem) changeSelection(hwnd, index);
    return 0;
}

LRESULT onListButtonUp(HWND hwnd) {
    endTracking(hwnd);
    return 0;
}

LRESULT onListTimer(HWND hwnd, WPARAM id) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s || id != kAutoScrollTimer) return 0;
    if (!s->tracking || s->autoScroll == 0) {
        KillTimer(hwnd, kAutoScrollTimer);
        return 0;
    }
    if (GetCapture() != hwnd) {
        // Someone took the mouse away: the selection ends where it is.
        endTracking(hwnd);
        return 0;
    }
    const int next = s->items.selection() + s->autoScroll;
    if (s->items.valid(next)) changeSelection(hwnd, next);
    return 0;
}

LRESULT onListCancelMode(HWND hwnd) {
    endTracking(hwnd);
    return DefWindowProc(hwnd, WM_CANCELMODE, 0, 0);
}

LRESULT onListFocus(HWND hwnd, bool gained) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return 0;
    s->focused = gained;
    const int caret = s->items.caret();
    redrawItem(hwnd, caret, ODA_FOCUS);
    if (!gained) endTracking(hwnd);
    if (!IsWindow(hwnd)) return 0;
    notifyParent(hwnd, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
}

LRESULT onListVScroll(HWND hwnd, WPARAM code, LPARAM lParam) {
    const ListBoxState* s = listBoxState(hwnd);
    if (!s) return 0;
    const int top = s->items.top();
    int wanted = top;
    switch (code) {
    case SB_LINEUP: wanted = top - 1; break;
    case SB_LINEDOWN: wanted = top + 1; break;
    case SB_PAGEUP: wanted = top - s->items.pageSize(); break;
    case SB_PAGEDOWN: wanted = top + s->items.pageSize(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: wanted = static_cast<int16_t>(LOWORD(lParam)); break;
    case SB_TOP: wanted = 0; break;
    case SB_BOTTOM: wanted = s->items.maxTop(); break;
    default: return 0;
    }
    setTopIndex(hwnd, wanted);
    return 0;
}

} // namespace user
