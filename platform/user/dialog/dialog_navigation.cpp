// dialog_navigation.cpp: GetNextDlgTabItem and GetNextDlgGroupItem.
//
// Both walk the dialog's controls in z-order, which is the template's order with the
// controls the program made later at the end. "Visible" is the control's own WS_VISIBLE: a
// dialog that is still hidden while it is built has visible controls all the same.
#include <vector>

#include "dialog/dialog_focus.h"
#include "winuser.h"

namespace {

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool isTabStop(HWND hwnd) {
    return user::canTakeFocus(hwnd) && (styleOf(hwnd) & WS_TABSTOP);
}

int indexOf(const std::vector<HWND>& list, HWND hwnd) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == hwnd) return static_cast<int>(i);
    return -1;
}

// Steps through count places from start, wrapping, and ends on start itself.
int stepFrom(int start, int k, int count, bool previous) {
    const int offset = previous ? count - (k % count) : k;
    return (start + offset) % count;
}

} // namespace

HWND GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    if (!IsWindow(hwndDlg)) return 0;
    const std::vector<HWND> controls = user::dialogControls(hwndDlg);
    const int count = static_cast<int>(controls.size());
    if (count == 0) return 0;
    int start;
    if (hwndCtrl) {
        start = indexOf(controls, user::dialogChildOf(hwndDlg, hwndCtrl));
        if (start < 0) return 0;
    } else {
        // Without a control the search starts at the last control (backwards, the first), so
        // that it finds the first (the last) tab stop.
        start = fPrevious ? 0 : count - 1;
    }
    for (int k = 1; k <= count; ++k) {
        const HWND c = controls[static_cast<size_t>(stepFrom(start, k, count, fPrevious))];
        if (isTabStop(c)) return c;
    }
    return 0;
}

HWND GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious) {
    if (!IsWindow(hwndDlg)) return 0;
    const std::vector<HWND> controls = user::dialogControls(hwndDlg);
    const int count = static_cast<int>(controls.size());
    if (count == 0) return 0;
    int at;
    if (hwndCtrl) {
        at = indexOf(controls, user::dialogChildOf(hwndDlg, hwndCtrl));
        if (at < 0) return 0;
    } else {
        at = fPrevious ? 0 : count - 1;
    }
    // A group starts at a WS_GROUP control (or the first control) and runs up to the next.
    int first = at;
    while (first > 0 && !(styleOf(controls[static_cast<size_t>(first)]) & WS_GROUP)) --first;
    int end = at + 1;
    while (end < count && !(styleOf(controls[static_cast<size_t>(end)]) & WS_GROUP)) ++end;
    const int size = end - first;
    for (int k = 1; k < size; ++k) {
        const HWND c =
            controls[static_cast<size_t>(first + stepFrom(at - first, k, size, fPrevious))];
        if (user::canTakeFocus(c)) return c;
    }
    return controls[static_cast<size_t>(at)];
}
