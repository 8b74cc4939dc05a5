// edit_state.h: what the parts of the EDIT window class share: the state of one control and
// the functions that turn its changes into what the user sees and the parent hears.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "edit_layout.h"
#include "edit_text.h"
#include "windows.h"

namespace user::edit {

struct EditState {
    HWND hwnd = 0;
    EditText text;
    int firstVisible = 0; // with ES_AUTOHSCROLL, the first character shown
    HFONT font = 0;       // WM_SETFONT; 0 is the system font
    bool focused = false;
    bool tracking = false; // the mouse is captured since WM_LBUTTONDOWN: dragging selects
    bool readOnly = false; // ES_READONLY, or EM_SETREADONLY
    char passwordChar = 0; // shown for every character when not 0 (ES_PASSWORD)
    // The font's measures, taken when the control is made and when its font changes.
    std::array<int, 256> charWidth{};
    int cellHeight = 0;
};

// The state of an edit control, or null for a window that is not one (any more).
EditState* stateOf(HWND hwnd);

// The view (edit_view.cpp).

// False when there was no DC to measure with: the metrics stay as they were.
bool measureFont(EditState& s);
std::string shownText(const EditState& s); // the text as drawn: a password as its stars
LineLayout layoutOf(HWND hwnd, const EditState& s);
// After the caret or the selection moved: scrolls the caret into view, moves the system
// caret there and repaints.
void refresh(HWND hwnd, EditState& s);
// After the text changed: refresh, then EN_UPDATE, the repaint, EN_CHANGE. False when the
// parent destroyed the control meanwhile.
bool showChange(HWND hwnd, EditState& s);
void notifyParent(HWND hwnd, WORD code);
void beep();

enum class Source { User, Program };
// Replaces the selection with as much of insert as fits the text limit and, without
// ES_AUTOHSCROLL, the width. Input from the user is refused in a read-only control and a
// cut insertion beeps; either way a cut sends EN_MAXTEXT. False when the control was
// destroyed meanwhile.
bool insertText(HWND hwnd, EditState& s, std::string_view insert, ChangeKind kind, Source from);
// The user's case conversion (ES_UPPERCASE, ES_LOWERCASE) applied to typed or pasted text.
std::string convertCase(HWND hwnd, std::string text);

// Painting (edit_paint.cpp) and input (edit_input.cpp).

LRESULT onPaint(HWND hwnd, EditState& s);
LRESULT onKeyDown(HWND hwnd, EditState& s, WPARAM vk);
LRESULT onChar(HWND hwnd, EditState& s, WPARAM ch);
LRESULT onSysKeyDown(HWND hwnd, EditState& s, WPARAM vk, LPARAM lp);
LRESULT onLButtonDown(HWND hwnd, WPARAM keys, POINT pt);
LRESULT onLButtonDblClk(HWND hwnd);
LRESULT onMButtonDown(HWND hwnd, POINT pt);
LRESULT onMouseMove(HWND hwnd, EditState& s, POINT pt);
LRESULT onLButtonUp(HWND hwnd, EditState& s);
LRESULT onCancelMode(HWND hwnd, EditState& s);

// Clipboard and undo (edit_clipboard.cpp). Each returns whether it did anything.

bool copySelection(HWND hwnd, EditState& s);
bool cutSelection(HWND hwnd, EditState& s);
bool pasteClipboard(HWND hwnd, EditState& s);
// The middle button's paste of the PRIMARY selection at the boundary pos.
bool pastePrimary(HWND hwnd, int pos);
// Offers the selected text of a focused control as the PRIMARY selection.
void offerSelection(const EditState& s);
bool clearSelection(HWND hwnd, EditState& s, Source from);
bool undoChange(HWND hwnd, EditState& s, Source from);

} // namespace user::edit
