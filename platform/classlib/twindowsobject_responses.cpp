// twindowsobject_responses.cpp: what every window object answers: commands and owner-drawn
// items routed to the objects of the controls, activation for the keyboard handler, and the
// end of the main window.
#include "classlib/tapplication.h"
#include "classlib/tcontrol.h"
#include "classlib/twindowsobject.h"

const TResponseEntry TWindowsObject::ResponseEntries[] = {
    {WM_FIRST + WM_COMMAND, Response(&TWindowsObject::WMCommand)},
    {WM_FIRST + WM_DRAWITEM, Response(&TWindowsObject::WMDrawItem)},
    {WM_FIRST + WM_DESTROY, Response(&TWindowsObject::WMDestroy)},
    {WM_FIRST + WM_NCDESTROY, Response(&TWindowsObject::WMNCDestroy)},
    {WM_FIRST + WM_QUERYENDSESSION, Response(&TWindowsObject::WMQueryEndSession)},
    {WM_FIRST + WM_ACTIVATE, Response(&TWindowsObject::WMActivate)},
};

const TResponseTable TWindowsObject::ResponseTable{nullptr, TWindowsObject::ResponseEntries};

const TResponseTable& TWindowsObject::GetResponseTable() const {
    return ResponseTable;
}

namespace {

// Keys leave room for ids and codes below 0x1000; larger ones have no response of their own.
constexpr WORD kKeyRange = NF_FIRST - ID_FIRST;

} // namespace

// A command from a control that has an object goes to that object first, as its
// notification code; one it does not answer reaches this window as the command of the
// control's id (DefNotificationProc). Commands from controls without an object, and the
// Enter and Esc of the dialog manager, come here as the command of their id at once.
void TWindowsObject::WMCommand(TMessage& Msg) {
    const HWND control = Msg.LP.Lo;
    TWindowsObject* controlObject = control != 0 ? FromHandle(control) : nullptr;
    if (controlObject != nullptr && controlObject != this) {
        if (Msg.LP.Hi < kKeyRange)
            controlObject->DispatchAMessage(NF_FIRST + Msg.LP.Hi, Msg,
                                            &TWindowsObject::DefNotificationProc);
        else
            controlObject->DefNotificationProc(Msg);
        return;
    }
    if (Msg.WParam < kKeyRange)
        DispatchAMessage(ID_FIRST + Msg.WParam, Msg, &TWindowsObject::DefChildProc);
    else
        DefChildProc(Msg);
}

// An owner-drawn control with an object draws its own items; the others' requests get the
// default processing.
void TWindowsObject::WMDrawItem(TMessage& Msg) {
    auto* drawInfo = reinterpret_cast<DRAWITEMSTRUCT*>(Msg.LParam);
    if (drawInfo != nullptr && drawInfo->CtlType != ODT_MENU) {
        if (auto* control = dynamic_cast<TControl*>(FromHandle(drawInfo->hwndItem));
            control != nullptr && control != this) {
            control->WMDrawItem(*drawInfo);
            Msg.Result = TRUE;
            return;
        }
    }
    DefWndProc(Msg);
}

// The end of the main window's window ends the application's message loop, with the
// application's status as the loop's result.
void TWindowsObject::WMDestroy(TMessage& Msg) {
    if (classlib::isLiveApplication(Application)) {
        if (Application->MainWindow == this) PostQuitMessage(Application->Status);
        if (Application->KBHandlerWnd == this) Application->SetKBHandler(nullptr);
    }
    DefWndProc(Msg);
}

// The window is gone after this; StdWndProc lets go of it once the default processing is
// done.
void TWindowsObject::WMNCDestroy(TMessage& Msg) {
    if (classlib::isLiveApplication(Application) && Application->KBHandlerWnd == this)
        Application->SetKBHandler(nullptr);
    DefWndProc(Msg);
}

// Whether the session may end: for the main window the application decides, which asks the
// main window in turn.
void TWindowsObject::WMQueryEndSession(TMessage& Msg) {
    if (classlib::isLiveApplication(Application) && Application->MainWindow == this)
        Msg.Result = Application->CanClose();
    else
        Msg.Result = CanClose();
}

// A window marked as keyboard handler gets dialog navigation while it is active; any
// deactivation, and the activation of an unmarked window, leaves none.
void TWindowsObject::WMActivate(TMessage& Msg) {
    if (classlib::isLiveApplication(Application)) {
        if (Msg.WParam != WA_INACTIVE && IsFlagSet(WB_KBHANDLER))
            Application->SetKBHandler(this);
        else
            Application->SetKBHandler(nullptr);
    }
    DefWndProc(Msg);
}
