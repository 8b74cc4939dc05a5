// system_font_glyphs.h: the system font's glyphs, one per byte of code page 1252.
//
// The definition is generated while the program is built (fontgen/), from the installed font
// package; it is constant data, ready before the program runs.
#pragma once

#include "gdi/system_font.h"

namespace gdi {

extern const Glyph kSystemFontGlyphs[256];

} // namespace gdi
