// listbox_items.cpp: the item model of the list box.
#include "listbox_items.h"

#include <algorithm>
#include <new>

#include "winbase.h"
#include "winuser.h"

namespace user {
namespace {

// lstrcmpi on views: the texts are copied so that each ends in a NUL.
int compareNoCase(std::string_view a, std::string_view b) {
    // A string_view need not end in a NUL, so handing its data straight to lstrcmpi could read
    // past the end of the view.
    return lstrcmpi(std::string(a).c_str(), std::string(b).c_str());
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // Without this test a text shorter than the prefix would be compared whole. An empty prefix
    // matches every text.
    if (prefix.size() > text.size()) return false;
    return compareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace

int ListBoxItems::insert(int index, ListItem item) {
    if (index < 0 || index > count()) return LB_ERR;
    if (count() >= MaxItems) return LB_ERRSPACE;
    try {
        // The indices below change only once the insertion has succeeded, so a failed allocation
        // leaves selection and caret as they were.
        m_items.insert(m_items.begin() + index, std::move(item));
    } catch (const std::bad_alloc&) {
        return LB_ERRSPACE;
    }
    // With no selection m_selection is -1, below every index, and stays so. Inserting at a
    // selected index 2 moves the selection to 3.
    if (m_selection >= index) ++m_selection;
    // The count already includes the new item: the first item of an empty list leaves the caret at
    // 0.
    if (count() > 1 && m_caret >= index) ++m_caret;
    // The rows in view stay where they are; an item put above the view pushes the rest down.
    return index;
}

int ListBoxItems::sortedIndex(std::string_view text) const {
    // The binary search relies on the items already being in this order. For "ant", "Bee", "bee",
    // "cat" the text "BEE" gets index 3.
    const auto it = std::upper_bound(
        m_items.begin(), m_items.end(), text,
        [](std::string_view t, const ListItem& i) { return compareNoCase(t, i.text) < 0; });
    return static_cast<int>(it - m_items.begin());
}

bool ListBoxItems::remove(int index) {
    if (!valid(index)) return false;
    m_items.erase(m_items.begin() + index);
    fixAfterRemove(index);
    return true;
}

void ListBoxItems::fixAfterRemove(int index) {
    if (m_selection == index) {
        m_selection = NoItem;
    } else if (m_selection > index) {
        --m_selection;
    }
    // A caret on the removed item stays at its number, which is now the next item, unless that was
    // the last: of five items, removing item 4 moves the caret from 4 to 3.
    if (m_caret > index || m_caret >= count()) m_caret = std::max(0, m_caret - 1);
    // No empty rows at the bottom while items lie above the view.
    m_top = std::clamp(m_top, 0, maxTop());
}

void ListBoxItems::clear() {
    m_items.clear();
    m_selection = NoItem;
    m_caret = 0;
    m_top = 0;
}

bool ListBoxItems::select(int index) {
    // Clearing the selection leaves the caret where it is.
    if (index == NoItem) {
        m_selection = NoItem;
        return true;
    }
    if (!valid(index)) return false;
    m_selection = index;
    m_caret = index;
    return true;
}

bool ListBoxItems::setCaret(int index) {
    if (!valid(index)) return false;
    m_caret = index;
    return true;
}

void ListBoxItems::setItemHeight(int height) {
    // The height divides in visibleRows() and itemAtY(), so it must not be zero.
    m_itemHeight = std::max(1, height);
    m_top = std::clamp(m_top, 0, maxTop());
}

void ListBoxItems::setViewHeight(int clientHeight) {
    m_viewHeight = std::max(0, clientHeight);
    // A taller view lowers maxTop(): with 10 items, growing from 5 to 8 rows pulls a top of 5 back
    // to 2.
    m_top = std::clamp(m_top, 0, maxTop());
}

int ListBoxItems::visibleRows() const {
    return std::max(1, m_viewHeight / m_itemHeight);
}

int ListBoxItems::maxTop() const {
    return std::max(0, count() - visibleRows());
}

bool ListBoxItems::setTop(int index) {
    const int top = std::clamp(index, 0, maxTop());
    if (top == m_top) return false;
    m_top = top;
    return true;
}

bool ListBoxItems::scrollIntoView(int index) {
    if (!valid(index)) return false;
    if (index < m_top) return setTop(index);
    const int last = m_top + visibleRows() - 1;
    // Puts index on the last whole row: with top 0 and 6 rows, item 8 gives top 3, showing 3 to 8.
    if (index > last) return setTop(index - visibleRows() + 1);
    return false;
}

int ListBoxItems::pageSize() const {
    return std::max(1, visibleRows() - 1);
}

int ListBoxItems::itemAtY(int y) const {
    // Division truncates toward zero, so without this a y of -5 would hit the top row.
    if (y < 0) return NoItem;
    const int index = m_top + y / m_itemHeight;
    return valid(index) ? index : NoItem;
}

template <typename Match> int ListBoxItems::findFrom(int start, Match match) const {
    const int n = count();
    if (n == 0) return NoItem;
    // With 5 items, start 3 visits 4, 0, 1, 2, 3; start 4 gives 5, which the modulo turns into 0.
    const int first = valid(start) ? start + 1 : 0;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (match(m_items[i])) return i;
    }
    return NoItem;
}

int ListBoxItems::findPrefix(int start, std::string_view prefix) const {
    return findFrom(start, [&](const ListItem& i) { return startsWithNoCase(i.text, prefix); });
}

int ListBoxItems::findExact(int start, std::string_view text) const {
    return findFrom(start, [&](const ListItem& i) { return compareNoCase(i.text, text) == 0; });
}

int ListBoxItems::findData(int start, DWORD data) const {
    return findFrom(start, [&](const ListItem& i) { return i.data == data; });
}

int ListBoxItems::keyTarget(int vk) const {
    const int n = count();
    if (n == 0) return NoItem;
    const int last = n - 1;
    // Handled apart because stepping from -1 would go wrong: with a page of 5, VK_NEXT would land
    // on item 4.
    if (m_selection == NoItem) {
        switch (vk) {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME: return 0;
        case VK_END: return last;
        default: return NoItem;
        }
    }
    switch (vk) {
    // At either end the result is the current selection, not NoItem, so userSelects() sees no
    // change and sends no LBN_SELCHANGE.
    case VK_UP: return std::max(0, m_selection - 1);
    case VK_DOWN: return std::min(last, m_selection + 1);
    case VK_PRIOR: return std::max(0, m_selection - pageSize());
    case VK_NEXT: return std::min(last, m_selection + pageSize());
    case VK_HOME: return 0;
    case VK_END: return last;
    default: return NoItem;
    }
}

} // namespace user
