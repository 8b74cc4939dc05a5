// window_tree.cpp: parents, children, owners and siblings.
#include <algorithm>

#include "window/internal.h"

namespace user {
namespace {

const std::vector<HWND>* siblingsOf(const Window& w) {
    const Window* parent = windowOf(w.parent);
    return parent ? &parent->children : nullptr;
}

void collectDescendants(const Window& w, std::vector<HWND>& out) {
    for (HWND child : w.children) {
        out.push_back(child);
        if (const Window* c = windowOf(child)) collectDescendants(*c, out);
    }
}

} // namespace

bool isTopLevel(const Window& w) {
    const WindowSystem* ws = system();
    return ws && w.parent == ws->windows().desktop && w.parent != 0;
}

Window* topLevelOf(HWND hwnd) {
    Window* w = windowOf(hwnd);
    while (w && !isTopLevel(*w)) w = windowOf(w->parent);
    return w;
}

bool isSelfOrAncestor(HWND ancestor, HWND hwnd) {
    if (ancestor == 0) return false;
    for (const Window* w = windowOf(hwnd); w; w = windowOf(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

bool isVisible(const Window& w) {
    for (const Window* p = &w; p; p = windowOf(p->parent))
        if ((p->style & WS_VISIBLE) == 0) return false;
    return true;
}

} // namespace user

using namespace user;

BOOL IsWindow(HWND hwnd) {
    return windowOf(hwnd) ? TRUE : FALSE;
}

BOOL IsChild(HWND hwndParent, HWND hwnd) {
    if (!windowOf(hwndParent)) return FALSE;
    for (const Window* w = windowOf(hwnd); w && w->isChild(); w = windowOf(w->parent))
        if (w->parent == hwndParent) return TRUE;
    return FALSE;
}

HWND GetParent(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    if (w->isChild()) return w->parent;
    return w->owner;
}

HWND GetWindow(HWND hwnd, UINT uCmd) {
    const Window* w = windowOf(hwnd);
    if (!w) return 0;
    if (uCmd == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    if (uCmd == GW_OWNER) return w->owner;
    const std::vector<HWND>* siblings = siblingsOf(*w);
    if (!siblings || siblings->empty()) return 0;
    const auto it = std::find(siblings->begin(), siblings->end(), hwnd);
    switch (uCmd) {
    case GW_HWNDFIRST: return siblings->front();
    case GW_HWNDLAST: return siblings->back();
    case GW_HWNDNEXT: return (it == siblings->end() || it + 1 == siblings->end()) ? 0 : *(it + 1);
    case GW_HWNDPREV: return (it == siblings->end() || it == siblings->begin()) ? 0 : *(it - 1);
    default: return 0;
    }
}

HWND GetTopWindow(HWND hwnd) {
    if (hwnd == 0) hwnd = GetDesktopWindow();
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow(void) {
    const WindowSystem* ws = system();
    return ws ? ws->windows().desktop : 0;
}

HWND GetDlgItem(HWND hwndDlg, int16_t nIDDlgItem) {
    const Window* w = windowOf(hwndDlg);
    if (!w) return 0;
    for (HWND child : w->children) {
        const Window* c = windowOf(child);
        if (c && c->id == static_cast<WORD>(nIDDlgItem)) return child;
    }
    return 0;
}

int16_t GetDlgCtrlID(HWND hwnd) {
    const Window* w = windowOf(hwnd);
    return (w && w->isChild()) ? static_cast<int16_t>(w->id) : 0;
}

BOOL EnumChildWindows(HWND hwndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    const Window* w = windowOf(hwndParent);
    if (!w || !lpEnumFunc) return FALSE;
    // The list is taken first: the callback may create or destroy windows.
    std::vector<HWND> list;
    collectDescendants(*w, list);
    for (HWND hwnd : list)
        if (windowOf(hwnd) && !lpEnumFunc(hwnd, lParam)) return FALSE;
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    const Window* desktop = windowOf(GetDesktopWindow());
    if (!desktop || !lpEnumFunc) return FALSE;
    const std::vector<HWND> list = desktop->children;
    for (HWND hwnd : list)
        if (windowOf(hwnd) && !lpEnumFunc(hwnd, lParam)) return FALSE;
    return TRUE;
}

HWND FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
    const Window* desktop = windowOf(GetDesktopWindow());
    if (!desktop) return 0;
    const WindowClass* cls = nullptr;
    if (lpszClassName) {
        cls = system()->classes().find(lpszClassName);
        if (!cls) return 0;
    }
    for (HWND hwnd : desktop->children) {
        const Window* w = windowOf(hwnd);
        if (!w || (cls && w->windowClass != cls)) continue;
        if (lpszWindowName && !caseInsensitiveEqual(w->text, lpszWindowName)) continue;
        return hwnd;
    }
    return 0;
}
