// chooser_template.cpp: the chooser's controls and where they lie.
//
// The left part holds the two swatch grids under their labels, "Define Custom Colors >>"
// and the row of OK, Cancel and Help; the part to the right, hidden until the chooser is
// opened full, holds the hue/saturation field with the luminosity bar beside it, and below
// them the sample, the six number fields and "Add to Custom Colors". Boxes are 20 x 16 with
// 4-pixel gaps, push buttons 28 high, the field 176 x 164 inside its frame, the bar 12 wide,
// the sample 56 x 40, the number fields 36 x 24. Template order is tab order: the grids,
// the full part, then OK, Cancel and Help.
#include "chooser_template.h"

#include <array>

#include "commdlg/chooser_controls.h"
#include "commdlg/chooser_ids.h"
#include "commdlg/chooser_layout.h"
#include "windows.h"

namespace commdlg {
namespace {

constexpr int16_t FullWidth = ChooserFullSize.cx;
constexpr int16_t Height = ChooserFullSize.cy;

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
constexpr DWORD Hidden = WS_CHILD; // shown when the chooser opens full
constexpr DWORD Stop = WS_TABSTOP | WS_GROUP;
constexpr DWORD Label = SS_LEFT;
constexpr DWORD NumberLabel = SS_RIGHT;
constexpr DWORD Number = WS_BORDER | ES_LEFT | Stop;

// Rows of the number fields, and the label beside each, centred on the field's height.
constexpr int16_t Row1 = 182;
constexpr int16_t Row2 = 208;
constexpr int16_t Row3 = 234;
constexpr int16_t LabelDrop = 4;

constexpr std::array<user::DialogItemTemplate, 25> Items = {{
    {8, 8, 200, 16, IdBasicLabel, Child | Label, "STATIC", "&Basic Colors:"},
    {8, 26, 200, 124, IdBasicGrid, Child | Stop, SwatchGridClass, ""},
    {8, 156, 200, 16, IdCustomLabel, Child | Label, "STATIC", "&Custom Colors:"},
    {8, 174, 200, 44, IdCustomGrid, Child | Stop, SwatchGridClass, ""},
    {8, 228, 200, 28, IdDefineCustom, Child | Stop | BS_PUSHBUTTON, "BUTTON",
     "Define Custom Colors >>"},
    {214, 6, SpectrumControlWidth, SpectrumControlHeight, IdSpectrum, Hidden | Stop,
     HueSatFieldClass, ""},
    {400, 2, LumControlWidth, LumControlHeight, IdLumBar, Hidden | Stop, LumBarClass, ""},
    {216, Row1, 56, 40, IdSample, Hidden, ColorSampleClass, ""},
    {216, 224, 74, 16, IdSampleLabel, Hidden | Label, "STATIC", "Color|Solid"},
    {292, Row1 + LabelDrop, 36, 16, IdHueLabel, Hidden | NumberLabel, "STATIC", "Hue:"},
    {330, Row1, 36, 24, IdHue, Hidden | Number, "EDIT", ""},
    {292, Row2 + LabelDrop, 36, 16, IdSatLabel, Hidden | NumberLabel, "STATIC", "Sat:"},
    {330, Row2, 36, 24, IdSat, Hidden | Number, "EDIT", ""},
    {292, Row3 + LabelDrop, 36, 16, IdLumLabel, Hidden | NumberLabel, "STATIC", "Lum:"},
    {330, Row3, 36, 24, IdLum, Hidden | Number, "EDIT", ""},
    {370, Row1 + LabelDrop, 46, 16, IdRedLabel, Hidden | NumberLabel, "STATIC", "Red:"},
    {418, Row1, 36, 24, IdRed, Hidden | Number, "EDIT", ""},
    {370, Row2 + LabelDrop, 46, 16, IdGreenLabel, Hidden | NumberLabel, "STATIC", "Green:"},
    {418, Row2, 36, 24, IdGreen, Hidden | Number, "EDIT", ""},
    {370, Row3 + LabelDrop, 46, 16, IdBlueLabel, Hidden | NumberLabel, "STATIC", "Blue:"},
    {418, Row3, 36, 24, IdBlue, Hidden | Number, "EDIT", ""},
    {216, 266, 238, 28, IdAddCustom, Hidden | Stop | BS_PUSHBUTTON, "BUTTON",
     "Add to Custom Colors"},
    {8, 266, 64, 28, IDOK, Child | Stop | BS_DEFPUSHBUTTON, "BUTTON", "OK"},
    {76, 266, 64, 28, IDCANCEL, Child | WS_TABSTOP | BS_PUSHBUTTON, "BUTTON", "Cancel"},
    // Shown only when the caller asks for it (CC_SHOWHELP).
    {144, 266, 64, 28, IdHelp, Hidden | WS_TABSTOP | BS_PUSHBUTTON, "BUTTON", "&Help"},
}};

const user::DialogTemplate Template = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    FullWidth,
    Height,
    "Color",
    Items,
    nullptr,
    nullptr,
    true,
};

} // namespace

const user::DialogTemplate& chooserTemplate() {
    return Template;
}

bool isFullPartControl(int16_t id) {
    return id >= IdSpectrum && id <= IdAddCustom;
}

} // namespace commdlg
