// tapplication.h: the application object that starts, runs and ends the program.
#pragma once

#include "classlib/tmodule.h"

class TApplication;

namespace classlib {
// Whether the application still exists; window objects may outlive theirs.
bool isLiveApplication(const TApplication* application);
} // namespace classlib

class TApplication : public TModule {
public:
    HINSTANCE hPrevInstance;
    int16_t nCmdShow;
    TWindowsObject* MainWindow;
    HACCEL HAccTable;
    TWindowsObject* KBHandlerWnd;

    TApplication(LPCSTR AName, HINSTANCE AnInstance, HINSTANCE APrevInstance, LPCSTR ACmdLine,
                 int16_t ACmdShow);
    ~TApplication() override;

    virtual void Run();
    virtual void InitApplication();
    virtual void InitInstance();
    virtual void InitMainWindow();
    virtual void MessageLoop();
    virtual BOOL ProcessAppMsg(LPMSG PMessage);
    virtual BOOL ProcessDlgMsg(LPMSG PMessage);
    virtual BOOL ProcessAccels(LPMSG PMessage);
    virtual BOOL ProcessMDIAccels(LPMSG PMessage);
    virtual void IdleAction();
    virtual BOOL CanClose();

    // The window whose keyboard input gets dialog navigation; null for none.
    void SetKBHandler(TWindowsObject* AWindowsObject);

private:
    friend bool classlib::isLiveApplication(const TApplication* application);

    // The application constructed before this one, if it still exists.
    TApplication* m_older;
};

// The application that was constructed last and still exists; null before and after.
TApplication* GetApplicationObject();
