// regions.cpp: region objects and clipping a DC to one.
#include <algorithm>
#include <new>
#include <utility>

#include "gdi/color.h"
#include "gdi/dc_seam.h"
#include "gdi_objects.h"

using gdi::ObjectTable;
using gdi::Region;

namespace gdi {
namespace {

Region* findRegion(HRGN hrgn) {
    return ObjectTable::instance().find<Region>(hrgn);
}

int16_t kindOf(const Region& r) {
    if (r.empty()) return NULLREGION;
    return r.simple() ? SIMPLEREGION : COMPLEXREGION;
}

RECT toRECT16(IntRect r) {
    const auto clamp = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    return RECT{clamp(r.left), clamp(r.top), clamp(r.right), clamp(r.bottom)};
}

HRGN addRegion(IntRect r) {
    try {
        return ObjectTable::instance().add(Region(r));
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

} // namespace

Region* regionOf(HRGN hrgn) {
    return findRegion(hrgn);
}

int16_t selectClipRegion(HDC hdc, HRGN hrgn) {
    DeviceContext* dc = findDC(hdc);
    if (dc == nullptr) return ERROR;
    if (hrgn == 0) {
        dc->state.hasClipRegion = false;
        dc->state.clipRegion = Region();
        dc->updateClip();
        return kindOf(dc->clip);
    }
    const Region* region = findRegion(hrgn);
    if (region == nullptr) return ERROR;
    try {
        Region copy = *region;
        copy.offset(dc->originX, dc->originY);
        dc->state.clipRegion = std::move(copy);
        dc->state.hasClipRegion = true;
    } catch (const std::bad_alloc&) {
        return ERROR;
    }
    dc->updateClip();
    return kindOf(dc->clip);
}

} // namespace gdi

HRGN CreateRectRgn(int16_t nLeftRect, int16_t nTopRect, int16_t nRightRect, int16_t nBottomRect) {
    return gdi::addRegion({nLeftRect, nTopRect, nRightRect, nBottomRect});
}

HRGN CreateRectRgnIndirect(const RECT* lprc) {
    if (lprc == nullptr) return 0;
    return gdi::addRegion(gdi::toIntRect(*lprc));
}

int16_t CombineRgn(HRGN hrgnDest, HRGN hrgnSrc1, HRGN hrgnSrc2, int16_t fnCombineMode) {
    Region* dest = gdi::findRegion(hrgnDest);
    const Region* a = gdi::findRegion(hrgnSrc1);
    if (dest == nullptr || a == nullptr) return ERROR;
    try {
        if (fnCombineMode == RGN_COPY) {
            *dest = Region(*a);
            return gdi::kindOf(*dest);
        }
        const Region* b = gdi::findRegion(hrgnSrc2);
        if (b == nullptr) return ERROR;
        gdi::RegionOp op;
        switch (fnCombineMode) {
        case RGN_AND: op = gdi::RegionOp::And; break;
        case RGN_OR: op = gdi::RegionOp::Or; break;
        case RGN_XOR: op = gdi::RegionOp::Xor; break;
        case RGN_DIFF: op = gdi::RegionOp::Diff; break;
        default: return ERROR;
        }
        *dest = Region::combine(*a, *b, op);
    } catch (const std::bad_alloc&) {
        return ERROR;
    }
    return gdi::kindOf(*dest);
}

BOOL EqualRgn(HRGN hrgnSrc1, HRGN hrgnSrc2) {
    const Region* a = gdi::findRegion(hrgnSrc1);
    const Region* b = gdi::findRegion(hrgnSrc2);
    return a != nullptr && b != nullptr && *a == *b ? TRUE : FALSE;
}

BOOL PtInRegion(HRGN hrgn, int16_t nXPos, int16_t nYPos) {
    const Region* r = gdi::findRegion(hrgn);
    return r != nullptr && r->contains(nXPos, nYPos) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprc) {
    const Region* r = gdi::findRegion(hrgn);
    return r != nullptr && lprc != nullptr && r->intersects(gdi::toIntRect(*lprc)) ? TRUE : FALSE;
}

int16_t GetRgnBox(HRGN hrgn, LPRECT lprc) {
    const Region* r = gdi::findRegion(hrgn);
    if (r == nullptr || lprc == nullptr) return ERROR;
    *lprc = r->empty() ? RECT{0, 0, 0, 0} : gdi::toRECT16(r->box());
    return gdi::kindOf(*r);
}

int16_t OffsetRgn(HRGN hrgn, int16_t nXOffset, int16_t nYOffset) {
    Region* r = gdi::findRegion(hrgn);
    if (r == nullptr) return ERROR;
    r->offset(nXOffset, nYOffset);
    return gdi::kindOf(*r);
}

void SetRectRgn(HRGN hrgn, int16_t nLeftRect, int16_t nTopRect, int16_t nRightRect,
                int16_t nBottomRect) {
    Region* r = gdi::findRegion(hrgn);
    if (r == nullptr) return;
    try {
        *r = Region(gdi::IntRect{nLeftRect, nTopRect, nRightRect, nBottomRect});
    } catch (const std::bad_alloc&) {
        // The region keeps its old area.
    }
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
    gdi::DeviceContext* dc = gdi::findDC(hdc);
    const Region* r = gdi::findRegion(hrgn);
    const gdi::Brush* brush = ObjectTable::instance().find<gdi::Brush>(hbr);
    if (dc == nullptr || r == nullptr || brush == nullptr) return FALSE;
    if (brush->hollow) return TRUE;
    const gdi::Canvas canvas = dc->canvas();
    const gdi::Pixel p = gdi::pixelFromColor(brush->color);
    for (const gdi::IntRect& part : r->rects()) canvas.fill(dc->toSurface(part), p);
    return TRUE;
}

int16_t SelectClipRgn(HDC hdc, HRGN hrgn) {
    return gdi::selectClipRegion(hdc, hrgn);
}
