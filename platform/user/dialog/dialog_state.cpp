// dialog_state.cpp: reading and writing the dialog manager's state in a dialog's extra bytes.
#include "dialog/dialog_state.h"

#include "window/extra_bytes.h"
#include "window/internal.h"

namespace user {
namespace {

Window* dialogRecord(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return (w && w->extra.size() >= static_cast<size_t>(DLGWINDOWEXTRA)) ? w : nullptr;
}

template <typename T> T readState(HWND hDlg, int16_t offset) {
    T value{};
    if (const Window* w = dialogRecord(hDlg)) readExtra(w->extra, offset, value);
    return value;
}

template <typename T> void writeState(HWND hDlg, int16_t offset, T value) {
    if (Window* w = dialogRecord(hDlg)) writeExtra(w->extra, offset, value);
}

} // namespace

bool isDialog(HWND hwnd) {
    return dialogRecord(hwnd) != nullptr;
}

DLGPROC dialogProcOf(HWND hDlg) {
    return reinterpret_cast<DLGPROC>(readState<LONG_PTR>(hDlg, DWL_DLGPROC));
}

void setDialogProc(HWND hDlg, DLGPROC proc) {
    writeState(hDlg, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
}

WORD defaultIdOf(HWND hDlg) {
    return readState<WORD>(hDlg, kDlgDefId);
}

void setDefaultId(HWND hDlg, WORD id) {
    writeState(hDlg, kDlgDefId, id);
}

HWND savedFocusOf(HWND hDlg) {
    return readState<HWND>(hDlg, kDlgSavedFocus);
}

void setSavedFocus(HWND hDlg, HWND focus) {
    writeState(hDlg, kDlgSavedFocus, focus);
}

bool dialogEnded(HWND hDlg) {
    return (readState<WORD>(hDlg, kDlgFlags) & DialogEnded) != 0;
}

int16_t dialogResultOf(HWND hDlg) {
    return readState<int16_t>(hDlg, kDlgResult);
}

void markDialogEnded(HWND hDlg, int16_t result) {
    writeState(hDlg, kDlgResult, result);
    writeState<WORD>(hDlg, kDlgFlags, readState<WORD>(hDlg, kDlgFlags) | DialogEnded);
}

HFONT dialogFontOf(HWND hDlg) {
    return readState<HFONT>(hDlg, kDlgFont);
}

void setDialogFont(HWND hDlg, HFONT font) {
    writeState(hDlg, kDlgFont, font);
}

} // namespace user
