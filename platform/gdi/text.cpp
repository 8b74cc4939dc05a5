// text.cpp: TextOut, the text extent and the metrics of the system font.
#include <algorithm>
#include <string_view>

#include "gdi/color.h"
#include "gdi_objects.h"
#include "text_render.h"

namespace {

// The text a call names: nothing for a null pointer or a negative count.
bool textOf(LPCSTR lpString, int16_t count, std::string_view& text) {
    if (count < 0 || (lpString == nullptr && count > 0)) return false;
    text = count == 0 ? std::string_view{} : std::string_view(lpString, count);
    return true;
}

// Widths handed to the program fit a 16-bit int.
int16_t clampedWidth(int width) {
    return static_cast<int16_t>(std::min(width, 32767));
}

} // namespace

BOOL TextOut(HDC hdc, int16_t nXStart, int16_t nYStart, LPCSTR lpString, int16_t cbString) {
    const gdi::DeviceContext* dc = gdi::findDC(hdc);
    std::string_view text;
    if (dc == nullptr || !textOf(lpString, cbString, text)) return FALSE;
    const gdi::SystemFont& font = gdi::SystemFont::instance();
    const gdi::Canvas canvas = dc->canvas();
    const int x = nXStart + dc->originX;
    const int y = nYStart + dc->originY;
    if (dc->state.bkMode == OPAQUE) {
        canvas.fill({x, y, x + font.textWidth(text), y + gdi::SystemFontHeight},
                    gdi::pixelFromColor(dc->state.bkColor));
    }
    const gdi::Pixel ink = gdi::pixelFromColor(dc->state.textColor);
    int penX = x;
    for (const char c : text) {
        const gdi::Glyph& glyph = font.glyph(static_cast<unsigned char>(c));
        gdi::drawGlyph(canvas, penX, y, glyph, ink);
        penX += glyph.advance;
    }
    return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR lpString, int16_t cbString) {
    SIZE size{};
    if (!GetTextExtentPoint(hdc, lpString, cbString, &size)) return 0;
    return static_cast<DWORD>(MAKELONG(size.cx, size.cy));
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR lpString, int16_t cbString, LPSIZE lpSize) {
    std::string_view text;
    if (gdi::findDC(hdc) == nullptr || lpSize == nullptr || !textOf(lpString, cbString, text))
        return FALSE;
    lpSize->cx = clampedWidth(gdi::textWidth(text));
    lpSize->cy = gdi::SystemFontHeight;
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
    if (gdi::findDC(hdc) == nullptr || lptm == nullptr) return FALSE;
    const gdi::SystemFont& font = gdi::SystemFont::instance();
    TEXTMETRIC tm{};
    tm.tmHeight = gdi::SystemFontHeight;
    tm.tmAscent = gdi::SystemFontAscent;
    tm.tmDescent = gdi::SystemFontDescent;
    tm.tmInternalLeading = gdi::SystemFontInternalLeading;
    tm.tmExternalLeading = gdi::SystemFontExternalLeading;
    tm.tmAveCharWidth = static_cast<int16_t>(font.aveCharWidth());
    tm.tmMaxCharWidth = static_cast<int16_t>(font.maxCharWidth());
    tm.tmWeight = gdi::SystemFontWeight;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    // An undefined byte of the code page: it draws the missing-glyph box, which is what
    // a character the font cannot show looks like.
    tm.tmDefaultChar = 0x81;
    tm.tmBreakChar = ' ';
    tm.tmPitchAndFamily = FF_SWISS | TMPF_FIXED_PITCH;
    tm.tmCharSet = ANSI_CHARSET;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    *lptm = tm;
    return TRUE;
}
