// embedded_font.h: the bytes of the system font's TrueType file, built into the program.
#pragma once

#include <span>

namespace gdi {

std::span<const unsigned char> embeddedSystemFont();

} // namespace gdi
