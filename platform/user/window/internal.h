// internal.h: what the window system's source files share among themselves.
#pragma once

#include <string_view>

#include "gdi/region.h"
#include "user/geometry.h"
#include "user/window_system.h"

namespace user {

namespace detail {
extern WindowSystem* g_current; // window_system.cpp sets it as systems begin and end
}

// The current window system's record of hwnd, or null for no system or a dead handle.
// Inline: painting and every message look windows up many times over.
inline WindowSystem* system() {
    return detail::g_current;
}
inline Window* windowOf(HWND hwnd) {
    return detail::g_current ? detail::g_current->windows().find(hwnd) : nullptr;
}

// The tree.
bool isTopLevel(const Window& w);
Window* topLevelOf(HWND hwnd); // itself for a top-level window
bool isSelfOrAncestor(HWND ancestor, HWND hwnd);
bool isVisible(const Window& w); // itself and every ancestor WS_VISIBLE
inline bool isEnabled(const Window& w) {
    return (w.style & WS_DISABLED) == 0;
}
bool caseInsensitiveEqual(std::string_view a, std::string_view b);

// Geometry. "Window coordinates" have their origin at the window's top-left corner.
Rect windowRectOnScreen(const Window& w);
Rect clientRectInWindow(const Window& w); // the client area: as answered, or as the styles give
Rect styleClientRect(const Window& w);    // the client area inside the border and bar
// Sends WM_NCCALCSIZE in the form CreateWindow sends it (wParam FALSE, lParam the window
// rectangle in the parent's client coordinates) and keeps the answer as the client area.
void askClientArea(HWND hwnd);
Rect clientRectOnScreen(const Window& w);
Point clientOrigin(const Window& w);  // on the screen
Rect vscrollBarRect(const Window& w); // window coordinates; empty without a shown bar
Rect vscrollBarRectFor(const Window& w, bool ownFrame); // drawsOwnFrame(w) known
bool drawsBorder(const Window& w);                      // a child's one-pixel WS_BORDER
// A window of this style has a caption: an overlapped window always, a popup with WS_CAPTION.
bool hasCaption(DWORD style);
bool hasNonClient(const Window& w); // a border or a scroll bar to paint
// The screen point of pixel (0, 0) of the framebuffer of w's top-level window, which
// covers that window's whole rectangle.
Point framebufferOrigin(const Window& w);

// The window system's rectangles as GDI's.
inline gdi::IntRect toIntRect(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}
inline Rect fromIntRect(const gdi::IntRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Painting.
// What of the window (client coordinates, its non-client area included) it paints: all of
// it less the shown children it clips (WS_CLIPCHILDREN) and, with WS_CLIPSIBLINGS, the
// shown siblings above it. May throw std::bad_alloc.
gdi::Region paintableArea(const Window& w);
// RedrawWindow's work on area (client coordinates): RDW_INVALIDATE adds what of it the
// window paints, RDW_VALIDATE takes it away, RDW_ERASE and RDW_NOERASE set and clear the
// erase flag; children under it follow unless RDW_NOCHILDREN or, without RDW_ALLCHILDREN,
// WS_CLIPCHILDREN. May throw std::bad_alloc, leaving each region whole.
void redrawArea(HWND hwnd, const gdi::Region& area, UINT flags);
// Adds area (client coordinates, may reach into the non-client area) to the update region,
// then, unless the window clips its children, to every shown child the area meets.
void invalidateArea(HWND hwnd, const Rect& area, bool erase);
// The whole window, non-client area included, and every shown descendant, whatever their
// WS_CLIPCHILDREN: what a window needs when it appears or moves.
void invalidateTree(HWND hwnd, bool erase);
// The part of the parent that a child covered at rect (parent client coordinates).
void invalidateUncovered(HWND parent, const Rect& rect);
void invalidateUncovered(HWND parent, const gdi::Region& area);
// Where a DC of the window draws (framebuffer pixels, empty when hidden): its client area
// or whole window, within its ancestors' client areas, less what it clips. May throw
// std::bad_alloc.
gdi::Region visibleClientRegion(const Window& w);
gdi::Region visibleWindowRegion(const Window& w);
Rect visibleClientArea(const Window& w); // the box of visibleClientRegion
Rect visibleWindowArea(const Window& w);
HDC makeDC(HWND hwnd, bool wholeWindow);
bool releaseDC(HDC hdc);
void markDirty(Window& topLevel, const Rect& framebufferArea);
void presentDirtyAreas();
void deleteDCsOf(HWND hwnd);
// The first window due a WM_PAINT: depth first, parents before children, top-level windows
// topmost first, siblings in creation order. Only filter itself when filter is not 0.
HWND windowNeedingPaint(HWND filter);

// BeginPaint and EndPaint on the caret (caret.cpp): a paint of framebuffer pixels that the
// caret lies in takes it off the screen first; it comes back once every paint has ended.
void caretPaintBegins(HWND topLevel, const Rect& framebufferArea);
void caretPaintEnds();

// Focus and activation.
void setFocusTo(HWND hwnd); // no checks; sends WM_KILLFOCUS, WM_SETFOCUS
void activate(HWND topLevel, UINT how, bool tellDisplay);
// A window stops being able to be active (hidden, minimised, destroyed): activate its
// owner, or the topmost other shown, enabled top-level window, or none.
void activateOtherThan(HWND leaving);
void raiseTopLevel(HWND topLevel);

// Showing and moving.
void setVisible(HWND hwnd, bool visible, bool sendShowWindow);
void sendSizeAndMove(HWND hwnd, bool sized, bool moved);
// DefWindowProc's WM_NCCALCSIZE (the client area the styles leave) and WM_WINDOWPOSCHANGED
// (WM_SIZE and WM_MOVE for what changed).
LRESULT defaultNcCalcSize(HWND hwnd, WPARAM calcValid, LPARAM lParam);
LRESULT defaultWindowPosChanged(HWND hwnd, LPARAM lParam);
void resizeFramebuffer(Window& w);

// Messages and input.
// Turns the next raw display event into messages (possibly none) in the input queue.
void routeInputEvent(const display::InputEvent& event);
void updateKeyState(uint8_t modifiers);
bool nextTimerDue(uint32_t now, uint32_t& due);
bool takeTimerMessage(HWND filter, bool remove, MSG& msg);
void killTimersOf(HWND hwnd);
void purgeMessagesOf(HWND hwnd);

// Non-client area and scroll bars.
LRESULT defaultHitTest(HWND hwnd, Point screen);
void paintNonClient(HWND hwnd);
void redrawScrollBar(HWND hwnd); // WM_NCPAINT when the window is shown
void applyScrollBarVisibility(HWND hwnd, bool show);
// The mouse wheel (scroll_wheel.cpp): the window under the pointer, or the nearest parent,
// whose vertical bar scrolls up (or down) now; 0 when none does.
HWND wheelScrollTarget(HWND under, bool up);
// The whole lines a turn of wheelDelta (120 a notch) scrolls, three a notch; what is left of
// a line stays in remainder for the next turn.
int wheelLines(int& remainder, int wheelDelta);

// The styles of any class that the window system does not implement, and why: a window
// asked for one is not made (CreateWindow) or not given it (SetWindowLong), rather than
// made without it. Null for styles it implements.
const char* refusedStyle(DWORD style, DWORD exStyle);
// The same, then the styles that the window's class does not implement (a check button or
// a multiline edit): the one check of CreateWindow and SetWindowLong.
const char* refusedStyleOf(const WindowClass& windowClass, DWORD style, DWORD exStyle);
// Gives a registered class the check of the styles it does not implement.
void setClassStyleCheck(LPCSTR className, ClassStyleCheck check);

// Background brushes: a brush handle, or a system colour index + 1.
HBRUSH resolveBrush(HBRUSH brushOrColor);

// DefWindowProc's parts.
LRESULT defaultText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT defaultEraseBackground(HWND hwnd, HDC hdc);

} // namespace user
