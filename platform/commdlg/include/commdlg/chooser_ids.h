// chooser_ids.h: the control ids of the colour chooser, for whoever answers it through its
// controls (the UI driver of the tests) and for a hook procedure.
#pragma once

#include "commdlg.h"

namespace commdlg {

inline constexpr int16_t IdBasicLabel = 0x0200;
inline constexpr int16_t IdBasicGrid = 0x0201;
inline constexpr int16_t IdCustomLabel = 0x0202;
inline constexpr int16_t IdCustomGrid = 0x0203;
inline constexpr int16_t IdDefineCustom = 0x0204; // "Define Custom Colors >>"
inline constexpr int16_t IdSpectrum = 0x0205;     // the hue/saturation field
inline constexpr int16_t IdLumBar = 0x0206;
inline constexpr int16_t IdSample = 0x0207;
inline constexpr int16_t IdSampleLabel = 0x0208;
inline constexpr int16_t IdHueLabel = 0x0209;
inline constexpr int16_t IdHue = 0x020A;
inline constexpr int16_t IdSatLabel = 0x020B;
inline constexpr int16_t IdSat = 0x020C;
inline constexpr int16_t IdLumLabel = 0x020D;
inline constexpr int16_t IdLum = 0x020E;
inline constexpr int16_t IdRedLabel = 0x020F;
inline constexpr int16_t IdRed = 0x0210;
inline constexpr int16_t IdGreenLabel = 0x0211;
inline constexpr int16_t IdGreen = 0x0212;
inline constexpr int16_t IdBlueLabel = 0x0213;
inline constexpr int16_t IdBlue = 0x0214;
inline constexpr int16_t IdAddCustom = 0x0215; // "Add to Custom Colors"
inline constexpr int16_t IdHelp = pshHelp;

} // namespace commdlg
