// keyboard.cpp: key messages into characters: TranslateMessage, ToAscii, the key state.
//
// A key pressed on the desktop types what the desktop's own layout says, dead keys and
// input methods included: the display delivers that character with the key, the routing
// remembers it with the key message it made (its time, key and lParam), and
// TranslateMessage makes a WM_CHAR of it. A key message that did not come from the
// display (one a program posts) has no such character; it is read through the system's
// layout table, the US layout, with the key state of the moment (ToAscii).
#include <iterator>

#include "display/us_keyboard.h"
#include "window/internal.h"

namespace user {
namespace {

// The character the desktop gave the key press that made this message, if it did.
bool typedCharacterOf(const MSG& msg, uint8_t& ch) {
    InputState& in = system()->input();
    // The oldest match first: presses of one key in one millisecond come in their order.
    const size_t count = std::size(in.typed);
    for (size_t k = 0; k < count; ++k) {
        TypedKey& t = in.typed[(in.nextTyped + k) % count];
        if (t.pending && t.time == msg.time && t.vk == msg.wParam && t.lParam == msg.lParam) {
            t.pending = false;
            ch = t.ch;
            return true;
        }
    }
    return false;
}

// False when the key types nothing; Ctrl+@ types NUL.
bool characterFromLayout(const MSG& msg, uint8_t& ch) {
    BYTE state[256];
    GetKeyboardState(state);
    DWORD typed = 0;
    const UINT scan = static_cast<UINT>((msg.lParam >> 16) & 0xFF);
    if (ToAscii(msg.wParam, scan, state, &typed, 0) != 1) return false;
    ch = static_cast<uint8_t>(typed & 0xFF);
    return true;
}

} // namespace
} // namespace user

using namespace user;

BOOL TranslateMessage(const MSG* lpmsg) {
    if (!lpmsg || !system()) return FALSE;
    const UINT m = lpmsg->message;
    if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_KEYUP && m != WM_SYSKEYUP) return FALSE;
    if (m == WM_KEYUP || m == WM_SYSKEYUP) return TRUE;
    uint8_t ch = 0;
    // The desktop's character 0 is none; the layout's may be NUL (Ctrl+@).
    const bool types = typedCharacterOf(*lpmsg, ch) ? ch != 0 : characterFromLayout(*lpmsg, ch);
    // A key that types no character posts nothing.
    if (types) PostMessage(lpmsg->hwnd, m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, lpmsg->lParam);
    return TRUE;
}

void GetKeyboardState(BYTE* lpbKeyState) {
    WindowSystem* ws = system();
    if (!lpbKeyState) return;
    for (int vk = 0; vk < 256; ++vk) lpbKeyState[vk] = ws ? ws->input().keys[vk] : 0;
}

int16_t ToAscii(UINT uVirtKey, UINT uScanCode, const BYTE* lpbKeyState, DWORD* lpdwTransKey,
                UINT fuState) {
    (void)fuState;
    if (!lpbKeyState || !lpdwTransKey || (uScanCode & 0x8000)) return 0; // a release types none
    // Of the toggles only Caps Lock counts: the virtual key tells a keypad digit from a
    // navigation key, whatever Num Lock is.
    uint8_t modifiers = 0;
    if (lpbKeyState[VK_SHIFT] & 0x80) modifiers |= display::ModShift;
    if (lpbKeyState[VK_CONTROL] & 0x80) modifiers |= display::ModCtrl;
    if (lpbKeyState[VK_MENU] & 0x80) modifiers |= display::ModAlt;
    const bool capsLock = (lpbKeyState[VK_CAPITAL] & 0x01) != 0;
    uint8_t ch = 0;
    if (!display::typesCharacter(static_cast<uint16_t>(uVirtKey), modifiers, capsLock, ch))
        return 0;
    *lpdwTransKey = ch;
    return 1;
}
