// listbox_state.h: what the list box's source files share: its state and their functions.
//
// The state lives on the heap; the window's extra bytes hold the pointer to it from
// WM_NCCREATE to WM_NCDESTROY. Every handler fetches it again after anything that sends a
// message out, since the receiver may destroy the list box.
#pragma once

#include "listbox_items.h"
#include "winuser.h"

namespace user {

struct ListBoxState {
    ListBoxItems items;
    DWORD style = 0;          // the window style the list box was created with
    HFONT font = 0;           // WM_SETFONT; 0 is the system font
    bool focused = false;     // has the keyboard focus: the caret shows
    bool hasBar = false;      // created with WS_VSCROLL: the list box keeps its bar up to date
    bool updatingBar = false; // the bar's update is running (it may resize the window)
    bool sizing = false;      // the list box is cutting its own height
    // Mouse selection: the button went down in the client area and the list holds the capture.
    bool tracking = false;
    bool doubleClick = false; // the press that started tracking was a double click
    int selectionAtPress = ListBoxItems::NoItem;
    // LB_SETHORIZONTALEXTENT's width, answered by LB_GETHORIZONTALEXTENT. It scrolls nothing:
    // no window has a horizontal bar here (WS_HSCROLL is refused at creation).
    int horizontalExtent = 0;
    int autoScroll = 0; // -1 or 1 while the pointer is above or below the list during a drag

    bool ownerDraw() const { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    // An owner-drawn list without LBS_HASSTRINGS keeps a 32-bit value per item instead.
    bool hasStrings() const { return !ownerDraw() || (style & LBS_HASSTRINGS) != 0; }
    bool notifies() const { return (style & LBS_NOTIFY) != 0; }
};

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The state of a live list box (subclassed or not); null for any other window.
ListBoxState* listBoxState(HWND hwnd);

// The client area's size.
int clientWidth(HWND hwnd);
int clientHeight(HWND hwnd);

// WM_COMMAND to the parent with a notification code. The parent may destroy the list box:
// call it last, or check the state again after it.
void notifyParent(HWND hwnd, int16_t code);

// WM_DELETEITEM to the owner of an owner-drawn list for an item that goes. The owner may
// destroy the list box.
void tellOwnerItemGoes(HWND hwnd, int index, DWORD data);

// Painting (listbox_paint.cpp).
LRESULT paintListBox(HWND hwnd);
LRESULT eraseListBox(HWND hwnd, HDC hdc);
// Rows from index to the bottom of the client area, with their background erased: what an
// insertion or a deletion at index changes.
void invalidateFrom(HWND hwnd, const ListBoxState& s, int index);
void invalidateRow(HWND hwnd, const ListBoxState& s, int index);
// Shows a change of selection or caret: owner-drawn lists ask the parent to draw the items
// (itemAction ODA_SELECT or ODA_FOCUS) at once, the others repaint the rows.
void redrawItem(HWND hwnd, int index, UINT action);
// The scroll bar after a change of the item count, the view or the top index.
void updateScrollBar(HWND hwnd);
// Sets the top index; a change repaints the client area and moves the bar's thumb.
void setTopIndex(HWND hwnd, int index);
// Selects index (NoItem clears), scrolls it into view and shows the change.
void changeSelection(HWND hwnd, int index);
// Moves the caret to index and scrolls it into view.
void changeCaret(HWND hwnd, int index);

// Input (listbox_input.cpp).
LRESULT onListKeyDown(HWND hwnd, WPARAM vk);
LRESULT onListChar(HWND hwnd, WPARAM ch);
LRESULT onListButtonDown(HWND hwnd, LPARAM point, bool doubleClick);
LRESULT onListMouseMove(HWND hwnd, LPARAM point);
LRESULT onListButtonUp(HWND hwnd);
LRESULT onListTimer(HWND hwnd, WPARAM id);
LRESULT onListCancelMode(HWND hwnd);
LRESULT onListFocus(HWND hwnd, bool gained);
LRESULT onListVScroll(HWND hwnd, WPARAM code, LPARAM lParam);

// The LB_ messages (listbox_messages.cpp); handled is false for a message that is none.
LRESULT listBoxMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

} // namespace user
