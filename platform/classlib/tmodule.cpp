// tmodule.cpp: a module's command line and name, the checks before a window is made, and
// the class library's error box.
#include "classlib/tmodule.h"

#include <cstring>
#include <new>

#include "classlib/tdialog.h"
#include "classlib/twindowsobject.h"
#include "dispatch_frame.h"
#include "kernel/memory.h"
#include "windows.h"

namespace {

// What lpCmdLine points to when the copy could not be made: still an empty text.
char g_noCommandLine[1] = {'\0'};

} // namespace

TModule::TModule(LPCSTR AName, HINSTANCE AnInstance, LPCSTR ACmdLine)
    : hInstance(AnInstance), lpCmdLine(g_noCommandLine), Status(0), Name(AName) {
    const size_t length = ACmdLine != nullptr ? std::strlen(ACmdLine) : 0;
    if (char* copy = new (std::nothrow) char[length + 1]) {
        if (length > 0) std::memcpy(copy, ACmdLine, length);
        copy[length] = '\0';
        lpCmdLine = copy;
    }
}

TModule::~TModule() {
    if (lpCmdLine != g_noCommandLine) delete[] lpCmdLine;
}

// Before a window is made: with the memory reserve gone the object is refused (and the
// reserve taken back if memory allows by now); an object that reports an error is refused
// with that error.
BOOL TModule::ValidWindow(TWindowsObject* AWindowsObject) {
    if (AWindowsObject == nullptr) return FALSE;
    if (LowMemory()) {
        Error(EM_OUTOFMEMORY);
        delete AWindowsObject;
        RestoreMemory();
        return FALSE;
    }
    if (AWindowsObject->Status != 0) {
        Error(AWindowsObject->Status);
        delete AWindowsObject;
        return FALSE;
    }
    return TRUE;
}

// A window that exists but failed its set-up stays until its error has been shown; the
// window system runs meanwhile, and may end it itself (a request to end the program closes
// the main window even behind a box).
TWindowsObject* TModule::MakeWindow(TWindowsObject* AWindowsObject) {
    if (AWindowsObject == nullptr || !ValidWindow(AWindowsObject)) return nullptr;
    if (AWindowsObject->Create()) return AWindowsObject;
    const classlib::DeletionWatch watch(AWindowsObject);
    Error(AWindowsObject->Status);
    if (!watch.deleted()) AWindowsObject->ShutDownWindow();
    return nullptr;
}

int16_t TModule::ExecDialog(TWindowsObject* ADialog) {
    if (ADialog == nullptr) return EM_INVALIDWINDOW;
    auto* dialog = dynamic_cast<TDialog*>(ADialog);
    if (dialog == nullptr) {
        delete ADialog;
        return EM_INVALIDWINDOW;
    }
    const int16_t refusal = LowMemory() ? EM_OUTOFMEMORY : dialog->Status;
    if (!ValidWindow(dialog)) return refusal;
    const int16_t result = dialog->Execute();
    if (result < 0) Error(result);
    delete dialog;
    return result;
}

BOOL TModule::LowMemory() {
    return kernel::memoryIsLow() ? TRUE : FALSE;
}

void TModule::RestoreMemory() {
    kernel::takeMemoryReserve();
}

// Answering No asks the program to end; either way the caller goes on.
void TModule::Error(int16_t ErrorCode) {
    char text[64];
    wsprintf(text, "Error received: error code = %d\nOK to proceed ?", ErrorCode);
    if (MessageBox(0, text, Name, MB_YESNO | MB_ICONSTOP) == IDNO) PostQuitMessage(0);
}
