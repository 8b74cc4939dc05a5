// edit.cpp: the EDIT window class, a single line of text the user types into.
//
// The text, its selection and its undo live in an EditText; the window procedure routes
// each message to a handler that changes it and then shows the change (edit_view.cpp). Every
// change the user makes is shown before the parent hears EN_CHANGE.
//
// The state is allocated with the window and reached through the window's extra bytes; a
// registry of live states makes sure the bytes still point at one, whatever a program
// wrote there.
#include <cstring>
#include <memory>
#include <new>
#include <unordered_set>

#include "edit_state.h"
#include "user/window_system.h"
#include "window/internal.h"

namespace user::edit {
namespace {

std::unordered_set<const EditState*>& liveStates() {
    static std::unordered_set<const EditState*> states;
    return states;
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// Life.

// The edit control holds one line: a multiline one is refused, not made single-line.
const char* refusedEditStyle(DWORD style) {
    return (style & ES_MULTILINE) ? "EDIT: ES_MULTILINE is not implemented" : nullptr;
}

LRESULT onNcCreate(HWND hwnd, WPARAM wp, LPARAM lp) {
    auto* s = new (std::nothrow) EditState;
    if (!s) return FALSE;
    try {
        liveStates().insert(s);
    } catch (const std::bad_alloc&) {
        delete s;
        return FALSE;
    }
    s->hwnd = hwnd;
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(s));
    return DefWindowProc(hwnd, WM_NCCREATE, wp, lp);
}

LRESULT onCreate(HWND hwnd, EditState& s, const CREATESTRUCT* cs) {
    const DWORD style = styleOf(hwnd);
    s.readOnly = (style & ES_READONLY) != 0;
    s.passwordChar = (style & ES_PASSWORD) ? '*' : 0;
    // A control that cannot measure its characters could not place them: it is not made.
    if (!measureFont(s)) return -1;
    if (cs && cs->lpszName && !s.text.setText(cs->lpszName)) return -1;
    return 0;
}

LRESULT onNcDestroy(HWND hwnd, WPARAM wp, LPARAM lp) {
    if (EditState* s = stateOf(hwnd)) {
        liveStates().erase(s);
        delete s;
    }
    SetWindowLongPtr(hwnd, 0, 0);
    return DefWindowProc(hwnd, WM_NCDESTROY, wp, lp);
}

// Focus.

LRESULT onSetFocus(HWND hwnd, EditState& s) {
    s.focused = true;
    CreateCaret(hwnd, 0, 1, static_cast<int16_t>(s.cellHeight));
    refresh(hwnd, s);
    ShowCaret(hwnd);
    notifyParent(hwnd, EN_SETFOCUS); // last: the parent may destroy us
    return 0;
}

LRESULT onKillFocus(HWND hwnd, EditState& s) {
    s.focused = false;
    onCancelMode(hwnd, s);
    // The caret is ours only if nobody took it meanwhile.
    if (HideCaret(hwnd)) DestroyCaret();
    InvalidateRect(hwnd, nullptr, FALSE); // hides the selection
    notifyParent(hwnd, EN_KILLFOCUS);
    return 0;
}

// Text.

LRESULT onSetText(HWND hwnd, EditState& s, LPCSTR text) {
    bool stored = false;
    try {
        stored = s.text.setText(text ? text : "");
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    if (!stored) {
        notifyParent(hwnd, EN_ERRSPACE);
        return FALSE;
    }
    s.firstVisible = 0;
    showChange(hwnd, s);
    return TRUE;
}

LRESULT onGetText(const EditState& s, WPARAM size, LPARAM lp) {
    auto* buffer = reinterpret_cast<char*>(lp);
    if (!buffer || size == 0) return 0;
    const size_t n = std::min<size_t>(s.text.text().size(), size - 1u);
    std::memcpy(buffer, s.text.text().data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT onSetFont(HWND hwnd, EditState& s, HFONT font, bool redraw) {
    s.font = font;
    measureFont(s);
    if (s.focused && HideCaret(hwnd)) {
        // The caret takes the new font's height.
        CreateCaret(hwnd, 0, 1, static_cast<int16_t>(s.cellHeight));
        ShowCaret(hwnd);
    }
    refresh(hwnd, s);
    if (redraw) UpdateWindow(hwnd);
    return 0;
}

// EM_ messages.

// lParam holds the start in its low word and the end in its high word, both 16-bit signed:
// an end of -1 means the end of the text, a start of -1 takes the selection away.
LRESULT onSetSel(HWND hwnd, EditState& s, LPARAM lp) {
    const auto start = static_cast<int16_t>(LOWORD(lp));
    const auto end = static_cast<int16_t>(HIWORD(lp));
    if (start == -1) {
        s.text.moveCaret(s.text.caret(), false);
    } else {
        s.text.setSelection(start < 0 ? 0 : start, end < 0 ? s.text.length() : end);
    }
    refresh(hwnd, s);
    return TRUE;
}

LRESULT onGetSel(const EditState& s) {
    return MAKELRESULT(s.text.selectionStart(), s.text.selectionEnd());
}

LRESULT onReplaceSel(HWND hwnd, EditState& s, LPCSTR text) {
    insertText(hwnd, s, text ? text : "", ChangeKind::Other, Source::Program);
    return 0;
}

LRESULT onSetReadOnly(HWND hwnd, EditState& s, bool readOnly) {
    s.readOnly = readOnly;
    const DWORD style = styleOf(hwnd);
    SetWindowLong(hwnd, GWL_STYLE,
                  static_cast<LONG>(readOnly ? (style | ES_READONLY) : (style & ~ES_READONLY)));
    return TRUE;
}

LRESULT onSetPasswordChar(HWND hwnd, EditState& s, WPARAM ch) {
    s.passwordChar = static_cast<char>(ch & 0xFF);
    refresh(hwnd, s);
    return 0;
}

LRESULT editMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) return onNcCreate(hwnd, wp, lp);
    if (msg == WM_NCDESTROY) return onNcDestroy(hwnd, wp, lp);
    EditState* state = stateOf(hwnd);
    if (!state) return DefWindowProc(hwnd, msg, wp, lp);
    EditState& s = *state;
    switch (msg) {
    case WM_CREATE: return onCreate(hwnd, s, reinterpret_cast<const CREATESTRUCT*>(lp));
    case WM_PAINT: return onPaint(hwnd, s);
    case WM_ERASEBKGND: return 1; // WM_PAINT fills the background with the parent's brush
    case WM_SIZE: refresh(hwnd, s); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFOCUS: return onSetFocus(hwnd, s);
    case WM_KILLFOCUS: return onKillFocus(hwnd, s);
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_KEYDOWN: return onKeyDown(hwnd, s, wp);
    case WM_CHAR: return onChar(hwnd, s, wp);
    case WM_SYSKEYDOWN: return onSysKeyDown(hwnd, s, wp, lp);
    case WM_LBUTTONDOWN: return onLButtonDown(hwnd, wp, MAKEPOINT(lp));
    case WM_LBUTTONDBLCLK: return onLButtonDblClk(hwnd);
    case WM_MBUTTONDOWN: return onMButtonDown(hwnd, MAKEPOINT(lp));
    case WM_MOUSEMOVE: return onMouseMove(hwnd, s, MAKEPOINT(lp));
    case WM_LBUTTONUP: return onLButtonUp(hwnd, s);
    case WM_CANCELMODE: return onCancelMode(hwnd, s);
    case WM_SETTEXT: return onSetText(hwnd, s, reinterpret_cast<LPCSTR>(lp));
    case WM_GETTEXT: return onGetText(s, wp, lp);
    case WM_GETTEXTLENGTH: return s.text.length();
    case WM_SETFONT: return onSetFont(hwnd, s, static_cast<HFONT>(wp), LOWORD(lp) != 0);
    case WM_GETFONT: return s.font;
    case WM_CUT: cutSelection(hwnd, s); return 0;
    case WM_COPY: copySelection(hwnd, s); return 0;
    case WM_PASTE: pasteClipboard(hwnd, s); return 0;
    case WM_CLEAR: clearSelection(hwnd, s, Source::Program); return 0;
    case WM_UNDO:
    case EM_UNDO: return undoChange(hwnd, s, Source::Program) ? TRUE : FALSE;
    case EM_CANUNDO: return s.text.canUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: s.text.emptyUndo(); return 0;
    case EM_GETSEL: return onGetSel(s);
    case EM_SETSEL: return onSetSel(hwnd, s, lp);
    case EM_REPLACESEL: return onReplaceSel(hwnd, s, reinterpret_cast<LPCSTR>(lp));
    case EM_LIMITTEXT: s.text.setLimit(wp); return 0;
    case EM_GETMODIFY: return s.text.modified() ? TRUE : FALSE;
    case EM_SETMODIFY: s.text.setModified(wp != 0); return 0;
    case EM_SETREADONLY: return onSetReadOnly(hwnd, s, wp != 0);
    case EM_SETPASSWORDCHAR: return onSetPasswordChar(hwnd, s, wp);
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(s.passwordChar);
    default: return DefWindowProc(hwnd, msg, wp, lp);
    }
}

// Out of memory in the middle of a message, the control tells its parent (EN_ERRSPACE) and
// the message fails; the text and the selection stay as the last whole change left them.
LRESULT CALLBACK EditWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    try {
        return editMessage(hwnd, msg, wp, lp);
    } catch (const std::bad_alloc&) {
        if (msg == WM_NCCREATE) return FALSE;
        if (msg == WM_CREATE) return -1;
        notifyParent(hwnd, EN_ERRSPACE);
        return 0;
    }
}

} // namespace

EditState* stateOf(HWND hwnd) {
    if (!IsWindow(hwnd)) return nullptr;
    auto* s = reinterpret_cast<EditState*>(GetWindowLongPtr(hwnd, 0));
    if (!s || liveStates().count(s) == 0 || s->hwnd != hwnd) return nullptr;
    return s;
}

} // namespace user::edit

void registerEditClass() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
    wc.lpfnWndProc = user::edit::EditWndProc;
    wc.cbWndExtra = static_cast<int16_t>(sizeof(user::edit::EditState*));
    wc.lpszClassName = "EDIT";
    RegisterClass(&wc);
    user::setClassStyleCheck("EDIT", user::edit::refusedEditStyle);
}
