// random_user.h: a user whose every action comes from the fuzzer's bytes.
//
// Each action is one opcode byte and its operands, and becomes input events of the
// HeadlessDisplay, as a real user's would: clicks and drags anywhere in any shown window, a
// click on a control of the topmost window (a button of a message box or of the colour
// chooser, say), keys with modifiers, typed bytes, the desktop's close button. One action is
// performed per wait of the program, so the program takes it in whole before the next.
//
// With QV_FUZZ_TRACE set in the environment every action is written to standard error, to
// tell what the user did in an input that fails.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/headless_display.h"

namespace fuzz {

class RandomUser {
public:
    RandomUser(display::HeadlessDisplay& display, const uint8_t* data, size_t size);

    // Performs the next action; false once the bytes are used up.
    bool act();

private:
    uint8_t next(); // 0 past the end
    // A point of a shown native window chosen by three bytes, in screen pixels; false when no
    // window is shown.
    bool pointInWindow(POINT& screen);
    void clickControlOfTopWindow(uint8_t which);
    void pressKey(uint8_t which, uint8_t modifiers);
    void closeTopWindow();
    void trace(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    display::HeadlessDisplay& m_display;
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_trace = false;
};

} // namespace fuzz
