// lost_display.cpp: the line of a lost display, shared by the run time and the SDL2 module.
#include "lost_display.h"

namespace display::common {

std::string lostDisplayLine(const char* display, const char* waylandDisplay) {
    const bool onX = display && *display;
    const char* name = onX ? "DISPLAY" : "WAYLAND_DISPLAY";
    const char* value = onX ? display : waylandDisplay;
    return std::string("quorvalent: the connection to the display (") + name + "=" +
           (value && *value ? value : "unset") + ") was lost\n";
}

} // namespace display::common
