// handle_map.h: records found by their 16-bit handle values, mostly by indexing.
//
// Every handle of the system (a window, a GDI object, a DC's record) is a 16-bit value given
// out counting upwards, so the handles alive at one time differ in their low byte almost
// always. A record is found through a slot indexed by that byte, which holds the handle
// and where its record lies; only when the slot names another handle (two live handles 256
// apart) does the lookup go to the hash table that owns the records. The slots live in the
// map itself: storing and erasing allocate exactly what the hash table does, one node per
// record, so the program's allocations are the same from one run to the next.
//
// A record does not move while it is stored: pointers to it stay good until it is erased.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace kernel {

template <class T> class HandleMap {
public:
    T* find(uint16_t handle) { return lookUp(handle); }
    const T* find(uint16_t handle) const { return lookUp(handle); }
    bool contains(uint16_t handle) const { return find(handle) != nullptr; }
    size_t size() const { return m_records.size(); }

    // Stores value under a handle that holds none, and returns where it lies. Throws
    // std::bad_alloc without memory for it, and then stores nothing.
    T& insert(uint16_t handle, T value) {
        T& record = m_records.insert_or_assign(handle, std::move(value)).first->second;
        m_slots[handle & kSlotMask] = Slot{handle, &record};
        return record;
    }

    void erase(uint16_t handle) {
        Slot& slot = m_slots[handle & kSlotMask];
        if (slot.handle == handle) slot = Slot{};
        m_records.erase(handle);
    }

    void clear() {
        m_slots.fill(Slot{});
        m_records.clear();
    }

    // Calls visit(handle, record) for every record, in no particular order. visit must not
    // store or erase records.
    template <class Visit> void forEach(Visit visit) {
        for (auto& [handle, record] : m_records) visit(handle, record);
    }

private:
    // A lookup that misses the slot and finds the record notes it in the slot: the slots
    // are a cache of the hash table, changed by const lookups too.
    T* lookUp(uint16_t handle) const {
        Slot& slot = m_slots[handle & kSlotMask];
        if (slot.record != nullptr && slot.handle == handle) return slot.record;
        const auto it = m_records.find(handle);
        if (it == m_records.end()) return nullptr;
        slot = Slot{handle, const_cast<T*>(&it->second)};
        return slot.record;
    }

    static constexpr size_t kSlotCount = 256;
    static constexpr uint16_t kSlotMask = kSlotCount - 1;
    struct Slot {
        uint16_t handle = 0;
        T* record = nullptr; // null: the slot names no record
    };

    mutable std::array<Slot, kSlotCount> m_slots{};
    std::unordered_map<uint16_t, T> m_records;
};

} // namespace kernel
