// lost_display.h: the one line that says the desktop went away under the program.
#pragma once

#include <string>

namespace display::common {

// One line, ending in a newline, for a connection to the desktop that broke while the program
// ran: the display it was on, by the setting that names it (DISPLAY, WAYLAND_DISPLAY) and its
// value. A null or empty value is unset.
std::string lostDisplayLine(const char* setting, const char* value);

} // namespace display::common
