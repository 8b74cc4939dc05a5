// window_system.cpp: the current instance, the handle tables and the desktop window.
//
// The window/ folder holds the windows themselves: their records and the handle tables,
// classes, the longs and extra bytes, text, geometry, the parent/owner tree, creation and
// destruction, moving and showing, DefWindowProc and the non-client area, system metrics and
// colours, registered messages and the clipboard. internal.h is what all of USER shares.
#include "user/window_system.h"

#include <algorithm>
#include <new>

#include "gdi/dc_seam.h"
#include "winbase.h"
#include "window/internal.h"
#include "wingdi.h"

namespace user {
namespace {

// Handles at and above this are the special HWND values (HWND_TOPMOST, HWND_BROADCAST ...).
constexpr HWND kLastHandle = 0xFFEF;
constexpr HWND kFirstHandle = 0x0020;

LRESULT CALLBACK desktopProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The desktop draws nothing of ours; what lies behind the native windows is the host's.
    if (msg == WM_PAINT || msg == WM_ERASEBKGND || msg == WM_NCPAINT) return 0;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

WindowSystem* detail::g_current = nullptr;

bool caseInsensitiveEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

Window* WindowTable::add(std::unique_ptr<Window> window) {
    auto advance = [this] {
        m_next = m_next >= kLastHandle ? kFirstHandle : static_cast<HWND>(m_next + 1);
    };
    for (int tries = 0; m_windows.contains(m_next); ++tries) {
        if (tries > kLastHandle) return nullptr;
        advance();
    }
    window->handle = m_next;
    window->sequence = ++m_sequence;
    advance();
    Window* w = window.get();
    m_windows.insert(w->handle, std::move(window));
    return w;
}

void WindowTable::remove(HWND hwnd) {
    m_windows.erase(hwnd);
}

WindowClass* ClassTable::find(LPCSTR nameOrAtom) const {
    if (!nameOrAtom) return nullptr;
    const auto value = reinterpret_cast<uintptr_t>(nameOrAtom);
    for (const auto& c : m_classes) {
        if (value <= 0xFFFF ? c->atom == value : caseInsensitiveEqual(c->name, nameOrAtom))
            return c.get();
    }
    return nullptr;
}

WindowClass* ClassTable::add(std::unique_ptr<WindowClass> windowClass) {
    windowClass->atom = m_nextAtom++;
    m_classes.push_back(std::move(windowClass));
    return m_classes.back().get();
}

ClassStyleCheck ClassTable::styleCheckOf(WNDPROC proc) const {
    for (const auto& c : m_classes)
        if (c->proc == proc && c->refusedStyles) return c->refusedStyles;
    return nullptr;
}

bool ClassTable::remove(WindowClass* windowClass) {
    const auto it = std::find_if(m_classes.begin(), m_classes.end(),
                                 [windowClass](const auto& c) { return c.get() == windowClass; });
    if (it == m_classes.end()) return false;
    m_classes.erase(it);
    return true;
}

// Without the memory for the desktop or a standard class there is no window system: the
// constructor throws std::bad_alloc, and the system that was current before is current again.
WindowSystem::WindowSystem(display::Display& display) : m_display(display) {
    m_previous = detail::g_current;
    detail::g_current = this;
    try {
        // The stock objects, which the process keeps for good once made, are made first,
        // so that a lack of memory for them ends the start here rather than in the middle
        // of making a window.
        GetStockObject(BLACK_BRUSH);
        makeDesktop();
        if (!registerSystemClasses(*this)) throw std::bad_alloc();
    } catch (...) {
        detail::g_current = m_previous;
        throw;
    }
}

void WindowSystem::makeDesktop() {
    auto desktopClass = std::make_unique<WindowClass>();
    desktopClass->name = "#32769";
    desktopClass->proc = desktopProc;
    WindowClass* cls = m_classes.add(std::move(desktopClass));

    auto desktop = std::make_unique<Window>();
    desktop->windowClass = cls;
    desktop->proc = cls->proc;
    desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
    const SIZE screen = m_display.screenSize();
    desktop->rect = {0, 0, screen.cx, screen.cy};
    // The screen DC draws into this and clips everything away; it serves to measure text.
    desktop->surface = std::make_unique<gdi::Surface>(1, 1);
    Window* w = m_windows.add(std::move(desktop));
    if (w == nullptr) throw std::bad_alloc();
    ++cls->windowCount;
    m_windows.desktop = w->handle;
}

WindowSystem::~WindowSystem() {
    WindowSystem* const outer = detail::g_current;
    detail::g_current = this;
    // Owners were made before the windows they own, so the oldest go first and take the
    // windows they own with them. Each is found in the live list, since the program may be
    // ending for the lack of memory and the end must take none.
    for (;;) {
        const Window* desktop = m_windows.find(m_windows.desktop);
        const Window* oldest = nullptr;
        for (HWND hwnd : desktop->children)
            if (const Window* w = m_windows.find(hwnd);
                w && !w->destroying && (!oldest || w->sequence < oldest->sequence))
                oldest = w;
        if (!oldest) break;
        DestroyWindow(oldest->handle);
    }
    m_dcs.forEach([](HDC hdc, const DcRecord&) { gdi::deleteDC(hdc); });
    m_dcs.clear();
    for (int i = 0; i <= COLOR_BTNHIGHLIGHT; ++i) {
        if (m_sysColorBrushHolders[i]) gdi::deleteDC(m_sysColorBrushHolders[i]);
        if (m_sysColorBrushes[i]) DeleteObject(m_sysColorBrushes[i]);
        m_sysColorBrushHolders[i] = 0;
        m_sysColorBrushes[i] = 0;
    }
    detail::g_current = outer == this ? m_previous : outer;
}

WindowSystem* WindowSystem::current() {
    return detail::g_current;
}

display::NativeWindowId WindowSystem::nativeWindowOf(HWND hwnd) const {
    const Window* w = m_windows.find(hwnd);
    while (w && w->parent != m_windows.desktop) w = m_windows.find(w->parent);
    return w ? w->native : 0;
}

HWND WindowSystem::windowOfNative(display::NativeWindowId native) const {
    const Window* desktop = m_windows.find(m_windows.desktop);
    for (HWND hwnd : desktop->children) {
        const Window* w = m_windows.find(hwnd);
        if (w && w->native == native && native != 0) return hwnd;
    }
    return 0;
}

const gdi::Surface* WindowSystem::framebufferOf(HWND hwnd) const {
    const Window* w = m_windows.find(hwnd);
    while (w && w->parent != m_windows.desktop) w = m_windows.find(w->parent);
    return w ? w->surface.get() : nullptr;
}

} // namespace user
