// posted_input.h: input that another part of the program makes in the user's place.
//
// An accessibility bridge works a control as the user would: its click is the mouse's press
// and release over the control, queued behind the input that came before it and routed when
// it is taken, like the display's. So it reaches what a real click reaches (a disabled
// window under a modal box gets none), and the request that made it returns at once.
#pragma once

#include "windef.h"

namespace user {

// Queues a press and a release of the left mouse button at point (hwnd's client
// coordinates). False when there is no such window or no memory for the input.
bool postClick(HWND hwnd, POINT point);

} // namespace user
