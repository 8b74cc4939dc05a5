// listbox_items.h: the items of a list box with its selection, caret and top index.
//
// The model knows nothing of windows: it keeps the items in order, the one selected item,
// the caret (the item with the focus rectangle) and the first item in view, and answers
// the list box's geometry questions for fixed-height rows. The window procedure turns its
// answers into messages, repaints and scroll-bar updates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windef.h"

namespace user {

struct ListItem {
    std::string text; // empty for an owner-drawn list without LBS_HASSTRINGS
    DWORD data = 0;   // LB_SETITEMDATA, or the item itself without LBS_HASSTRINGS
};

class ListBoxItems {
public:
    // Indices and counts travel in 16-bit results, so a list never holds more items than a
    // 16-bit signed int can count.
    static constexpr int MaxItems = 32767;
    static constexpr int NoItem = -1;

    int count() const { return static_cast<int>(m_items.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const ListItem* item(int index) const { return valid(index) ? &m_items[index] : nullptr; }
    ListItem* item(int index) { return valid(index) ? &m_items[index] : nullptr; }

    // Puts item before index, or at the end for index == count(). The selection, caret and
    // top index keep pointing at the items they pointed at. Returns the new item's index,
    // LB_ERR for an index outside 0 .. count(), LB_ERRSPACE when the list is full or no
    // memory is left.
    int insert(int index, ListItem item);
    // Where text belongs in a list kept in lstrcmpi order: after every item that does not
    // sort after it, so equal texts stay in the order they came.
    int sortedIndex(std::string_view text) const;
    // Removes an item; a removed selection leaves no selection. False for a bad index.
    bool remove(int index);
    void clear();

    // The single selection, NoItem when none.
    int selection() const { return m_selection; }
    // Selects index (NoItem clears) and moves the caret there. False for a bad index.
    bool select(int index);
    // The caret: the item that shows the focus, NoItem only in an empty list.
    int caret() const { return m_items.empty() ? NoItem : m_caret; }
    bool setCaret(int index);

    // The view: rows of itemHeight pixels, as many whole rows as the client height holds
    // (at least one), the first of them showing the item at top().
    int itemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    void setViewHeight(int clientHeight);
    int visibleRows() const;
    int top() const { return m_top; }
    int maxTop() const;
    // Sets the top index, kept within 0 .. maxTop(). True when it changed.
    bool setTop(int index);
    // Scrolls as little as possible so that index is wholly in view. True when top changed.
    bool scrollIntoView(int index);
    // The keyboard's and the scroll bar's page: a view less one row, at least one row.
    int pageSize() const;

    // The item under client row y, NoItem above the first or below the last item.
    int itemAtY(int y) const;
    // The top of item index in client coordinates, laid out from the top index (negative
    // above the view, past the client bottom below it).
    int itemTop(int index) const { return (index - m_top) * m_itemHeight; }

    // Searches start from the item after start, wrap round and end with start itself; a
    // start outside the list searches from item 0. NoItem when nothing matches.
    int findPrefix(int start, std::string_view prefix) const; // case-insensitive
    int findExact(int start, std::string_view text) const;    // case-insensitive, whole text
    int findData(int start, DWORD data) const;

    // The item a navigation key moves the selection to, from the selection; NoItem for an
    // empty list or a key that does not navigate. With nothing selected every key but End
    // lands on the first item.
    int keyTarget(int vk) const;

private:
    template <typename Match> int findFrom(int start, Match match) const;
    void fixAfterRemove(int index);

    std::vector<ListItem> m_items;
    int m_selection = NoItem;
    int m_caret = 0;
    int m_top = 0;
    int m_itemHeight = 16;
    int m_viewHeight = 0;
};

} // namespace user
