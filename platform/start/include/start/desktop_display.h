// desktop_display.h: choosing and opening the display the program shows itself on.
//
// As desktop toolkits choose: with WAYLAND_DISPLAY set, the native Wayland backend first,
// then the native X11 backend; without it, X11. QUORVALENT_DISPLAY=wayland, =x11 or =sdl
// forces one, and only that setting chooses SDL2; any other value is refused. The SDL2 and
// the Wayland backends are modules of their own, loaded only when chosen, so that a process
// shown on X11 loads none of their libraries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/display.h"
#include "start/no_display_message.h"

namespace start {

enum class Backend { Wayland, X11, Sdl };

// The backend QUORVALENT_DISPLAY names: none for unset or empty (choose by what is there);
// false with a reason for anything else.
bool backendSetting(const char* value, std::optional<Backend>& backend, std::string& error);

// Opens the display as the setting says, its scale fitted so that screenNeeded (see
// screenNeededBy) stays on the screen, with the program's icon for its windows where the
// backend shows one: each size as its width, its height and its pixels as 0xAARRGGBB, as a
// desktop's window icon property holds them. Null with a one-line reason when there is none.
// server, when given, tells which kind of desktop the display shows the program on.
std::unique_ptr<display::Display> openDesktopDisplay(std::string& error, SIZE screenNeeded,
                                                     std::vector<uint32_t> icon,
                                                     DesktopServer* server = nullptr);

} // namespace start
