// window_binding.cpp: the binding table, the creation scope and the class library's window
// procedures.
#include "window_binding.h"

#include <new>

#include "classlib/twindowsobject.h"
#include "classlib/window_proc_entry.h"
#include "dispatch_frame.h"
#include "kernel/handle_map.h"

namespace classlib {
namespace {

using BindingTable = kernel::HandleMap<Binding>;

// Made once by the first application (or the first window made without one) and kept for
// the life of the process, as the procedure entry of a program is.
BindingTable* g_bindings = nullptr;
bool g_refuseNextEntry = false;
TWindowsObject* g_creating = nullptr;

} // namespace

bool makeWindowProcEntry() {
    if (g_refuseNextEntry) {
        g_refuseNextEntry = false;
        return false;
    }
    if (g_bindings == nullptr) g_bindings = new (std::nothrow) BindingTable;
    return g_bindings != nullptr;
}

namespace testing {

void refuseNextWindowProcEntry() {
    g_refuseNextEntry = true;
}

} // namespace testing

Binding* findBinding(HWND hwnd) {
    if (g_bindings == nullptr || hwnd == 0) return nullptr;
    return g_bindings->find(hwnd);
}

bool addBinding(HWND hwnd, TWindowsObject* object, WNDPROC previous) {
    if (hwnd == 0 || !makeWindowProcEntry()) return false;
    try {
        g_bindings->insert(hwnd, Binding{object, previous});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void removeBinding(HWND hwnd) {
    if (g_bindings != nullptr) g_bindings->erase(hwnd);
}

CreationScope::CreationScope(TWindowsObject* object) : m_outer(g_creating) {
    g_creating = object;
}

CreationScope::~CreationScope() {
    g_creating = m_outer;
}

TWindowsObject* takeCreatingObject() {
    TWindowsObject* object = g_creating;
    g_creating = nullptr;
    return object;
}

} // namespace classlib

using classlib::Binding;
using classlib::findBinding;

LRESULT CALLBACK StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Binding* binding = findBinding(hwnd);
    if (binding == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
    if (binding->object == nullptr) {
        // The object is gone; the window keeps the behaviour it had before it was bound.
        const WNDPROC previous = binding->previous;
        if (message == WM_NCDESTROY) classlib::removeBinding(hwnd);
        return CallWindowProc(previous, hwnd, message, wParam, lParam);
    }

    // The response may have let go of the object, so it is found anew from the handle.
    TMessage msg(hwnd, message, wParam, lParam);
    const classlib::DispatchFrame frame;
    binding->object->DispatchWindowMessage(msg);
    if (message == WM_NCDESTROY) {
        if (Binding* after = findBinding(hwnd)) {
            if (after->object != nullptr) after->object->HWindow = 0;
            classlib::removeBinding(hwnd);
        }
    }
    return msg.Result;
}

// A dialog's own window procedure (the dialog manager's) calls this for every message. The
// first WM_INITDIALOG carries the object: it is bound to the window by subclassing, and from
// then on every message reaches the object through StdWndProc first; what the object hands
// on to the default processing comes back here and is answered FALSE, which leaves it to
// the dialog manager's defaults.
BOOL CALLBACK StdDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_INITDIALOG || findBinding(hwnd) != nullptr || lParam == 0) return FALSE;
    auto* dialog = reinterpret_cast<TWindowsObject*>(lParam);
    dialog->AttachToWindow(hwnd);
    if (dialog->HWindow != hwnd) return FALSE;
    TMessage msg(hwnd, message, wParam, lParam);
    const classlib::DispatchFrame frame;
    dialog->DispatchWindowMessage(msg);
    return msg.Result != 0 ? TRUE : FALSE;
}

LRESULT CALLBACK InitWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TWindowsObject* object = classlib::takeCreatingObject();
    if (object != nullptr) object->AttachToWindow(hwnd);
    if (object == nullptr || object->HWindow != hwnd)
        return DefWindowProc(hwnd, message, wParam, lParam);
    return StdWndProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(hwnd, message, wParam, lParam);
}
