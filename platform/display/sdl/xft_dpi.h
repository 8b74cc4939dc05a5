// xft_dpi.h: the scale setting of an X desktop, for SDL, which does not tell it.
#pragma once

#include <optional>

namespace display::sdl {

// Xft.dpi of the X display named by DISPLAY; none when it cannot be read.
std::optional<double> xftDpiOfDisplay();

} // namespace display::sdl
