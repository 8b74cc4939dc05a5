// control_state.h: the state of a chooser control, on the heap, reached through the first
// pointer-wide extra bytes of its window.
#pragma once

#include <new>

#include "windows.h"

namespace commdlg {

inline constexpr int16_t ControlExtraBytes = sizeof(LONG_PTR);

template <typename State> State* stateOf(HWND hwnd) {
    return reinterpret_cast<State*>(GetWindowLongPtr(hwnd, 0));
}

// Made at WM_NCCREATE, so every later message finds it; freed at WM_NCDESTROY, the last
// message a window gets. Without memory for it the window is not made.
template <typename State> bool createState(HWND hwnd) {
    auto* state = new (std::nothrow) State{};
    if (!state) return false;
    SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
    if (stateOf<State>(hwnd) == state) return true;
    delete state;
    return false;
}

template <typename State> void destroyState(HWND hwnd) {
    delete stateOf<State>(hwnd);
    SetWindowLongPtr(hwnd, 0, 0);
}

inline RECT clientRectOf(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

inline POINT pointFrom(LPARAM lParam) {
    return POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
}

// Tells the parent that the user changed the control's value. The last thing a handler
// does: the parent's response may destroy the control.
inline void notifyParent(HWND hwnd, WORD code) {
    SendMessage(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                MAKELPARAM(hwnd, code));
}

} // namespace commdlg
