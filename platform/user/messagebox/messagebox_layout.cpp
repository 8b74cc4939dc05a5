// messagebox_layout.cpp: the geometry of a message box, in pixels.
#include "messagebox/messagebox_layout.h"

#include <algorithm>

namespace user {

MessageBoxLayout layoutMessageBox(SIZE textSize, bool hasIcon, int buttonCount, int captionWidth) {
    MessageBoxLayout layout;
    const int textLeft = hasIcon ? kBoxMargin + kBoxIconSize + kBoxMargin : kBoxMargin;
    const int iconHeight = hasIcon ? kBoxIconSize : 0;
    if (hasIcon)
        layout.icon = {kBoxMargin, kBoxMargin, kBoxMargin + kBoxIconSize,
                       kBoxMargin + kBoxIconSize};
    // A text shorter than the icon is centred against it; a taller one starts level with it.
    const int textTop = kBoxMargin + std::max(0, (iconHeight - textSize.cy) / 2);
    layout.text = {static_cast<int16_t>(textLeft), static_cast<int16_t>(textTop),
                   static_cast<int16_t>(textLeft + textSize.cx),
                   static_cast<int16_t>(textTop + textSize.cy)};

    const int count = std::max(buttonCount, 0);
    const int rowWidth = count > 0 ? count * kBoxButtonWidth + (count - 1) * kBoxButtonGap : 0;
    const int width = std::max(
        {layout.text.right + kBoxMargin, rowWidth + 2 * kBoxMargin, kBoxMinWidth, captionWidth});
    const int buttonsTop = kBoxMargin + std::max<int>(iconHeight, textSize.cy) + kBoxMargin;
    int x = (width - rowWidth) / 2;
    for (int i = 0; i < count; ++i) {
        layout.buttons.push_back({static_cast<int16_t>(x), static_cast<int16_t>(buttonsTop),
                                  static_cast<int16_t>(x + kBoxButtonWidth),
                                  static_cast<int16_t>(buttonsTop + kBoxButtonHeight)});
        x += kBoxButtonWidth + kBoxButtonGap;
    }
    layout.client = {static_cast<int16_t>(width),
                     static_cast<int16_t>(buttonsTop + kBoxButtonHeight + kBoxMargin)};
    return layout;
}

POINT centreBox(SIZE box, const RECT& around, SIZE screen) {
    int x = around.left + (around.right - around.left - box.cx) / 2;
    int y = around.top + (around.bottom - around.top - box.cy) / 2;
    x = std::max(0, std::min(x, screen.cx - box.cx));
    y = std::max(0, std::min(y, screen.cy - box.cy));
    return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

} // namespace user
