// window_class.cpp: registering window classes and reading what they hold.
#include <cstring>
#include <memory>
#include <new>

#include "window/extra_bytes.h"
#include "window/internal.h"

namespace user {
namespace {

// Class and window extra bytes are limited as in Windows, so an offset is always 16-bit.
constexpr int kMaxExtraBytes = 4096;

int16_t copyText(const std::string& text, LPSTR buffer, int16_t size) {
    if (!buffer || size <= 0) return 0;
    const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
}

LONG_PTR classValue(const WindowClass& c, int16_t index, bool& ok) {
    ok = true;
    switch (index) {
    case GCLP_MENUNAME: return reinterpret_cast<LONG_PTR>(c.menuName);
    case GCLP_HBRBACKGROUND: return c.background;
    case GCLP_HCURSOR: return c.cursor;
    case GCLP_HICON: return c.icon;
    case GCLP_HMODULE: return c.instance;
    case GCW_CBWNDEXTRA: return c.windowExtraSize;
    case GCW_CBCLSEXTRA: return c.classExtraSize;
    case GCLP_WNDPROC: return reinterpret_cast<LONG_PTR>(c.proc);
    case GCW_STYLE: return c.style;
    case GCW_ATOM: return c.atom;
    default: ok = false; return 0;
    }
}

// The record of a class that passed every check.
ATOM addClass(WindowSystem& ws, const WNDCLASS& wc) {
    auto c = std::make_unique<WindowClass>();
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->classExtraSize = wc.cbClsExtra;
    c->windowExtraSize = wc.cbWndExtra;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    // A menu name is kept only as a resource number; our windows have no menus to load.
    c->menuName =
        reinterpret_cast<uintptr_t>(wc.lpszMenuName) <= 0xFFFF ? wc.lpszMenuName : nullptr;
    c->extra.assign(static_cast<size_t>(wc.cbClsExtra), 0);
    c->refusedStyles = ws.classes().styleCheckOf(wc.lpfnWndProc);
    return ws.classes().add(std::move(c))->atom;
}

} // namespace
} // namespace user

using namespace user;

ATOM RegisterClass(const WNDCLASS* lpWndClass) {
    WindowSystem* ws = system();
    if (!ws || !lpWndClass || !lpWndClass->lpfnWndProc || !lpWndClass->lpszClassName) return 0;
    const WNDCLASS& wc = *lpWndClass;
    if (reinterpret_cast<uintptr_t>(wc.lpszClassName) <= 0xFFFF || wc.lpszClassName[0] == '\0')
        return 0;
    if (wc.cbClsExtra < 0 || wc.cbWndExtra < 0 || wc.cbClsExtra > kMaxExtraBytes ||
        wc.cbWndExtra > kMaxExtraBytes)
        return 0;
    if (ws->classes().find(wc.lpszClassName)) return 0;
    // Without memory for its record the class is not registered.
    try {
        return addClass(*ws, wc);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE /*hInstance*/) {
    WindowSystem* ws = system();
    if (!ws) return FALSE;
    WindowClass* c = ws->classes().find(lpszClassName);
    const Window* desktop = windowOf(ws->windows().desktop);
    if (!c || c->windowCount > 0 || (desktop && desktop->windowClass == c)) return FALSE;
    return ws->classes().remove(c) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE /*hInstance*/, LPCSTR lpszClassName, WNDCLASS* lpWndClass) {
    WindowSystem* ws = system();
    if (!ws || !lpWndClass) return FALSE;
    const WindowClass* c = ws->classes().find(lpszClassName);
    if (!c) return FALSE;
    lpWndClass->style = c->style;
    lpWndClass->lpfnWndProc = c->proc;
    lpWndClass->cbClsExtra = static_cast<int16_t>(c->classExtraSize);
    lpWndClass->cbWndExtra = static_cast<int16_t>(c->windowExtraSize);
    lpWndClass->hInstance = c->instance;
    lpWndClass->hIcon = c->icon;
    lpWndClass->hCursor = c->cursor;
    lpWndClass->hbrBackground = c->background;
    lpWndClass->lpszMenuName = c->menuName;
    lpWndClass->lpszClassName = c->name.c_str();
    return TRUE;
}

int16_t GetClassName(HWND hwnd, LPSTR lpszClassName, int16_t cchClassName) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    return copyText(w->windowClass->name, lpszClassName, cchClassName);
}

WORD GetClassWord(HWND hwnd, int16_t nIndex) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        WORD value = 0;
        return readExtra(w->windowClass->extra, nIndex, value) ? value : 0;
    }
    bool ok = false;
    return static_cast<WORD>(classValue(*w->windowClass, nIndex, ok));
}

LONG GetClassLong(HWND hwnd, int16_t nIndex) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        LONG value = 0;
        return readExtra(w->windowClass->extra, nIndex, value) ? value : 0;
    }
    // A procedure or a pointer does not fit 32 bits here: GetClassLongPtr reads those.
    if (nIndex == GCLP_WNDPROC || nIndex == GCLP_MENUNAME) return 0;
    bool ok = false;
    return static_cast<LONG>(classValue(*w->windowClass, nIndex, ok));
}

LONG_PTR GetClassLongPtr(HWND hwnd, int16_t nIndex) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        LONG_PTR value = 0;
        return readExtra(w->windowClass->extra, nIndex, value) ? value : 0;
    }
    bool ok = false;
    return classValue(*w->windowClass, nIndex, ok);
}

LONG_PTR SetClassLongPtr(HWND hwnd, int16_t nIndex, LONG_PTR dwNewLong) {
    Window* w = windowOf(hwnd);
    if (!w) return 0;
    WindowClass& c = *w->windowClass;
    if (nIndex >= 0) {
        LONG_PTR old = 0;
        if (!readExtra(c.extra, nIndex, old)) return 0;
        writeExtra(c.extra, nIndex, dwNewLong);
        return old;
    }
    bool ok = false;
    const LONG_PTR old = classValue(c, nIndex, ok);
    switch (nIndex) {
    case GCLP_HBRBACKGROUND: c.background = static_cast<HBRUSH>(dwNewLong); break;
    case GCLP_HCURSOR: c.cursor = static_cast<HCURSOR>(dwNewLong); break;
    case GCLP_HICON: c.icon = static_cast<HICON>(dwNewLong); break;
    case GCLP_WNDPROC:
        if (!dwNewLong) return 0;
        c.proc = reinterpret_cast<WNDPROC>(dwNewLong);
        break;
    case GCW_STYLE: c.style = static_cast<UINT>(dwNewLong); break;
    default: return 0; // the sizes, the atom and the module cannot change
    }
    return old;
}
