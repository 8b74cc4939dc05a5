// screen_need.cpp: the screen area the program's dialogs take where their templates put them.
#include "start/screen_need.h"

#include <algorithm>

#include "commdlg/chooser_layout.h"
#include "gdi/system_font.h"
#include "windows.h"

namespace start {
namespace {

int16_t clamp16(int value) {
    return static_cast<int16_t>(std::clamp(value, -0x8000, 0x7FFF));
}

} // namespace

SIZE screenNeededBy(std::span<const user::ResourceEntry> resources) {
    // Every dialog uses the system font, so one set of base units converts them all.
    const SIZE base = gdi::dialogBaseUnits();
    int right = commdlg::ChooserFullSize.cx;
    int bottom = commdlg::ChooserFullSize.cy;
    for (const user::ResourceEntry& entry : resources) {
        const user::DialogTemplate* dialog = entry.dialog;
        if (!dialog) continue;
        const int x = dialog->x + dialog->cx;
        const int y = dialog->y + dialog->cy;
        right = std::max<int>(right, dialog->pixelUnits ? x : MulDiv(clamp16(x), base.cx, 4));
        bottom = std::max<int>(bottom, dialog->pixelUnits ? y : MulDiv(clamp16(y), base.cy, 8));
    }
    return SIZE{clamp16(right), clamp16(bottom)};
}

} // namespace start
