// extra_state.h: a control's state kept in its window's extra bytes.
//
// The class reserves sizeof(State) extra bytes; the state begins its life in those zeroed
// bytes when the window is made (WM_NCCREATE or WM_CREATE) and dies with them, so it must
// be trivially destructible.
#pragma once

#include <new>
#include <type_traits>

#include "window/internal.h"

namespace user {

template <class State> State* extraStateOf(HWND hwnd) {
    static_assert(std::is_trivially_destructible_v<State>);
    Window* w = windowOf(hwnd);
    if (!w || w->extra.size() < sizeof(State)) return nullptr;
    return std::launder(reinterpret_cast<State*>(w->extra.data()));
}

template <class State> void createExtraState(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (w && w->extra.size() >= sizeof(State)) new (w->extra.data()) State{};
}

} // namespace user
