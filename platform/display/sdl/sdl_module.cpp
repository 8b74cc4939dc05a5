// sdl_module.cpp: the one entry of the SDL2 backend's module.
#include "display/display_module.h"
#include "display/sdl_display.h"

extern "C" __attribute__((visibility("default"))) display::Display*
qvOpenSdlDisplay(std::string& error, SIZE screenNeeded) {
    return display::SdlDisplay::open(error, screenNeeded).release();
}

// The loader looks the function up under this name; the type must match what it calls.
static_assert(std::is_same_v<decltype(&qvOpenSdlDisplay), display::OpenModuleDisplay>);
