// own_frame.h: the non-client area the window system draws itself around a top-level window
// where the desktop draws none (Display::decoratesWindows() false): the Windows 3.1 frame,
// caption bar and system-menu box, as the window's styles ask for them.
//
// The parts, from the outside in (window coordinates, W x H the window's size):
// - a dialog frame (DS_MODALFRAME, or WS_DLGFRAME without WS_BORDER), SM_CXDLGFRAME (4) wide:
//   a black line, a band of two pixels in the caption's colour, a black line; or else a
//   one-pixel black border (WS_BORDER, and every captioned window);
// - the caption (WS_CAPTION; an overlapped window always has one): a bar 18 pixels high in
//   the active or inactive caption colour, closed below by a black line, so that it takes
//   SM_CYCAPTION (20) counted with the frame line above it;
// - at the caption's left, with WS_SYSMENU, the system-menu box, SM_CXSIZE (18) square, and a
//   black line right of it; the title is centred in the rest of the bar.
// The client area is what the parts leave. Sizes do not depend on the window's size, so the
// same insets turn a client rectangle into a window rectangle (AdjustWindowRect).
#pragma once

#include "user/geometry.h"
#include "user/window_system.h"

namespace user {

// Kept clear either side of the title in the caption bar.
inline constexpr int kCaptionTitleMargin = 8;

struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the parts lie in a window of the given size and styles (window coordinates); a part
// the styles leave out is empty.
struct OwnFrameLayout {
    bool dialogFrame = false;
    int frameWidth = 0; // of the frame on each side: 4, 1 or 0
    Rect caption;       // the bar with its box, without the line below it
    Rect sysMenuBox;    // inside caption, at its left
    Rect titleBar;      // the rest of caption, right of the box and its line
    Rect client;        // what the frame and caption leave
};

// True when the window system draws w's frame and caption: w is a top-level window and the
// desktop draws none.
bool drawsOwnFrame(const Window& w);
// The same question for a window of this style that is yet to be made (a child: never).
bool drawsOwnFrameFor(DWORD style);

FrameInsets ownFrameInsets(DWORD style, DWORD exStyle);
OwnFrameLayout ownFrameLayout(DWORD style, DWORD exStyle, int width, int height);
inline OwnFrameLayout ownFrameLayout(const Window& w) {
    return ownFrameLayout(w.style, w.exStyle, w.rect.width(), w.rect.height());
}

// The client width a window of this style needs for its caption to show the whole title:
// the title's width in the system font, a margin either side of it, and the system-menu box;
// 0 for a style without a caption.
int captionClientWidth(DWORD style, const char* title);

// WM_NCHITTEST over the own frame: HTSYSMENU, HTCAPTION or HTBORDER for a point (window
// coordinates) outside the client area.
LRESULT ownFrameHitTest(const Window& w, Point inWindow);

// Draws the frame and caption into the window DC hdc, active or not as WM_NCACTIVATE last
// said.
void paintOwnFrame(HDC hdc, const Window& w);

} // namespace user
