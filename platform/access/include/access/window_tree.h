// window_tree.h: what the accessibility bridge reads of the window system, and asks of it.
//
// The bridge knows AT-SPI and nothing of the window system's records; the window system knows
// nothing of AT-SPI. Between them stands this interface, in the window system's own terms:
// windows with their classes, styles, texts, places on the desktop and states, the items of
// list boxes, the selection of edit controls. What the bridge asks to be done is done as the
// user would do it: a click is posted as input, a selection is made and reported as the
// user's is, and every request answers at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windef.h"

namespace accessibility {

struct WindowFacts {
    std::string className; // as registered: "BUTTON", "#32770", ...
    DWORD style = 0;
    int id = 0;
    std::string text; // the window text
    HWND parent = 0;  // 0 for a top-level window
    RECT extents{};   // the window rectangle on the desktop, in its device pixels
    bool enabled = false;
    bool visible = false; // WS_VISIBLE on itself and every ancestor
    bool focused = false; // it has the keyboard focus
    bool active = false;  // a top-level window that is the active one
    bool modal = false;   // a top-level window whose owner is disabled while it is open
};

class WindowTree {
public:
    virtual ~WindowTree() = default;

    virtual std::string applicationName() = 0;
    // The program's top-level windows, topmost first.
    virtual std::vector<HWND> topLevelWindows() = 0;
    // A window's children in their order (a dialog's: the tab order).
    virtual std::vector<HWND> children(HWND window) = 0;
    // False for a window that does not exist (any more).
    virtual bool facts(HWND window, WindowFacts& facts) = 0;
    // What the window (item -1) or its item shows beyond its texts, as its owner tells it
    // (WM_DESCRIBEITEM with DIA_DESCRIPTION, DIA_TEXT or DIA_ICON); empty when no one does.
    virtual std::string described(HWND window, int item, UINT what) = 0;
    // The keyboard focus, 0 for none.
    virtual HWND focus() = 0;

    // The items of a list box, or of the chooser's grid of colour boxes (a box is named by
    // its colour).
    virtual int itemCount(HWND list) = 0;
    virtual std::string itemText(HWND list, int index) = 0;
    virtual RECT itemExtents(HWND list, int index) = 0; // on the desktop; empty when hidden
    virtual int selectedItem(HWND list) = 0;            // -1 for none

    // An edit control's selection, start <= end; both the caret's offset when none.
    virtual void textSelection(HWND edit, int& start, int& end) = 0;

    // A value in a range: a scroll bar's position (the window's own vertical bar), the
    // chooser's luminosity, or its hue (text then tells the saturation too).
    virtual bool value(HWND window, int& min, int& max, int& pos, std::string& text) = 0;

    // Done as the user does it; each returns at once whether it could be asked.
    // A click of the left button in the middle of the window, posted as the mouse's input.
    virtual bool click(HWND window) = 0;
    // The keyboard focus moved to the window, as the dialog manager moves it.
    virtual bool focusOn(HWND window) = 0;
    // Replaces the characters [start, end) of an edit control with text.
    virtual bool replaceText(HWND edit, int start, int end, std::string_view text) = 0;
    virtual bool selectText(HWND edit, int start, int end) = 0;
    // WM_COPY, WM_CUT or WM_PASTE to an edit control, on its selection.
    virtual bool editCommand(HWND edit, UINT message) = 0;
    // Selects the item as the user's selection does, the parent told of it (LBN_SELCHANGE).
    virtual bool selectItem(HWND list, int index) = 0;
};

} // namespace accessibility
