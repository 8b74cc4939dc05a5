// sdl_module.cpp: the entries of the SDL2 backend's module.
#include "display/display_module.h"
#include "display/sdl_display.h"

extern "C" __attribute__((visibility("default"))) display::Display*
qvOpenSdlDisplay(std::string& error, SIZE screenNeeded) {
    return display::SdlDisplay::open(error, screenNeeded).release();
}

extern "C" __attribute__((visibility("default"))) bool
qvSdlDisplayOnWayland(const display::Display* display) {
    const auto* sdl = static_cast<const display::SdlDisplay*>(display);
    return sdl && sdl->videoDriver() == "wayland";
}

// The loader looks the functions up under these names; the types must match what it calls.
static_assert(std::is_same_v<decltype(&qvOpenSdlDisplay), display::OpenModuleDisplay>);
static_assert(std::is_same_v<decltype(&qvSdlDisplayOnWayland), display::SdlDisplayOnWayland>);
