// scroll_wheel.cpp: which window a turn of the mouse wheel scrolls, and by how many lines.
//
// The mouse wheel is an addition of ours: this window system was made before mice had one
// and has no message for it. A desktop user expects the wheel to scroll what is under the
// pointer, so a turn becomes what a click on the bar's arrow sends: WM_VSCROLL SB_LINEUP or
// SB_LINEDOWN, once a line, then SB_ENDSCROLL. Every window with a vertical bar therefore
// scrolls exactly as its arrows scroll it, and a window that repaints on WM_VSCROLL repaints
// for the wheel too.
#include "window/internal.h"

namespace user {
namespace {

constexpr int kWheelDeltaPerNotch = 120;
constexpr int kLinesPerNotch = 3;

// The bar scrolls in the direction asked, as its arrow there would.
bool barScrolls(const Window& w, bool up) {
    if ((w.style & WS_VSCROLL) == 0 || !isEnabled(w)) return false;
    const ScrollBarState& bar = w.vscroll;
    if (bar.min == bar.max || bar.disabledArrows == ESB_DISABLE_BOTH) return false;
    return (bar.disabledArrows & (up ? ESB_DISABLE_UP : ESB_DISABLE_DOWN)) == 0;
}

} // namespace

HWND wheelScrollTarget(HWND under, bool up) {
    for (const Window* w = windowOf(under); w; w = windowOf(w->parent)) {
        if (barScrolls(*w, up)) return w->handle;
        if (isTopLevel(*w)) break; // the search ends at the top-level window
    }
    return 0;
}

int wheelLines(int& remainder, int wheelDelta) {
    // In 120ths of a line, so that a wheel with finer steps than a notch adds up.
    const int turned = remainder + wheelDelta * kLinesPerNotch;
    const int lines = turned / kWheelDeltaPerNotch;
    remainder = turned % kWheelDeltaPerNotch;
    return lines;
}

} // namespace user
