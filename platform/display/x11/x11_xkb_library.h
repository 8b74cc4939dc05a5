// x11_xkb_library.h: the keyboard libraries (libxkbcommon with its X11 part), loaded when
// the first key needs them rather than linked: a program that is only looked at or clicked
// never maps them, and its start has no keymap to read before the first frame.
#pragma once

// The XKB protocol header names a field "explicit", a word of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>

#include <string>

namespace display::x11 {

// Every function the backend calls, by the name it has in the libraries.
#define QV_XKB_FUNCTIONS(F)                                                                        \
    F(xkb_context_new)                                                                             \
    F(xkb_context_unref)                                                                           \
    F(xkb_keymap_unref)                                                                            \
    F(xkb_keymap_key_get_syms_by_level)                                                            \
    F(xkb_state_new)                                                                               \
    F(xkb_state_unref)                                                                             \
    F(xkb_state_update_mask)                                                                       \
    F(xkb_state_key_get_one_sym)                                                                   \
    F(xkb_state_key_get_utf32)                                                                     \
    F(xkb_compose_table_new_from_locale)                                                           \
    F(xkb_compose_table_unref)                                                                     \
    F(xkb_compose_state_new)                                                                       \
    F(xkb_compose_state_unref)                                                                     \
    F(xkb_compose_state_feed)                                                                      \
    F(xkb_compose_state_reset)                                                                     \
    F(xkb_compose_state_get_status)                                                                \
    F(xkb_compose_state_get_utf8)                                                                  \
    F(xkb_x11_setup_xkb_extension)                                                                 \
    F(xkb_x11_get_core_keyboard_device_id)                                                         \
    F(xkb_x11_keymap_new_from_device)                                                              \
    F(xcb_xkb_select_events)                                                                       \
    F(xcb_xkb_per_client_flags)

struct XkbLibrary {
#define QV_XKB_POINTER(name) decltype(&::name) name = nullptr;
    QV_XKB_FUNCTIONS(QV_XKB_POINTER)
#undef QV_XKB_POINTER
};

// The libraries, loaded on the first call and kept for the life of the process; null with
// the loader's reason when they cannot be loaded.
const XkbLibrary* loadXkbLibrary(std::string& error);

} // namespace display::x11
