// desktop_display.h: choosing and opening the display the program shows itself on.
//
// As desktop toolkits choose: with WAYLAND_DISPLAY set, the native Wayland backend first,
// then the native X11 backend; without it, X11. QUORVALENT_DISPLAY=wayland, =x11 or =sdl
// forces one, and only that setting chooses SDL2; any other value is refused. The SDL2
// backend is a module of its own, loaded only when chosen, so that a process that does not
// choose it loads none of SDL's libraries.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "display/display.h"

namespace start {

enum class Backend { Wayland, X11, Sdl };

// The backend QUORVALENT_DISPLAY names: none for unset or empty (choose by what is there);
// false with a reason for anything else.
bool backendSetting(const char* value, std::optional<Backend>& backend, std::string& error);

// Opens the display as the setting says, its scale fitted so that screenNeeded (see
// screenNeededBy) stays on the screen. Null with a one-line reason when there is none.
std::unique_ptr<display::Display> openDesktopDisplay(std::string& error,
                                                     SIZE screenNeeded = {0, 0});

// Where the SDL2 module is looked for: beside the binary (the build tree), then in the
// library folder of an installed program.
std::string sdlModulePath(const std::string& binaryFolder, bool installed);

} // namespace start
