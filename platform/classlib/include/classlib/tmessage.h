// tmessage.h: the message record that every response receives.
#pragma once

#include "windef.h"

// The window, the message number, the 16-bit word parameter, the long parameter with its
// low and high words, and the result handed back to the window system. On this 64-bit
// machine the long parameter is as wide as a pointer; LP.Lo and LP.Hi read its low 32 bits,
// where every value the 16-bit system packs into it lies.
struct TMessage {
    HWND Receiver = 0;
    WORD Message = 0;
    WORD WParam = 0;
    union {
        LPARAM LParam;
        struct {
            WORD Lo;
            WORD Hi;
        } LP;
    };
    union {
        LRESULT Result;
        struct {
            WORD Lo;
            WORD Hi;
        } R;
    };

    TMessage() : LParam(0), Result(1) {}
    TMessage(HWND receiver, UINT message, WPARAM wParam, LPARAM lParam)
        : Receiver(receiver), Message(static_cast<WORD>(message)), WParam(wParam), LParam(lParam),
          Result(1) {}
};

typedef TMessage& RTMessage;
