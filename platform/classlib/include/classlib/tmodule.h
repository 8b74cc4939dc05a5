// tmodule.h: a running module: its instance, its command line, its status and its name.
#pragma once

#include "windef.h"

class TWindowsObject;

// Error codes of the class library, negative values of a module's or window's Status.
constexpr int16_t EM_INVALIDCHILD = -1;      // a child window was not created
constexpr int16_t EM_INVALIDCLIENT = -2;     // an MDI client window was not created
constexpr int16_t EM_INVALIDMAINWINDOW = -3; // the main window was not made
constexpr int16_t EM_INVALIDMODULE = -4;     // the window-procedure entry was not made
constexpr int16_t EM_INVALIDWINDOW = -5;     // the window system refused the window
constexpr int16_t EM_OUTOFMEMORY = -6;       // the memory reserve is gone

class TModule {
public:
    HINSTANCE hInstance;
    LPSTR lpCmdLine; // the module's own copy; an empty text when there is none
    int16_t Status;
    LPCSTR Name; // the constant text handed to the constructor, not a copy

    TModule(LPCSTR AName, HINSTANCE AnInstance, LPCSTR ACmdLine);
    virtual ~TModule();
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    // Checks a window object that is about to be created: null when memory is low or the
    // object reports an error (the object is then deleted and the error shown).
    virtual BOOL ValidWindow(TWindowsObject* AWindowsObject);

    // Validates and creates the object's window; the object, or null after a failure.
    virtual TWindowsObject* MakeWindow(TWindowsObject* AWindowsObject);

    // Runs a dialog object modally and deletes it; its result, or a negative error.
    virtual int16_t ExecDialog(TWindowsObject* ADialog);

    // Whether the class library's memory reserve is gone; RestoreMemory tries to take it back.
    BOOL LowMemory();
    void RestoreMemory();

    // Shows "Error received: error code = %d\nOK to proceed ?"; No asks the program to quit.
    virtual void Error(int16_t ErrorCode);
};
