// control_support.h: what every standard control asks of the window system when it paints.
#pragma once

#include <new>
#include <string>
#include <vector>

#include "window/internal.h"

namespace user {

// The background brush of a control: its parent chooses it with WM_CTLCOLOR (which also sets
// the DC's text colours), as for every control; a parent that does not care, or a control
// without one, gets DefWindowProc's answer, and the window colour when even that is none.
inline HBRUSH controlBrush(HWND hwnd, HDC hdc, WORD ctlType) {
    const LPARAM lp = MAKELPARAM(hwnd, ctlType);
    const HWND parent = GetParent(hwnd);
    LRESULT answer = parent ? SendMessage(parent, WM_CTLCOLOR, hdc, lp) : 0;
    if (!answer) answer = DefWindowProc(hwnd, WM_CTLCOLOR, hdc, lp);
    return answer ? static_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_WINDOW);
}

// A copy of a control's text; without memory for it the control is painted without it.
inline std::string controlText(HWND hwnd) {
    try {
        const int16_t length = GetWindowTextLength(hwnd);
        // A short text (every control's here) is read on the stack: it takes no allocation
        // beyond the string's own, which keeps a short text in place too.
        char small[64] = {};
        std::vector<char> large;
        char* buffer = small;
        size_t size = sizeof small;
        if (static_cast<size_t>(length) + 1 > size) {
            large.assign(static_cast<size_t>(length) + 1, '\0');
            buffer = large.data();
            size = large.size();
        }
        const int16_t copied = GetWindowText(hwnd, buffer, static_cast<int16_t>(size));
        return std::string(buffer, static_cast<size_t>(copied));
    } catch (const std::bad_alloc&) {
        return std::string();
    }
}

} // namespace user
