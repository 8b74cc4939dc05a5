// tdialog.cpp: a window object whose window the dialog manager makes from a dialog
// resource, modeless (Create) or modal (Execute).
#include "classlib/tdialog.h"

#include <cstring>
#include <new>

#include "classlib/tapplication.h"
#include "window_binding.h"

namespace {

const TResponseEntry DialogResponses[] = {
    {ID_FIRST + IDOK, Response(&TDialog::Ok)},
    {ID_FIRST + IDCANCEL, Response(&TDialog::Cancel)},
    {WM_FIRST + WM_INITDIALOG, Response(&TDialog::WMInitDialog)},
    {WM_FIRST + WM_CLOSE, Response(&TDialog::WMClose)},
    {WM_FIRST + WM_QUERYENDSESSION, Response(&TDialog::WMQueryEndSession)},
};

// The dialog manager's own class, which every dialog of a resource without a class of its
// own gets.
char DialogClassName[] = "#32770";

// A resource name is a text or a number (MAKEINTRESOURCE); only a text is copied.
bool isResourceNumber(LPCSTR name) {
    return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

} // namespace

const TResponseTable TDialog::ResponseTable{&TWindowsObject::ResponseTable, DialogResponses};

// A dialog is made when the program asks for it, never together with its parent's window.
TDialog::TDialog(TWindowsObject* AParent, LPCSTR AName, TModule* AModule)
    : TWindowsObject(AParent, AModule), IsModal(FALSE) {
    DisableAutoCreate();
    Attr.Param = 0;
    Attr.Name = const_cast<LPSTR>(AName);
    if (AName != nullptr && !isResourceNumber(AName)) {
        const size_t length = std::strlen(AName);
        Attr.Name = new (std::nothrow) char[length + 1];
        if (Attr.Name != nullptr)
            std::memcpy(Attr.Name, AName, length + 1);
        else
            Status = EM_OUTOFMEMORY;
    }
}

TDialog::~TDialog() {
    if (Attr.Name != nullptr && !isResourceNumber(Attr.Name)) delete[] Attr.Name;
}

// Whether the classes of the children made with the dialog's window are there to make them.
bool TDialog::ChildClassesAvailable() {
    for (int16_t i = 0; TWindowsObject* child = ChildAt(i); ++i)
        if (child->IsFlagSet(WB_AUTOCREATE) && !child->Register()) return false;
    return true;
}

BOOL TDialog::Create() {
    IsModal = FALSE;
    if (HWindow != 0) return TRUE;
    if (Status == 0 && !Register()) Status = EM_INVALIDWINDOW;
    if (Status != 0) return FALSE;
    EnableKBHandler();
    if (!ChildClassesAvailable()) {
        Status = EM_INVALIDCHILD;
        return FALSE;
    }
    const HINSTANCE instance = GetModule() != nullptr ? GetModule()->hInstance : 0;
    const HWND owner = Parent != nullptr ? Parent->HWindow : 0;
    // WM_INITDIALOG binds the window to this object and sets it up (WMInitDialog).
    const HWND window =
        CreateDialogParam(instance, Attr.Name, owner, StdDlgProc, reinterpret_cast<LPARAM>(this));
    if (window == 0 && Status == 0) Status = EM_INVALIDWINDOW;
    // A window that could not be bound to this object (no memory for the binding) never
    // became this dialog's: it goes again, and the dialog is not made.
    if (window != 0 && HWindow != window) {
        if (IsWindow(window)) DestroyWindow(window);
        if (Status == 0) Status = EM_INVALIDWINDOW;
    }
    return Status == 0 ? TRUE : FALSE;
}

int16_t TDialog::Execute() {
    IsModal = TRUE;
    if (Status == 0 && !Register()) Status = EM_INVALIDWINDOW;
    if (Status == 0 && !ChildClassesAvailable()) Status = EM_INVALIDCHILD;
    if (Status != 0) return Status;
    const HINSTANCE instance = GetModule() != nullptr ? GetModule()->hInstance : 0;
    const HWND owner = Parent != nullptr ? Parent->HWindow : 0;
    const int16_t result =
        DialogBoxParam(instance, Attr.Name, owner, StdDlgProc, reinterpret_cast<LPARAM>(this));
    if (Status != 0) return Status;
    if (result == -1) {
        Status = EM_INVALIDWINDOW;
        return Status;
    }
    return result;
}

void TDialog::CloseWindow(int16_t ARetValue) {
    if (IsModal) {
        if (HWindow != 0) EndDialog(HWindow, ARetValue);
    } else {
        ShutDownWindow();
    }
}

void TDialog::CloseWindow() {
    CloseWindow(IDCANCEL);
}

LPSTR TDialog::GetClassName() {
    return DialogClassName;
}

void TDialog::GetWindowClass(WNDCLASS& AWndClass) {
    TWindowsObject::GetWindowClass(AWndClass);
    AWndClass.lpfnWndProc = DialogClassProc;
    AWndClass.cbWndExtra = DLGWINDOWEXTRA;
    AWndClass.hbrBackground = 0;
}

// The main window of a modeless program closes when the application agrees, which asks the
// main window in turn; any other dialog asks itself.
void TDialog::Ok(TMessage&) {
    TApplication* application = GetApplication();
    const bool mainWindow =
        !IsModal && classlib::isLiveApplication(application) && application->MainWindow == this;
    const BOOL agreed = mainWindow ? application->CanClose() : CanClose();
    if (agreed) CloseWindow(IDOK);
}

void TDialog::Cancel(TMessage&) {
    CloseWindow(IDCANCEL);
}

// The window exists and is bound to this object; its children's windows are made now. A
// modal dialog that cannot be set up ends at once with its error.
void TDialog::WMInitDialog(TMessage&) {
    SetupWindow();
    if (IsModal && Status != 0 && HWindow != 0) EndDialog(HWindow, Status);
}

// Closing from the desktop ends the dialog at once, without asking CanClose and without the
// program's Cancel.
void TDialog::WMClose(TMessage&) {
    CloseWindow(IDCANCEL);
}

void TDialog::WMQueryEndSession(TMessage& Msg) {
    TWindowsObject::WMQueryEndSession(Msg);
}
