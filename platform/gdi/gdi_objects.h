// gdi_objects.h: the table behind every GDI handle: device contexts, brushes, pens, regions
// and the font, each under a 16-bit handle that is checked on every use.
//
// A handle names one object of one kind. A freed handle value is given out again only after
// every other value has been, so a stale handle is refused for a long while rather than
// silently naming a newer object.
#pragma once

#include <array>
#include <variant>
#include <vector>

#include "gdi/region.h"
#include "gdi/surface.h"
#include "kernel/handle_map.h"
#include "raster.h"
#include "windef.h"
#include "wingdi.h"

namespace gdi {

struct Brush {
    bool hollow = false; // NULL_BRUSH paints nothing
    COLORREF color = 0;
};

struct Pen {
    int16_t style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

// There is one font, the system font; a font handle names it.
struct Font {};

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int16_t bkMode = OPAQUE;
    HBRUSH brush = 0;
    HPEN pen = 0;
    HFONT font = 0;
    int x = 0; // the current position, logical
    int y = 0;
    // The clip region SelectClipRgn chose, in surface pixels; without one the DC draws in
    // all of its visible region.
    bool hasClipRegion = false;
    Region clipRegion;
};

struct DeviceContext {
    Surface* surface = nullptr;
    int originX = 0; // where logical (0, 0) lies on the surface
    int originY = 0;
    HWND owner = 0;
    DcState state;
    std::vector<DcState> saved;
    // Where the window system lets the DC draw (surface pixels): its window's visible part,
    // narrowed to the update region during a paint.
    Region visible;
    // What it draws in: the visible region, cut to the clip region when there is one.
    Region clip;

    IntRect toSurface(IntRect logical) const { return logical.offset(originX, originY); }
    Canvas canvas() const { return Canvas(*surface, clip); }
    // Makes clip follow visible and the state's clip region again.
    void updateClip();
};

using GdiObject = std::variant<DeviceContext, Brush, Pen, Font, Region>;

class ObjectTable {
public:
    // Inline, as the lookups are: every GDI call finds its DC and objects here.
    static ObjectTable& instance() {
        static ObjectTable table;
        return table;
    }

    // 0 when every handle value is in use.
    HANDLE add(GdiObject object);

    template <class T> T* find(HANDLE handle) {
        Entry* e = entry(handle);
        return e != nullptr ? std::get_if<T>(&e->object) : nullptr;
    }
    bool isStock(HANDLE handle) const;

    // The objects a DC holds (selected, or kept by SaveDC) cannot be deleted under it.
    void retain(HANDLE handle);
    void release(HANDLE handle);

    // Frees an object that is neither stock nor selected; false otherwise.
    bool remove(HANDLE handle);

    HGDIOBJ stockObject(int index) const;

private:
    struct Entry {
        GdiObject object;
        bool stock = false;
        int holders = 0; // DCs and saved DC states that reference it
    };

    ObjectTable();
    Entry* entry(HANDLE handle) { return m_entries.find(handle); }
    const Entry* entry(HANDLE handle) const { return m_entries.find(handle); }
    HANDLE addStock(GdiObject object);

    // Small values stay free: a class brush given as COLOR_WINDOW + 1 or a null handle must
    // never name an object by accident.
    static constexpr unsigned FirstHandle = 0x0100;
    static constexpr unsigned HandleCount = 0x10000 - FirstHandle;

    kernel::HandleMap<Entry> m_entries;
    unsigned m_next = FirstHandle;
    std::array<HGDIOBJ, SYSTEM_FIXED_FONT + 1> m_stock{};
};

inline DeviceContext* findDC(HDC hdc) {
    return ObjectTable::instance().find<DeviceContext>(hdc);
}

// SelectClipRgn, which SelectObject of a region also is.
int16_t selectClipRegion(HDC hdc, HRGN hrgn);

// The rectangle of a RECT, in 32 bits.
inline IntRect toIntRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace gdi
