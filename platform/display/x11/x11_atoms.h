// x11_atoms.h: the atoms the backend speaks in, interned in the first round of requests.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstddef>

namespace display::x11 {

struct Atoms {
    xcb_atom_t wmProtocols = 0;
    xcb_atom_t wmDeleteWindow = 0;
    xcb_atom_t wmChangeState = 0;
    xcb_atom_t wmClientMachine = 0;
    xcb_atom_t netWmName = 0;
    xcb_atom_t netWmIconName = 0;
    xcb_atom_t netWmPid = 0;
    xcb_atom_t netWmIcon = 0;
    xcb_atom_t netWmPing = 0;
    xcb_atom_t netWmWindowType = 0;
    xcb_atom_t netWmWindowTypeDialog = 0;
    xcb_atom_t netWmWindowTypeNormal = 0;
    xcb_atom_t netActiveWindow = 0;
    xcb_atom_t netWorkarea = 0;
    xcb_atom_t netCurrentDesktop = 0;
    xcb_atom_t netSupported = 0;
    xcb_atom_t netFrameExtents = 0;
    xcb_atom_t netRequestFrameExtents = 0;
    xcb_atom_t motifWmHints = 0;
    xcb_atom_t utf8String = 0;
    xcb_atom_t clipboard = 0;
    xcb_atom_t targets = 0;
    xcb_atom_t text = 0;
    xcb_atom_t incr = 0;
    xcb_atom_t clipboardProperty = 0; // where a conversion of CLIPBOARD for us is put
    xcb_atom_t primaryProperty = 0;   // and of PRIMARY
};

// How many atoms there are: one request each.
constexpr size_t kAtomCount = 26;
using AtomCookies = std::array<xcb_intern_atom_cookie_t, kAtomCount>;

// Asks for every atom without waiting, so that the answers come with those of the other
// requests of the same round.
AtomCookies requestAtoms(xcb_connection_t* connection);
// Takes the answers; false when the server does not answer.
bool takeAtoms(xcb_connection_t* connection, const AtomCookies& cookies, Atoms& atoms);

} // namespace display::x11
