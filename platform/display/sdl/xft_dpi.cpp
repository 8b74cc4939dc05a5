// xft_dpi.cpp: the desktop's Xft.dpi, read over an X connection of its own.
#include "xft_dpi.h"

#include <X11/Xlib.h>

#include "desktop_scale.h"

namespace display::sdl {

std::optional<double> xftDpiOfDisplay() {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return std::nullopt;
    const std::optional<double> dpi = common::xftDpiFromResources(XResourceManagerString(x));
    XCloseDisplay(x);
    return dpi;
}

} // namespace display::sdl
