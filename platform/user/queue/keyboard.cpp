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

uint8_t characterFromLayout(const MSG& msg) {
    BYTE state[256];
    GetKeyboardState(state);
    DWORD ch = 0;
    const UINT scan = static_cast<UINT>((msg.lParam >> 16) & 0xFF);
    if (ToAscii(msg.wParam, scan, state, &ch, 0) != 1) return 0;
    return static_cast<uint8_t>(ch & 0xFF);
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
    if (!typedCharacterOf(*lpmsg, ch)) ch = characterFromLayout(*lpmsg);
    // A key that types no character posts nothing.
    if (ch != 0)
        PostMessage(lpmsg->hwnd, m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, lpmsg->lParam);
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
    const bool shift = (lpbKeyState[VK_SHIFT] & 0x80) != 0;
    const bool ctrl = (lpbKeyState[VK_CONTROL] & 0x80) != 0;
    const bool alt = (lpbKeyState[VK_MENU] & 0x80) != 0;
    const bool capsLock = (lpbKeyState[VK_CAPITAL] & 0x01) != 0;
    // Ctrl with Alt is the layout's third level, which the US layout leaves empty.
    if (ctrl && alt) return 0;
    const bool letter = uVirtKey >= 'A' && uVirtKey <= 'Z';
    // Caps Lock shifts the letters only, and Shift undoes it.
    const bool shifted = letter && capsLock ? !shift : shift;
    uint8_t modifiers = 0;
    if (shifted) modifiers |= display::ModShift;
    if (ctrl) modifiers |= display::ModCtrl;
    const uint8_t ch = display::characterOfKey(uVirtKey, modifiers);
    if (ch == 0) return 0;
    *lpdwTransKey = ch;
    return 1;
}
