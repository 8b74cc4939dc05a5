// clipboard.cpp: the clipboard, kept by the display so that other programs share it.
//
// Only text (CF_TEXT, code page 1252) is held. The program opens the clipboard, empties it
// to become its owner, hands over a memory block with SetClipboardData, and closes it;
// reading goes the other way, through a block the clipboard fills and keeps.
#include <cstring>
#include <string>

#include "user/selection_text.h"
#include "winbase.h"
#include "window/internal.h"

namespace user {
namespace {

// Enough to see a character of the code page among ones outside it.
constexpr size_t kProbeBytes = 16;

ClipboardState* clipboard() {
    WindowSystem* ws = system();
    return ws ? &ws->clipboard() : nullptr;
}

void freeBlock(HGLOBAL& block) {
    if (block) GlobalFree(block);
    block = 0;
}

// The text of a block: up to its first NUL, never past its end.
bool textOfBlock(HGLOBAL block, std::string& text) {
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes) return false;
    const size_t size = GlobalSize(block);
    text.assign(bytes, strnlen(bytes, size));
    GlobalUnlock(block);
    return true;
}

} // namespace
} // namespace user

using namespace user;

BOOL OpenClipboard(HWND hwnd) {
    ClipboardState* c = clipboard();
    if (!c || (hwnd != 0 && !windowOf(hwnd))) return FALSE;
    if (c->open && c->openBy != hwnd) return FALSE; // another window has it open
    c->open = true;
    c->openBy = hwnd;
    return TRUE;
}

BOOL CloseClipboard(void) {
    ClipboardState* c = clipboard();
    if (!c || !c->open) return FALSE;
    freeBlock(c->handedOut);
    c->open = false;
    c->openBy = 0;
    return TRUE;
}

BOOL EmptyClipboard(void) {
    ClipboardState* c = clipboard();
    if (!c || !c->open) return FALSE;
    system()->display().setClipboardText({});
    freeBlock(c->given);
    freeBlock(c->handedOut);
    c->owner = c->openBy;
    return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hData) {
    ClipboardState* c = clipboard();
    // FIXME: only text is held; delayed rendering (a null block) is not offered.
    if (!c || !c->open || uFormat != CF_TEXT || hData == 0) return 0;
    std::string text;
    if (!textOfBlock(hData, text)) return 0;
    system()->display().setClipboardText(text);
    if (c->given != hData) freeBlock(c->given);
    c->given = hData;
    return hData;
}

HANDLE GetClipboardData(UINT uFormat) {
    return getClipboardDataUpTo(uFormat, kLargestClipboardText);
}

HANDLE user::getClipboardDataUpTo(UINT uFormat, size_t maxBytes) {
    ClipboardState* c = clipboard();
    if (!c || !c->open || uFormat != CF_TEXT) return 0;
    const std::string text = system()->display().clipboardText(maxBytes);
    if (text.empty()) return 0;
    freeBlock(c->handedOut);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes) {
        if (block) GlobalFree(block);
        return 0;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    c->handedOut = block;
    return block;
}

BOOL IsClipboardFormatAvailable(UINT uFormat) {
    WindowSystem* ws = system();
    if (!ws || uFormat != CF_TEXT) return FALSE;
    // A few bytes tell whether there is text; the rest need not be read.
    return ws->display().clipboardText(kProbeBytes).empty() ? FALSE : TRUE;
}

std::string user::primarySelectionText(size_t maxBytes) {
    WindowSystem* ws = system();
    return ws ? ws->display().primaryText(maxBytes) : std::string();
}

void user::offerPrimarySelection(std::string_view text) {
    if (WindowSystem* ws = system()) ws->display().setPrimaryText(text);
}

HWND GetClipboardOwner(void) {
    ClipboardState* c = clipboard();
    return (c && windowOf(c->owner)) ? c->owner : 0;
}
