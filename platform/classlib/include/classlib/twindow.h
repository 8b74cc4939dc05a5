// twindow.h: a window object that makes its window with CreateWindow from its attributes.
#pragma once

#include "classlib/twindowsobject.h"

struct TWindowAttr {
    DWORD Style;
    DWORD ExStyle;
    int16_t X, Y, W, H;
    LPSTR Param;
    int16_t Id; // the control id of a child window (its hMenu)
};

class TWindow : public TWindowsObject {
public:
    TWindowAttr Attr;

    TWindow(TWindowsObject* AParent, LPCSTR ATitle, TModule* AModule = nullptr);
    ~TWindow() override;

    BOOL Create() override;
    LPSTR GetClassName() override;
    void GetWindowClass(WNDCLASS& AWndClass) override;
    int16_t GetId() const override { return Attr.Id; }
    const TResponseTable& GetResponseTable() const override { return ResponseTable; }

    // Sets the window up (SetupWindow) while it is being created.
    void WMCreate(TMessage& Msg);
    // Scroll bar actions and clicks go to the window's own procedure: for a control, the
    // control's own scrolling and click handling.
    void WMVScroll(TMessage& Msg);
    void WMHScroll(TMessage& Msg);
    void WMLButtonDown(TMessage& Msg);
    void WMPaint(TMessage& Msg);
    void WMSize(TMessage& Msg);
    void WMMove(TMessage& Msg);

    static const TResponseTable ResponseTable;
};
