// x11_atoms.h: the atoms the backend speaks in, interned in one round of requests.
#pragma once

#include <xcb/xcb.h>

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
    xcb_atom_t motifWmHints = 0;
    xcb_atom_t utf8String = 0;
    xcb_atom_t clipboard = 0;
    xcb_atom_t targets = 0;
    xcb_atom_t text = 0;
    xcb_atom_t incr = 0;
    xcb_atom_t clipboardProperty = 0; // where a conversion of CLIPBOARD for us is put
    xcb_atom_t primaryProperty = 0;   // and of PRIMARY
};

// Interns every atom; false when the server does not answer.
bool internAtoms(xcb_connection_t* connection, Atoms& atoms);

} // namespace display::x11
