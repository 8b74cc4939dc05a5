// codepage1252.h: the characters of the Windows ANSI code page.
#pragma once

namespace gdi {

// The Unicode code point of a byte of code page 1252; 0 for the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), which draw as the missing-glyph box.
char32_t unicodeFromAnsi(unsigned char c);

} // namespace gdi
