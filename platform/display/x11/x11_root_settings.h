// x11_root_settings.h: what the desktop leaves on the root window for its programs: the
// resource database (Xft.dpi) and the work area. Each is asked for without waiting and taken
// later, so that its answer comes in the same round as the other answers the start needs.
#pragma once

#include <xcb/xcb.h>

#include <string>

#include "windef.h"
#include "x11_atoms.h"

namespace display::x11 {

// RESOURCE_MANAGER is a predefined atom: this goes out in the first round.
xcb_get_property_cookie_t requestResources(xcb_connection_t* connection, xcb_window_t root);
// The resource database as the desktop's settings left it; empty when there is none.
std::string takeResources(xcb_connection_t* connection, xcb_get_property_cookie_t cookie);

struct WorkAreaCookies {
    xcb_get_property_cookie_t areas{};
    xcb_get_property_cookie_t currentDesktop{};
};

// Needs the atoms, so it goes out in the second round.
WorkAreaCookies requestWorkArea(xcb_connection_t* connection, xcb_window_t root,
                                const Atoms& atoms);
// The far edges of the part of the screen a window manager leaves to windows (its panels cut
// away), as the windows are placed from the screen's top-left: the current desktop's entry of
// _NET_WORKAREA, or the whole screen where no window manager publishes one.
SIZE takeWorkArea(xcb_connection_t* connection, const xcb_screen_t& screen,
                  const WorkAreaCookies& cookies);

} // namespace display::x11
