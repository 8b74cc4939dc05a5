// us_keyboard_test.cpp: every key of the US keyboard as Windows gives it: its key messages
// (virtual key, scan code, extended bit) with Num Lock on and off, what ToAscii makes of it
// with Shift, Ctrl and Caps Lock, and what the headless display types, row by row against a
// table of the whole keyboard.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "display/us_keyboard.h"
#include "message_log.h"
#include "test_desktop.h"
#include "us_keyboard_table.h"

namespace {

using us_keyboard_table::Key;
using us_keyboard_table::kKeys;

// The keys by their own places: a row at the place of an earlier one (the ISO # key, which
// only USB tells from the US \ key) is the same key.
std::vector<const Key*> keysByPlace() {
    std::vector<const Key*> keys;
    for (const Key& k : kKeys) {
        bool seen = false;
        for (const Key* other : keys)
            seen = seen || (other->scanCode == k.scanCode && other->extended == k.extended);
        if (!seen) keys.push_back(&k);
    }
    return keys;
}

// The keys a virtual key presses: of two with one virtual key (left and right Ctrl, Enter and
// keypad Enter) the main one.
std::vector<const Key*> keysByVirtualKey() {
    std::vector<const Key*> keys;
    for (const Key& k : kKeys) {
        bool seen = false;
        for (const Key* other : keys) seen = seen || other->vk == k.vk;
        if (!seen) keys.push_back(&k);
    }
    return keys;
}

TEST(UsKeyboard, ItsTableHoldsEveryKeyOfTheUsKeyboardAtItsPlace) {
    const std::vector<const Key*> expected = keysByPlace();
    const auto keys = display::usKeyboard();
    ASSERT_EQ(keys.size(), expected.size());
    for (const Key* want : expected) {
        SCOPED_TRACE(want->name);
        const display::UsKey* found = nullptr;
        for (const display::UsKey& k : keys)
            if (k.scanCode == want->scanCode && k.extended == want->extended) found = &k;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->vk, want->vk);
        EXPECT_EQ(found->vkWithoutNumLock, want->vkWithoutNumLock);
    }
    for (const Key* want : keysByVirtualKey()) {
        SCOPED_TRACE(want->name);
        uint8_t code = 0;
        bool extended = false;
        ASSERT_TRUE(display::scanCodeOfKey(want->vk, code, extended));
        EXPECT_EQ(code, want->scanCode);
        EXPECT_EQ(extended, want->extended);
    }
}

struct Scene {
    TestDesktop desk;
    MessageLog log;
    HWND window = 0;
    std::vector<bool> shiftAtCharacters; // Shift was down as each character came

    Scene() {
        window = createLogWindow(log, WS_POPUP | WS_VISIBLE, {100, 100, 300, 250});
        log.setHandler([this](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_CHAR) shiftAtCharacters.push_back(GetKeyState(VK_SHIFT) < 0);
            return std::nullopt;
        });
        SetFocus(window);
        desk.pump();
        log.clear();
    }

    void press(uint16_t vk, uint8_t modifiers = 0) {
        desk.display().keyDown(vk, modifiers);
        desk.display().keyUp(vk, modifiers);
        desk.pump();
    }

    std::vector<LoggedMessage> keyDowns() const { return log.only({WM_KEYDOWN, WM_SYSKEYDOWN}); }

    std::vector<WPARAM> characters() const {
        std::vector<WPARAM> chars;
        for (const LoggedMessage& m : log.only({WM_CHAR, WM_SYSCHAR})) chars.push_back(m.wParam);
        return chars;
    }
};

// The scan code and extended bit of a key message.
uint8_t scanCodeOf(LPARAM lParam) {
    return static_cast<uint8_t>((lParam >> 16) & 0xFF);
}

bool extendedBitOf(LPARAM lParam) {
    return ((lParam >> 24) & 1) != 0;
}

TEST(UsKeyboard, EveryKeyGivesItsKeyMessagesWithNumLockOnAndOff) {
    for (const bool numLock : {false, true}) {
        SCOPED_TRACE(numLock ? "Num Lock on" : "Num Lock off");
        Scene s;
        if (numLock) {
            s.press(VK_NUMLOCK);
            ASSERT_EQ(s.keyDowns().size(), 1u);
            EXPECT_EQ(s.keyDowns()[0].wParam, VK_NUMLOCK);
            EXPECT_EQ(scanCodeOf(s.keyDowns()[0].lParam), 0x45);
            EXPECT_TRUE(extendedBitOf(s.keyDowns()[0].lParam)) << "Num Lock is an extended key";
            EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
        }
        for (const Key* key : keysByVirtualKey()) {
            // The locks would change what the other keys give.
            if (key->vk == VK_NUMLOCK || key->vk == VK_CAPITAL) continue;
            SCOPED_TRACE(key->name);
            s.log.clear();
            s.press(key->vk);
            const std::vector<LoggedMessage> downs = s.keyDowns();
            ASSERT_EQ(downs.size(), 1u);
            const uint16_t vk =
                (!numLock && key->vkWithoutNumLock != 0) ? key->vkWithoutNumLock : key->vk;
            EXPECT_EQ(downs[0].wParam, vk);
            EXPECT_EQ(scanCodeOf(downs[0].lParam), key->scanCode);
            EXPECT_EQ(extendedBitOf(downs[0].lParam), key->extended);
        }
    }
}

// What a key types on Windows' US layout, written out key by key; -1 is nothing.
struct Typed {
    uint16_t vk;
    int plain, shifted, ctrl, ctrlShift;
};

std::vector<Typed> usLayoutCharacters() {
    std::vector<Typed> typed;
    for (char c = 'A'; c <= 'Z'; ++c)
        typed.push_back({uint16_t(c), c - 'A' + 'a', c, c - 'A' + 1, c - 'A' + 1});
    const std::string digits = "1234567890", shifted = "!@#$%^&*()";
    for (size_t i = 0; i < digits.size(); ++i) {
        const int ctrlShift = digits[i] == '2' ? 0x00 : (digits[i] == '6' ? 0x1E : -1);
        typed.push_back({uint16_t(digits[i]), digits[i], shifted[i], -1, ctrlShift});
    }
    const Typed others[] = {
        {VK_OEM_MINUS, '-', '_', -1, 0x1F}, {VK_OEM_PLUS, '=', '+', -1, -1},
        {VK_OEM_4, '[', '{', 0x1B, -1},     {VK_OEM_6, ']', '}', 0x1D, -1},
        {VK_OEM_5, '\\', '|', 0x1C, -1},    {VK_OEM_102, '\\', '|', 0x1C, -1},
        {VK_OEM_1, ';', ':', -1, -1},       {VK_OEM_7, '\'', '"', -1, -1},
        {VK_OEM_3, '`', '~', -1, -1},       {VK_OEM_COMMA, ',', '<', -1, -1},
        {VK_OEM_PERIOD, '.', '>', -1, -1},  {VK_OEM_2, '/', '?', -1, -1},
        {VK_SPACE, ' ', ' ', ' ', -1},      {VK_RETURN, '\r', '\r', '\n', -1},
        {VK_BACK, 0x08, 0x08, 0x7F, -1},    {VK_TAB, '\t', '\t', -1, -1},
        {VK_ESCAPE, 0x1B, 0x1B, 0x1B, -1},  {VK_CANCEL, 0x03, 0x03, 0x03, -1},
        {VK_MULTIPLY, '*', '*', -1, -1},    {VK_ADD, '+', '+', -1, -1},
        {VK_SUBTRACT, '-', '-', -1, -1},    {VK_DECIMAL, '.', '.', -1, -1},
        {VK_DIVIDE, '/', '/', -1, -1},
    };
    typed.insert(typed.end(), std::begin(others), std::end(others));
    for (int d = 0; d <= 9; ++d) typed.push_back({uint16_t(VK_NUMPAD0 + d), '0' + d, -1, -1, -1});
    return typed;
}

// ToAscii with the key state of the modifiers; -1 when it types nothing.
int toAscii(uint16_t vk, uint8_t scanCode, bool shift, bool ctrl, bool alt, bool capsLock) {
    BYTE state[256] = {};
    if (shift) state[VK_SHIFT] = 0x80;
    if (ctrl) state[VK_CONTROL] = 0x80;
    if (alt) state[VK_MENU] = 0x80;
    if (capsLock) state[VK_CAPITAL] = 0x01;
    DWORD ch = 0xFFFF;
    const int16_t n = ToAscii(vk, scanCode, state, &ch, 0);
    if (n == 0) return -1;
    EXPECT_EQ(n, 1);
    return static_cast<int>(ch & 0xFF);
}

TEST(UsKeyboard, ToAsciiTypesWhatTheUsLayoutTypesForEveryKey) {
    const std::vector<Typed> layout = usLayoutCharacters();
    std::vector<uint16_t> vks;
    for (const Key* key : keysByVirtualKey()) {
        vks.push_back(key->vk);
        if (key->vkWithoutNumLock != 0) vks.push_back(key->vkWithoutNumLock);
    }
    vks.push_back(VK_CANCEL); // Ctrl+Break
    for (const uint16_t vk : vks) {
        SCOPED_TRACE("vk " + std::to_string(vk));
        Typed want{vk, -1, -1, -1, -1};
        for (const Typed& t : layout)
            if (t.vk == vk) want = t;
        uint8_t scanCode = 0;
        bool extended = false;
        display::scanCodeOfKey(vk, scanCode, extended);
        for (const bool capsLock : {false, true}) {
            SCOPED_TRACE(capsLock ? "Caps Lock on" : "Caps Lock off");
            // Caps Lock shifts the letters and nothing else; Shift undoes it.
            const bool letter = vk >= 'A' && vk <= 'Z';
            const bool swap = capsLock && letter;
            EXPECT_EQ(toAscii(vk, scanCode, false, false, false, capsLock),
                      swap ? want.shifted : want.plain);
            EXPECT_EQ(toAscii(vk, scanCode, true, false, false, capsLock),
                      swap ? want.plain : want.shifted);
            EXPECT_EQ(toAscii(vk, scanCode, false, true, false, capsLock), want.ctrl);
            EXPECT_EQ(toAscii(vk, scanCode, true, true, false, capsLock), want.ctrlShift);
            // Alt alone types the key's character (as WM_SYSCHAR); with Ctrl, nothing.
            EXPECT_EQ(toAscii(vk, scanCode, false, false, true, capsLock),
                      swap ? want.shifted : want.plain);
            EXPECT_EQ(toAscii(vk, scanCode, false, true, true, capsLock), -1);
        }
        // A release types nothing.
        BYTE state[256] = {};
        DWORD ch = 0;
        EXPECT_EQ(ToAscii(vk, 0x8000u | scanCode, state, &ch, 0), 0);
    }
}

// What the user types on the headless display becomes the key messages and characters of the
// US keyboard, Caps Lock and Num Lock included.
TEST(UsKeyboard, TheHeadlessDisplayTypesAsTheUsKeyboardDoes) {
    struct Case {
        const char* name;
        void (*steps)(Scene&);
        std::vector<WPARAM> chars;
        std::vector<bool> shifted = {}; // whether each came with Shift, when that counts
    };
    const Case cases[] = {
        {"letters under Caps Lock, with and without Shift",
         [](Scene& s) {
             s.press(VK_CAPITAL);
             s.press('A');
             s.press('B', display::ModShift);
         },
         {'A', 'b'}},
        {"text typed under Caps Lock stays as written",
         [](Scene& s) {
             s.press(VK_CAPITAL);
             s.desk.display().typeText("Ab1!");
             s.desk.pump();
         },
         {'A', 'b', '1', '!'},
         {false, true, false, true}},
        {"Caps Lock twice is off again",
         [](Scene& s) {
             s.press(VK_CAPITAL);
             s.press(VK_CAPITAL);
             s.press('A');
         },
         {'a'}},
        {"the keypad with Num Lock on types its characters",
         [](Scene& s) {
             s.press(VK_NUMLOCK);
             for (const uint16_t vk :
                  {VK_NUMPAD7, VK_NUMPAD0, VK_DECIMAL, VK_MULTIPLY, VK_ADD, VK_SUBTRACT, VK_DIVIDE})
                 s.press(vk);
         },
         {'7', '0', '.', '*', '+', '-', '/'}},
        {"the keypad with Num Lock off types only its operators",
         [](Scene& s) {
             for (const uint16_t vk :
                  {VK_NUMPAD7, VK_NUMPAD0, VK_DECIMAL, VK_MULTIPLY, VK_ADD, VK_SUBTRACT, VK_DIVIDE})
                 s.press(vk);
         },
         {'*', '+', '-', '/'}},
        {"Ctrl with the keys that make control characters",
         [](Scene& s) {
             for (const uint16_t vk :
                  {uint16_t('A'), uint16_t('Z'), uint16_t(VK_OEM_4), uint16_t(VK_OEM_5),
                   uint16_t(VK_OEM_6), uint16_t(VK_RETURN), uint16_t(VK_BACK)})
                 s.press(vk, display::ModCtrl);
             s.press('6', display::ModCtrl | display::ModShift);
             s.press(VK_OEM_MINUS, display::ModCtrl | display::ModShift);
             s.press(VK_PAUSE, display::ModCtrl);
         },
         {0x01, 0x1A, 0x1B, 0x1C, 0x1D, 0x0A, 0x7F, 0x1E, 0x1F, 0x03}},
        {"a posted Ctrl+@ types NUL",
         [](Scene& s) {
             s.desk.display().keyDown(VK_CONTROL, display::ModCtrl | display::ModShift);
             s.desk.pump();
             PostMessage(s.window, WM_KEYDOWN, '2', 0x00030001);
             s.desk.pump();
         },
         {0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.steps(s);
        EXPECT_EQ(s.characters(), c.chars);
        if (!c.shifted.empty()) {
            EXPECT_EQ(s.shiftAtCharacters, c.shifted);
        }
    }
}

// Ctrl+Break is a key of its own to Windows: VK_CANCEL at Scroll Lock's code with E0.
TEST(UsKeyboard, PauseWithCtrlIsBreak) {
    Scene s;
    s.press(VK_PAUSE);
    s.press(VK_PAUSE, display::ModCtrl);
    const std::vector<LoggedMessage> downs = s.keyDowns();
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].wParam, VK_PAUSE);
    EXPECT_EQ(scanCodeOf(downs[0].lParam), 0x45);
    EXPECT_FALSE(extendedBitOf(downs[0].lParam));
    EXPECT_EQ(downs[1].wParam, VK_CANCEL);
    EXPECT_EQ(scanCodeOf(downs[1].lParam), 0x46);
    EXPECT_TRUE(extendedBitOf(downs[1].lParam));
}

} // namespace

namespace {

// A desktop whose Caps Lock and Num Lock were on before the program started: the key state
// follows what the display reads, not only the presses it saw, so a posted letter comes out
// as a capital.
TEST(UsKeyboard, TheLocksAreTheDesktopsWhereTheDisplayReadsThem) {
    Scene s;
    display::InputEvent shift;
    shift.type = display::EventType::KeyDown;
    shift.vk = VK_SHIFT;
    shift.scanCode = 0x2A;
    shift.modifiers = display::ModShift;
    shift.locks = display::LocksKnown | display::LockCaps | display::LockNum;
    s.desk.display().postEvent(shift);
    s.desk.pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 1);
    shift.type = display::EventType::KeyUp;
    shift.modifiers = 0;
    s.desk.display().postEvent(shift);
    s.desk.pump();
    s.log.clear();
    PostMessage(s.window, WM_KEYDOWN, 'B', 0x00300001);
    s.desk.pump();
    EXPECT_EQ(s.characters(), std::vector<WPARAM>{'B'});
    // A pointer event brings them too: both off now.
    s.desk.display().mouseMove(POINT{150, 150});
    s.desk.pump();
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, 0);
}

} // namespace
