// display_module.h: how the program reaches the backends it loads only when chosen.
//
// The SDL2 backend (libqv_display_sdl.so) and the Wayland backend (libqv_display_wayland.so)
// are modules: each exports one function that opens its display. The program finds a module
// beside itself or in its library folder, loads it with dlopen and calls the function; it
// never unloads the module, whose code the display's methods are. So a program shown on X11
// maps none of SDL's or Wayland's libraries, nor the keyboard libraries they link.
#pragma once

#include <string>

#include "display/display.h"

namespace display {

struct DisplayModule {
    const char* fileName;   // the module's file
    const char* openSymbol; // the function it exports, an OpenModuleDisplay
    const char* what;       // how a failure names it
};

constexpr DisplayModule kSdlModule{"libqv_display_sdl.so", "qvOpenSdlDisplay", "SDL2 display"};
constexpr DisplayModule kWaylandModule{"libqv_display_wayland.so", "qvOpenWaylandDisplay",
                                       "Wayland display"};

// Opens the module's backend, its scale fitted so that screenNeeded (window-system pixels
// from the screen's top-left, see fittingScale) stays on the screen. Returns the display,
// which the caller owns and deletes, or null with a one-line reason in error.
using OpenModuleDisplay = Display* (*)(std::string& error, SIZE screenNeeded);

// The SDL2 module also tells whether a display it opened shows its windows on Wayland (else
// on X11), so that a lost connection is said of the right desktop.
constexpr const char* kSdlDisplayOnWaylandSymbol = "qvSdlDisplayOnWayland";
using SdlDisplayOnWayland = bool (*)(const Display* display);

} // namespace display
