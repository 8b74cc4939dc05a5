// tcontrol.h: the base of the window objects of the system's controls.
#pragma once

#include "classlib/twindow.h"

class TControl : public TWindow {
public:
    // A child control, visible, starting a group and a tab stop.
    TControl(TWindowsObject* AParent, int16_t AnId, LPCSTR ATitle, int16_t X, int16_t Y, int16_t W,
             int16_t H, TModule* AModule = nullptr);
    ~TControl() override;

    // The class of a control is the system's; the class library does not register it.
    void GetWindowClass(WNDCLASS& AWndClass) override;

    // An owner-drawn control's drawing requests, by kind; by default each hands the request
    // back to the parent's default item drawing.
    virtual void WMDrawItem(DRAWITEMSTRUCT& DrawInfo);
    virtual void ODADrawEntire(DRAWITEMSTRUCT& DrawInfo);
    virtual void ODAFocus(DRAWITEMSTRUCT& DrawInfo);
    virtual void ODASelect(DRAWITEMSTRUCT& DrawInfo);

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

private:
    void HandBackToParent(DRAWITEMSTRUCT& DrawInfo);
};
