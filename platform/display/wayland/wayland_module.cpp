// wayland_module.cpp: the one entry of the Wayland backend's module.
#include "display/display_module.h"
#include "display/wayland_display.h"

extern "C" __attribute__((visibility("default"))) display::Display*
qvOpenWaylandDisplay(std::string& error, SIZE screenNeeded) {
    return display::WaylandDisplay::open(error, screenNeeded).release();
}

// The loader looks the function up under this name; the type must match what it calls.
static_assert(std::is_same_v<decltype(&qvOpenWaylandDisplay), display::OpenModuleDisplay>);
