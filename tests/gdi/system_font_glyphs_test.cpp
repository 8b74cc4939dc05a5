// The system font's glyphs, made while the program is built, are exactly what FreeType
// renders from the installed font with the recipe of the system font: pixel size 12, the
// light hinter, the monochrome scan converter, advances rounded to whole pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "gdi/system_font.h"

namespace {

// The code page 1252 bytes that differ from Latin-1, as Unicode; 0 where it has no character.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t unicodeOf(int c) {
    return c >= 0x80 && c <= 0x9F ? kHighControls[c - 0x80] : static_cast<char32_t>(c);
}

struct Reference {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<bool> ink; // rows * width
};

class FreeTypeFont {
public:
    FreeTypeFont() {
        if (FT_Init_FreeType(&m_library) != 0) return;
        if (FT_New_Face(m_library, QV_SYSTEM_FONT_FILE, 0, &m_face) != 0) m_face = nullptr;
        if (m_face != nullptr && FT_Set_Pixel_Sizes(m_face, 0, 12) != 0) {
            FT_Done_Face(m_face);
            m_face = nullptr;
        }
    }
    ~FreeTypeFont() {
        if (m_face != nullptr) FT_Done_Face(m_face);
        if (m_library != nullptr) FT_Done_FreeType(m_library);
    }
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    bool loaded() const { return m_face != nullptr; }

    bool render(int c, Reference& out) const {
        const char32_t codePoint = unicodeOf(c);
        const FT_UInt index = codePoint == 0 ? 0 : FT_Get_Char_Index(m_face, codePoint);
        if (FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_LIGHT) != 0 ||
            FT_Render_Glyph(m_face->glyph, FT_RENDER_MODE_MONO) != 0)
            return false;
        const FT_GlyphSlot slot = m_face->glyph;
        out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        out.left = slot->bitmap_left;
        out.top = slot->bitmap_top;
        out.width = static_cast<int>(slot->bitmap.width);
        out.rows = static_cast<int>(slot->bitmap.rows);
        out.ink.clear();
        for (int y = 0; y < out.rows; ++y) {
            const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
            for (int x = 0; x < out.width; ++x)
                out.ink.push_back((row[x / 8] & (0x80 >> (x % 8))) != 0);
        }
        return true;
    }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

// The glyph as the system font draws it, one character per inked pixel.
std::string picture(int width, int rows, const auto& inked) {
    std::string text;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) text += inked(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

TEST(SystemFontGlyphs, AreFreeTypesRenderingGlyphByGlyph) {
    const FreeTypeFont font;
    ASSERT_TRUE(font.loaded()) << "cannot open " << QV_SYSTEM_FONT_FILE;
    const gdi::SystemFont& system = gdi::SystemFont::instance();
    int inkedGlyphs = 0;
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(testing::Message() << "character 0x" << std::hex << c);
        Reference expected;
        ASSERT_TRUE(font.render(c, expected));
        const gdi::Glyph& glyph = system.glyph(static_cast<unsigned char>(c));
        EXPECT_EQ(glyph.advance, expected.advance);
        EXPECT_EQ(glyph.left, expected.left);
        EXPECT_EQ(glyph.top, expected.top);
        ASSERT_EQ(glyph.width, expected.width);
        ASSERT_EQ(glyph.rows, expected.rows);
        const std::string want = picture(expected.width, expected.rows, [&](int x, int y) {
            return expected.ink[static_cast<size_t>(y) * expected.width + x];
        });
        const std::string got =
            picture(glyph.width, glyph.rows, [&](int x, int y) { return glyph.inked(x, y); });
        EXPECT_EQ(got, want);
        if (want.find('#') != std::string::npos) ++inkedGlyphs;
    }
    // Every printable character of the code page has ink, so an empty font cannot pass.
    EXPECT_GE(inkedGlyphs, 0x7F - 0x21 + 0x100 - 0xA1);
}

} // namespace
