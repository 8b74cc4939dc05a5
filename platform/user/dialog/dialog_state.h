// dialog_state.h: what the dialog manager keeps about a dialog, in the dialog's extra bytes.
//
// After the three slots the program sees (DWL_MSGRESULT, DWL_DLGPROC, DWL_USER) the dialog
// manager keeps its own state, so that a dialog made from a class of the program's own, with
// cbWndExtra = DLGWINDOWEXTRA, works like one of the system class. A window with fewer extra
// bytes is not a dialog: every accessor then reads 0 and writes nothing.
#pragma once

#include "winuser.h"

namespace user {

// Offsets of the dialog manager's own state.
inline constexpr int16_t kDlgDefId = DWL_USER + 8;       // WORD: the default push button's id
inline constexpr int16_t kDlgSavedFocus = kDlgDefId + 2; // HWND: the focus while inactive
inline constexpr int16_t kDlgFlags = kDlgSavedFocus + 2; // WORD: DialogFlag bits
inline constexpr int16_t kDlgResult = kDlgFlags + 2;     // int16_t: EndDialog's result
inline constexpr int16_t kDlgFont = kDlgResult + 2;      // HFONT: WM_SETFONT's font, 0 = system
static_assert(kDlgFont + 2 <= DLGWINDOWEXTRA, "the dialog's state must fit its extra bytes");

enum DialogFlag : WORD {
    DialogEnded = 0x0001, // EndDialog was called: the modal loop stops
};

// True when hwnd is a window with a dialog's extra bytes.
bool isDialog(HWND hwnd);

DLGPROC dialogProcOf(HWND hDlg);
void setDialogProc(HWND hDlg, DLGPROC proc);

WORD defaultIdOf(HWND hDlg);
void setDefaultId(HWND hDlg, WORD id);

HWND savedFocusOf(HWND hDlg);
void setSavedFocus(HWND hDlg, HWND focus);

bool dialogEnded(HWND hDlg);
int16_t dialogResultOf(HWND hDlg);
void markDialogEnded(HWND hDlg, int16_t result);

HFONT dialogFontOf(HWND hDlg);
void setDialogFont(HWND hDlg, HFONT font);

} // namespace user
