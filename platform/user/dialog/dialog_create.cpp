// dialog_create.cpp: CreateDialogParam, CreateDialog and the building of a dialog.
//
// Order: the dialog window, hidden; the dialog procedure takes over; WM_SETFONT only for a
// template that names a font (DS_SETFONT); the controls in template order, which is their
// z-order and tab order (an owner-drawn list box asks the dialog WM_MEASUREITEM while it is
// made); WM_INITDIALOG; then, for a template with WS_VISIBLE, the dialog is shown and
// activated, and the control chosen for the focus gets it.
#include "dialog/dialog_create.h"

#include "dialog/dialog_focus.h"
#include "dialog/dialog_state.h"
#include "dialog/dialog_units.h"
#include "wingdi.h"

namespace user {
namespace {

RECT pixelRect(const DialogTemplate& dialog, int16_t x, int16_t y, int16_t cx, int16_t cy) {
    const RECT r{x, y, static_cast<int16_t>(x + cx), static_cast<int16_t>(y + cy)};
    return dialog.pixelUnits ? r : dialogUnitsToPixels(r);
}

// The dialog's place: its client area at the template's position, relative to the owner's
// client area, or to the screen without an owner or with DS_ABSALIGN. A child dialog lies in
// its parent's client area, as every child does.
POINT dialogOrigin(const DialogTemplate& dialog, const RECT& rect, HWND owner) {
    POINT origin{rect.left, rect.top};
    if (owner && !(dialog.style & (WS_CHILD | DS_ABSALIGN))) {
        POINT ownerOrigin{0, 0};
        ClientToScreen(owner, &ownerOrigin);
        origin.x = static_cast<int16_t>(origin.x + ownerOrigin.x);
        origin.y = static_cast<int16_t>(origin.y + ownerOrigin.y);
    }
    return origin;
}

DWORD dialogExStyle(DWORD style) {
    return (style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
}

HWND makeDialogWindow(HINSTANCE instance, const DialogTemplate& dialog, HWND owner) {
    const RECT rect = pixelRect(dialog, dialog.x, dialog.y, dialog.cx, dialog.cy);
    const POINT origin = dialogOrigin(dialog, rect, owner);
    // The template places and sizes the client area; the window takes its frame round it.
    const RECT client{origin.x, origin.y, static_cast<int16_t>(origin.x + rect.right - rect.left),
                      static_cast<int16_t>(origin.y + rect.bottom - rect.top)};
    const RECT window = dialogWindowRect(dialog.style, client);
    const HWND hDlg = CreateWindowEx(
        dialogExStyle(dialog.style), dialog.className ? dialog.className : WC_DIALOG,
        dialog.caption ? dialog.caption : "", dialog.style & ~WS_VISIBLE, window.left, window.top,
        static_cast<int16_t>(window.right - window.left),
        static_cast<int16_t>(window.bottom - window.top), owner, 0, instance, nullptr);
    // A class of the program's own must leave room for the dialog manager's state.
    if (hDlg && !isDialog(hDlg)) {
        DestroyWindow(hDlg);
        return 0;
    }
    return hDlg;
}

bool makeControl(HINSTANCE instance, const DialogTemplate& dialog, const DialogItemTemplate& item,
                 HWND hDlg, HFONT font) {
    if (!item.className) return false;
    const RECT r = pixelRect(dialog, item.x, item.y, item.cx, item.cy);
    const DWORD style = (item.style | WS_CHILD) & ~WS_POPUP;
    const HWND control = CreateWindowEx(
        0, item.className, item.text ? item.text : "", style, r.left, r.top,
        static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top), hDlg,
        static_cast<HMENU>(static_cast<WORD>(item.id)), instance, nullptr);
    if (!control || !IsWindow(hDlg)) return false;
    if (font) SendMessage(control, WM_SETFONT, font, FALSE);
    // The first default push button of the template is the dialog's default button.
    if (!defaultIdOf(hDlg) && (dialogCodeOf(control) & DLGC_DEFPUSHBUTTON))
        setDefaultId(hDlg, static_cast<WORD>(item.id));
    return IsWindow(hDlg) != FALSE;
}

} // namespace

RECT dialogWindowRect(DWORD style, const RECT& client) {
    RECT window = client;
    // A child dialog keeps the template's rectangle as its window's.
    if (!(style & WS_CHILD)) AdjustWindowRectEx(&window, style, FALSE, dialogExStyle(style));
    return window;
}

HWND buildDialog(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc,
                 LPARAM init) {
    const HWND hDlg = makeDialogWindow(instance, dialog, owner);
    if (!hDlg) return 0;
    setDialogProc(hDlg, proc);
    HFONT font = 0;
    if (dialog.style & DS_SETFONT) {
        // FIXME: the system font is the only font there is, so a template's font is that one.
        font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        SendMessage(hDlg, WM_SETFONT, font, FALSE);
        if (!IsWindow(hDlg)) return 0;
    }
    for (const DialogItemTemplate& item : dialog.items) {
        if (!makeControl(instance, dialog, item, hDlg, font)) {
            if (IsWindow(hDlg)) DestroyWindow(hDlg);
            return 0;
        }
    }
    const HWND first = GetNextDlgTabItem(hDlg, 0, FALSE);
    const LRESULT answer = SendMessage(hDlg, WM_INITDIALOG, first, init);
    if (!IsWindow(hDlg)) return 0;
    if (answer) {
        // The procedure may have disabled or hidden the control it was offered.
        const HWND target = (IsChild(hDlg, first) && canTakeFocus(first))
                                ? first
                                : GetNextDlgTabItem(hDlg, first, FALSE);
        if (target) moveDialogFocus(hDlg, target, true);
    }
    return IsWindow(hDlg) ? hDlg : 0;
}

HWND createDialogIndirect(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                          DLGPROC proc, LPARAM init) {
    const HWND hDlg = buildDialog(instance, dialog, owner, proc, init);
    if (hDlg && (dialog.style & WS_VISIBLE)) ShowWindow(hDlg, SW_SHOW);
    return IsWindow(hDlg) ? hDlg : 0;
}

} // namespace user

HWND CreateDialogParam(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc,
                       LPARAM lParamInit) {
    const user::DialogTemplate* dialog = user::findDialogTemplate(hinst, lpszTemplate);
    if (!dialog) return 0;
    return user::createDialogIndirect(hinst, *dialog, hwndOwner, dlgprc, lParamInit);
}

HWND CreateDialog(HINSTANCE hinst, LPCSTR lpszTemplate, HWND hwndOwner, DLGPROC dlgprc) {
    return CreateDialogParam(hinst, lpszTemplate, hwndOwner, dlgprc, 0);
}
