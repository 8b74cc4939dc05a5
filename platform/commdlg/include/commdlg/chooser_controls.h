// chooser_controls.h: the window classes the colour chooser registers for itself.
//
// The swatch grid, the hue/saturation field, the luminosity bar and the sample are child
// windows like the standard controls: each keeps its own state, paints itself, takes the
// mouse and (except the sample) the focus and the arrow keys, and tells its parent of a
// change the user made with WM_COMMAND(id, MAKELPARAM(hwnd, ChooserChanged)). Changes made
// through the messages below are not told, so the parent can set values without hearing
// them back.
#pragma once

#include "winuser.h"

namespace commdlg {

inline constexpr char SwatchGridClass[] = "ChooserSwatchGrid";
inline constexpr char HueSatFieldClass[] = "ChooserHueSatField";
inline constexpr char LumBarClass[] = "ChooserLumBar";
inline constexpr char ColorSampleClass[] = "ChooserColorSample";

// The notification code of every chooser control.
inline constexpr WORD ChooserChanged = 1;

// The swatch grid: boxes as many as its size holds (commdlg/chooser_layout.h), white until
// set. The user picks a box with a click or moves the selection with the arrow keys, Home
// and End; Space selects the box that has the focus mark.
inline constexpr UINT GridSetColor = WM_USER + 0; // wParam index, lParam COLORREF; FALSE if bad
inline constexpr UINT GridGetColor = WM_USER + 1; // wParam index; CLR_INVALID if bad
inline constexpr UINT GridSetSel = WM_USER + 2;   // wParam index, or 0xFFFF for none
inline constexpr UINT GridGetSel = WM_USER + 3;   // the index, or -1
inline constexpr UINT GridGetCount = WM_USER + 4;

// The hue/saturation field: a click or a drag sets both, the arrow keys move the cross-hair
// a pixel.
inline constexpr UINT FieldSetHueSat = WM_USER + 0; // wParam hue, lParam sat (clamped)
inline constexpr UINT FieldGetHueSat = WM_USER + 1; // MAKELONG(hue, sat)

// The luminosity bar: a click or a drag on it sets the luminosity; Up and Down move the
// marker a pixel, Home and End to the top and the bottom.
inline constexpr UINT LumSetHueSat = WM_USER + 0; // wParam hue, lParam sat: the bar's colours
inline constexpr UINT LumSetLum = WM_USER + 1;    // wParam lum (clamped)
inline constexpr UINT LumGetLum = WM_USER + 2;

// The sample of the current colour.
inline constexpr UINT SampleSetColor = WM_USER + 0; // lParam COLORREF
inline constexpr UINT SampleGetColor = WM_USER + 1;

// Registers the four classes in the current window system unless they are there already.
// FALSE when a registration fails.
BOOL registerChooserClasses();

} // namespace commdlg
