// device_context.cpp: making DCs over the window system's surfaces, and the DC attributes.
#include "gdi/dc_seam.h"
#include "gdi_objects.h"

#include <new>
#include <utility>

namespace gdi {

namespace {

void retainState(const DcState& state) {
    ObjectTable& table = ObjectTable::instance();
    table.retain(state.brush);
    table.retain(state.pen);
    table.retain(state.font);
}

void releaseState(const DcState& state) {
    ObjectTable& table = ObjectTable::instance();
    table.release(state.brush);
    table.release(state.pen);
    table.release(state.font);
}

} // namespace

void DeviceContext::updateClip() {
    // Without memory for the cut the DC draws nothing rather than outside its clip.
    try {
        clip = visible;
        if (state.hasClipRegion) clip.intersect(state.clipRegion);
    } catch (const std::bad_alloc&) {
        clip = Region();
    }
}

HDC createDC(Surface* target, POINT origin, RECT clip, HWND owner) {
    if (target == nullptr) return 0;
    try {
        return createDC(target, origin, Region(toIntRect(clip)), owner);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

HDC createDC(Surface* target, POINT origin, const Region& visible, HWND owner) {
    if (target == nullptr) return 0;
    ObjectTable& table = ObjectTable::instance();
    DeviceContext dc;
    dc.surface = target;
    dc.originX = origin.x;
    dc.originY = origin.y;
    dc.owner = owner;
    try {
        dc.visible = visible;
        dc.visible.intersect(IntRect{0, 0, target->width, target->height});
        dc.clip = dc.visible;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    dc.state.brush = table.stockObject(WHITE_BRUSH);
    dc.state.pen = table.stockObject(BLACK_PEN);
    dc.state.font = table.stockObject(SYSTEM_FONT);
    const HDC hdc = table.add(std::move(dc));
    if (hdc != 0) retainState(table.find<DeviceContext>(hdc)->state);
    return hdc;
}

BOOL deleteDC(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (dc == nullptr) return FALSE;
    releaseState(dc->state);
    for (const DcState& s : dc->saved) releaseState(s);
    ObjectTable::instance().remove(hdc);
    return TRUE;
}

void intersectClip(HDC hdc, RECT clip) {
    DeviceContext* dc = findDC(hdc);
    if (dc == nullptr) return;
    try {
        if (dc->state.hasClipRegion)
            dc->state.clipRegion.intersect(toIntRect(clip));
        else
            dc->state.clipRegion = Region(toIntRect(clip));
        dc->state.hasClipRegion = true;
    } catch (const std::bad_alloc&) {
        dc->state.clipRegion = Region();
        dc->state.hasClipRegion = true;
    }
    dc->updateClip();
}

void narrowVisible(HDC hdc, const Region& area) {
    DeviceContext* dc = findDC(hdc);
    if (dc == nullptr) return;
    try {
        dc->visible.intersect(area);
    } catch (const std::bad_alloc&) {
        dc->visible = Region();
    }
    dc->updateClip();
}

const Region* clipOf(HDC hdc) {
    const DeviceContext* dc = findDC(hdc);
    return dc != nullptr ? &dc->clip : nullptr;
}

HWND windowOf(HDC hdc) {
    const DeviceContext* dc = findDC(hdc);
    return dc != nullptr ? dc->owner : 0;
}

Surface* surfaceOf(HDC hdc) {
    const DeviceContext* dc = findDC(hdc);
    return dc != nullptr ? dc->surface : nullptr;
}

} // namespace gdi

using gdi::DeviceContext;
using gdi::findDC;

COLORREF SetTextColor(HDC hdc, COLORREF crColor) {
    DeviceContext* dc = findDC(hdc);
    if (dc == nullptr) return CLR_INVALID;
    return std::exchange(dc->state.textColor, crColor);
}

COLORREF GetTextColor(HDC hdc) {
    const DeviceContext* dc = findDC(hdc);
    return dc != nullptr ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF crColor) {
    DeviceContext* dc = findDC(hdc);
    if (dc == nullptr) return CLR_INVALID;
    return std::exchange(dc->state.bkColor, crColor);
}

COLORREF GetBkColor(HDC hdc) {
    const DeviceContext* dc = findDC(hdc);
    return dc != nullptr ? dc->state.bkColor : CLR_INVALID;
}

int16_t SetBkMode(HDC hdc, int16_t fnBkMode) {
    DeviceContext* dc = findDC(hdc);
    if (dc == nullptr || (fnBkMode != TRANSPARENT && fnBkMode != OPAQUE)) return 0;
    return std::exchange(dc->state.bkMode, fnBkMode);
}

int16_t GetBkMode(HDC hdc) {
    const DeviceContext* dc = findDC(hdc);
    return dc != nullptr ? dc->state.bkMode : 0;
}

int16_t GetClipBox(HDC hdc, LPRECT lprc) {
    const DeviceContext* dc = findDC(hdc);
    if (dc == nullptr || lprc == nullptr) return ERROR;
    const gdi::IntRect clip = dc->clip.box();
    if (dc->clip.empty()) {
        *lprc = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    *lprc = RECT{static_cast<int16_t>(clip.left - dc->originX),
                 static_cast<int16_t>(clip.top - dc->originY),
                 static_cast<int16_t>(clip.right - dc->originX),
                 static_cast<int16_t>(clip.bottom - dc->originY)};
    return dc->clip.simple() ? SIMPLEREGION : COMPLEXREGION;
}

int16_t SaveDC(HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (dc == nullptr || dc->saved.size() >= INT16_MAX) return 0;
    // Without memory for the copy nothing is saved, and SaveDC fails.
    try {
        dc->saved.push_back(dc->state);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    gdi::retainState(dc->state);
    return static_cast<int16_t>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int16_t nSavedDC) {
    DeviceContext* dc = findDC(hdc);
    if (dc == nullptr) return FALSE;
    const int depth = static_cast<int>(dc->saved.size());
    const int level = nSavedDC < 0 ? depth + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > depth) return FALSE;
    // The current state and every state saved after the one restored are dropped; the
    // restored one becomes current and keeps the objects it holds.
    gdi::releaseState(dc->state);
    for (int i = depth - 1; i >= level; --i) gdi::releaseState(dc->saved[i]);
    dc->state = std::move(dc->saved[level - 1]);
    dc->saved.resize(level - 1);
    dc->updateClip();
    return TRUE;
}
