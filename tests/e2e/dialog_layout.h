// dialog_layout.h: where the user finds things in the dialog, in pixels of its client area.
//
// The dialog's template is in dialog units of 2 x 2 pixels; these are the places it gives.
// The list box lies on its hidden frame at (76, 40), 160 x 130 pixels with a one-pixel
// border, so its client area starts at (77, 41). Its items are 16 pixels high; each item's
// swatch takes the left half of the item, framed in black, the text starts 9 pixels right of
// the swatch.
#pragma once

#include <cstdint>
#include <string>

namespace e2e_test {

struct Point {
    int x;
    int y;
};

constexpr const char* kDialogTitle = "ColorLevels To Choose From";
constexpr int kDialogLeft = 8; // the template's (4, 15) from the screen's top-left
constexpr int kDialogTop = 30;
constexpr int kDialogWidth = 394;
constexpr int kDialogHeight = 262;

// The centres of the buttons and of the edit box.
constexpr Point kOkButton{102, 240};
constexpr Point kCancelButton{220, 240};
constexpr Point kAddButton{102, 194};
constexpr Point kDeleteButton{220, 194};
constexpr Point kEditBox{328, 72};

// The dialog's swatch of the current colour: a black frame at (292, 84) - (364, 108).
constexpr Point kSwatchInside{328, 96};
constexpr Point kSwatchFrameLeft{292, 96};
constexpr Point kSwatchFrameRight{363, 96};
constexpr Point kSwatchFrameTop{328, 84};
constexpr Point kSwatchFrameBottom{328, 107};

constexpr int kListClientLeft = 77;
constexpr int kListClientTop = 41;
constexpr int kItemHeight = 16;

// A point well inside the coloured part of item row's swatch: the fill spans client rows
// 16 * row to 16 * row + 14 and starts at the client's left edge.
constexpr Point itemSwatch(int row) {
    return {kListClientLeft + 30, kListClientTop + kItemHeight * row + 7};
}
// The black line at the top of item row's swatch frame (row 0's lies under the border).
constexpr Point itemFrameTop(int row) {
    return {kListClientLeft + 30, kListClientTop + kItemHeight * row - 1};
}
// The text half of item row, where its text is drawn.
constexpr Point itemTextTopLeft(int row) {
    return {kListClientLeft + 72, kListClientTop + kItemHeight * row};
}
constexpr Point itemTextBottomRight(int row) {
    return {kListClientLeft + 138, kListClientTop + kItemHeight * row + kItemHeight};
}
// A point in the text half of item row: a click there selects the item.
constexpr Point itemText(int row) {
    return {kListClientLeft + 103, kListClientTop + kItemHeight * row + 8};
}

// Colours as the screen shows them, 0x00RRGGBB.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kCyan = 0x00FFFF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

} // namespace e2e_test
