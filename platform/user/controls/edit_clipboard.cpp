// edit_clipboard.cpp: cut, copy, paste, clear and undo of the edit control.
//
// The clipboard carries text; a single line takes what is pasted up to its first line
// break. A password control never gives its text away: copy and cut do nothing there.
#include <cstring>
#include <string>

#include "edit_state.h"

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

bool takeFromClipboard(HWND hwnd, std::string& text) {
    if (!OpenClipboard(hwnd)) return false;
    const HANDLE block = GetClipboardData(CF_TEXT);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (bytes) {
        text.assign(bytes, strnlen(bytes, GlobalSize(block)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    if (!bytes) return false;
    text = text.substr(0, text.find_first_of("\r\n"));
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
    if (!takeFromClipboard(hwnd, text) || text.empty()) return false;
    insertText(hwnd, s, convertCase(hwnd, std::move(text)), ChangeKind::Other, Source::User);
    return true;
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
