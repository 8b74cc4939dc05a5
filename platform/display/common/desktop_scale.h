// desktop_scale.h: the integer factor by which every window is enlarged on a HiDPI desktop.
#pragma once

#include <cstdint>
#include <optional>

#include "windef.h"

namespace display::common {

constexpr int kMaxScale = 8;

// GDK_SCALE, when it holds a whole number from 1 up, is the user's own choice for this
// process and wins. Otherwise the desktop's font resolution (Xft.dpi, which desktops set to
// 96 times their scaling) divided by 96 and rounded down: a fractional desktop scale of 1.5
// stays at 1, because only whole factors keep every pixel crisp. Anything else is 1.
// The factor never exceeds kMaxScale.
int desktopScale(const char* gdkScale, std::optional<double> xftDpi);

// Xft.dpi from an X resource database in text form (the root window's RESOURCE_MANAGER):
// one "name: value" line per resource, where the name may bind loosely with '*'. A binding
// that names Xft.dpi exactly wins over a looser one; among equals the last line wins.
std::optional<double> xftDpiFromResources(const char* resources);

// The far edges (right, bottom) of the part of a work area that lies on the screen, as the
// desktop publishes the area (_NET_WORKAREA: left, top, width, height in device pixels). A
// desktop may claim more than the screen, or an area off it: only the screen can hold a
// window, so an area that misses the screen, or is empty, is the whole screen.
SIZE workAreaOnScreen(uint32_t left, uint32_t top, uint32_t width, uint32_t height, SIZE screen);

} // namespace display::common
