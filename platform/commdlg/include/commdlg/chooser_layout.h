// chooser_layout.h: where things lie inside the chooser's own controls, in their client
// pixels, and how a point there maps to a colour value and back.
//
// The swatch grids lay their boxes out from their own size, so the dialog's layout alone
// decides that the basic grid has 8 x 6 boxes and the custom grid 8 x 2. The hue/saturation
// field and the luminosity bar keep one pixel of room around their black frame for the
// dotted focus mark.
#pragma once

#include "commdlg/color_convert.h"
#include "windef.h"

namespace commdlg {

// The chooser's client area opened full (CC_FULLOPEN): the largest box the chooser shows.
inline constexpr SIZE ChooserFullSize{462, 302};

// Swatch grids.
inline constexpr int SwatchWidth = 20;
inline constexpr int SwatchHeight = 16;
inline constexpr int SwatchGap = 4;
// Room between the outer boxes and the grid's edges: the selection frame and the focus mark
// are drawn in it.
inline constexpr int GridMarginX = 6;
inline constexpr int GridMarginY = 4;

struct GridShape {
    int columns = 0;
    int rows = 0;
    int count() const { return columns * rows; }
};

// As many whole boxes as fit a grid of that client size.
GridShape gridShape(int width, int height);
// The box of index (row by row), in grid client pixels; empty for an index outside.
RECT swatchRect(GridShape shape, int index);
// The box under the point, or -1 for a gap, the margin or outside.
int swatchAt(GridShape shape, POINT pt);
// The index the arrow key vk leads to from index, staying in the grid (no wrapping);
// the same index at an edge.
int swatchAfterKey(GridShape shape, int index, UINT vk);

// The hue/saturation field.
inline constexpr int SpectrumWidth = 176;
inline constexpr int SpectrumHeight = 164;
inline constexpr int SpectrumInset = 3; // focus mark, a free pixel, the frame
inline constexpr int SpectrumControlWidth = SpectrumWidth + 2 * SpectrumInset;
inline constexpr int SpectrumControlHeight = SpectrumHeight + 2 * SpectrumInset;
// The luminosity the field is drawn at.
inline constexpr int SpectrumLum = 120;

RECT spectrumField(); // the coloured part, inside the frame
int hueAtX(int x);    // field pixels; clamped to the field
int satAtY(int y);
int xOfHue(int hue);
int yOfSat(int sat);
// The cross-hair around field point (x, y): arms 3 pixels thick with a gap at the centre.
inline constexpr int CrossArm = 10;     // from the centre to the end of an arm
inline constexpr int CrossGap = 3;      // from the centre to the start of an arm
RECT crossHairBounds(int hue, int sat); // control pixels

// The luminosity bar: the bar in its frame, the arrow marker to its right.
inline constexpr int LumBarWidth = 12;
inline constexpr int LumBarHeight = SpectrumHeight;
inline constexpr int LumArrowHalf = 5;  // half the marker's height
inline constexpr int LumArrowWidth = 6; // columns of the marker
inline constexpr int LumBarTop = 7;     // the bar's first row: room for the marker above it
inline constexpr int LumBarLeft = 3;
inline constexpr int LumArrowLeft = LumBarLeft + LumBarWidth + 3; // the marker's tip column
inline constexpr int LumControlWidth = LumArrowLeft + LumArrowWidth + 4;
inline constexpr int LumControlHeight = LumBarTop + LumBarHeight + LumBarTop;

RECT lumBar();     // the coloured part, inside the frame
int lumAtY(int y); // bar pixels; clamped to the bar
int yOfLum(int lum);
RECT lumArrowBounds(int lum); // control pixels

} // namespace commdlg
