// tdialog.h: a window object whose window is a dialog made from a dialog resource.
#pragma once

#include "classlib/twindowsobject.h"

struct TDialogAttr {
    LPSTR Name; // the dialog's own copy of the resource name
    LPARAM Param;
};

class TDialog : public TWindowsObject {
public:
    TDialogAttr Attr;
    BOOL IsModal;

    TDialog(TWindowsObject* AParent, LPCSTR AName, TModule* AModule = nullptr);
    ~TDialog() override;

    // Makes the dialog modeless; TRUE when its window exists.
    BOOL Create() override;
    // Runs the dialog modally; EndDialog's result, or a negative status.
    virtual int16_t Execute();
    // Ends a modal dialog with ARetValue, or shuts a modeless one down.
    virtual void CloseWindow(int16_t ARetValue);
    virtual void CloseWindow();

    LPSTR GetClassName() override;
    void GetWindowClass(WNDCLASS& AWndClass) override;

    // The OK button: closes only when CanClose agrees (asked through the application when
    // this is its main window). Cancel closes at once.
    void Ok(TMessage& Msg);
    void Cancel(TMessage& Msg);
    void WMInitDialog(TMessage& Msg);
    void WMClose(TMessage& Msg);
    void WMQueryEndSession(TMessage& Msg);

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

private:
    bool ChildClassesAvailable();
};
