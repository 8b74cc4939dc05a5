// window_scrollbar.h: the geometry and the look of a window's own vertical scroll bar
// (WS_VSCROLL), shared by the painting in DefWindowProc and the mouse working of the bar
// in the standard controls, so that both agree on every pixel.
//
// All rectangles are in window coordinates (origin at the window's top-left corner, as
// GetWindowDC draws). The bar is 17 pixels wide at the right of the window and spans its
// full height; with WS_BORDER its outline is the border. The arrow boxes are 17 x 17 with
// their outlines shared with the bar's; the thumb is 17 pixels tall and shares its outline
// rows with the arrows at the ends of its travel.
//
// The working installs itself with WindowSystem::setScrollBarTracker: DefWindowProc calls
// the tracker for WM_NCLBUTTONDOWN (and the second press of a double click) on HTVSCROLL.
#pragma once

#include "user/window_system.h"
#include "winuser.h"

namespace user {

inline constexpr int ScrollBarWidth = 17;    // SM_CXVSCROLL, the shared border pixel included
inline constexpr int ScrollArrowHeight = 17; // SM_CYVSCROLL
inline constexpr int ScrollThumbHeight = 17; // SM_CYVTHUMB

struct ScrollBarLayout {
    RECT bar{};
    RECT upArrow{};
    RECT downArrow{};
    RECT shaft{};          // the light-grey area between the arrows' outlines
    int thumbFirstTop = 0; // the thumb's top row at the start of the range
    int thumbTravel = 0;   // how far the thumb's top moves over the range; < 0: no room
};

// The layout of hwnd's bar; false when the window has no bar shown.
bool windowScrollBarLayout(HWND hwnd, ScrollBarLayout& layout);
// The layout of a bar occupying bar (window coordinates), for any window.
ScrollBarLayout scrollBarLayout(RECT bar);

// The thumb for pos in min..max; empty when there is no room for it.
RECT scrollThumbRect(const ScrollBarLayout& layout, int pos, int min, int max);
// The position a thumb whose top is at thumbTop stands for (clamped into min..max).
int scrollPosFromThumbTop(const ScrollBarLayout& layout, int thumbTop, int min, int max);
// The part of the bar at a point (window coordinates), with the thumb at pos.
ScrollPart scrollPartAt(const ScrollBarLayout& layout, POINT point, int pos, int min, int max);

// The state of hwnd's bar (range, position, disabled arrows, the pressed part and the thumb
// being dragged); null for a bad handle. Change pressed or trackedThumbTop, then call
// redrawWindowScrollBar to show it.
ScrollBarState* windowScrollBarState(HWND hwnd);
void redrawWindowScrollBar(HWND hwnd);

// Draws the bar of state into a window DC: arrows with a bevel and a black triangle (grey
// when disabled), the shaft in COLOR_SCROLLBAR, the thumb unless both arrows are disabled.
void paintScrollBar(HDC windowDC, const ScrollBarLayout& layout, const ScrollBarState& state);

} // namespace user
