// window_text.cpp: the window text, through WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH so
// that a control can keep its text its own way.
#include <algorithm>
#include <cstring>

#include "window/internal.h"
#include "window/own_frame.h"

namespace user {

LRESULT defaultText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = windowOf(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const char*>(lParam);
        w->text = text ? text : "";
        accessEvent(AccessEvent::NameChanged, hwnd);
        // A top-level window retitles its native window, and its caption where the window
        // system draws it.
        if (isTopLevel(*w)) system()->display().setTitle(w->native, w->text);
        if (drawsOwnFrame(*w)) paintNonClient(hwnd);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0) return 0;
        const size_t n = std::min<size_t>(w->text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(std::min<size_t>(w->text.size(), 32767));
    default: return 0;
    }
}

} // namespace user

using namespace user;

BOOL SetWindowText(HWND hwnd, LPCSTR lpsz) {
    if (!windowOf(hwnd)) return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpsz)) ? TRUE : FALSE;
}

int16_t GetWindowText(HWND hwnd, LPSTR lpsz, int16_t cchMax) {
    if (!windowOf(hwnd) || !lpsz || cchMax <= 0) return 0;
    lpsz[0] = '\0';
    const LRESULT n =
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(cchMax), reinterpret_cast<LPARAM>(lpsz));
    return static_cast<int16_t>(std::clamp<LRESULT>(n, 0, cchMax - 1));
}

int16_t GetWindowTextLength(HWND hwnd) {
    if (!windowOf(hwnd)) return 0;
    return static_cast<int16_t>(
        std::clamp<LRESULT>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0), 0, 32767));
}
