// draw_text.cpp: DrawText, formatted text in a rectangle.
#include <algorithm>
#include <cstring>
#include <new>

#include "gdi/color.h"
#include "gdi_objects.h"
#include "text_layout.h"
#include "text_render.h"

namespace {

gdi::LayoutOptions optionsFor(UINT format, const RECT& rect, const gdi::SystemFont& font) {
    gdi::LayoutOptions options;
    options.singleLine = (format & DT_SINGLELINE) != 0;
    options.wordBreak = (format & DT_WORDBREAK) != 0;
    options.expandTabs = (format & DT_EXPANDTABS) != 0;
    // With DT_TABSTOP the high byte holds the tab spacing in characters, in place of the
    // flags that live there otherwise.
    const bool tabStop = (format & DT_TABSTOP) != 0;
    options.prefix = tabStop || (format & DT_NOPREFIX) == 0;
    const int tabChars = tabStop ? (format >> 8) & 0xFF : 8;
    options.tabWidth = tabChars * font.aveCharWidth();
    options.maxWidth = rect.right - rect.left;
    return options;
}

void drawLine(const gdi::Canvas& canvas, const gdi::DcState& state, const gdi::SystemFont& font,
              const gdi::TextLine& line, int x, int y, const gdi::LayoutOptions& options) {
    if (state.bkMode == OPAQUE) {
        canvas.fill({x, y, x + line.width, y + gdi::SystemFontHeight},
                    gdi::pixelFromColor(state.bkColor));
    }
    const gdi::Pixel ink = gdi::pixelFromColor(state.textColor);
    int offset = 0;
    for (const gdi::LaidOutChar& ch : line.chars) {
        const int advance = gdi::advanceAt(font, ch.c, offset, options);
        const bool expandedTab = ch.c == '\t' && options.expandTabs;
        if (!expandedTab) gdi::drawGlyph(canvas, x + offset, y, font.glyph(ch.c), ink);
        if (ch.underlined) {
            const int row = y + gdi::SystemFontUnderlineRow;
            canvas.fill({x + offset, row, x + offset + advance, row + 1}, ink);
        }
        offset += advance;
    }
}

} // namespace

int16_t DrawText(HDC hdc, LPCSTR lpString, int16_t nCount, LPRECT lpRect, UINT uFormat) {
    const gdi::DeviceContext* dc = gdi::findDC(hdc);
    if (dc == nullptr || lpRect == nullptr || lpString == nullptr) return 0;
    const size_t length = nCount < 0 ? std::strlen(lpString) : static_cast<size_t>(nCount);
    const gdi::SystemFont& font = gdi::SystemFont::instance();
    const gdi::LayoutOptions options = optionsFor(uFormat, *lpRect, font);
    // Without memory to lay the text out nothing is drawn, and DrawText fails.
    std::vector<gdi::TextLine> lines;
    try {
        lines = gdi::layoutText(font, std::string_view(lpString, length), options);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const int height = static_cast<int>(lines.size()) * gdi::SystemFontHeight;
    const bool tabStop = (uFormat & DT_TABSTOP) != 0;

    if (!tabStop && (uFormat & DT_CALCRECT) != 0) {
        // The rectangle becomes the one the text needs: as wide as the widest line (wider
        // than before for a word that did not fit), as tall as the lines.
        int widest = 0;
        for (const gdi::TextLine& line : lines) widest = std::max(widest, line.width);
        lpRect->right = static_cast<int16_t>(std::min(lpRect->left + widest, 32767));
        lpRect->bottom = static_cast<int16_t>(std::min(lpRect->top + height, 32767));
        return static_cast<int16_t>(std::min(height, 32767));
    }

    const gdi::IntRect box = dc->toSurface(gdi::toIntRect(*lpRect));
    const bool clipToBox = tabStop || (uFormat & DT_NOCLIP) == 0;
    const gdi::Canvas canvas = clipToBox ? dc->canvas().narrowed(box) : dc->canvas();
    // Vertical placement applies to a single line only.
    int y = box.top;
    if (options.singleLine && (uFormat & DT_VCENTER) != 0)
        y = box.top + (box.bottom - box.top - gdi::SystemFontHeight) / 2;
    else if (options.singleLine && (uFormat & DT_BOTTOM) != 0)
        y = box.bottom - gdi::SystemFontHeight;
    for (const gdi::TextLine& line : lines) {
        int x = box.left;
        if ((uFormat & DT_CENTER) != 0)
            x = box.left + (box.right - box.left - line.width) / 2;
        else if ((uFormat & DT_RIGHT) != 0)
            x = box.right - line.width;
        drawLine(canvas, dc->state, font, line, x, y, options);
        y += gdi::SystemFontHeight;
    }
    return static_cast<int16_t>(std::min(height, 32767));
}
