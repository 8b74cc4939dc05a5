// listbox_messages.cpp: the LB_ messages of the list box.
//
// Every message checks its index and its pointer and answers LB_ERR for a bad one; results
// are 16-bit values. Changes to the items repaint the rows from the first changed one down,
// with their background erased, so that nothing of a longer former text remains, and bring
// the scroll bar up to date.
#include <cstring>
#include <new>

#include "listbox_state.h"
#include "user/access_events.h"

namespace user {
namespace {

// The item a no-strings list keeps: the lParam's low 32 bits, as in the 16-bit system.
constexpr size_t kItemDataSize = sizeof(DWORD);

int16_t indexFrom(WPARAM wp) {
    return static_cast<int16_t>(wp);
}

LRESULT reportNoSpace(HWND hwnd) {
    notifyParent(hwnd, LBN_ERRSPACE);
    return LB_ERRSPACE;
}

// Makes the item that LB_ADDSTRING or LB_INSERTSTRING hands over; false for a null text.
bool makeItem(const ListBoxState& s, LPARAM lp, ListItem& item, bool& noSpace) {
    noSpace = false;
    if (!s.hasStrings()) {
        item.data = static_cast<DWORD>(lp);
        return true;
    }
    const auto* text = reinterpret_cast<const char*>(lp);
    if (!text) return false;
    try {
        item.text = text;
    } catch (const std::bad_alloc&) {
        noSpace = true;
        return false;
    }
    return true;
}

LRESULT insertAt(HWND hwnd, ListBoxState& s, int index, ListItem item) {
    const int result = s.items.insert(index, std::move(item));
    if (result == LB_ERRSPACE) return reportNoSpace(hwnd);
    if (result < 0) return result;
    accessEvent(AccessEvent::ItemAdded, hwnd, result);
    invalidateFrom(hwnd, s, result);
    updateScrollBar(hwnd);
    return result;
}

LRESULT onAddString(HWND hwnd, ListBoxState& s, LPARAM lp) {
    ListItem item;
    bool noSpace = false;
    if (!makeItem(s, lp, item, noSpace)) return noSpace ? reportNoSpace(hwnd) : LB_ERR;
    // A sorted owner-drawn list without strings would ask its owner (WM_COMPAREITEM): such a
    // list is refused at creation, so a sorted list here always has its strings.
    const bool sorted = (s.style & LBS_SORT) && s.hasStrings();
    const int index = sorted ? s.items.sortedIndex(item.text) : s.items.count();
    return insertAt(hwnd, s, index, std::move(item));
}

LRESULT onInsertString(HWND hwnd, ListBoxState& s, WPARAM wp, LPARAM lp) {
    int index = indexFrom(wp);
    if (index == -1) index = s.items.count();
    if (index < 0 || index > s.items.count()) return LB_ERR;
    ListItem item;
    bool noSpace = false;
    if (!makeItem(s, lp, item, noSpace)) return noSpace ? reportNoSpace(hwnd) : LB_ERR;
    return insertAt(hwnd, s, index, std::move(item));
}

LRESULT onDeleteString(HWND hwnd, WPARAM wp) {
    const int index = indexFrom(wp);
    ListBoxState* s = listBoxState(hwnd);
    if (!s || !s->items.valid(index)) return LB_ERR;
    if (s->ownerDraw()) {
        tellOwnerItemGoes(hwnd, index, s->items.item(index)->data);
        s = listBoxState(hwnd);
        if (!s || !s->items.valid(index)) return LB_ERR;
    }
    const int top = s->items.top();
    s->items.remove(index);
    accessEvent(AccessEvent::ItemRemoved, hwnd, index);
    if (s->items.top() != top) {
        InvalidateRect(hwnd, nullptr, TRUE);
    } else {
        invalidateFrom(hwnd, *s, index);
    }
    const int left = s->items.count();
    updateScrollBar(hwnd);
    return left;
}

LRESULT onResetContent(HWND hwnd) {
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return LB_ERR;
    if (s->ownerDraw()) {
        for (int i = 0; s && s->items.valid(i); ++i, s = listBoxState(hwnd))
            tellOwnerItemGoes(hwnd, i, s->items.item(i)->data);
        if (!s) return LB_ERR;
    }
    s->items.clear();
    accessEvent(AccessEvent::ItemsCleared, hwnd);
    InvalidateRect(hwnd, nullptr, TRUE);
    updateScrollBar(hwnd);
    return LB_OKAY;
}

LRESULT onGetText(const ListBoxState& s, WPARAM wp, LPARAM lp) {
    const ListItem* item = s.items.item(indexFrom(wp));
    auto* buffer = reinterpret_cast<char*>(lp);
    if (!item || !buffer) return LB_ERR;
    if (!s.hasStrings()) {
        std::memcpy(buffer, &item->data, kItemDataSize);
        return static_cast<LRESULT>(kItemDataSize);
    }
    std::memcpy(buffer, item->text.c_str(), item->text.size() + 1);
    return static_cast<LRESULT>(item->text.size());
}

LRESULT onGetTextLen(const ListBoxState& s, WPARAM wp) {
    const ListItem* item = s.items.item(indexFrom(wp));
    if (!item) return LB_ERR;
    return static_cast<LRESULT>(s.hasStrings() ? item->text.size() : kItemDataSize);
}

LRESULT onSetCurSel(HWND hwnd, const ListBoxState& s, WPARAM wp) {
    const int index = indexFrom(wp);
    if (index == -1) {
        changeSelection(hwnd, ListBoxItems::NoItem);
        return LB_ERR; // as in Windows: no error, yet nothing is selected
    }
    if (!s.items.valid(index)) return LB_ERR;
    changeSelection(hwnd, index);
    return index;
}

LRESULT onSetTopIndex(HWND hwnd, const ListBoxState& s, WPARAM wp) {
    const int index = indexFrom(wp);
    if (!s.items.valid(index)) return LB_ERR;
    setTopIndex(hwnd, index);
    return LB_OKAY;
}

// Laid out from the top index for every item, so an item out of view lies above or below
// the client area.
LRESULT onGetItemRect(HWND hwnd, const ListBoxState& s, WPARAM wp, LPARAM lp) {
    const int index = indexFrom(wp);
    auto* rect = reinterpret_cast<RECT*>(lp);
    if (!s.items.valid(index) || !rect) return LB_ERR;
    const int top = s.items.itemTop(index);
    *rect = RECT{0, static_cast<int16_t>(top), static_cast<int16_t>(clientWidth(hwnd)),
                 static_cast<int16_t>(top + s.items.itemHeight())};
    return LB_OKAY;
}

LRESULT onSetItemHeight(HWND hwnd, ListBoxState& s, LPARAM lp) {
    const int height = static_cast<int16_t>(LOWORD(lp));
    if (height <= 0 || height > 255) return LB_ERR;
    s.items.setItemHeight(height);
    InvalidateRect(hwnd, nullptr, TRUE);
    updateScrollBar(hwnd);
    return LB_OKAY;
}

// A list without strings searches its items' values instead of texts.
LRESULT onFind(const ListBoxState& s, WPARAM wp, LPARAM lp, bool exact) {
    const int start = indexFrom(wp);
    int found = ListBoxItems::NoItem;
    if (!s.hasStrings()) {
        found = s.items.findData(start, static_cast<DWORD>(lp));
    } else {
        const auto* text = reinterpret_cast<const char*>(lp);
        if (!text) return LB_ERR;
        found = exact ? s.items.findExact(start, text) : s.items.findPrefix(start, text);
    }
    return found == ListBoxItems::NoItem ? LB_ERR : found;
}

LRESULT onSelectString(HWND hwnd, const ListBoxState& s, WPARAM wp, LPARAM lp) {
    const LRESULT found = onFind(s, wp, lp, false);
    if (found < 0) return found;
    changeSelection(hwnd, static_cast<int>(found));
    return found;
}

LRESULT onGetItemData(const ListBoxState& s, WPARAM wp) {
    const ListItem* item = s.items.item(indexFrom(wp));
    if (!item) return LB_ERR;
    // Sign-extended, so that a value of 0xFFFFFFFF reads as LB_ERR, as in the 16-bit system.
    return static_cast<LONG>(item->data);
}

LRESULT onSetItemData(ListBoxState& s, WPARAM wp, LPARAM lp) {
    ListItem* item = s.items.item(indexFrom(wp));
    if (!item) return LB_ERR;
    item->data = static_cast<DWORD>(lp);
    return LB_OKAY;
}

LRESULT onGetSel(const ListBoxState& s, WPARAM wp) {
    const int index = indexFrom(wp);
    if (!s.items.valid(index)) return LB_ERR;
    return index == s.items.selection() ? 1 : 0;
}

LRESULT onSetCaretIndex(HWND hwnd, const ListBoxState& s, WPARAM wp) {
    const int index = indexFrom(wp);
    if (!s.items.valid(index)) return LB_ERR;
    changeCaret(hwnd, index);
    return LB_OKAY;
}

} // namespace

LRESULT listBoxMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
    handled = msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT;
    if (!handled) return 0;
    ListBoxState* s = listBoxState(hwnd);
    if (!s) return LB_ERR;
    switch (msg) {
    case LB_ADDSTRING: return onAddString(hwnd, *s, lp);
    case LB_INSERTSTRING: return onInsertString(hwnd, *s, wp, lp);
    case LB_DELETESTRING: return onDeleteString(hwnd, wp);
    case LB_RESETCONTENT: return onResetContent(hwnd);
    case LB_GETCOUNT: return s->items.count();
    case LB_GETTEXT: return onGetText(*s, wp, lp);
    case LB_GETTEXTLEN: return onGetTextLen(*s, wp);
    case LB_GETCURSEL:
        return s->items.selection() == ListBoxItems::NoItem ? LB_ERR : s->items.selection();
    case LB_SETCURSEL: return onSetCurSel(hwnd, *s, wp);
    case LB_GETSEL: return onGetSel(*s, wp);
    case LB_GETTOPINDEX: return s->items.top();
    case LB_SETTOPINDEX: return onSetTopIndex(hwnd, *s, wp);
    case LB_GETITEMRECT: return onGetItemRect(hwnd, *s, wp, lp);
    case LB_GETITEMHEIGHT: return s->items.itemHeight();
    case LB_SETITEMHEIGHT: return onSetItemHeight(hwnd, *s, lp);
    case LB_FINDSTRING: return onFind(*s, wp, lp, false);
    case LB_FINDSTRINGEXACT: return onFind(*s, wp, lp, true);
    case LB_SELECTSTRING: return onSelectString(hwnd, *s, wp, lp);
    case LB_GETITEMDATA: return onGetItemData(*s, wp);
    case LB_SETITEMDATA: return onSetItemData(*s, wp, lp);
    case LB_GETCARETINDEX: return s->items.caret();
    case LB_SETCARETINDEX: return onSetCaretIndex(hwnd, *s, wp);
    // Multiple-selection lists are refused at creation; for a single-selection list these
    // messages fail, as they do in Windows.
    case LB_SETSEL:
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SELITEMRANGE: return LB_ERR;
    // FIXME: no directory listing or tab stops: both are refused.
    case LB_DIR: return LB_ERR;
    case LB_SETTABSTOPS: return FALSE;
    case LB_GETHORIZONTALEXTENT: return s->horizontalExtent;
    case LB_SETHORIZONTALEXTENT: s->horizontalExtent = static_cast<WORD>(wp); return 0;
    // The column width only lays out a multicolumn list, and those are refused at creation.
    case LB_SETCOLUMNWIDTH: return 0;
    default: handled = false; return 0;
    }
}

} // namespace user
