// system_font.cpp: renders the system font's 256 glyphs once with FreeType.
//
// The recipe makes a bold raster look from the outlines: pixel size 12, the light
// (vertical-only) hinter, and the monochrome scan converter, which leaves 2-pixel stems.
// The bytecode hints of the monochrome target would thin the stems to one pixel and make
// the font look regular weight, so it is not used. Advances are rounded to whole pixels and
// there is no kerning, as in a raster font.
#include "gdi/system_font.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "codepage1252.h"
#include "embedded_font.h"

namespace gdi {

namespace {

Glyph renderGlyph(FT_Face face, unsigned char c) {
    Glyph glyph;
    const char32_t codePoint = unicodeFromAnsi(c);
    // Glyph 0 is the font's missing-glyph box; it stands for bytes the code page leaves
    // undefined and for characters the font lacks.
    const FT_UInt index = codePoint == 0 ? 0 : FT_Get_Char_Index(face, codePoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;

    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.ink.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
    for (int y = 0; y < glyph.rows; ++y) {
        // One bit per pixel, the leftmost in the high bit; pitch is negative for a
        // bottom-up bitmap, which FreeType does not make for glyphs but permits.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            const bool inked = (row[x >> 3] & (0x80 >> (x & 7))) != 0;
            glyph.ink[static_cast<size_t>(y) * glyph.width + x] = inked ? 1 : 0;
        }
    }
    return glyph;
}

} // namespace

SystemFont::SystemFont() {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    const std::span<const unsigned char> file = embeddedSystemFont();
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &face) !=
            0 ||
        FT_Set_Pixel_Sizes(face, 0, SystemFontPixelSize) != 0) {
        // Only a broken build gets here; text then has no width and no ink, and says why.
        std::fprintf(stderr, "gdi: the built-in system font could not be loaded\n");
    } else {
        for (int c = 0; c < 256; ++c)
            m_glyphs[c] = renderGlyph(face, static_cast<unsigned char>(c));
    }
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
}

const SystemFont& SystemFont::instance() {
    static const SystemFont font;
    return font;
}

int SystemFont::textWidth(std::string_view text) const {
    int width = 0;
    for (const char c : text) width += advance(static_cast<unsigned char>(c));
    return width;
}

int SystemFont::maxCharWidth() const {
    int widest = 0;
    for (int c = 0x20; c <= 0xFF; ++c) widest = std::max(widest, m_glyphs[c].advance);
    return widest;
}

int textWidth(std::string_view text) {
    return SystemFont::instance().textWidth(text);
}

SIZE dialogBaseUnits() {
    constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int total = textWidth(letters);
    const int count = static_cast<int>(letters.size());
    return {static_cast<int16_t>((total + count / 2) / count),
            static_cast<int16_t>(SystemFontHeight)};
}

} // namespace gdi
