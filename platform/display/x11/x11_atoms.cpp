// x11_atoms.cpp: interning the atoms with one round trip for all of them.
#include "x11_atoms.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace display::x11 {

namespace {

using AtomName = std::pair<const char*, xcb_atom_t Atoms::*>;

constexpr AtomName kNames[] = {
    {"WM_PROTOCOLS", &Atoms::wmProtocols},
    {"WM_DELETE_WINDOW", &Atoms::wmDeleteWindow},
    {"WM_CHANGE_STATE", &Atoms::wmChangeState},
    {"WM_CLIENT_MACHINE", &Atoms::wmClientMachine},
    {"_NET_WM_NAME", &Atoms::netWmName},
    {"_NET_WM_ICON_NAME", &Atoms::netWmIconName},
    {"_NET_WM_PID", &Atoms::netWmPid},
    {"_NET_WM_ICON", &Atoms::netWmIcon},
    {"_NET_WM_PING", &Atoms::netWmPing},
    {"_NET_WM_WINDOW_TYPE", &Atoms::netWmWindowType},
    {"_NET_WM_WINDOW_TYPE_DIALOG", &Atoms::netWmWindowTypeDialog},
    {"_NET_WM_WINDOW_TYPE_NORMAL", &Atoms::netWmWindowTypeNormal},
    {"_NET_ACTIVE_WINDOW", &Atoms::netActiveWindow},
    {"_NET_WORKAREA", &Atoms::netWorkarea},
    {"_NET_CURRENT_DESKTOP", &Atoms::netCurrentDesktop},
    {"_NET_SUPPORTED", &Atoms::netSupported},
    {"_NET_FRAME_EXTENTS", &Atoms::netFrameExtents},
    {"_NET_REQUEST_FRAME_EXTENTS", &Atoms::netRequestFrameExtents},
    {"_MOTIF_WM_HINTS", &Atoms::motifWmHints},
    {"UTF8_STRING", &Atoms::utf8String},
    {"CLIPBOARD", &Atoms::clipboard},
    {"TARGETS", &Atoms::targets},
    {"TEXT", &Atoms::text},
    {"INCR", &Atoms::incr},
    {"QUORVALENT_CLIPBOARD", &Atoms::clipboardProperty},
    {"QUORVALENT_PRIMARY", &Atoms::primaryProperty},
};
static_assert(std::size(kNames) == kAtomCount);

} // namespace

AtomCookies requestAtoms(xcb_connection_t* connection) {
    AtomCookies cookies{};
    for (size_t i = 0; i < kAtomCount; ++i)
        cookies[i] = xcb_intern_atom(
            connection, 0, static_cast<uint16_t>(std::strlen(kNames[i].first)), kNames[i].first);
    return cookies;
}

bool takeAtoms(xcb_connection_t* connection, const AtomCookies& cookies, Atoms& atoms) {
    bool all = true;
    for (size_t i = 0; i < kAtomCount; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        if (!reply) {
            all = false;
            continue;
        }
        atoms.*kNames[i].second = reply->atom;
        std::free(reply);
    }
    return all;
}

} // namespace display::x11
