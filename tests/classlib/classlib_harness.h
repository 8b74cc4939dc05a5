// classlib_harness.h: WinMain-like runs of a test application on a test desktop.
//
// A test makes a TestDesktop, installs an IdleScript whose steps act as the user (the steps
// run whenever the program waits for input, inside its own message loop), and calls
// runAsWinMain, which constructs the application, runs it, reads its status and destroys it
// as the program's WinMain does.
#pragma once

#include <functional>
#include <string>

#include "classlib/classlib.h"
#include "test_desktop.h"
#include "ui.h"

// The name of every test application: the caption of the class library's error boxes.
inline constexpr char kTestAppName[] = "CLASSLIBTEST";

// Control ids of the test dialog "TESTDIALOG" besides IDOK and IDCANCEL.
constexpr int16_t ID_OTHER = 103;
constexpr int16_t ID_TESTLIST = 110; // a list box the test dialog's object makes itself

class TestApplication : public TApplication {
public:
    using MainWindowMaker = std::function<TWindowsObject*()>;

    // Without a maker the class library's own main window is made.
    TestApplication(HINSTANCE instance, MainWindowMaker maker, int16_t cmdShow = SW_SHOWNORMAL,
                    LPCSTR cmdLine = "");
    void InitMainWindow() override;

private:
    MainWindowMaker m_maker;
};

// Constructs a test application, runs it, destroys it and returns its status, as WinMain
// does. started (when given) sees the application before it runs, finished after Run
// returns and before the application is destroyed.
using ApplicationCheck = std::function<void(TestApplication&)>;
int16_t runAsWinMain(HINSTANCE instance, TestApplication::MainWindowMaker maker,
                     int16_t cmdShow = SW_SHOWNORMAL, const ApplicationCheck& started = {},
                     const ApplicationCheck& finished = {});

// A module holding the test dialog "TESTDIALOG": OK (the default button), Cancel and Other,
// with room below them for a list box that a test's object makes.
class TestModule {
public:
    TestModule();
    ~TestModule();
    TestModule(const TestModule&) = delete;
    TestModule& operator=(const TestModule&) = delete;

    HINSTANCE instance() const { return m_instance; }

private:
    HINSTANCE m_instance;
};

// What a test dialog reports about itself; it outlives the dialog.
struct DialogRecord {
    BOOL canClose = TRUE;
    int canCloseAsked = 0;
    int cancelResponses = 0;
    int otherResponses = 0;
    int setups = 0;
    int destroyed = 0;
    HWND window = 0;
    std::function<void(TMessage&)> onOther; // what the Other button does
};

// A dialog of the test module; its responses write down what happened.
class TTestDialog : public TDialog {
public:
    TTestDialog(TWindowsObject* AParent, LPCSTR AName, DialogRecord& ARecord);
    ~TTestDialog() override;

    BOOL CanClose() override;
    void SetupWindow() override;

    void Cancel(TMessage& Msg);
    void HandleOther(TMessage& Msg);

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

    DialogRecord& Record;
};

// The message box of the class library open now (the top-level window captioned with the
// test application's name), or 0.
HWND errorBox();
// The text a message box shows.
std::string boxText(HWND box);
// The text of the class library's error box for a code.
std::string errorText(int code);
