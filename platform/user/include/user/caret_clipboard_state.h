// caret_clipboard_state.h: the one system caret and the clipboard, as the window system
// keeps them (see caret.cpp and clipboard.cpp).
#pragma once

#include "user/geometry.h"
#include "winbase.h"
#include "windef.h"

namespace user {

// The default time between two blinks of the caret, in milliseconds.
inline constexpr UINT DefaultCaretBlinkTime = 530;

// The caret is drawn by inverting its pixels in the framebuffer, so drawing it twice takes
// it away: drawn and drawnAt say where its pixels are inverted now.
struct CaretState {
    HWND owner = 0; // 0: there is no caret
    int width = 0;
    int height = 0;
    Point pos;           // in the owner's client coordinates
    int hideCount = 1;   // shown while 0; a new caret starts hidden
    bool blinkOn = true; // the blink's phase: on or off
    bool drawn = false;
    HWND drawnTop = 0;  // the top-level window whose framebuffer holds the inverted pixels
    Rect drawnAt;       // framebuffer pixels
    int paintDepth = 0; // BeginPaints under way; the caret waits for them to end
    UINT timer = 0;     // the blink timer, a timer of no window
    UINT blinkTime = DefaultCaretBlinkTime;
};

// The text itself lives in the display's clipboard. The clipboard owns two memory blocks:
// the one SetClipboardData was given (kept until the clipboard is emptied or set again) and
// the one GetClipboardData handed out (freed when the clipboard is read again, emptied or
// closed).
struct ClipboardState {
    bool open = false;
    HWND openBy = 0; // the window that opened it (may be 0)
    HWND owner = 0;  // the window that emptied it last
    HGLOBAL given = 0;
    HGLOBAL handedOut = 0;

    ClipboardState() = default;
    ClipboardState(const ClipboardState&) = delete;
    ClipboardState& operator=(const ClipboardState&) = delete;
    ~ClipboardState() {
        if (given) GlobalFree(given);
        if (handedOut) GlobalFree(handedOut);
    }
};

} // namespace user
