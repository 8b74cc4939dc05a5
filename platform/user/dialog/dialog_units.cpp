// dialog_units.cpp: MapDialogRect and the conversion that dialog templates use.
//
// Every dialog uses the system font (there is no other), so every dialog has the same base
// units: those of the system font, 8 x 16, two pixels per dialog unit both ways.
#include "dialog/dialog_units.h"

#include "gdi/system_font.h"
#include "winbase.h"
#include "winuser.h"

namespace user {

RECT dialogUnitsToPixels(const RECT& units) {
    const SIZE base = gdi::dialogBaseUnits();
    const auto bx = static_cast<int16_t>(base.cx);
    const auto by = static_cast<int16_t>(base.cy);
    // Edges, not sizes: a control's right edge lands where the next one's left edge does.
    return {MulDiv(units.left, bx, 4), MulDiv(units.top, by, 8), MulDiv(units.right, bx, 4),
            MulDiv(units.bottom, by, 8)};
}

} // namespace user

BOOL MapDialogRect(HWND hwndDlg, LPRECT lprc) {
    if (!IsWindow(hwndDlg) || !lprc) return FALSE;
    *lprc = user::dialogUnitsToPixels(*lprc);
    return TRUE;
}
