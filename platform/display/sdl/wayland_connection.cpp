// wayland_connection.cpp: the Wayland connection's error, asked of the library SDL loaded.
//
// SDL loads libwayland-client itself, only when it shows the windows on Wayland; the module
// does not link it, so that SDL on X11 loads none of it. Its function is looked up in the
// copy SDL loaded, and only when it is loaded.
#include "wayland_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace display::sdl {

bool waylandConnectionBroken(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND)
        return false;
    void* library = ::dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library) return false;
    using GetError = int (*)(wl_display*);
    const auto getError = reinterpret_cast<GetError>(::dlsym(library, "wl_display_get_error"));
    const bool broken = getError && getError(info.info.wl.display) != 0;
    ::dlclose(library);
    return broken;
}

} // namespace display::sdl
