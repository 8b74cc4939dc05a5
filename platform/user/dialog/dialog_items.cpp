// dialog_items.cpp: the helpers that reach a dialog's controls by id.
#include "winbase.h"
#include "winuser.h"

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// Reads a decimal number with spaces around it; false for anything else or a value that
// does not fit 16 bits.
bool parseNumber(const char* text, bool allowSign, long& value) {
    const char* p = text;
    while (isSpace(*p)) ++p;
    bool negative = false;
    if (allowSign && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return false;
    long n = 0;
    while (*p >= '0' && *p <= '9') {
        n = n * 10 + (*p - '0');
        if (n > 65535) return false;
        ++p;
    }
    while (isSpace(*p)) ++p;
    if (*p != '\0') return false;
    value = negative ? -n : n;
    return allowSign ? (value >= -32768 && value <= 32767) : true;
}

} // namespace

LRESULT SendDlgItemMessage(HWND hwndDlg, int16_t idDlgItem, UINT uMsg, WPARAM wParam,
                           LPARAM lParam) {
    const HWND control = GetDlgItem(hwndDlg, idDlgItem);
    return control ? SendMessage(control, uMsg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND hwndDlg, int16_t idDlgItem, LPCSTR lpsz) {
    const HWND control = GetDlgItem(hwndDlg, idDlgItem);
    if (!control) return FALSE;
    SendMessage(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz ? lpsz : ""));
    return TRUE;
}

int16_t GetDlgItemText(HWND hwndDlg, int16_t idDlgItem, LPSTR lpsz, int16_t cbMax) {
    if (!lpsz || cbMax <= 0) return 0;
    lpsz[0] = '\0';
    const HWND control = GetDlgItem(hwndDlg, idDlgItem);
    if (!control) return 0;
    const LRESULT copied = SendMessage(control, WM_GETTEXT, static_cast<WPARAM>(cbMax),
                                       reinterpret_cast<LPARAM>(lpsz));
    // The count includes the terminator: at most cbMax - 1 characters, always terminated.
    const int16_t n = copied < 0 ? 0 : static_cast<int16_t>(copied < cbMax ? copied : cbMax - 1);
    lpsz[n] = '\0';
    return n;
}

UINT GetDlgItemInt(HWND hwndDlg, int16_t idDlgItem, BOOL* lpfTranslated, BOOL fSigned) {
    if (lpfTranslated) *lpfTranslated = FALSE;
    char text[32];
    if (!GetDlgItem(hwndDlg, idDlgItem)) return 0;
    // A text longer than the buffer is no 16-bit number anyway; it is cut to fail below.
    if (GetWindowTextLength(GetDlgItem(hwndDlg, idDlgItem)) >= static_cast<int16_t>(sizeof text))
        return 0;
    GetDlgItemText(hwndDlg, idDlgItem, text, sizeof text);
    long value = 0;
    if (!parseNumber(text, fSigned != FALSE, value)) return 0;
    if (lpfTranslated) *lpfTranslated = TRUE;
    return static_cast<UINT>(value);
}

void SetDlgItemInt(HWND hwndDlg, int16_t idDlgItem, UINT uValue, BOOL fSigned) {
    char text[8];
    if (fSigned) {
        wsprintf(text, "%d", static_cast<int16_t>(uValue));
    } else {
        wsprintf(text, "%u", static_cast<uint16_t>(uValue));
    }
    SetDlgItemText(hwndDlg, idDlgItem, text);
}

void CheckDlgButton(HWND hwndDlg, int16_t idButton, UINT uCheck) {
    SendDlgItemMessage(hwndDlg, idButton, BM_SETCHECK, uCheck, 0);
}

UINT IsDlgButtonChecked(HWND hwndDlg, int16_t idButton) {
    return static_cast<UINT>(SendDlgItemMessage(hwndDlg, idButton, BM_GETCHECK, 0, 0));
}
