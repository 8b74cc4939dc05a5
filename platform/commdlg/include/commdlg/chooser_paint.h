// chooser_paint.h: drawing the chooser's own controls into a device context.
//
// Each function draws the whole control in its client coordinates, background included, so
// its window needs no erase; the DC's clip (BeginPaint's update rectangle) limits the work
// to what is to be repainted. Colours are exact: the surfaces are true colour, so the
// "Color" and "Solid" halves of the sample are the same.
#pragma once

#include <span>

#include "commdlg/chooser_layout.h"
#include "windef.h"

namespace commdlg {

// The swatch boxes, the selected one framed, and with the focus a dotted mark around the
// box the arrow keys move from (focusIndex; -1 without the focus).
void paintSwatchGrid(HDC hdc, RECT client, GridShape shape, std::span<const COLORREF> colors,
                     int selected, int focusIndex);

// The hue/saturation field at luminosity 120 with the cross-hair at (hue, sat).
void paintSpectrum(HDC hdc, RECT client, int hue, int sat, bool focused);

// The luminosity bar for hue and sat, 240 at the top, with the arrow marker at lum.
void paintLumBar(HDC hdc, RECT client, int hue, int sat, int lum, bool focused);

// The sample of the current colour in a black frame.
void paintColorSample(HDC hdc, RECT client, COLORREF color);

} // namespace commdlg
