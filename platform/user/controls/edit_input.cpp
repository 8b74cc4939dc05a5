// edit_input.cpp: the edit control's keyboard and mouse.
//
// Keys that move (arrows, Home, End) arrive as WM_KEYDOWN; Shift held with them extends the
// selection. What types arrives as WM_CHAR: printable characters, Backspace, and the control
// characters of Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+Z. The keys of the older clipboard interface
// come as WM_KEYDOWN (Ctrl+Insert, Shift+Insert, Shift+Delete) and WM_SYSKEYDOWN
// (Alt+Backspace).
#include "edit_state.h"

namespace user::edit {
namespace {

// Control characters that Ctrl with a letter types.
constexpr WPARAM kCtrlC = 0x03;
constexpr WPARAM kCtrlV = 0x16;
constexpr WPARAM kCtrlX = 0x18;
constexpr WPARAM kCtrlZ = 0x1A;
constexpr WPARAM kBackspace = 0x08;
// Code page 1252 prints everything from the space up, except DEL.
constexpr WPARAM kFirstPrintable = 0x20;
constexpr WPARAM kDelete = 0x7F;
constexpr WPARAM kLastPrintable = 0xFF;

// Bit 29 of a key message's lParam: Alt is held.
constexpr LPARAM kAltDown = LPARAM{1} << 29;

bool keyHeld(int16_t vk) {
    return GetKeyState(vk) < 0;
}

void moveCaret(HWND hwnd, EditState& s, int pos, bool extend) {
    s.text.moveCaret(pos, extend);
    refresh(hwnd, s);
}

int boundaryAt(HWND hwnd, const EditState& s, POINT pt) {
    LineLayout layout = layoutOf(hwnd, s);
    layout.firstVisible = s.firstVisible;
    return layout.boundaryAt(pt.x);
}

} // namespace

LRESULT onKeyDown(HWND hwnd, EditState& s, WPARAM vk) {
    const bool shift = keyHeld(VK_SHIFT);
    const bool ctrl = keyHeld(VK_CONTROL);
    switch (vk) {
    // A single line has no lines above or below: Up and Down move as Left and Right.
    case VK_LEFT:
    case VK_UP: moveCaret(hwnd, s, s.text.caret() - 1, shift); break;
    case VK_RIGHT:
    case VK_DOWN: moveCaret(hwnd, s, s.text.caret() + 1, shift); break;
    case VK_HOME: moveCaret(hwnd, s, 0, shift); break;
    case VK_END: moveCaret(hwnd, s, s.text.length(), shift); break;
    case VK_DELETE:
        if (shift) {
            cutSelection(hwnd, s);
        } else if (s.readOnly) {
            beep();
        } else if (s.text.deleteForward()) {
            showChange(hwnd, s);
        }
        break;
    case VK_INSERT:
        if (ctrl) {
            copySelection(hwnd, s);
        } else if (shift) {
            pasteClipboard(hwnd, s);
        }
        break;
    default: break;
    }
    return 0;
}

LRESULT onChar(HWND hwnd, EditState& s, WPARAM ch) {
    switch (ch) {
    case kCtrlC: copySelection(hwnd, s); return 0;
    case kCtrlX: cutSelection(hwnd, s); return 0;
    case kCtrlV: pasteClipboard(hwnd, s); return 0;
    case kCtrlZ: undoChange(hwnd, s, Source::User); return 0;
    case kBackspace:
        if (s.readOnly) {
            beep();
        } else if (s.text.deleteBackward()) {
            showChange(hwnd, s);
        }
        return 0;
    default: break;
    }
    // Tab, Enter, Esc and the other control characters are the dialog's, not text.
    if (ch < kFirstPrintable || ch == kDelete || ch > kLastPrintable) return 0;
    const std::string typed = convertCase(hwnd, std::string(1, static_cast<char>(ch)));
    insertText(hwnd, s, typed, ChangeKind::Typing, Source::User);
    return 0;
}

LRESULT onSysKeyDown(HWND hwnd, EditState& s, WPARAM vk, LPARAM lp) {
    if (vk == VK_BACK && (lp & kAltDown)) {
        undoChange(hwnd, s, Source::User);
        return 0;
    }
    return DefWindowProc(hwnd, WM_SYSKEYDOWN, vk, lp);
}

LRESULT onLButtonDown(HWND hwnd, WPARAM keys, POINT pt) {
    // Taking the focus tells the parent (EN_SETFOCUS), which may do anything, even destroy
    // the control: the state is looked up again afterwards.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    EditState* s = stateOf(hwnd);
    if (!s) return 0;
    const int pos = boundaryAt(hwnd, *s, pt);
    s->tracking = true;
    SetCapture(hwnd);
    moveCaret(hwnd, *s, pos, (keys & MK_SHIFT) != 0);
    return 0;
}

LRESULT onMButtonDown(HWND hwnd, POINT pt) {
    EditState* s = stateOf(hwnd);
    if (s) pastePrimary(hwnd, boundaryAt(hwnd, *s, pt));
    return 0;
}

LRESULT onLButtonDblClk(HWND hwnd) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    EditState* s = stateOf(hwnd);
    if (!s) return 0;
    // A double click selects the whole text: the field holds one value, not words.
    s->text.setSelection(0, s->text.length());
    refresh(hwnd, *s);
    return 0;
}

LRESULT onMouseMove(HWND hwnd, EditState& s, POINT pt) {
    // FIXME: held outside a scrolling control, the selection extends only as the mouse moves;
    // there is no timer that keeps scrolling.
    if (s.tracking) moveCaret(hwnd, s, boundaryAt(hwnd, s, pt), true);
    return 0;
}

LRESULT onLButtonUp(HWND hwnd, EditState& s) {
    if (!s.tracking) return 0;
    s.tracking = false;
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT onCancelMode(HWND hwnd, EditState& s) {
    return onLButtonUp(hwnd, s);
}

} // namespace user::edit
