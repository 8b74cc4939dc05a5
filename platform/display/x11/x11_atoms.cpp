// x11_atoms.cpp: interning the atoms with one round trip for all of them.
#include "x11_atoms.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

namespace display::x11 {

bool internAtoms(xcb_connection_t* connection, Atoms& atoms) {
    const std::pair<const char*, xcb_atom_t*> names[] = {
        {"WM_PROTOCOLS", &atoms.wmProtocols},
        {"WM_DELETE_WINDOW", &atoms.wmDeleteWindow},
        {"WM_CHANGE_STATE", &atoms.wmChangeState},
        {"WM_CLIENT_MACHINE", &atoms.wmClientMachine},
        {"_NET_WM_NAME", &atoms.netWmName},
        {"_NET_WM_ICON_NAME", &atoms.netWmIconName},
        {"_NET_WM_PID", &atoms.netWmPid},
        {"_NET_WM_ICON", &atoms.netWmIcon},
        {"_NET_WM_PING", &atoms.netWmPing},
        {"_NET_WM_WINDOW_TYPE", &atoms.netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &atoms.netWmWindowTypeDialog},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &atoms.netWmWindowTypeNormal},
        {"_NET_ACTIVE_WINDOW", &atoms.netActiveWindow},
        {"_NET_WORKAREA", &atoms.netWorkarea},
        {"_NET_CURRENT_DESKTOP", &atoms.netCurrentDesktop},
        {"_MOTIF_WM_HINTS", &atoms.motifWmHints},
        {"UTF8_STRING", &atoms.utf8String},
        {"CLIPBOARD", &atoms.clipboard},
        {"TARGETS", &atoms.targets},
        {"TEXT", &atoms.text},
        {"INCR", &atoms.incr},
        {"QUORVALENT_CLIPBOARD", &atoms.clipboardProperty},
        {"QUORVALENT_PRIMARY", &atoms.primaryProperty},
    };
    constexpr size_t count = std::size(names);
    xcb_intern_atom_cookie_t cookies[count] = {};
    for (size_t i = 0; i < count; ++i)
        cookies[i] = xcb_intern_atom(
            connection, 0, static_cast<uint16_t>(std::strlen(names[i].first)), names[i].first);
    bool all = true;
    for (size_t i = 0; i < count; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        if (!reply) {
            all = false;
            continue;
        }
        *names[i].second = reply->atom;
        std::free(reply);
    }
    return all;
}

} // namespace display::x11
