// system_font.h: the one font of the system, its cell and its measures.
//
// The system font is a bold proportional sans rendered once, at start, into 1-bit glyphs:
// text colours never blend, so a pixel of text is exactly the text colour or untouched.
// Every byte is a character of the Windows ANSI code page 1252.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "windef.h"

namespace gdi {

// The character cell, which GetTextMetrics reports and every layout builds on. The font's
// own ascent and descent at this size are 12 and 3; one pixel of internal leading above the
// ascent makes the cell 16, as tall as the period's system font.
inline constexpr int SystemFontPixelSize = 12; // the size the outlines are rendered at
inline constexpr int SystemFontHeight = 16;
inline constexpr int SystemFontAscent = 13; // the baseline lies 13 rows below the cell top
inline constexpr int SystemFontDescent = 3;
inline constexpr int SystemFontInternalLeading = 4;
inline constexpr int SystemFontExternalLeading = 0;
inline constexpr int SystemFontWeight = 700;
// A prefixed character ("&x" in DrawText) is underlined on this row of the cell.
inline constexpr int SystemFontUnderlineRow = SystemFontAscent + 1;

// One rendered character: its advance to the next character and its ink, a bitmap placed
// relative to the pen position on the baseline (left to the right, top upwards).
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> ink; // rows * width, 1 where the glyph is inked

    bool inked(int x, int y) const { return ink[static_cast<size_t>(y) * width + x] != 0; }
};

class SystemFont {
public:
    // Rendered on first use from the font built into the program.
    static const SystemFont& instance();

    const Glyph& glyph(unsigned char c) const { return m_glyphs[c]; }
    int advance(unsigned char c) const { return m_glyphs[c].advance; }
    int textWidth(std::string_view text) const;
    // The widest advance of the characters 0x20..0xFF.
    int maxCharWidth() const;
    // The width of 'x', as Windows reports for its raster fonts.
    int aveCharWidth() const { return advance('x'); }

private:
    SystemFont();
    std::array<Glyph, 256> m_glyphs;
};

// The sum of the advances of the text's characters: what GetTextExtent reports.
int textWidth(std::string_view text);

// The dialog base units: the average width of the 52 letters, rounded to the nearest
// pixel, and the cell height. GetDialogBaseUnits and the dialog-unit conversion use them.
SIZE dialogBaseUnits();

} // namespace gdi
