// gdi_objects.cpp: the handle table and the stock objects.
#include "gdi_objects.h"

#include <new>

namespace gdi {

ObjectTable::ObjectTable() {
    m_stock[WHITE_BRUSH] = addStock(Brush{false, RGB(255, 255, 255)});
    m_stock[LTGRAY_BRUSH] = addStock(Brush{false, RGB(192, 192, 192)});
    m_stock[GRAY_BRUSH] = addStock(Brush{false, RGB(128, 128, 128)});
    m_stock[DKGRAY_BRUSH] = addStock(Brush{false, RGB(64, 64, 64)});
    m_stock[BLACK_BRUSH] = addStock(Brush{false, RGB(0, 0, 0)});
    m_stock[NULL_BRUSH] = addStock(Brush{true, 0});
    m_stock[WHITE_PEN] = addStock(Pen{PS_SOLID, 1, RGB(255, 255, 255)});
    m_stock[BLACK_PEN] = addStock(Pen{PS_SOLID, 1, RGB(0, 0, 0)});
    m_stock[NULL_PEN] = addStock(Pen{PS_NULL, 1, 0});
    // The display's device font is the system font; the fixed-pitch fonts and the palette
    // do not exist here and stay 0.
    m_stock[SYSTEM_FONT] = addStock(Font{});
    m_stock[DEVICE_DEFAULT_FONT] = m_stock[SYSTEM_FONT];
}

// Without memory for a stock object the table is not made at all, so that it is made whole
// at the next use; the window system makes it first, before any window can exist.
HANDLE ObjectTable::addStock(GdiObject object) {
    const HANDLE handle = add(std::move(object));
    if (handle == 0) throw std::bad_alloc();
    m_entries.find(handle)->stock = true;
    return handle;
}

HANDLE ObjectTable::add(GdiObject object) {
    if (m_entries.size() >= HandleCount) return 0;
    // The table is not full, so this finds a free value within one round.
    for (;;) {
        const HANDLE candidate = static_cast<HANDLE>(m_next);
        m_next = m_next + 1 < 0x10000 ? m_next + 1 : FirstHandle;
        if (!m_entries.contains(candidate)) {
            // Without memory for its entry the object is not made, as when the table is full.
            try {
                m_entries.insert(candidate, Entry{std::move(object)});
            } catch (const std::bad_alloc&) {
                return 0;
            }
            return candidate;
        }
    }
}

bool ObjectTable::isStock(HANDLE handle) const {
    const Entry* e = entry(handle);
    return e != nullptr && e->stock;
}

void ObjectTable::retain(HANDLE handle) {
    if (Entry* e = entry(handle)) ++e->holders;
}

void ObjectTable::release(HANDLE handle) {
    if (Entry* e = entry(handle); e != nullptr && e->holders > 0) --e->holders;
}

bool ObjectTable::remove(HANDLE handle) {
    const Entry* e = entry(handle);
    if (e == nullptr || e->stock || e->holders > 0) return false;
    m_entries.erase(handle);
    return true;
}

HGDIOBJ ObjectTable::stockObject(int index) const {
    if (index < 0 || index >= static_cast<int>(m_stock.size())) return 0;
    return m_stock[index];
}

} // namespace gdi
