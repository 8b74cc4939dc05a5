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

// What the status check tells, each from the display's wait, as the session's answers come.
class StatusListener {
public:
    virtual ~StatusListener() = default;
    // Assistive technology was turned on or off, or the session first said it is on.
    virtual void accessibilityChanged(bool on) = 0;
    // The answer to StatusWatch::askBusAddress: the accessibility bus's address, or empty
    // with a reason in error when the session gives none.
    virtual void busAddressAnswered(const std::string& address, const std::string& error) = 0;
    // The session bus refused the program or went away before it told the status: why, in
    // the words of one line. Nothing more is told.
    virtual void statusFailed(const std::string& why) = 0;
};

class StatusWatch {
public:
    virtual ~StatusWatch() = default;
    // Whether the session says assistive technology is on (IsEnabled or
    // ScreenReaderEnabled), as it last said; off until it has said anything.
    virtual bool enabled() const = 0;
    // Asks the session's org.a11y.Bus for the accessibility bus's address; the answer comes
    // to StatusListener::busAddressAnswered, however long it takes.
    virtual void askBusAddress() = 0;
};

// Connects the window system seen through tree to the accessibility bus at address and
// embeds the application in the desktop; the listener hears the window system's changes.
// Null with a reason when it cannot.
using OpenBridge = user::AccessListener* (*)(WindowTree& tree, display::Display& display,
                                             const std::string& address, std::string& error);
inline constexpr char kBridgeModuleName[] = "libqv_access_bridge.so";
inline constexpr char kOpenBridgeSymbol[] = "qv_open_access_bridge";

} // namespace accessibility
