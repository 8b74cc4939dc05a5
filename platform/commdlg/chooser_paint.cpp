// chooser_paint.cpp: the swatch grids, the hue/saturation field, the luminosity bar and the
// sample, drawn with GDI.
#include "commdlg/chooser_paint.h"

#include <algorithm>
#include <new>
#include <vector>

#include "gdi/color.h"
#include "gdi/image.h"

#include "windows.h"

namespace commdlg {
namespace {

RECT inflated(RECT r, int d) {
    InflateRect(&r, static_cast<int16_t>(d), static_cast<int16_t>(d));
    return r;
}

RECT offsetBy(RECT r, int dx, int dy) {
    OffsetRect(&r, static_cast<int16_t>(dx), static_cast<int16_t>(dy));
    return r;
}

void fill(HDC hdc, const RECT& r, COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void frame(HDC hdc, const RECT& r) {
    FrameRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// The dialog's background: the chooser's controls sit on the white client area.
void fillBackground(HDC hdc, const RECT& client) {
    FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
}

// Only the part of a rectangle inside the DC's clip is worth a loop over its pixels.
RECT clipped(HDC hdc, const RECT& r) {
    RECT clip{};
    GetClipBox(hdc, &clip);
    RECT out{};
    IntersectRect(&out, &r, &clip);
    return out;
}

// A black bar, cut to the field so that the cross-hair never covers the frame.
void crossBar(HDC hdc, const RECT& field, RECT bar) {
    RECT inside{};
    if (IntersectRect(&inside, &bar, &field))
        FillRect(hdc, &inside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void paintCrossHair(HDC hdc, const RECT& field, int hue, int sat) {
    const int x = field.left + xOfHue(hue);
    const int y = field.top + yOfSat(sat);
    auto r = [](int l, int t, int rr, int b) {
        return RECT{static_cast<int16_t>(l), static_cast<int16_t>(t), static_cast<int16_t>(rr),
                    static_cast<int16_t>(b)};
    };
    crossBar(hdc, field, r(x - CrossArm, y - 1, x - CrossGap + 1, y + 2));
    crossBar(hdc, field, r(x + CrossGap, y - 1, x + CrossArm + 1, y + 2));
    crossBar(hdc, field, r(x - 1, y - CrossArm, x + 2, y - CrossGap + 1));
    crossBar(hdc, field, r(x - 1, y + CrossGap, x + 2, y + CrossArm + 1));
}

// The colour of the field's pixel (x, y): its column's hue, its row's saturation.
COLORREF spectrumColor(int x, int y) {
    return rgbFromHsl({hueAtX(x), satAtY(y), SpectrumLum});
}

// The field's picture depends on nothing but the field's size, which is fixed: it is made
// the first time a chooser paints it and kept for every later paint. Null without the
// memory for it; a later paint tries again.
const gdi::ImageView* spectrumImage() {
    const RECT field = spectrumField();
    const int width = field.right - field.left;
    const int height = field.bottom - field.top;
    try {
        static const std::vector<gdi::Pixel> pixels = [&] {
            std::vector<gdi::Pixel> made(static_cast<size_t>(width) * height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    made[static_cast<size_t>(y) * width + x] =
                        gdi::pixelFromColor(spectrumColor(x, y));
            return made;
        }();
        static const gdi::ImageView image{width, height, pixels};
        return &image;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void paintSwatchGrid(HDC hdc, RECT client, GridShape shape, std::span<const COLORREF> colors,
                     int selected, int focusIndex) {
    fillBackground(hdc, client);
    for (int i = 0; i < shape.count(); ++i) {
        const RECT box = swatchRect(shape, i);
        frame(hdc, box);
        const RECT inner = inflated(box, -1);
        if (static_cast<size_t>(i) < colors.size()) fill(hdc, inner, colors[i]);
    }
    if (selected >= 0 && selected < shape.count()) {
        const RECT box = swatchRect(shape, selected);
        frame(hdc, inflated(box, 1));
        frame(hdc, inflated(box, 2));
    }
    if (focusIndex >= 0 && focusIndex < shape.count()) {
        const RECT mark = inflated(swatchRect(shape, focusIndex), 3);
        DrawFocusRect(hdc, &mark);
    }
}

void paintSpectrum(HDC hdc, RECT client, int hue, int sat, bool focused) {
    fillBackground(hdc, client);
    const RECT field = offsetBy(spectrumField(), client.left, client.top);
    frame(hdc, inflated(field, 1));
    if (const gdi::ImageView* image = spectrumImage()) {
        gdi::drawImage(hdc, field.left, field.top, *image);
    } else {
        // Without the memory for the picture, the field is drawn a pixel at a time.
        const RECT todo = clipped(hdc, field);
        for (int y = todo.top; y < todo.bottom; ++y)
            for (int x = todo.left; x < todo.right; ++x)
                SetPixel(hdc, static_cast<int16_t>(x), static_cast<int16_t>(y),
                         spectrumColor(x - field.left, y - field.top));
    }
    paintCrossHair(hdc, field, hue, sat);
    if (focused) DrawFocusRect(hdc, &client);
}

void paintLumBar(HDC hdc, RECT client, int hue, int sat, int lum, bool focused) {
    fillBackground(hdc, client);
    const RECT bar = offsetBy(lumBar(), client.left, client.top);
    frame(hdc, inflated(bar, 1));
    const RECT todo = clipped(hdc, bar);
    for (int y = todo.top; y < todo.bottom; ++y) {
        const RECT row{bar.left, static_cast<int16_t>(y), bar.right, static_cast<int16_t>(y + 1)};
        fill(hdc, row, rgbFromHsl({hue, sat, lumAtY(y - bar.top)}));
    }
    // The marker points at the bar: one column per pixel of its width, taller towards the
    // right.
    const RECT arrow = offsetBy(lumArrowBounds(lum), client.left, client.top);
    const int middle = (arrow.top + arrow.bottom) / 2;
    for (int k = 0; k < LumArrowWidth; ++k) {
        const int half = std::min(k, LumArrowHalf);
        const RECT column{static_cast<int16_t>(arrow.left + k), static_cast<int16_t>(middle - half),
                          static_cast<int16_t>(arrow.left + k + 1),
                          static_cast<int16_t>(middle + half + 1)};
        FillRect(hdc, &column, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    if (focused) DrawFocusRect(hdc, &client);
}

void paintColorSample(HDC hdc, RECT client, COLORREF color) {
    frame(hdc, client);
    const RECT inner = inflated(client, -1);
    // The "Color" half and the "Solid" half: the nearest solid colour of any colour on a
    // true-colour surface is the colour itself.
    const int middle = (inner.left + inner.right) / 2;
    RECT left = inner;
    left.right = static_cast<int16_t>(middle);
    RECT right = inner;
    right.left = static_cast<int16_t>(middle);
    fill(hdc, left, color);
    fill(hdc, right, color);
}

} // namespace commdlg
