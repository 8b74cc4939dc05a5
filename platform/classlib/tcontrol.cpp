// tcontrol.cpp: the window objects of the system's controls and their owner-drawn items.
#include "classlib/tcontrol.h"

const TResponseTable TControl::ResponseTable{&TWindow::ResponseTable, {}};

TControl::TControl(TWindowsObject* AParent, int16_t AnId, LPCSTR ATitle, int16_t X, int16_t Y,
                   int16_t W, int16_t H, TModule* AModule)
    : TWindow(AParent, ATitle, AModule) {
    Attr.Id = AnId;
    Attr.X = X;
    Attr.Y = Y;
    Attr.W = W;
    Attr.H = H;
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
}

TControl::~TControl() {}

// A control's class belongs to the window system; the class library never makes one up, so
// a control whose class is missing cannot be created.
void TControl::GetWindowClass(WNDCLASS& AWndClass) {
    TWindow::GetWindowClass(AWndClass);
    AWndClass.lpfnWndProc = nullptr;
}

void TControl::WMDrawItem(DRAWITEMSTRUCT& DrawInfo) {
    switch (DrawInfo.itemAction) {
    case ODA_DRAWENTIRE: ODADrawEntire(DrawInfo); break;
    case ODA_SELECT: ODASelect(DrawInfo); break;
    case ODA_FOCUS: ODAFocus(DrawInfo); break;
    default: HandBackToParent(DrawInfo); break;
    }
}

void TControl::ODADrawEntire(DRAWITEMSTRUCT& DrawInfo) {
    HandBackToParent(DrawInfo);
}

void TControl::ODAFocus(DRAWITEMSTRUCT& DrawInfo) {
    HandBackToParent(DrawInfo);
}

void TControl::ODASelect(DRAWITEMSTRUCT& DrawInfo) {
    HandBackToParent(DrawInfo);
}

// The request goes to the default item drawing of the window it was sent to.
void TControl::HandBackToParent(DRAWITEMSTRUCT& DrawInfo) {
    if (Parent == nullptr || Parent->HWindow == 0) return;
    TMessage Msg(Parent->HWindow, WM_DRAWITEM, static_cast<WPARAM>(DrawInfo.CtlID),
                 reinterpret_cast<LPARAM>(&DrawInfo));
    Parent->DefWndProc(Msg);
}
