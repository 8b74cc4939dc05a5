// system_font.cpp: the system font's measures, over the glyphs made at build time.
#include "gdi/system_font.h"

#include <algorithm>
#include <string_view>

#include "system_font_glyphs.h"

namespace gdi {

const SystemFont& SystemFont::instance() {
    static constinit const SystemFont font(kSystemFontGlyphs);
    return font;
}

int SystemFont::textWidth(std::string_view text) const {
    int width = 0;
    for (const char c : text) width += advance(static_cast<unsigned char>(c));
    return width;
}

int SystemFont::maxCharWidth() const {
    int widest = 0;
    for (int c = 0x20; c <= 0xFF; ++c) widest = std::max<int>(widest, m_glyphs[c].advance);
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
