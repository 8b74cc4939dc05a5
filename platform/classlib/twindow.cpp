// twindow.cpp: a window object whose window CreateWindowEx makes from its attributes.
#include "classlib/twindow.h"

#include <cstring>
#include <new>

#include "classlib/tmodule.h"
#include "window_binding.h"

namespace {

const TResponseEntry WindowResponses[] = {
    {WM_FIRST + WM_CREATE, Response(&TWindow::WMCreate)},
    {WM_FIRST + WM_VSCROLL, Response(&TWindow::WMVScroll)},
    {WM_FIRST + WM_HSCROLL, Response(&TWindow::WMHScroll)},
    {WM_FIRST + WM_LBUTTONDOWN, Response(&TWindow::WMLButtonDown)},
    {WM_FIRST + WM_PAINT, Response(&TWindow::WMPaint)},
    {WM_FIRST + WM_SIZE, Response(&TWindow::WMSize)},
    {WM_FIRST + WM_MOVE, Response(&TWindow::WMMove)},
};

// The class of the class library's own windows.
char WindowClassName[] = "TWindow";

} // namespace

const TResponseTable TWindow::ResponseTable{&TWindowsObject::ResponseTable, WindowResponses};

// A top-level window is an overlapped window where the system places it; a child is shown
// with its parent, at a place its owner gives it.
TWindow::TWindow(TWindowsObject* AParent, LPCSTR ATitle, TModule* AModule)
    : TWindowsObject(AParent, AModule) {
    if (ATitle != nullptr) {
        const size_t length = std::strlen(ATitle);
        Title = new (std::nothrow) char[length + 1];
        if (Title != nullptr)
            std::memcpy(Title, ATitle, length + 1);
        else
            Status = EM_OUTOFMEMORY;
    }
    Attr.Style = Parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    Attr.ExStyle = 0;
    Attr.X = Attr.Y = Attr.W = Attr.H = CW_USEDEFAULT;
    if (Parent != nullptr) Attr.X = Attr.Y = Attr.W = Attr.H = 0;
    Attr.Param = nullptr;
    Attr.Id = 0;
}

TWindow::~TWindow() {}

// A window of one of the class library's classes is bound to this object by its first
// message, so that its WM_CREATE already reaches the object and sets it up. Any other class
// (a system control) gets its window bound and set up once CreateWindowEx returns.
BOOL TWindow::Create() {
    if (HWindow != 0) return TRUE;
    if (Status != 0) return FALSE;
    if (!Register()) {
        Status = EM_INVALIDWINDOW;
        return FALSE;
    }
    const bool child = (Attr.Style & WS_CHILD) != 0;
    const HWND parentWindow = Parent != nullptr ? Parent->HWindow : 0;
    const HINSTANCE instance = GetModule() != nullptr ? GetModule()->hInstance : 0;
    HWND window = 0;
    {
        classlib::CreationScope creating(this);
        window = CreateWindowEx(Attr.ExStyle, GetClassName(), Title, Attr.Style, Attr.X, Attr.Y,
                                Attr.W, Attr.H, parentWindow,
                                child ? static_cast<HMENU>(Attr.Id) : static_cast<HMENU>(0),
                                instance, Attr.Param);
    }
    if (window == 0) {
        if (Status == 0) Status = EM_INVALIDWINDOW;
        return FALSE;
    }
    if (HWindow == 0) {
        AttachToWindow(window);
        if (HWindow == 0) {
            DestroyWindow(window);
            Status = EM_INVALIDWINDOW;
            return FALSE;
        }
        SetupWindow();
    }
    return Status == 0 ? TRUE : FALSE;
}

LPSTR TWindow::GetClassName() {
    return WindowClassName;
}

void TWindow::GetWindowClass(WNDCLASS& AWndClass) {
    TWindowsObject::GetWindowClass(AWndClass);
}

// The window exists; its children are made while it is being created, so that it appears
// with them.
void TWindow::WMCreate(TMessage& Msg) {
    DefWndProc(Msg);
    SetupWindow();
}

void TWindow::WMVScroll(TMessage& Msg) {
    DefWndProc(Msg);
}

void TWindow::WMHScroll(TMessage& Msg) {
    DefWndProc(Msg);
}

void TWindow::WMLButtonDown(TMessage& Msg) {
    DefWndProc(Msg);
}

void TWindow::WMPaint(TMessage& Msg) {
    DefWndProc(Msg);
}

void TWindow::WMSize(TMessage& Msg) {
    DefWndProc(Msg);
}

void TWindow::WMMove(TMessage& Msg) {
    DefWndProc(Msg);
}
