// xkb_functions.h: the xkbcommon functions that reading keys through a keymap calls, as a
// table of pointers. The Wayland backend fills it from the library it links; the X11 backend
// from the library it loads at the first key, so that the program itself links none.
#pragma once

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

namespace display::common {

// Every function of the table, by the name it has in the library.
#define QV_XKB_COMMON_FUNCTIONS(F)                                                                 \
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
    F(xkb_compose_state_get_utf8)

struct XkbFunctions {
#define QV_XKB_COMMON_POINTER(name) decltype(&::name) name = nullptr;
    QV_XKB_COMMON_FUNCTIONS(QV_XKB_COMMON_POINTER)
#undef QV_XKB_COMMON_POINTER
};

} // namespace display::common
