// wayland_connection.h: whether SDL's connection to the Wayland compositor broke.
//
// When the compositor goes away SDL reports SDL_QUIT, as it does for SIGINT and SIGTERM: the
// two are told apart by the error the connection holds.
#pragma once

struct SDL_Window;

namespace display::sdl {

// True when window is on Wayland and the connection it is shown through holds an error.
bool waylandConnectionBroken(SDL_Window* window);

} // namespace display::sdl
