// own_frame.cpp: which frame and caption a top-level window's styles give it, where their
// parts lie, and what a point on them is (see own_frame.h).
#include "window/own_frame.h"

#include <algorithm>
#include <string_view>

#include "gdi/system_font.h"
#include "window/internal.h"
#include "wingdi.h"

namespace user {
namespace {

constexpr int kDialogFrame = 4; // SM_CXDLGFRAME
constexpr int kCaptionBar = 18; // the bar's colour, as high as the box
constexpr int kSysMenuBox = 18; // SM_CXSIZE
constexpr int kLine = 1;        // a black line: the border, the caption's lower edge

struct Parts {
    bool caption = false;
    bool sysMenu = false;
    bool dialogFrame = false;
    bool border = false;
};

Parts partsOf(DWORD style, DWORD exStyle) {
    Parts p;
    p.caption = hasCaption(style);
    p.sysMenu = p.caption && (style & WS_SYSMENU);
    // DS_MODALFRAME comes as WS_EX_DLGMODALFRAME; WS_DLGFRAME alone is the same frame.
    p.dialogFrame = (exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME;
    p.border = !p.dialogFrame && (p.caption || (style & WS_BORDER));
    return p;
}

int frameWidthOf(const Parts& p) {
    return p.dialogFrame ? kDialogFrame : (p.border ? kLine : 0);
}

} // namespace

bool drawsOwnFrameFor(DWORD style) {
    WindowSystem* ws = system();
    return ws && (style & WS_CHILD) == 0 && !ws->display().decoratesWindows();
}

bool drawsOwnFrame(const Window& w) {
    // The style first: a child, as most windows are, is answered without a look at its parent.
    return (w.style & WS_CHILD) == 0 && isTopLevel(w) && drawsOwnFrameFor(w.style);
}

FrameInsets ownFrameInsets(DWORD style, DWORD exStyle) {
    const Parts p = partsOf(style, exStyle);
    const int frame = frameWidthOf(p);
    const int caption = p.caption ? kCaptionBar + kLine : 0;
    return {frame, frame + caption, frame, frame};
}

OwnFrameLayout ownFrameLayout(DWORD style, DWORD exStyle, int width, int height) {
    const Parts p = partsOf(style, exStyle);
    const FrameInsets in = ownFrameInsets(style, exStyle);
    OwnFrameLayout layout;
    layout.dialogFrame = p.dialogFrame;
    layout.frameWidth = frameWidthOf(p);
    const int f = layout.frameWidth;
    if (p.caption) {
        layout.caption = {f, f, std::max(f, width - f), std::min(height, f + kCaptionBar)};
        layout.titleBar = layout.caption;
        if (p.sysMenu) {
            layout.sysMenuBox = layout.caption;
            layout.sysMenuBox.right = std::min(layout.caption.right, f + kSysMenuBox);
            layout.titleBar.left = std::min(layout.caption.right, layout.sysMenuBox.right + kLine);
        }
    }
    layout.client = {in.left, in.top, std::max(in.left, width - in.right),
                     std::max(in.top, height - in.bottom)};
    return layout;
}

int captionClientWidth(DWORD style, const char* title) {
    const Parts p = partsOf(style, 0);
    if (!p.caption) return 0;
    const std::string_view text = title ? title : "";
    const int titleWidth = gdi::SystemFont::instance().textWidth(text);
    return titleWidth + 2 * kCaptionTitleMargin + (p.sysMenu ? kSysMenuBox + kLine : 0);
}

LRESULT ownFrameHitTest(const Window& w, Point inWindow) {
    const OwnFrameLayout layout = ownFrameLayout(w);
    if (layout.sysMenuBox.contains(inWindow)) return HTSYSMENU;
    // The line under the bar belongs to the caption too: a press there drags as well.
    Rect caption = layout.caption;
    if (!caption.empty()) caption.bottom = std::min(w.rect.height(), caption.bottom + kLine);
    if (caption.contains(inWindow)) return HTCAPTION;
    return HTBORDER;
}

} // namespace user
