// sdl_module.h: how the program reaches the SDL2 backend, which it loads only when chosen.
//
// The module libqv_display_sdl.so exports a function, under kOpenSdlDisplaySymbol, that
// opens an SdlDisplay, and one that tells which desktop it shows itself on. The program finds the
// module beside itself or in its library folder, loads it with dlopen and calls the function; it
// never unloads the module, whose code the display's methods are.
#pragma once

#include <string>

#include "display/display.h"

namespace display {

constexpr const char* kSdlModuleName = "libqv_display_sdl.so";
constexpr const char* kOpenSdlDisplaySymbol = "qvOpenSdlDisplay";

// Opens the SDL2 backend, its scale fitted so that screenNeeded (window-system pixels from the
// screen's top-left, see fittingScale) stays on the screen. Returns the display, which the
// caller owns and deletes, or null with a one-line reason in error.
using OpenSdlDisplay = Display* (*)(std::string& error, SIZE screenNeeded);

constexpr const char* kSdlDisplayOnWaylandSymbol = "qvSdlDisplayOnWayland";
// Whether a display that the module opened shows its windows on Wayland (else on X11).
using SdlDisplayOnWayland = bool (*)(const Display* display);

} // namespace display
