// messagebox_icons.h: the four icons of the message box, our own 32 x 32 drawings.
#pragma once

#include "windef.h"

namespace user {

enum class BoxIcon { None, Stop, Question, Exclamation, Information };

// The icon that MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or MB_ICONASTERISK asks for.
BoxIcon boxIconFor(UINT style);

// The colour of pixel (x, y) of the icon; false where the icon leaves the background as it is.
bool boxIconPixel(BoxIcon icon, int x, int y, COLORREF& color);

// Draws the icon with its top-left at (x, y) of the DC.
void drawBoxIcon(HDC hdc, int x, int y, BoxIcon icon);

} // namespace user
