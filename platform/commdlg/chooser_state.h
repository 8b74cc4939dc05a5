// chooser_state.h: what one open colour chooser knows, kept by ChooseColor for the time the
// dialog runs and reached from the dialog through DWL_USER.
#pragma once

#include <array>

#include "commdlg.h"
#include "commdlg/basic_colors.h"
#include "commdlg/color_convert.h"

namespace commdlg {

struct ChooserState {
    CHOOSECOLOR* record = nullptr;
    HWND dialog = 0;
    COLORREF rgb = RGB(0, 0, 0); // the current colour, which OK hands back
    Hsl hsl;                     // the same colour as the fields show it
    // The custom colours as the user has changed them; written back only on OK.
    std::array<COLORREF, CustomColorCount> custom{};
    bool full = false;     // the right-hand part is open
    int fullWidth = 0;     // of the client area, with the right-hand part open
    int writingFields = 0; // above 0 while the chooser sets the number fields itself
    UINT helpMessage = 0;  // RegisterWindowMessage(HELPMSGSTRING)
    UINT colorOkMessage = 0;
};

// Which control the user changed, so that its own numbers are not written over.
enum class ColorSource { Start, Grid, Spectrum, LumBar, RgbField, HslField };

ChooserState* chooserStateOf(HWND hDlg);

// The dialog procedure and its parts (chooser_dialog.cpp, chooser_input.cpp).
BOOL CALLBACK ChooserDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Shows s.rgb and s.hsl in the sample, the field, the bar and the number fields.
void showColor(ChooserState& s, ColorSource source);
void onNumberChanged(ChooserState& s, int16_t id);
void onSwatchPicked(ChooserState& s, int16_t gridId);
void onSpectrumChanged(ChooserState& s);
void onLumChanged(ChooserState& s);
void onAddCustom(ChooserState& s);
void openFull(ChooserState& s);
// Makes the number fields take digits only.
void acceptDigitsOnly(HWND edit);

} // namespace commdlg
