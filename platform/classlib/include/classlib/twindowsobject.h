// twindowsobject.h: the base of every window object: its window, its parent, its children.
#pragma once

#include "classlib/response_table.h"
#include "classlib/tmessage.h"
#include "winuser.h"

class TApplication;
class TModule;

namespace classlib {
class DeletionWatch;
class DispatchFrame;
class PendingDeletions;
} // namespace classlib

// Flags of a window object.
constexpr WORD WB_ALIAS = 0x0001;        // the object was made for an existing window
constexpr WORD WB_AUTOCREATE = 0x0002;   // its window is created with its parent's
constexpr WORD WB_FROMRESOURCE = 0x0004; // its window comes from a dialog resource
constexpr WORD WB_KBHANDLER = 0x0008;    // its keyboard input gets dialog navigation
constexpr WORD WB_MDICHILD = 0x0010;

class TWindowsObject {
public:
    int16_t Status;
    HWND HWindow;
    LPSTR Title;
    TWindowsObject* Parent;

    TWindowsObject(TWindowsObject* AParent, TModule* AModule = nullptr);
    virtual ~TWindowsObject();
    TWindowsObject(const TWindowsObject&) = delete;
    TWindowsObject& operator=(const TWindowsObject&) = delete;

    virtual BOOL Create() = 0;
    // Creates the windows of the child objects marked for creation with their parent.
    virtual void SetupWindow();
    virtual BOOL CanClose();
    // Destroys the window, then deletes the object: at once, or, while a response of the
    // class library is running, as soon as the outermost one has returned.
    virtual void ShutDownWindow();
    virtual void Destroy();
    // The default processing of a message: the window's previous procedure.
    virtual void DefWndProc(TMessage& Msg);
    virtual void DefCommandProc(TMessage& Msg);
    virtual void DefChildProc(TMessage& Msg);
    virtual void DefNotificationProc(TMessage& Msg);

    virtual LPSTR GetClassName() = 0;
    virtual void GetWindowClass(WNDCLASS& AWndClass);
    BOOL Register();

    virtual const TResponseTable& GetResponseTable() const;

    TApplication* GetApplication() const { return Application; }
    TModule* GetModule() const { return Module; }

    void SetFlags(WORD Mask, BOOL OnOff);
    BOOL IsFlagSet(WORD Mask) const { return (Flags & Mask) == Mask; }
    void EnableAutoCreate() { SetFlags(WB_AUTOCREATE, TRUE); }
    void DisableAutoCreate() { SetFlags(WB_AUTOCREATE, FALSE); }
    void EnableKBHandler() { SetFlags(WB_KBHANDLER, TRUE); }

    // Children in creation order.
    int16_t NumChildren() const;
    TWindowsObject* ChildAt(int16_t Index) const;
    TWindowsObject* ChildWithId(int16_t Id) const;
    virtual int16_t GetId() const { return -1; }
    BOOL CreateChildren();

    // Hands a message to the response bound to Key, or to Default when none is.
    void DispatchAMessage(UINT Key, TMessage& Msg, void (TWindowsObject::*Default)(TMessage&));

    // The object of a window made by the class library; null for any other window.
    static TWindowsObject* FromHandle(HWND AWindow);

    static const TResponseTable ResponseTable;

protected:
    // Binds the object to its window: the window's procedure is replaced by the class
    // library's, which hands every message to this object.
    void AttachToWindow(HWND AWindow);
    void DetachFromWindow();

    // Responses of every window object.
    void WMCommand(TMessage& Msg);
    void WMDrawItem(TMessage& Msg);
    void WMDestroy(TMessage& Msg);
    void WMNCDestroy(TMessage& Msg);
    void WMQueryEndSession(TMessage& Msg);
    void WMActivate(TMessage& Msg);

    friend LRESULT CALLBACK StdWndProc(HWND, UINT, WPARAM, LPARAM);
    friend BOOL CALLBACK StdDlgProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK InitWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class classlib::DeletionWatch;
    friend class classlib::DispatchFrame;
    friend class classlib::PendingDeletions;

private:
    void AddChild(TWindowsObject* AChild);
    void RemoveChild(TWindowsObject* AChild);
    // Hands a message of the window to its response: a window message number below 0x8000
    // is looked up as WM_FIRST + message; the rest go to the default processing.
    void DispatchWindowMessage(TMessage& Msg);

    // The rows of ResponseTable; its responses are protected, so the rows are a member.
    static const TResponseEntry ResponseEntries[];

    TApplication* Application;
    TModule* Module;
    WORD Flags;
    WNDPROC DefaultProc;
    TWindowsObject* FirstChildObject;
    TWindowsObject* NextSibling;
    bool* m_deleted; // set by the destructor for whoever watches the object
    bool m_shutDown; // ShutDownWindow has run: the object is on its way out
    bool m_pending;  // waiting for the running responses to return before it is deleted
    TWindowsObject* m_nextPending;
};
