// chooser_layout.cpp: the geometry of the swatch grids, the field and the bar.
#include "commdlg/chooser_layout.h"

#include <algorithm>

#include "winuser.h"

namespace commdlg {
namespace {

constexpr int StepX = SwatchWidth + SwatchGap;
constexpr int StepY = SwatchHeight + SwatchGap;

RECT rect(int left, int top, int right, int bottom) {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom)};
}

// Rows from the top down to a value from max at the top row to 0 at the bottom row, and
// back; both round to nearest, so a row maps to a value and that value to the same row.
int valueAtRow(int y, int rows) {
    y = std::clamp(y, 0, rows - 1);
    return HslMax - (y * HslMax + (rows - 1) / 2) / (rows - 1);
}

int rowOfValue(int value, int rows) {
    value = std::clamp(value, 0, HslMax);
    return ((HslMax - value) * (rows - 1) + HslMax / 2) / HslMax;
}

} // namespace

GridShape gridShape(int width, int height) {
    GridShape s;
    s.columns = std::max(0, (width - 2 * GridMarginX + SwatchGap) / StepX);
    s.rows = std::max(0, (height - 2 * GridMarginY + SwatchGap) / StepY);
    return s;
}

RECT swatchRect(GridShape shape, int index) {
    if (index < 0 || index >= shape.count()) return {};
    const int left = GridMarginX + (index % shape.columns) * StepX;
    const int top = GridMarginY + (index / shape.columns) * StepY;
    return rect(left, top, left + SwatchWidth, top + SwatchHeight);
}

int swatchAt(GridShape shape, POINT pt) {
    const int x = pt.x - GridMarginX;
    const int y = pt.y - GridMarginY;
    if (x < 0 || y < 0) return -1;
    const int column = x / StepX;
    const int row = y / StepY;
    if (column >= shape.columns || row >= shape.rows) return -1;
    if (x % StepX >= SwatchWidth || y % StepY >= SwatchHeight) return -1;
    return row * shape.columns + column;
}

int swatchAfterKey(GridShape shape, int index, UINT vk) {
    if (shape.count() == 0) return -1;
    if (index < 0 || index >= shape.count()) return 0;
    const int column = index % shape.columns;
    const int row = index / shape.columns;
    switch (vk) {
    case VK_LEFT: return column > 0 ? index - 1 : index;
    case VK_RIGHT: return column < shape.columns - 1 ? index + 1 : index;
    case VK_UP: return row > 0 ? index - shape.columns : index;
    case VK_DOWN: return row < shape.rows - 1 ? index + shape.columns : index;
    case VK_HOME: return row * shape.columns;
    case VK_END: return row * shape.columns + shape.columns - 1;
    default: return index;
    }
}

RECT spectrumField() {
    return rect(SpectrumInset, SpectrumInset, SpectrumInset + SpectrumWidth,
                SpectrumInset + SpectrumHeight);
}

int hueAtX(int x) {
    x = std::clamp(x, 0, SpectrumWidth - 1);
    return (x * HueMax + (SpectrumWidth - 1) / 2) / (SpectrumWidth - 1);
}

int xOfHue(int hue) {
    hue = std::clamp(hue, 0, HueMax);
    return (hue * (SpectrumWidth - 1) + HueMax / 2) / HueMax;
}

int satAtY(int y) {
    return valueAtRow(y, SpectrumHeight);
}

int yOfSat(int sat) {
    return rowOfValue(sat, SpectrumHeight);
}

RECT crossHairBounds(int hue, int sat) {
    const int x = SpectrumInset + xOfHue(hue);
    const int y = SpectrumInset + yOfSat(sat);
    return rect(x - CrossArm, y - CrossArm, x + CrossArm + 1, y + CrossArm + 1);
}

RECT lumBar() {
    return rect(LumBarLeft, LumBarTop, LumBarLeft + LumBarWidth, LumBarTop + LumBarHeight);
}

int lumAtY(int y) {
    return valueAtRow(y, LumBarHeight);
}

int yOfLum(int lum) {
    return rowOfValue(lum, LumBarHeight);
}

RECT lumArrowBounds(int lum) {
    const int y = LumBarTop + yOfLum(lum);
    return rect(LumArrowLeft, y - LumArrowHalf, LumArrowLeft + LumArrowWidth, y + LumArrowHalf + 1);
}

} // namespace commdlg
