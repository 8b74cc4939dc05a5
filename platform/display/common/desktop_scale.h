// desktop_scale.h: the integer factor by which every window is enlarged on a HiDPI desktop.
#pragma once

#include <optional>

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

} // namespace display::common
