// twindowsobject.cpp: a window object's window, parent and children, its class, and the way
// messages reach its responses and its default processing.
#include "classlib/twindowsobject.h"

#include <cstring>

#include "classlib/tapplication.h"
#include "dispatch_frame.h"
#include "window_binding.h"

TWindowsObject::TWindowsObject(TWindowsObject* AParent, TModule* AModule)
    : Status(0), HWindow(0), Title(nullptr), Parent(AParent), Application(GetApplicationObject()),
      Module(AModule != nullptr ? AModule : Application), Flags(0), DefaultProc(nullptr),
      FirstChildObject(nullptr), NextSibling(nullptr), m_deleted(nullptr), m_shutDown(false),
      m_pending(false), m_nextPending(nullptr) {
    // A child's window is made together with its parent's.
    if (Parent != nullptr) {
        Parent->AddChild(this);
        EnableAutoCreate();
    }
}

// The children go first, each with its window, at once: an object is deleted only when no
// response is running (ShutDownWindow), so none of theirs is. The object's own window, if
// it still exists, is destroyed last, after the object has let go of it, so that none of
// its messages reaches a half-destroyed object.
TWindowsObject::~TWindowsObject() {
    if (m_deleted != nullptr) *m_deleted = true;
    classlib::PendingDeletions::forget(this);
    const HWND window = HWindow;
    DetachFromWindow();
    while (TWindowsObject* child = FirstChildObject) {
        child->Destroy();
        delete child;
    }
    if (Parent != nullptr) Parent->RemoveChild(this);
    if (classlib::isLiveApplication(Application)) {
        if (Application->MainWindow == this) Application->MainWindow = nullptr;
        if (Application->KBHandlerWnd == this) Application->SetKBHandler(nullptr);
    }
    if (window != 0 && IsWindow(window)) DestroyWindow(window);
    delete[] Title;
}

void TWindowsObject::SetupWindow() {
    CreateChildren();
}

// A window may close when each of its children agrees.
BOOL TWindowsObject::CanClose() {
    for (TWindowsObject* child = FirstChildObject; child != nullptr; child = child->NextSibling)
        if (child->HWindow != 0 && !child->CanClose()) return FALSE;
    return TRUE;
}

// The window goes at once; the object goes once no response of the class library is running
// any more (see DispatchFrame), so that a response whose modal loop saw the window end
// returns into a live object. Shutting down twice does nothing more.
void TWindowsObject::ShutDownWindow() {
    if (m_shutDown) return;
    m_shutDown = true;
    Destroy();
    classlib::PendingDeletions::deleteSoon(this);
}

void TWindowsObject::Destroy() {
    if (HWindow != 0 && IsWindow(HWindow)) DestroyWindow(HWindow);
}

void TWindowsObject::DefWndProc(TMessage& Msg) {
    if (HWindow == 0 || DefaultProc == nullptr) {
        Msg.Result = 0;
        return;
    }
    Msg.Result = CallWindowProc(DefaultProc, HWindow, Msg.Message, Msg.WParam, Msg.LParam);
}

void TWindowsObject::DefCommandProc(TMessage& Msg) {
    DefWndProc(Msg);
}

void TWindowsObject::DefChildProc(TMessage& Msg) {
    DefWndProc(Msg);
}

// A notification the control's object does not answer goes to its parent as the command of
// the control's id, with the same message record.
void TWindowsObject::DefNotificationProc(TMessage& Msg) {
    if (Parent == nullptr) {
        DefWndProc(Msg);
        return;
    }
    if (Msg.WParam < NF_FIRST - ID_FIRST)
        Parent->DispatchAMessage(ID_FIRST + Msg.WParam, Msg, &TWindowsObject::DefChildProc);
    else
        Parent->DefChildProc(Msg);
}

void TWindowsObject::GetWindowClass(WNDCLASS& AWndClass) {
    AWndClass.style = CS_HREDRAW | CS_VREDRAW;
    AWndClass.lpfnWndProc = InitWndProc;
    AWndClass.cbClsExtra = 0;
    AWndClass.cbWndExtra = 0;
    AWndClass.hInstance = Module != nullptr ? Module->hInstance : 0;
    AWndClass.hIcon = 0;
    AWndClass.hCursor = 0;
    AWndClass.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    AWndClass.lpszMenuName = nullptr;
    AWndClass.lpszClassName = GetClassName();
}

// A class that exists already is used as it is; otherwise the object describes it.
BOOL TWindowsObject::Register() {
    const HINSTANCE instance = Module != nullptr ? Module->hInstance : 0;
    WNDCLASS windowClass;
    if (GetClassInfo(instance, GetClassName(), &windowClass)) return TRUE;
    std::memset(&windowClass, 0, sizeof windowClass);
    GetWindowClass(windowClass);
    return RegisterClass(&windowClass) != 0 ? TRUE : FALSE;
}

void TWindowsObject::SetFlags(WORD Mask, BOOL OnOff) {
    if (OnOff)
        Flags |= Mask;
    else
        Flags &= static_cast<WORD>(~Mask);
}

int16_t TWindowsObject::NumChildren() const {
    int16_t count = 0;
    for (const TWindowsObject* child = FirstChildObject; child != nullptr;
         child = child->NextSibling)
        ++count;
    return count;
}

TWindowsObject* TWindowsObject::ChildAt(int16_t Index) const {
    if (Index < 0) return nullptr;
    TWindowsObject* child = FirstChildObject;
    for (int16_t i = 0; child != nullptr && i < Index; ++i) child = child->NextSibling;
    return child;
}

TWindowsObject* TWindowsObject::ChildWithId(int16_t Id) const {
    for (TWindowsObject* child = FirstChildObject; child != nullptr; child = child->NextSibling)
        if (child->GetId() == Id) return child;
    return nullptr;
}

// Makes the windows of the children marked for creation with their parent, in creation
// order; the first that fails leaves the parent with EM_INVALIDCHILD.
BOOL TWindowsObject::CreateChildren() {
    for (TWindowsObject* child = FirstChildObject; child != nullptr; child = child->NextSibling) {
        if (!child->IsFlagSet(WB_AUTOCREATE) || child->HWindow != 0) continue;
        if (!child->Create()) {
            Status = EM_INVALIDCHILD;
            return FALSE;
        }
    }
    return TRUE;
}

void TWindowsObject::DispatchAMessage(UINT Key, TMessage& Msg,
                                      void (TWindowsObject::*Default)(TMessage&)) {
    if (const TResponse response = GetResponseTable().Find(Key)) {
        (this->*response)(Msg);
    } else if (Default != nullptr) {
        (this->*Default)(Msg);
    }
}

void TWindowsObject::DispatchWindowMessage(TMessage& Msg) {
    if (Msg.Message < ID_FIRST)
        DispatchAMessage(WM_FIRST + Msg.Message, Msg, &TWindowsObject::DefWndProc);
    else
        DefWndProc(Msg);
}

TWindowsObject* TWindowsObject::FromHandle(HWND AWindow) {
    const classlib::Binding* binding = classlib::findBinding(AWindow);
    return binding != nullptr ? binding->object : nullptr;
}

// The window's procedure becomes StdWndProc. The procedure it replaces does the default
// processing, except for the class library's own classes, whose default is the system's.
void TWindowsObject::AttachToWindow(HWND AWindow) {
    if (AWindow == 0 || !IsWindow(AWindow)) return;
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtr(AWindow, GWLP_WNDPROC));
    WNDPROC previous = current;
    if (current == InitWndProc) previous = DefWindowProc;
    if (current == StdWndProc) {
        const classlib::Binding* binding = classlib::findBinding(AWindow);
        if (binding == nullptr || binding->object != nullptr) return; // another object's
        previous = binding->previous;
    }
    if (!classlib::addBinding(AWindow, this, previous)) return;
    if (current != StdWndProc)
        SetWindowLongPtr(AWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc));
    HWindow = AWindow;
    DefaultProc = previous;
}

// The window gets its previous procedure back when nobody has subclassed it since; else
// the binding stays, without its object, to hand every message on.
void TWindowsObject::DetachFromWindow() {
    if (HWindow == 0) return;
    if (classlib::Binding* binding = classlib::findBinding(HWindow);
        binding != nullptr && binding->object == this) {
        const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtr(HWindow, GWLP_WNDPROC));
        if (IsWindow(HWindow) && current == StdWndProc) {
            SetWindowLongPtr(HWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(binding->previous));
            classlib::removeBinding(HWindow);
        } else {
            binding->object = nullptr;
        }
    }
    HWindow = 0;
    DefaultProc = nullptr;
}

void TWindowsObject::AddChild(TWindowsObject* AChild) {
    AChild->NextSibling = nullptr;
    TWindowsObject** link = &FirstChildObject;
    while (*link != nullptr) link = &(*link)->NextSibling;
    *link = AChild;
}

void TWindowsObject::RemoveChild(TWindowsObject* AChild) {
    for (TWindowsObject** link = &FirstChildObject; *link != nullptr;
         link = &(*link)->NextSibling) {
        if (*link == AChild) {
            *link = AChild->NextSibling;
            AChild->NextSibling = nullptr;
            return;
        }
    }
}
