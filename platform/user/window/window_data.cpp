// window_data.cpp: the longs and words of a window, its extra bytes, its procedure (for
// subclassing) and its properties.
#include <algorithm>
#include <string>

#include "window/extra_bytes.h"
#include "window/internal.h"

namespace user {
namespace {

// A property name given as an atom is kept under a name no string can collide with.
std::string propertyName(LPCSTR name) {
    const auto value = reinterpret_cast<uintptr_t>(name);
    if (value <= 0xFFFF) return "\x01#" + std::to_string(value);
    return name;
}

Property* findProperty(Window& w, const std::string& name) {
    for (Property& p : w.properties)
        if (caseInsensitiveEqual(p.name, name)) return &p;
    return nullptr;
}

// The values behind the negative indices, as wide as a pointer. ok is false for an index
// that names nothing.
LONG_PTR windowValue(const Window& w, int16_t index, bool& ok) {
    ok = true;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w.proc);
    case GWLP_HINSTANCE: return w.instance;
    case GWLP_HWNDPARENT: return w.isChild() ? w.parent : w.owner;
    case GWLP_ID: return w.id;
    case GWL_STYLE: return static_cast<LONG>(w.style);
    case GWL_EXSTYLE: return static_cast<LONG>(w.exStyle);
    case GWLP_USERDATA: return w.userData;
    default: ok = false; return 0;
    }
}

// The styles a window is given later pass the check it was made with: a push button does
// not become a check box that it would neither draw nor work as. A refusal says why.
bool setStyles(Window& w, DWORD style, DWORD exStyle) {
    const char* why = refusedStyleOf(*w.windowClass, style, exStyle);
    system()->setRefusal(why);
    if (why) return false;
    w.style = style;
    w.exStyle = exStyle;
    return true;
}

// Sets a negative index; false for one that cannot be set this way.
bool setWindowValue(Window& w, int16_t index, LONG_PTR value) {
    switch (index) {
    case GWLP_WNDPROC:
        if (!value) return false;
        w.proc = reinterpret_cast<WNDPROC>(value);
        return true;
    case GWLP_HINSTANCE: w.instance = static_cast<HINSTANCE>(value); return true;
    case GWLP_ID: w.id = static_cast<WORD>(value); return true;
    case GWL_STYLE: return setStyles(w, static_cast<DWORD>(value), w.exStyle);
    case GWL_EXSTYLE: return setStyles(w, w.style, static_cast<DWORD>(value));
    case GWLP_USERDATA: w.userData = value; return true;
    default: return false;
    }
}

// The window whose data may change: the desktop's may not.
Window* writableWindow(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return (w && hwnd != GetDesktopWindow()) ? w : nullptr;
}

} // namespace
} // namespace user

using namespace user;

LONG GetWindowLong(HWND hwnd, int16_t nIndex) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        LONG value = 0;
        return readExtra(w->extra, nIndex, value) ? value : 0;
    }
    // A procedure does not fit 32 bits: GetWindowLongPtr reads it.
    if (nIndex == GWLP_WNDPROC) return 0;
    bool ok = false;
    return static_cast<LONG>(windowValue(*w, nIndex, ok));
}

LONG SetWindowLong(HWND hwnd, int16_t nIndex, LONG nVal) {
    Window* w = writableWindow(hwnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        LONG old = 0;
        if (!readExtra(w->extra, nIndex, old)) return 0;
        writeExtra(w->extra, nIndex, nVal);
        return old;
    }
    if (nIndex == GWLP_WNDPROC) return 0;
    bool ok = false;
    const LONG old = static_cast<LONG>(windowValue(*w, nIndex, ok));
    return setWindowValue(*w, nIndex, nVal) ? old : 0;
}

WORD GetWindowWord(HWND hwnd, int16_t nIndex) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        WORD value = 0;
        return readExtra(w->extra, nIndex, value) ? value : 0;
    }
    if (nIndex != GWW_HINSTANCE && nIndex != GWW_HWNDPARENT && nIndex != GWW_ID) return 0;
    bool ok = false;
    return static_cast<WORD>(windowValue(*w, nIndex, ok));
}

WORD SetWindowWord(HWND hwnd, int16_t nIndex, WORD wNewWord) {
    Window* w = writableWindow(hwnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        WORD old = 0;
        if (!readExtra(w->extra, nIndex, old)) return 0;
        writeExtra(w->extra, nIndex, wNewWord);
        return old;
    }
    if (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE) {
        // Half a style would be a style no check has seen: the styles are longs.
        system()->setRefusal("SetWindowWord: a window's styles are set with SetWindowLong");
        return 0;
    }
    if (nIndex != GWW_HINSTANCE && nIndex != GWW_ID) return 0;
    bool ok = false;
    const WORD old = static_cast<WORD>(windowValue(*w, nIndex, ok));
    return setWindowValue(*w, nIndex, wNewWord) ? old : 0;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int16_t nIndex) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        LONG_PTR value = 0;
        return readExtra(w->extra, nIndex, value) ? value : 0;
    }
    bool ok = false;
    return windowValue(*w, nIndex, ok);
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int16_t nIndex, LONG_PTR nVal) {
    Window* w = writableWindow(hwnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        LONG_PTR old = 0;
        if (!readExtra(w->extra, nIndex, old)) return 0;
        writeExtra(w->extra, nIndex, nVal);
        return old;
    }
    bool ok = false;
    const LONG_PTR old = windowValue(*w, nIndex, ok);
    return setWindowValue(*w, nIndex, nVal) ? old : 0;
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (!lpPrevWndFunc) return 0;
    return lpPrevWndFunc(hwnd, uMsg, wParam, lParam);
}

BOOL SetProp(HWND hwnd, LPCSTR lpsz, HANDLE hData) {
    Window* w = windowOf(hwnd);
    if (!w || !lpsz) return FALSE;
    const std::string name = propertyName(lpsz);
    if (name.empty()) return FALSE;
    if (Property* p = findProperty(*w, name)) {
        p->value = hData;
    } else {
        w->properties.push_back({name, hData});
    }
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR lpsz) {
    Window* w = windowOf(hwnd);
    if (!w || !lpsz) return 0;
    const Property* p = findProperty(*w, propertyName(lpsz));
    return p ? p->value : 0;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR lpsz) {
    Window* w = windowOf(hwnd);
    if (!w || !lpsz) return 0;
    const std::string name = propertyName(lpsz);
    const auto it =
        std::find_if(w->properties.begin(), w->properties.end(),
                     [&](const Property& p) { return caseInsensitiveEqual(p.name, name); });
    if (it == w->properties.end()) return 0;
    const HANDLE value = it->value;
    w->properties.erase(it);
    return value;
}
