// system_font_generator.cpp: renders the system font once, while the program is built.
//
// Usage: system_font_generator FONT_FILE OUTPUT_FILE
//
// The 256 characters of code page 1252 are rendered from the TrueType file with FreeType
// into 1-bit glyphs, and written out as a C++ source file of constant data: the glyphs' bits,
// their advances and their places in the cell. The program is linked with that file, so it
// neither reads a font file nor needs FreeType when it runs.
//
// The recipe makes a bold raster look from the outlines: pixel size 12, the light
// (vertical-only) hinter, and the monochrome scan converter, which leaves 2-pixel stems.
// The bytecode hints of the monochrome target would thin the stems to one pixel and make
// the font look regular weight, so it is not used. Advances are rounded to whole pixels and
// there is no kerning, as in a raster font.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "codepage1252.h"
#include "gdi/system_font.h"

namespace {

struct RenderedGlyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> bits; // rows of (width + 7) / 8 bytes, the leftmost pixel high
};

bool fail(const std::string& why) {
    std::fprintf(stderr, "system_font_generator: %s\n", why.c_str());
    return false;
}

bool render(FT_Face face, unsigned char c, RenderedGlyph& glyph) {
    const char32_t codePoint = gdi::unicodeFromAnsi(c);
    // Glyph 0 is the font's missing-glyph box; it stands for bytes the code page leaves
    // undefined and for characters the font lacks.
    const FT_UInt index = codePoint == 0 ? 0 : FT_Get_Char_Index(face, codePoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return fail("character " + std::to_string(c) + " cannot be rendered");
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    const int stride = (glyph.width + 7) / 8;
    for (int y = 0; y < glyph.rows; ++y) {
        // The pitch is negative for a bottom-up bitmap, which FreeType permits.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        glyph.bits.insert(glyph.bits.end(), row, row + stride);
        // Bits past the width are padding; they are cleared so equal glyphs compare equal.
        if (glyph.width % 8 != 0)
            glyph.bits.back() &= static_cast<uint8_t>(0xFF00 >> (glyph.width % 8));
    }
    return true;
}

// The fields of gdi::Glyph are small; a glyph that does not fit them would draw wrongly, so
// the build stops instead.
bool fits(const RenderedGlyph& g, unsigned char c) {
    const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    const bool ok = in(g.advance, 0, INT8_MAX) && in(g.left, INT8_MIN, INT8_MAX) &&
                    in(g.top, INT8_MIN, INT8_MAX) && in(g.width, 0, UINT8_MAX) &&
                    in(g.rows, 0, UINT8_MAX);
    return ok || fail("character " + std::to_string(c) + " is too large for a glyph");
}

std::string hex(unsigned value, const char* format) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string sourceOf(const std::vector<RenderedGlyph>& glyphs, int ascent, int descent,
                     const std::string& fontName) {
    // Equal bitmaps (the missing-glyph box of every undefined byte, say) are stored once.
    std::map<std::vector<uint8_t>, size_t> offsets;
    std::ostringstream bits;
    size_t size = 0;
    std::vector<size_t> offsetOf;
    for (size_t c = 0; c < glyphs.size(); ++c) {
        const std::vector<uint8_t>& b = glyphs[c].bits;
        const auto [it, added] = offsets.try_emplace(b, size);
        offsetOf.push_back(it->second);
        if (!added || b.empty()) continue;
        bits << "    ";
        for (uint8_t byte : b) bits << hex(byte, "0x%02x,");
        bits << " // " << hex(static_cast<unsigned>(c), "0x%02X") << "\n";
        size += b.size();
    }

    std::ostringstream out;
    out << "// system_font_glyphs.cpp: made by system_font_generator from " << fontName
        << "\n// while the program is built; it is not edited, and not kept with the sources.\n"
        << "#include \"system_font_glyphs.h\"\n\nnamespace gdi {\n\n"
        << "// The face's own ascent and descent at " << gdi::SystemFontPixelSize
        << " pixels; the cell adds a row of leading above.\n"
        << "static_assert(SystemFontAscent == " << ascent << " + 1);\n"
        << "static_assert(SystemFontDescent == " << descent << ");\n\n"
        << "namespace {\n\n"
        << "// Each glyph's rows, top first, (width + 7) / 8 bytes a row, the leftmost pixel in\n"
        << "// the high bit; the comment is the first character drawn with it.\n"
        << "constexpr uint8_t kBits[" << (size == 0 ? 1 : size) << "] = {\n"
        << bits.str() << "};\n\n} // namespace\n\n"
        << "// advance, left, top, width, rows, bits: one row per character of code page 1252.\n"
        << "constinit const Glyph kSystemFontGlyphs[256] = {\n";
    for (size_t c = 0; c < glyphs.size(); ++c) {
        const RenderedGlyph& g = glyphs[c];
        out << "    {" << g.advance << ", " << g.left << ", " << g.top << ", " << g.width << ", "
            << g.rows << ", kBits + " << offsetOf[c] << "}, // "
            << hex(static_cast<unsigned>(c), "0x%02X") << "\n";
    }
    out << "};\n\n} // namespace gdi\n";
    return out.str();
}

bool generate(const char* fontFile, const std::filesystem::path& output) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool ok = FT_Init_FreeType(&library) == 0 || fail("FreeType cannot start");
    ok = ok && (FT_New_Face(library, fontFile, 0, &face) == 0 ||
                fail(std::string("cannot open the font ") + fontFile));
    ok = ok && (FT_Set_Pixel_Sizes(face, 0, gdi::SystemFontPixelSize) == 0 ||
                fail("the font has no size " + std::to_string(gdi::SystemFontPixelSize)));
    std::vector<RenderedGlyph> glyphs(256);
    for (int c = 0; ok && c < 256; ++c) {
        const auto ch = static_cast<unsigned char>(c);
        ok = render(face, ch, glyphs[c]) && fits(glyphs[c], ch);
    }
    std::string source;
    if (ok) {
        const int ascent = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
        const int descent = static_cast<int>((-face->size->metrics.descender + 32) >> 6);
        source =
            sourceOf(glyphs, ascent, descent, std::filesystem::path(fontFile).filename().string());
    }
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
    if (!ok) return false;

    // Written beside the output and renamed into place, so a build that stops half-way
    // never leaves a half-written source behind.
    std::filesystem::path partial = output;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << source;
        if (!file.flush()) return fail("cannot write " + partial.string());
    }
    std::error_code error;
    std::filesystem::rename(partial, output, error);
    return !error || fail("cannot write " + output.string() + ": " + error.message());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: system_font_generator FONT_FILE OUTPUT_FILE\n");
        return 2;
    }
    return generate(argv[1], argv[2]) ? 0 : 1;
}
