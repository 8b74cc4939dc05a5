// dialog_mnemonic.cpp: the "&x" keys of a dialog's controls.
#include "dialog/dialog_mnemonic.h"

#include <vector>

#include "dialog/dialog_focus.h"

namespace user {
namespace {

// Case folding of the code page 1252 letters: ASCII and the Latin-1 range.
unsigned char upper(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    return c;
}

// The controls in the order a mnemonic search visits them: from the one after the focus.
std::vector<HWND> searchOrder(HWND hDlg) {
    const std::vector<HWND> list = dialogControls(hDlg);
    const HWND focus = dialogChildOf(hDlg, GetFocus());
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == focus) {
            std::vector<HWND> rotated(list.begin() + static_cast<long>(i) + 1, list.end());
            rotated.insert(rotated.end(), list.begin(), list.begin() + static_cast<long>(i) + 1);
            return rotated;
        }
    }
    return list;
}

void act(HWND hDlg, HWND control, UINT code) {
    if (code & DLGC_STATIC) {
        if (const HWND next = GetNextDlgTabItem(hDlg, control, FALSE))
            moveDialogFocus(hDlg, next, true);
        return;
    }
    if (isPushButtonCode(code)) {
        // Pressed as Enter presses it: the command goes to the dialog, the focus stays.
        SendMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)),
                    MAKELPARAM(control, BN_CLICKED));
        return;
    }
    // Any other control takes the focus. The BUTTON class makes no check boxes or radio
    // buttons (they are refused at creation), so there is none here to click.
    moveDialogFocus(hDlg, control, true);
}

} // namespace

char mnemonicOf(LPCSTR text) {
    if (!text) return 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return p[1];
    }
    return 0;
}

bool pressMnemonic(HWND hDlg, char ch) {
    const auto wanted = upper(static_cast<unsigned char>(ch));
    if (wanted <= ' ') return false;
    for (HWND control : searchOrder(hDlg)) {
        if (!canTakeFocus(control)) continue;
        const UINT code = dialogCodeOf(control);
        if ((code & DLGC_STATIC) && (GetWindowLong(control, GWL_STYLE) & SS_NOPREFIX)) continue;
        char text[256];
        GetWindowText(control, text, sizeof text);
        const char m = mnemonicOf(text);
        if (m == 0 || upper(static_cast<unsigned char>(m)) != wanted) continue;
        act(hDlg, control, code);
        return true;
    }
    return false;
}

} // namespace user
