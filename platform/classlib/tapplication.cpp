// tapplication.cpp: the application's start, its message loop, and the window whose
// keyboard input gets dialog navigation.
#include "classlib/tapplication.h"

#include <new>

#include "classlib/twindow.h"
#include "classlib/window_proc_entry.h"
#include "kernel/memory.h"
#include "windows.h"

namespace {

// The newest application; each keeps the one constructed before it.
TApplication* g_newest = nullptr;

} // namespace

namespace classlib {

bool isLiveApplication(const TApplication* application) {
    if (application == nullptr) return false;
    for (const TApplication* live = g_newest; live != nullptr; live = live->m_older)
        if (live == application) return true;
    return false;
}

} // namespace classlib

TApplication* GetApplicationObject() {
    return g_newest;
}

// The start of a program: the memory reserve is taken, the entry for the window procedures
// made, and the application becomes the one that window objects belong to.
TApplication::TApplication(LPCSTR AName, HINSTANCE AnInstance, HINSTANCE APrevInstance,
                           LPCSTR ACmdLine, int16_t ACmdShow)
    : TModule(AName, AnInstance, ACmdLine), hPrevInstance(APrevInstance), nCmdShow(ACmdShow),
      MainWindow(nullptr), HAccTable(0), KBHandlerWnd(nullptr), m_older(g_newest) {
    kernel::takeMemoryReserve();
    if (!classlib::makeWindowProcEntry()) Status = EM_INVALIDMODULE;
    g_newest = this;
}

TApplication::~TApplication() {
    delete MainWindow;
    for (TApplication** link = &g_newest; *link != nullptr; link = &(*link)->m_older)
        if (*link == this) {
            *link = m_older;
            break;
        }
}

void TApplication::Run() {
    if (hPrevInstance == 0) InitApplication();
    if (Status == 0) InitInstance();
    if (Status == 0)
        MessageLoop();
    else
        Error(Status);
}

// The first instance of a program has nothing to prepare.
void TApplication::InitApplication() {}

void TApplication::InitInstance() {
    InitMainWindow();
    MainWindow = MakeWindow(MainWindow);
    if (MainWindow != nullptr)
        ShowWindow(MainWindow->HWindow, nCmdShow);
    else
        Status = EM_INVALIDMAINWINDOW;
}

void TApplication::InitMainWindow() {
    MainWindow = new (std::nothrow) TWindow(nullptr, Name);
}

// The loop never waits itself: PeekMessage answers "none" at once when nothing is there,
// the idle step runs, and the PeekMessage after it sleeps until input or a timer comes.
// Back here, whatever the last message started has ended, with every box it opened: a
// memory reserve given up meanwhile is taken back now if memory allows, so that the next
// shortage finds it again.
void TApplication::MessageLoop() {
    MSG msg{};
    for (;;) {
        if (LowMemory()) RestoreMemory();
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) break;
            if (!ProcessAppMsg(&msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        } else {
            IdleAction();
        }
    }
    Status = static_cast<int16_t>(msg.wParam);
}

BOOL TApplication::ProcessAppMsg(LPMSG PMessage) {
    return ProcessDlgMsg(PMessage) || ProcessMDIAccels(PMessage) || ProcessAccels(PMessage);
}

BOOL TApplication::ProcessDlgMsg(LPMSG PMessage) {
    if (KBHandlerWnd == nullptr || KBHandlerWnd->HWindow == 0 || !IsWindow(KBHandlerWnd->HWindow))
        return FALSE;
    return IsDialogMessage(KBHandlerWnd->HWindow, PMessage);
}

// No accelerator table can be loaded here, so HAccTable stays 0 and nothing is translated.
BOOL TApplication::ProcessAccels(LPMSG) {
    return FALSE;
}

// The main window is never an MDI frame, so there are no MDI accelerators.
BOOL TApplication::ProcessMDIAccels(LPMSG) {
    return FALSE;
}

void TApplication::IdleAction() {}

BOOL TApplication::CanClose() {
    return MainWindow != nullptr ? MainWindow->CanClose() : TRUE;
}

void TApplication::SetKBHandler(TWindowsObject* AWindowsObject) {
    KBHandlerWnd = AWindowsObject;
}
