// lost_display.cpp: the line of a lost display, shared by the run time and the SDL2 module.
#include "lost_display.h"

namespace display::common {

std::string lostDisplayLine(const char* setting, const char* value) {
    return std::string("quorvalent: the connection to the display (") + setting + "=" +
           (value && *value ? value : "unset") + ") was lost\n";
}

} // namespace display::common
