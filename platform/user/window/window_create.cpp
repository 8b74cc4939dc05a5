// window_create.cpp: CreateWindowEx.
//
// Order: the record and (for a top-level window) its hidden native window and framebuffer
// exist first, so that WM_NCCREATE and WM_CREATE may already draw and create children; then
// WM_NCCREATE (0 aborts), WM_NCCALCSIZE (whose answer is the client area), WM_CREATE (-1 aborts and
// destroys), WM_SIZE and WM_MOVE, the parent's WM_PARENTNOTIFY, and last the showing that
// WS_VISIBLE asks for.
#include <memory>
#include <new>

#include "window/internal.h"
#include "window/own_frame.h"

namespace user {
namespace {

// A default size for top-level windows that leave it to us.
constexpr int kDefaultWidthPercent = 60;
constexpr int kDefaultHeightPercent = 60;

// The rectangle of a new top-level window on the screen; CW_USEDEFAULT centres it over its
// owner, or on the screen.
Rect topLevelRect(int x, int y, int width, int height, const Window* owner) {
    const SIZE screen = system()->display().screenSize();
    if (width == CW_USEDEFAULT) {
        width = screen.cx * kDefaultWidthPercent / 100;
        height = screen.cy * kDefaultHeightPercent / 100;
    }
    width = std::max(0, width);
    height = std::max(0, height);
    if (x == CW_USEDEFAULT) {
        const Rect around = owner ? windowRectOnScreen(*owner) : Rect{0, 0, screen.cx, screen.cy};
        x = around.left + (around.width() - width) / 2;
        y = around.top + (around.height() - height) / 2;
    }
    return {x, y, x + width, y + height};
}

// Undoes a creation that WM_NCCREATE refused: the window never lived, so it only gets
// WM_NCDESTROY.
void discardWindow(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return;
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w = windowOf(hwnd);
    if (!w) return;
    if (Window* parent = windowOf(w->parent)) std::erase(parent->children, hwnd);
    if (w->native) system()->display().destroyWindow(w->native);
    --w->windowClass->windowCount;
    deleteDCsOf(hwnd);
    system()->windows().remove(hwnd);
}

// Undoes a creation that ran out of memory before the window got any message.
void abandonWindow(HWND hwnd) {
    Window* w = windowOf(hwnd);
    if (!w) return;
    const HWND siblings = w->parent != 0 ? w->parent : system()->windows().desktop;
    if (Window* parent = windowOf(siblings)) std::erase(parent->children, hwnd);
    if (w->native) system()->display().destroyWindow(w->native);
    --w->windowClass->windowCount;
    system()->windows().remove(hwnd);
}

} // namespace
} // namespace user

using namespace user;

const char* user::refusedStyle(DWORD style, DWORD exStyle) {
    if (exStyle & WS_EX_TOPMOST) return "CreateWindow: WS_EX_TOPMOST is not implemented";
    if (style & WS_MAXIMIZE) return "CreateWindow: WS_MAXIMIZE is not implemented";
    if (style & WS_HSCROLL) return "CreateWindow: WS_HSCROLL is not implemented";
    // A child's frame is WS_BORDER's line; the wider frames only top-level windows have.
    if ((style & WS_CHILD) && (style & (WS_DLGFRAME | WS_THICKFRAME)))
        return "CreateWindow: a child with WS_DLGFRAME or WS_THICKFRAME is not implemented";
    // Where the window system draws the frame, it draws no sizing frame and no buttons but
    // the system-menu box.
    if (drawsOwnFrameFor(style) && (style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)))
        return "CreateWindow: a sizing frame (WS_THICKFRAME), WS_MINIMIZEBOX or WS_MAXIMIZEBOX "
               "drawn by the window system is not implemented";
    return nullptr;
}

const char* user::refusedStyleOf(const WindowClass& windowClass, DWORD style, DWORD exStyle) {
    if (const char* why = refusedStyle(style, exStyle)) return why;
    return windowClass.refusedStyles ? windowClass.refusedStyles(style) : nullptr;
}

void user::setClassStyleCheck(LPCSTR className, ClassStyleCheck check) {
    if (WindowSystem* ws = system())
        if (WindowClass* c = ws->classes().find(className)) c->refusedStyles = check;
}

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int16_t x, int16_t y, int16_t nWidth, int16_t nHeight, HWND hwndParent,
                    HMENU hmenu, HINSTANCE hinst, LPVOID lpvCreateParams) {
    WindowSystem* ws = system();
    if (!ws) return 0;
    ws->setRefusal(nullptr);
    WindowClass* cls = ws->classes().find(lpszClassName);
    if (!cls || cls->name == "#32769") return 0;
    const bool child = (dwStyle & WS_CHILD) != 0;
    const Window* parent = windowOf(hwndParent);
    if (hwndParent != 0 && !parent) return 0;
    if (child && !parent) return 0;
    const HWND desktop = ws->windows().desktop;
    if (const char* why = refusedStyleOf(*cls, dwStyle, dwExStyle)) {
        ws->setRefusal(why);
        return 0;
    }

    // Without the memory for its record, its place among its siblings, its native window or
    // its framebuffer, the window is not made: whatever part of it exists goes again.
    HWND hwnd = 0;
    try {
        auto record = std::make_unique<Window>();
        record->windowClass = cls;
        record->proc = cls->proc;
        record->style = dwStyle & ~WS_VISIBLE; // shown at the end, if asked
        record->exStyle = dwExStyle;
        record->instance = hinst;
        record->extra.assign(static_cast<size_t>(cls->windowExtraSize), 0);
        record->text = lpszWindowName ? lpszWindowName : "";
        if (child) {
            record->parent = hwndParent;
            record->id = static_cast<WORD>(hmenu);
            const int cx = nWidth == CW_USEDEFAULT ? 0 : nWidth;
            const int cy = nWidth == CW_USEDEFAULT ? 0 : nHeight;
            const int left = x == CW_USEDEFAULT ? 0 : x;
            const int top = x == CW_USEDEFAULT ? 0 : y;
            record->rect = {left, top, left + std::max(0, cx), top + std::max(0, cy)};
        } else {
            record->parent = desktop;
            record->menu = hmenu;
            // A popup made with a parent is owned by that parent's top-level window.
            const Window* owner = parent ? topLevelOf(hwndParent) : nullptr;
            if (owner && owner->handle == desktop) owner = nullptr;
            record->owner = owner ? owner->handle : 0;
            record->rect = topLevelRect(x, y, nWidth, nHeight, owner);
        }

        Window* added = ws->windows().add(std::move(record));
        if (!added) return 0;
        Window& w = *added;
        hwnd = w.handle;
        ++cls->windowCount;
        if (child) {
            windowOf(hwndParent)->children.push_back(hwnd); // bottom of the z-order
        } else {
            Window* d = windowOf(desktop);
            d->children.insert(d->children.begin(), hwnd); // a new window opens on top
            display::NativeWindowSpec spec;
            spec.title = w.text;
            spec.frame = toRECT(w.rect);
            const Window* owner = windowOf(w.owner);
            spec.owner = owner ? owner->native : 0;
            spec.decorated = hasCaption(dwStyle);
            w.native = ws->display().createWindow(spec);
            // A top-level window the desktop cannot show is not made.
            if (w.native == 0) throw std::bad_alloc();
            w.surface = std::make_unique<gdi::Surface>(w.rect.width(), w.rect.height(), 0x00FFFFFF,
                                                       ws->display().framebufferMemory());
        }
    } catch (const std::bad_alloc&) {
        abandonWindow(hwnd);
        return 0;
    }
    Window& w = *windowOf(hwnd);

    CREATESTRUCT cs{};
    cs.lpCreateParams = lpvCreateParams;
    cs.hInstance = hinst;
    cs.hMenu = hmenu;
    cs.hwndParent = hwndParent;
    cs.cx = clamp16(w.rect.width());
    cs.cy = clamp16(w.rect.height());
    cs.x = clamp16(w.rect.left);
    cs.y = clamp16(w.rect.top);
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;

    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        discardWindow(hwnd);
        return 0;
    }
    if (!windowOf(hwnd)) return 0;
    askClientArea(hwnd);
    if (!windowOf(hwnd)) return 0;
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return 0;
    }
    if (!windowOf(hwnd)) return 0;
    sendSizeAndMove(hwnd, true, true);
    if (child && !(dwExStyle & WS_EX_NOPARENTNOTIFY) && windowOf(hwnd))
        SendMessage(hwndParent, WM_PARENTNOTIFY, WM_CREATE,
                    MAKELPARAM(hwnd, static_cast<WORD>(hmenu)));
    if (!windowOf(hwnd)) return 0;
    accessEvent(AccessEvent::Created, hwnd);
    if (dwStyle & WS_VISIBLE) {
        if (child) {
            setVisible(hwnd, true, true);
        } else {
            ShowWindow(hwnd, (dwStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
        }
    }
    return windowOf(hwnd) ? hwnd : 0;
}
