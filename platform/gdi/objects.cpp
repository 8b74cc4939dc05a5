// objects.cpp: stock objects, brushes and pens, selecting and deleting them.
#include "gdi_objects.h"

using gdi::ObjectTable;

HGDIOBJ GetStockObject(int16_t fnObject) {
    return ObjectTable::instance().stockObject(fnObject);
}

HBRUSH CreateSolidBrush(COLORREF crColor) {
    return ObjectTable::instance().add(gdi::Brush{false, crColor});
}

HPEN CreatePen(int16_t fnPenStyle, int16_t nWidth, COLORREF crColor) {
    if (fnPenStyle < PS_SOLID || fnPenStyle > PS_INSIDEFRAME) return 0;
    // A width of 0 is the thinnest line the device draws, one pixel.
    const int width = nWidth < 1 ? 1 : nWidth;
    // Only a one-pixel pen can be dashed or dotted; a wider one is drawn solid.
    const bool styled = fnPenStyle >= PS_DASH && fnPenStyle <= PS_DASHDOTDOT;
    const int16_t style = styled && width > 1 ? int16_t{PS_SOLID} : fnPenStyle;
    return ObjectTable::instance().add(gdi::Pen{style, width, crColor});
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    ObjectTable& table = ObjectTable::instance();
    gdi::DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr) return 0;
    // A region is not held by the DC: it becomes a copy, the clip region, and the answer
    // is the kind of region the DC now draws in.
    if (table.find<gdi::Region>(hgdiobj) != nullptr)
        return static_cast<HGDIOBJ>(gdi::selectClipRegion(hdc, hgdiobj));
    HANDLE* slot = nullptr;
    if (table.find<gdi::Brush>(hgdiobj) != nullptr)
        slot = &dc->state.brush;
    else if (table.find<gdi::Pen>(hgdiobj) != nullptr)
        slot = &dc->state.pen;
    else if (table.find<gdi::Font>(hgdiobj) != nullptr)
        slot = &dc->state.font;
    else
        return 0;
    const HGDIOBJ previous = *slot;
    table.retain(hgdiobj);
    table.release(previous);
    *slot = hgdiobj;
    return previous;
}

BOOL DeleteObject(HGDIOBJ hgdiobj) {
    ObjectTable& table = ObjectTable::instance();
    // DCs are freed by whoever made them, never through DeleteObject.
    if (table.find<gdi::DeviceContext>(hgdiobj) != nullptr) return FALSE;
    if (table.isStock(hgdiobj)) return TRUE;
    return table.remove(hgdiobj) ? TRUE : FALSE;
}
