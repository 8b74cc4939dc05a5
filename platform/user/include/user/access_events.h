// access_events.h: what the window system tells an accessibility bridge about its changes.
//
// A screen reader speaks as the user works: it must hear of a new focus, a window made or
// gone, a text or a list that changed. The window system and its standard controls report
// such changes here, in their own terms (a window and, for a list, an item); a bridge that
// listens turns them into whatever its assistive technology speaks. Without a listener a
// report costs one test of a pointer.
#pragma once

#include <cstdint>

#include "windef.h"

namespace user {

enum class AccessEvent : uint8_t {
    Created,          // a window was made (reported once its creation succeeded)
    Destroyed,        // a window is being destroyed; it still exists while this is reported
    Shown,            // WS_VISIBLE set
    Hidden,           // WS_VISIBLE cleared
    Enabled,          // WS_DISABLED cleared
    Disabled,         // WS_DISABLED set
    Focus,            // the keyboard focus moved to this window
    Activated,        // this top-level window became the active one
    Deactivated,      // this top-level window stopped being the active one
    NameChanged,      // the window text of a window whose text is its name
    TextChanged,      // the contents of an edit control
    CaretMoved,       // the caret of an edit control moved (or the selection changed)
    ItemAdded,        // item: the index of a new list item
    ItemRemoved,      // item: the index of a list item that went
    ItemsCleared,     // every item of a list went
    SelectionChanged, // the selected item of a list (item: the new one, -1 none)
    StateChanged,     // a style that tells a state changed (the default push button)
    ValueChanged,     // the position of a scroll bar or of a control with a value
};

class AccessListener {
public:
    virtual ~AccessListener() = default;
    // Runs on the window system's thread, inside the call that made the change; it may read
    // the window system but must not change it.
    virtual void windowEvent(AccessEvent event, HWND hwnd, int item) = 0;
};

// Reports a change to the listener of the current window system, if it has one.
void accessEvent(AccessEvent event, HWND hwnd, int item = -1);

} // namespace user
