// png_file.h: framebuffers to and from PNG files (8-bit RGB), for screenshots and golden images.
#pragma once

#include <string>

#include "gdi/surface.h"

namespace display {

// False when the file cannot be written or the surface is empty.
bool savePng(const gdi::Surface& surface, const std::string& path);

// False when the file cannot be read or is not a PNG; surface is then left empty.
bool loadPng(const std::string& path, gdi::Surface& surface);

} // namespace display
