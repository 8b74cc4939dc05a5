// lost_display.h: the one line that says the desktop went away under the program.
#pragma once

#include <string>

namespace display::common {

// One line, ending in a newline, for a connection to the desktop that broke while the program
// ran: the display it was on, by name and value (DISPLAY where one is set, since both desktop
// backends show themselves on X first, else WAYLAND_DISPLAY). Null or empty is unset.
std::string lostDisplayLine(const char* display, const char* waylandDisplay);

} // namespace display::common
