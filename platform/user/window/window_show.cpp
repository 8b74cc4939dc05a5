// window_show.cpp: ShowWindow, visibility and the minimised state.
//
// There is no save-under: a child that disappears leaves its parent to repaint the area it
// covered; a top-level window is a native window of its own, so hiding it uncovers nothing
// of ours.
#include "window/internal.h"

namespace user {
namespace {

void setMinimized(HWND hwnd, bool minimized) {
    Window* w = windowOf(hwnd);
    if (!w || !isTopLevel(*w) || ((w->style & WS_MINIMIZE) != 0) == minimized) return;
    if (minimized) {
        w->style |= WS_MINIMIZE;
    } else {
        w->style &= ~WS_MINIMIZE;
    }
    if (w->style & WS_VISIBLE)
        system()->display().showWindow(w->native, minimized ? display::ShowState::Minimized
                                                            : display::ShowState::Normal);
    sendSizeAndMove(hwnd, true, false);
}

} // namespace

void setVisible(HWND hwnd, bool visible, bool sendShowWindow) {
    Window* w = windowOf(hwnd);
    if (!w || ((w->style & WS_VISIBLE) != 0) == visible) return;
    if (sendShowWindow) {
        SendMessage(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
        w = windowOf(hwnd);
        if (!w || ((w->style & WS_VISIBLE) != 0) == visible) return;
    }
    const bool top = isTopLevel(*w);
    if (visible) {
        w->style |= WS_VISIBLE;
        accessEvent(AccessEvent::Shown, hwnd);
        if (top)
            system()->display().showWindow(w->native, (w->style & WS_MINIMIZE)
                                                          ? display::ShowState::Minimized
                                                          : display::ShowState::Normal);
        invalidateTree(hwnd, true);
    } else {
        w->style &= ~WS_VISIBLE;
        accessEvent(AccessEvent::Hidden, hwnd);
        if (top) {
            system()->display().showWindow(w->native, display::ShowState::Hidden);
        } else {
            invalidateUncovered(w->parent, w->rect);
        }
    }
}

} // namespace user

using namespace user;

BOOL ShowWindow(HWND hwnd, int16_t nCmdShow) {
    const Window* w = windowOf(hwnd);
    if (!w || hwnd == GetDesktopWindow() || w->destroying) return FALSE;
    system()->setRefusal(nullptr);
    // A top-level window keeps the size its native window has: there is no maximised state.
    // SW_SHOWMAXIMIZED changes nothing and answers FALSE, as an unknown command does, and
    // says why; it does not show the window normal instead.
    if (nCmdShow == SW_SHOWMAXIMIZED) {
        system()->setRefusal("ShowWindow: SW_SHOWMAXIMIZED is not implemented");
        return FALSE;
    }
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool top = isTopLevel(*w);
    bool show = true;
    bool activateIt = false;
    bool activateOther = false;
    int minimize = -1; // -1 keep, 0 restore, 1 minimise
    switch (nCmdShow) {
    case SW_HIDE:
        show = false;
        activateOther = true;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        minimize = 0;
        activateIt = true;
        break;
    case SW_SHOW: activateIt = true; break;
    case SW_SHOWNOACTIVATE: minimize = 0; break;
    case SW_SHOWNA: break;
    case SW_SHOWMINIMIZED:
        minimize = 1;
        activateIt = true;
        break;
    case SW_MINIMIZE:
        minimize = 1;
        activateOther = true;
        break;
    case SW_SHOWMINNOACTIVE: minimize = 1; break;
    default: return FALSE;
    }

    if (!show) {
        setVisible(hwnd, false, true);
        w = windowOf(hwnd);
        if (w && top && system()->input().active == hwnd) activateOtherThan(hwnd);
        return wasVisible ? TRUE : FALSE;
    }
    if (top && minimize >= 0) setMinimized(hwnd, minimize == 1);
    setVisible(hwnd, true, true);
    w = windowOf(hwnd);
    if (!w || !top) return wasVisible ? TRUE : FALSE;
    if (activateIt && isEnabled(*w)) {
        activate(hwnd, WA_ACTIVE, true);
    } else if (activateOther && system()->input().active == hwnd) {
        activateOtherThan(hwnd);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    return (w && isVisible(*w)) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    return (w && (w->style & WS_MINIMIZE)) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    return (w && (w->style & WS_MAXIMIZE)) ? TRUE : FALSE;
}
