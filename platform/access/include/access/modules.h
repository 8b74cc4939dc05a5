// modules.h: the status check and the module of the accessibility bridge, loaded when needed.
//
// A program on a desktop without assistive technology loads nothing for it. With a session
// bus (DBUS_SESSION_BUS_ADDRESS) the program's own status check (status/) asks it whether
// assistive technology is on (org.a11y.Status) and keeps watching; only when it is, the
// bridge module is loaded and connects to the accessibility bus. The module loads beside the
// program in the build tree or in its library folder once installed, as the SDL2 display
// module does.
#pragma once

#include <string>

#include "access/window_tree.h"
#include "display/display.h"
#include "user/access_events.h"

namespace accessibility {

class StatusListener {
public:
    virtual ~StatusListener() = default;
    // Assistive technology was turned on or off while the program runs.
    virtual void accessibilityChanged(bool on) = 0;
};

class StatusWatch {
public:
    virtual ~StatusWatch() = default;
    // Whether the session says assistive technology is on (IsEnabled or
    // ScreenReaderEnabled), as it last said.
    virtual bool enabled() const = 0;
    // The address of the accessibility bus, as the session's org.a11y.Bus gives it; empty
    // with a reason in error when it gives none.
    virtual std::string busAddress(std::string& error) = 0;
};

// Connects the window system seen through tree to the accessibility bus at address and
// embeds the application in the desktop; the listener hears the window system's changes.
// Null with a reason when it cannot.
using OpenBridge = user::AccessListener* (*)(WindowTree& tree, display::Display& display,
                                             const std::string& address, std::string& error);
inline constexpr char kBridgeModuleName[] = "libqv_access_bridge.so";
inline constexpr char kOpenBridgeSymbol[] = "qv_open_access_bridge";

} // namespace accessibility
