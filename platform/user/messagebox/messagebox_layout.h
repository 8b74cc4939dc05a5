// messagebox_layout.h: where a message box puts its icon, its text and its buttons.
#pragma once

#include <vector>

#include "windef.h"

namespace user {

inline constexpr int kBoxMargin = 16;
inline constexpr int kBoxIconSize = 32;
inline constexpr int kBoxTextMaxWidth = 320; // the text wraps at word breaks beyond this
inline constexpr int kBoxButtonWidth = 64;   // 32 x 14 dialog units
inline constexpr int kBoxButtonHeight = 28;
inline constexpr int kBoxButtonGap = 16;
inline constexpr int kBoxMinWidth = 160;

struct MessageBoxLayout {
    SIZE client{};             // the box's client area
    RECT icon{};               // empty without an icon
    RECT text{};               // the text's box, as wide as its widest line
    std::vector<RECT> buttons; // left to right
};

// textSize is the size of the text laid out at most kBoxTextMaxWidth wide. The icon sits at
// the top-left margin, the text right of it (centred against it when shorter), the row of
// buttons centred 16 px below the lower of the two. The box is at least captionWidth wide,
// the client width its caption needs to show the whole title.
MessageBoxLayout layoutMessageBox(SIZE textSize, bool hasIcon, int buttonCount,
                                  int captionWidth = 0);

// The box's top-left on the screen: centred over around, kept on the screen.
POINT centreBox(SIZE box, const RECT& around, SIZE screen);

} // namespace user
