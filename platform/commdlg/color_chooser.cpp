// color_chooser.cpp: ChooseColor and CommDlgExtendedError.
//
// The record is checked before anything is shown: a wrong size or a missing custom colour
// array gives 0 at once, with the reason for CommDlgExtendedError. Then the chooser is made
// hidden from its template, set up from the record, and run modally over the top-level
// window of hwndOwner (a control may pass itself), whose owner is disabled until the
// chooser closes. The record changes only when the user presses OK.
#include <algorithm>

#include "chooser_state.h"
#include "chooser_template.h"
#include "commdlg.h"
#include "commdlg/chooser_controls.h"
#include "user/dialog_template.h"
#include "user/modal_loop.h"
#include "windows.h"

namespace {

// The reason of the last failure; the common dialogs keep one for the whole program.
DWORD g_lastError = 0;

BOOL fail(DWORD error) {
    g_lastError = error;
    return FALSE;
}

HWND topLevelOf(HWND hwnd) {
    while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
    return hwnd;
}

// The template the caller asked for, or ours; nullptr with the reason in error.
const user::DialogTemplate* templateFor(const CHOOSECOLOR& cc, DWORD& error) {
    if (cc.Flags & CC_ENABLETEMPLATEHANDLE) {
        // FIXME: templates handed over in memory have no handle form here; refused.
        error = CDERR_NOTEMPLATE;
        return nullptr;
    }
    if (!(cc.Flags & CC_ENABLETEMPLATE)) return &commdlg::chooserTemplate();
    if (!cc.lpTemplateName) {
        error = CDERR_NOTEMPLATE;
        return nullptr;
    }
    const user::DialogTemplate* found = user::findDialogTemplate(cc.hInstance, cc.lpTemplateName);
    if (!found) error = CDERR_FINDRESFAILURE;
    return found;
}

} // namespace

BOOL WINAPI ChooseColor(LPCHOOSECOLOR lpcc) {
    g_lastError = 0;
    if (!lpcc) return fail(CDERR_INITIALIZATION);
    if (lpcc->lStructSize != CHOOSECOLOR_SIZE16) return fail(CDERR_STRUCTSIZE);
    if (!lpcc->lpCustColors) return fail(CDERR_INITIALIZATION);
    if ((lpcc->Flags & CC_ENABLEHOOK) && !lpcc->lpfnHook) return fail(CDERR_NOHOOK);
    if (lpcc->hwndOwner && !IsWindow(lpcc->hwndOwner)) return fail(CDERR_DIALOGFAILURE);
    DWORD error = 0;
    const user::DialogTemplate* dialog = templateFor(*lpcc, error);
    if (!dialog) return fail(error);
    if (!commdlg::registerChooserClasses()) return fail(CDERR_INITIALIZATION);

    commdlg::ChooserState state;
    state.record = lpcc;
    std::copy(lpcc->lpCustColors, lpcc->lpCustColors + state.custom.size(), state.custom.begin());
    state.helpMessage = RegisterWindowMessage(HELPMSGSTRING);
    state.colorOkMessage = RegisterWindowMessage(COLOROKSTRING);

    const HWND owner = topLevelOf(lpcc->hwndOwner);
    const HINSTANCE instance = (lpcc->Flags & CC_ENABLETEMPLATE) ? lpcc->hInstance : 0;
    const HWND box = user::createDialogIndirect(instance, *dialog, owner, commdlg::ChooserDlgProc,
                                                reinterpret_cast<LPARAM>(&state));
    if (!box) return fail(CDERR_DIALOGFAILURE);
    const user::ModalOutcome outcome = user::runModal(box, owner);
    // A WM_QUIT ends the chooser as a cancel would; runModal has posted it again.
    if (outcome.quit || outcome.destroyed) return FALSE;
    return outcome.result == 1 ? TRUE : FALSE;
}

DWORD WINAPI CommDlgExtendedError() {
    return g_lastError;
}
