// no_display_message.cpp: the line that tells a user started without a desktop what to do.
#include "start/no_display_message.h"

#include <cstdlib>

#include "lost_display.h"

namespace start {
namespace {

std::string valueOf(const char* name, const char* value) {
    return std::string(name) + "=" + (value && *value ? value : "unset");
}

} // namespace

DisplaySettings displaySettingsOfEnvironment() {
    return {std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER")};
}

std::string noDisplayMessage(const DisplaySettings& settings) {
    std::string line = "quorvalent: no desktop to show the window on: tried the X display (" +
                       valueOf("DISPLAY", settings.display) + ") and the Wayland display (" +
                       valueOf("WAYLAND_DISPLAY", settings.waylandDisplay) + ")";
    const bool driverChosen = settings.videoDriver && *settings.videoDriver;
    if (driverChosen) line += " through " + valueOf("SDL_VIDEODRIVER", settings.videoDriver);
    line += "; run it inside a desktop session, or set DISPLAY or WAYLAND_DISPLAY to one";
    if (driverChosen) line += " and unset SDL_VIDEODRIVER";
    return line + "\n";
}

std::string openingFailure(const std::string& reason, const DisplaySettings& settings) {
    if (reason.empty() || reason.starts_with("no display")) return noDisplayMessage(settings);
    return "quorvalent: " + reason + "\n";
}

std::string lostDisplayMessage(const DisplaySettings& settings, DesktopServer server) {
    return server == DesktopServer::X
               ? display::common::lostDisplayLine("DISPLAY", settings.display)
               : display::common::lostDisplayLine("WAYLAND_DISPLAY", settings.waylandDisplay);
}

} // namespace start
