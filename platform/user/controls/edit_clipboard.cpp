// edit_clipboard.cpp: cut, copy, paste, clear and undo of the edit control.
//
// The clipboard carries text; a single line takes what is pasted up to its first line
// break. A password control never gives its text away: copy and cut do nothing there.
// A paste reads no more of another program's text than the control has room for: one
// character beyond it, so that a text too long is cut as typing is, with EN_MAXTEXT.
//
// The PRIMARY selection is our addition beside the Windows clipboard, as X programs have it:
// selected text is offered to other programs (refresh() in edit_view.cpp), and a click of
// the middle button pastes the text selected last, in this program or another, at the click.
#include <cstring>
#include <string>

#include "edit_state.h"
#include "user/selection_text.h"

namespace user::edit {
namespace {

bool putOnClipboard(HWND hwnd, const std::string& text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) {
        if (block) GlobalFree(block);
        return false;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(hwnd)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_TEXT, block) != 0;
    if (!placed) GlobalFree(block);
    CloseClipboard();
    return placed;
}

// The characters a paste may add once the characters it replaces are gone, and one more.
size_t roomToPaste(const EditState& s, int replaced) {
    const int kept = s.text.length() - replaced;
    return static_cast<size_t>(kept >= s.text.limit() ? 0 : s.text.limit() - kept) + 1;
}

std::string firstLineOf(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

bool takeFromClipboard(HWND hwnd, size_t maxBytes, std::string& text) {
    if (!OpenClipboard(hwnd)) return false;
    const HANDLE block = getClipboardDataUpTo(CF_TEXT, maxBytes);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes) {
        text.assign(bytes, strnlen(bytes, GlobalSize(block)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    if (!bytes) return false;
    text = firstLineOf(text);
    return true;
}

} // namespace

bool copySelection(HWND hwnd, EditState& s) {
    if (!s.text.hasSelection() || s.passwordChar) return false;
    return putOnClipboard(hwnd, s.text.selectedText());
}

bool cutSelection(HWND hwnd, EditState& s) {
    if (!s.text.hasSelection() || s.passwordChar) return false;
    if (s.readOnly) {
        beep();
        return false;
    }
    if (!copySelection(hwnd, s)) return false;
    return clearSelection(hwnd, s, Source::User);
}

bool pasteClipboard(HWND hwnd, EditState& s) {
    std::string text;
    const size_t room = roomToPaste(s, s.text.selectionEnd() - s.text.selectionStart());
    if (!takeFromClipboard(hwnd, room, text) || text.empty()) return false;
    insertText(hwnd, s, convertCase(hwnd, std::move(text)), ChangeKind::Other, Source::User);
    return true;
}

bool pastePrimary(HWND hwnd, int pos) {
    EditState* s = stateOf(hwnd);
    if (!s) return false;
    if (s->readOnly) {
        beep();
        return false;
    }
    // Read before anything moves: the selection this control offers may be what is pasted.
    const std::string text = firstLineOf(primarySelectionText(roomToPaste(*s, 0)));
    if (text.empty()) return false;
    // Taking the focus tells the parent, which may destroy the control.
    if (GetFocus() != hwnd) SetFocus(hwnd);
    s = stateOf(hwnd);
    if (!s) return false;
    s->text.moveCaret(pos, false);
    return insertText(hwnd, *s, convertCase(hwnd, text), ChangeKind::Other, Source::User);
}

void offerSelection(const EditState& s) {
    if (s.focused && s.text.hasSelection() && !s.passwordChar)
        offerPrimarySelection(s.text.selectedText());
}

bool clearSelection(HWND hwnd, EditState& s, Source from) {
    if (!s.text.hasSelection()) return false;
    if (from == Source::User && s.readOnly) {
        beep();
        return false;
    }
    if (!s.text.replaceSelection({}, nullptr, ChangeKind::Other).changed) return false;
    showChange(hwnd, s);
    return true;
}

bool undoChange(HWND hwnd, EditState& s, Source from) {
    if (from == Source::User && s.readOnly) {
        beep();
        return false;
    }
    if (!s.text.undo()) return false;
    showChange(hwnd, s);
    return true;
}

} // namespace user::edit
