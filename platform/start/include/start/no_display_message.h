// no_display_message.h: the one line the program prints when there is no desktop to show
// its window on, or when the desktop it showed them on goes away.
#pragma once

#include <string>

namespace start {

// The desktop settings the program looked for a display with; null or empty is unset.
struct DisplaySettings {
    const char* display = nullptr;        // DISPLAY: the X display
    const char* waylandDisplay = nullptr; // WAYLAND_DISPLAY: the Wayland compositor
    const char* videoDriver = nullptr;    // SDL_VIDEODRIVER, when the user chose one
};

// What the process's environment holds.
DisplaySettings displaySettingsOfEnvironment();

// One line, ending in a newline: what was tried (the X display and the Wayland display by
// name and value) and what the user can do about it.
std::string noDisplayMessage(const DisplaySettings& settings);

// The line for a display that did not open with this reason: noDisplayMessage when there was
// no display to be found (a reason that begins "no display"), else the reason itself (a
// backend setting refused, a module that cannot be loaded, an X server that cannot show our
// pixels), after the program's name.
std::string openingFailure(const std::string& reason, const DisplaySettings& settings);

// The kind of desktop a display shows the program on.
enum class DesktopServer { X, Wayland };

// One line, ending in a newline, for a connection to the desktop that broke while the program
// ran: the display it was on, by name and value (DISPLAY for an X server, WAYLAND_DISPLAY for
// a Wayland compositor).
std::string lostDisplayMessage(const DisplaySettings& settings, DesktopServer server);

} // namespace start
