// x11_xkb_library.h: the keyboard libraries (libxkbcommon with its X11 part), loaded when
// the first key needs them rather than linked: a program that is only looked at or clicked
// never maps them, and its start has no keymap to read before the first frame.
#pragma once

// The XKB protocol header names a field "explicit", a word of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>

#include <string>

#include "xkb_functions.h"

namespace display::x11 {

// The functions of the libraries' X11 part, by the name they have there.
#define QV_XKB_X11_FUNCTIONS(F)                                                                    \
    F(xkb_x11_setup_xkb_extension)                                                                 \
    F(xkb_x11_get_core_keyboard_device_id)                                                         \
    F(xkb_x11_keymap_new_from_device)                                                              \
    F(xcb_xkb_select_events)                                                                       \
    F(xcb_xkb_per_client_flags)

// Every function the backend calls: those the shared key reading calls, and the X11 part.
#define QV_XKB_FUNCTIONS(F) QV_XKB_COMMON_FUNCTIONS(F) QV_XKB_X11_FUNCTIONS(F)

struct XkbLibrary : common::XkbFunctions {
#define QV_XKB_POINTER(name) decltype(&::name) name = nullptr;
    QV_XKB_X11_FUNCTIONS(QV_XKB_POINTER)
#undef QV_XKB_POINTER
};

// The libraries, loaded on the first call and kept for the life of the process; null with
// the loader's reason when they cannot be loaded.
const XkbLibrary* loadXkbLibrary(std::string& error);

} // namespace display::x11
