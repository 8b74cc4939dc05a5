// chooser_paint_test.cpp: the pixels of the chooser's own controls, painted into a surface.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "commdlg/chooser_layout.h"
#include "commdlg/chooser_paint.h"
#include "gdi/color.h"
#include "gdi/dc_seam.h"
#include "test_desktop.h"

namespace {

using namespace commdlg;

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
// What the surface holds before painting; no control paints it.
constexpr gdi::Pixel Untouched = 0x00D0E0F0;

// A COLORREF keeps red in its lowest byte, so the text reads blue, green, red: RGB(12, 140, 230)
// prints as E68C0C.
std::string hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
    return text;
}

// A surface of a control's size with a DC over it, on a fresh desktop (the system colours
// come from the window system).
struct Canvas {
    // The order of the members matters. The desktop comes first because the system colours need
    // it, and the surface must exist before the DC that draws on it. The destructor body deletes
    // the DC while both are still alive.
    TestDesktop desk;
    gdi::Surface surface;
    HDC dc = 0;
    RECT client;

    Canvas(int width, int height)
        : surface(width, height, Untouched),
          dc(gdi::createDC(&surface, POINT{0, 0},
                           RECT{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)},
                           0)),
          client{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)} {}
    ~Canvas() { gdi::deleteDC(dc); }

    COLORREF at(int x, int y) const { return gdi::colorFromPixel(surface.at(x, y)); }

    // The tests below count a rectangle and then the same one shrunk by a pixel; the difference is
    // what lies on the outermost ring alone.
    int countOf(RECT r, COLORREF c) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += at(x, y) == c;
        return n;
    }
};

// A negative d shrinks the rectangle, which is how the inside of a ring is obtained.
RECT inflated(RECT r, int d) {
    return {static_cast<int16_t>(r.left - d), static_cast<int16_t>(r.top - d),
            static_cast<int16_t>(r.right + d), static_cast<int16_t>(r.bottom + d)};
}

// The last column and row are right - 1 and bottom - 1, since those two edges are excluded.
bool onRing(RECT r, int x, int y) {
    const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    return inside && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
}

// Box 0 gets (10, 100, 200) and box 15 gets (25, 130, 155). No two are alike and none is black or
// white, so a swatch in the wrong place cannot pass for a frame, the background or its neighbour.
std::array<COLORREF, 16> distinctColours() {
    std::array<COLORREF, 16> colours{};
    for (int i = 0; i < 16; ++i) colours[i] = RGB(10 + i, 100 + 2 * i, 200 - 3 * i);
    return colours;
}

TEST(ChooserPaint, SwatchesShowTheirColoursInBlackFrames) {
    Canvas c(200, 44);
    const GridShape shape = gridShape(200, 44);
    const auto colours = distinctColours();
    // The two -1 arguments ask for no selected box and no focus mark.
    paintSwatchGrid(c.dc, c.client, shape, colours, -1, -1);
    for (int i = 0; i < shape.count(); ++i) {
        const RECT box = swatchRect(shape, i);
        SCOPED_TRACE(i);
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                ASSERT_EQ(hex(c.at(x, y)), hex(onRing(box, x, y) ? Black : colours[i]))
                    << "(" << x << ", " << y << ")";
        // Around it the dialog's white.
        EXPECT_EQ(c.at(box.left - 1, box.top - 1), White);
        EXPECT_EQ(c.at(box.right, box.bottom), White);
    }
    // Finding no pixel of the initial colour proves that the whole client area was painted, gaps
    // included.
    EXPECT_EQ(c.countOf(c.client, gdi::colorFromPixel(Untouched)), 0);
}

TEST(ChooserPaint, TheSelectedBoxIsFramedAndTheFocusMarkDotted) {
    struct Case {
        const char* name;
        int selected;
        int focus;
    };
    // The third case puts the two marks on different boxes, to show that selection and focus are
    // drawn independently.
    const Case cases[] = {
        {"selected, no focus", 5, -1},
        {"selected with the focus", 5, 5},
        {"focus on another box", 2, 9},
    };
    const GridShape shape = gridShape(200, 44);
    const auto colours = distinctColours();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(200, 44);
        paintSwatchGrid(c.dc, c.client, shape, colours, k.selected, k.focus);
        const RECT box = swatchRect(shape, k.selected);
        // Two black rings just outside the selected box's own frame.
        for (int d : {1, 2}) {
            const RECT ring = inflated(box, d);
            // The four corners belong to two sides each, hence the - 4: a ring 4 wide and 3 high
            // has 2 * 7 - 4 = 10 pixels.
            const int perimeter = 2 * (ring.right - ring.left + ring.bottom - ring.top) - 4;
            EXPECT_EQ(c.countOf(ring, Black) - c.countOf(inflated(ring, -1), Black), perimeter)
                << "ring " << d;
        }
        // A box far from both has nothing around it but white.
        const RECT other = swatchRect(shape, 7);
        // Box 7 ends the first row and touches none of boxes 2, 5 and 9, so all the black within 3
        // pixels of it must be its own.
        EXPECT_EQ(c.countOf(inflated(other, 3), Black), c.countOf(other, Black));
        // The focus mark: every other pixel of the third ring inverted to black.
        if (k.focus >= 0) {
            const RECT mark = inflated(swatchRect(shape, k.focus), 3);
            const RECT inside = inflated(mark, -1);
            const int dots = c.countOf(mark, Black) - c.countOf(inside, Black);
            const int perimeter = 2 * (mark.right - mark.left + mark.bottom - mark.top) - 4;
            // About half the ring is dotted, and the 2 pixels of slack allow for where the pattern
            // starts and meets itself. With gaps of four pixels, the mark of box 9 also shares one
            // corner pixel with the outer selection ring of box 2.
            EXPECT_GE(dots, perimeter / 2 - 2);
            EXPECT_LE(dots, perimeter / 2 + 2);
        } else {
            const RECT mark = inflated(box, 3);
            EXPECT_EQ(c.countOf(mark, Black), c.countOf(inflated(mark, -1), Black));
        }
    }
}

TEST(ChooserPaint, SpectrumRunsThroughTheHuesAndDownToGrey) {
    Canvas c(SpectrumControlWidth, SpectrumControlHeight);
    // The cross-hair far in the bottom-right corner, out of the way of the probes.
    paintSpectrum(c.dc, c.client, HueMax, 0, false);
    const RECT field = spectrumField();
    const RECT cross = crossHairBounds(HueMax, 0);
    for (int y = 0; y < SpectrumHeight; y += 7)
        for (int x = 0; x < SpectrumWidth; x += 5) {
            const int px = field.left + x;
            const int py = field.top + y;
            // Everything right of and below the cross-hair's top-left corner is skipped, as its
            // black arms would hide the colour expected there.
            if (px >= cross.left && py >= cross.top) continue;
            ASSERT_EQ(hex(c.at(px, py)), hex(rgbFromHsl({hueAtX(x), satAtY(y), SpectrumLum})))
                << "(" << x << ", " << y << ")";
        }
    EXPECT_EQ(c.at(field.left, field.top), RGB(255, 0, 0));            // hue 0, saturation 240
    // Without saturation all channels are equal. Half luminosity is 120 of 240, and 120 * 255 /
    // 240 = 127.5 rounds to 128.
    EXPECT_EQ(c.at(field.left, field.bottom - 1), RGB(128, 128, 128)); // no saturation
    EXPECT_EQ(c.at(field.left - 1, field.top + 10), Black);            // the frame
    EXPECT_EQ(c.at(field.right, field.top + 10), Black);
    EXPECT_EQ(c.at(0, 0), White); // no focus mark
}

TEST(ChooserPaint, CrossHairMarksHueAndSaturationWithAnOpenCentre) {
    Canvas c(SpectrumControlWidth, SpectrumControlHeight);
    const int hue = 120;
    const int sat = 120;
    paintSpectrum(c.dc, c.client, hue, sat, true);
    const RECT field = spectrumField();
    const int x = field.left + xOfHue(hue);
    const int y = field.top + yOfSat(sat);
    // The arms begin CrossGap pixels from the centre and include the pixel at CrossArm; nearer to
    // the centre the field shows through.
    for (int d = CrossGap; d <= CrossArm; ++d) {
        EXPECT_EQ(c.at(x - d, y), Black) << d;
        EXPECT_EQ(c.at(x + d, y), Black) << d;
        EXPECT_EQ(c.at(x, y - d), Black) << d;
        EXPECT_EQ(c.at(x, y + d), Black) << d;
        EXPECT_EQ(c.at(x + d, y + 1), Black) << d; // three pixels thick
    }
    // The expected colour comes from the column and row, not from 120 and 120 directly, since the
    // nearest pixel can stand for a value 1 away.
    EXPECT_EQ(hex(c.at(x, y)),
              hex(rgbFromHsl({hueAtX(x - field.left), satAtY(y - field.top), 120})));
    EXPECT_NE(c.at(x + CrossArm + 1, y), Black);
    // With the focus, a dotted mark runs round the control.
    EXPECT_EQ(c.countOf(RECT{0, 0, SpectrumControlWidth, 1}, Black), SpectrumControlWidth / 2);
}

TEST(ChooserPaint, CrossHairAtTheEdgeStaysOffTheFrame) {
    Canvas c(SpectrumControlWidth, SpectrumControlHeight);
    // Hue 0 with full saturation is the top-left corner, where the left and upper arms would run
    // out over the frame unless they were clipped.
    paintSpectrum(c.dc, c.client, 0, HslMax, false);
    const RECT field = spectrumField();
    // The frame is black anyway; the white margin outside it must stay white.
    for (int x = 0; x < field.left - 1; ++x)
        for (int y = 0; y < 20; ++y) ASSERT_EQ(c.at(x, y), White) << x << "," << y;
    // The row at field.top - 1 is the frame itself, so the check of the margin stops before it.
    for (int y = 0; y < field.top - 1; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(c.at(x, y), White) << x << "," << y;
}

TEST(ChooserPaint, LumBarShowsTheHueFromWhiteToBlackWithTheMarker) {
    Canvas c(LumControlWidth, LumControlHeight);
    const int hue = 40;
    const int sat = 200;
    const int lum = 90;
    paintLumBar(c.dc, c.client, hue, sat, lum, false);
    const RECT bar = lumBar();
    // Each row has a single luminosity, so all rows are checked but only every third column.
    for (int y = 0; y < LumBarHeight; ++y)
        for (int x = bar.left; x < bar.right; x += 3)
            ASSERT_EQ(hex(c.at(x, bar.top + y)), hex(rgbFromHsl({hue, sat, lumAtY(y)}))) << y;
    // The two ends are white and black whatever the hue and saturation, because the luminosity
    // there is HslMax and 0.
    EXPECT_EQ(c.at(bar.left, bar.top), White);
    EXPECT_EQ(c.at(bar.left, bar.bottom - 1), Black);
    EXPECT_EQ(c.at(bar.left - 1, bar.top + 5), Black); // the frame
    const int my = bar.top + yOfLum(lum);
    EXPECT_EQ(c.at(LumArrowLeft, my), Black); // the tip
    // The tip is one pixel high, so the row above it is already white. The marker widens to the
    // right and reaches LumArrowHalf rows up and down in its last column.
    EXPECT_EQ(c.at(LumArrowLeft, my - 1), White);
    EXPECT_EQ(c.at(LumArrowLeft + LumArrowWidth - 1, my - LumArrowHalf), Black);
    EXPECT_EQ(c.at(LumArrowLeft + LumArrowWidth - 1, my - LumArrowHalf - 1), White);
    // The marker is the only black beside the bar.
    const RECT side{static_cast<int16_t>(bar.right + 1), 0, LumControlWidth, LumControlHeight};
    // The columns grow by two pixels from the tip: 1, 3, 5, 7, 9 and 11, or 36 in all. The area
    // starts one column past the bar, so that the bar's black frame is not counted.
    EXPECT_EQ(c.countOf(side, Black), 1 + 3 + 5 + 7 + 9 + 11);
}

TEST(ChooserPaint, SampleIsOneColourInABlackFrame) {
    Canvas c(56, 40);
    const COLORREF colour = RGB(12, 140, 230);
    paintColorSample(c.dc, c.client, colour);
    // The client area and the frame are the same rectangle here, so each pixel is either on the
    // outer ring or the sample colour.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 56; ++x)
            ASSERT_EQ(hex(c.at(x, y)), hex(onRing(c.client, x, y) ? Black : colour))
                << x << "," << y;
}

} // namespace
