// response_table.h: binding member functions of window objects to messages.
//
// A class's table is a constant array of {key, response} rows. The key is a window message
// number (WM_FIRST + message), 0x8000 + the id of the control whose command the response
// answers (ID_FIRST + id), or 0x9000 + a notification code that a control object answers
// for itself (NF_FIRST + code). A message is looked up in the object's own class, then in
// each base class; a message bound nowhere gets the default processing.
#pragma once

#include <span>

#include "classlib/tmessage.h"

class TWindowsObject;

constexpr UINT WM_FIRST = 0x0000;
constexpr UINT ID_FIRST = 0x8000;
constexpr UINT NF_FIRST = 0x9000;

using TResponse = void (TWindowsObject::*)(TMessage&);

struct TResponseEntry {
    UINT Key;
    TResponse Response;
};

struct TResponseTable {
    const TResponseTable* Base; // the base class's table, nullptr at the root
    std::span<const TResponseEntry> Entries;

    // The first response bound to key in this table or a base table; nullptr when none.
    TResponse Find(UINT key) const {
        for (const TResponseTable* table = this; table != nullptr; table = table->Base)
            for (const TResponseEntry& entry : table->Entries)
                if (entry.Key == key) return entry.Response;
        return nullptr;
    }
};

// A response of a derived class, stored as a response of TWindowsObject; it is only ever
// called on an object of that class, found through that class's own table.
template <class T> constexpr TResponse Response(void (T::*member)(TMessage&)) {
    return static_cast<TResponse>(member);
}
