// system_font.h: the one font of the system, its cell and its measures.
//
// The system font is a bitmap font: a bold proportional sans rendered into 1-bit glyphs while
// the program is built, and kept as constant data. Text colours never blend, so a pixel of
// text is exactly the text colour or untouched. Every byte is a character of the Windows
// ANSI code page 1252.
#pragma once

#include <cstdint>
#include <string_view>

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

// One character: its advance to the next character and its ink, a bitmap placed relative
// to the pen position on the baseline (left to the right, top upwards).
struct Glyph {
    int8_t advance = 0;
    int8_t left = 0;
    int8_t top = 0;
    uint8_t width = 0;
    uint8_t rows = 0;
    // rows of (width + 7) / 8 bytes, the top row first, the leftmost pixel in the high bit
    const uint8_t* bits = nullptr;

    bool inked(int x, int y) const {
        const uint8_t byte = bits[static_cast<size_t>(y) * ((width + 7) / 8) + (x >> 3)];
        return (byte & (0x80 >> (x & 7))) != 0;
    }
};

class SystemFont {
public:
    // The glyphs are constant data: nothing is made or allocated on first use.
    static const SystemFont& instance();

    const Glyph& glyph(unsigned char c) const { return m_glyphs[c]; }
    int advance(unsigned char c) const { return m_glyphs[c].advance; }
    int textWidth(std::string_view text) const;
    // The widest advance of the characters 0x20..0xFF.
    int maxCharWidth() const;
    // The width of 'x', as Windows reports for its raster fonts.
    int aveCharWidth() const { return advance('x'); }

private:
    constexpr explicit SystemFont(const Glyph* glyphs) : m_glyphs(glyphs) {}
    const Glyph* m_glyphs; // 256, one per byte
};

// The sum of the advances of the text's characters: what GetTextExtent reports.
int textWidth(std::string_view text);

// The dialog base units: the average width of the 52 letters, rounded to the nearest
// pixel, and the cell height. GetDialogBaseUnits and the dialog-unit conversion use them.
SIZE dialogBaseUnits();

} // namespace gdi
