// classlib_harness.cpp: the test application, the test module and its dialog, and reading
// the class library's error boxes.
#include "classlib_harness.h"

#include <vector>

#include "user/dialog_template.h"
#include "windows.h"

namespace {

// The order here is the Tab order: the keyboard test expects the focus to start on OK and one Tab
// to move it to Cancel. The buttons end at y = 24 of a height of 100, so a list box can go beneath
// them.
const user::DialogItemTemplate TestDialogItems[] = {
    {10, 10, 40, 14, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "OK"},
    {60, 10, 40, 14, IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, "BUTTON", "Cancel"},
    {110, 10, 40, 14, ID_OTHER, WS_CHILD | WS_VISIBLE | WS_TABSTOP, "BUTTON", "Other"},
};

const user::DialogTemplate TestDialog = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    20,
    20,
    160,
    100,
    "Test Dialog",
    TestDialogItems,
};

const user::ResourceEntry TestResources[] = {
    {"TESTDIALOG", &TestDialog},
};

// OK has no entry, so its command goes on to the table of TDialog and leaves no count of its own
// in the record.
const TResponseEntry TestDialogResponses[] = {
    {ID_FIRST + IDCANCEL, Response(&TTestDialog::Cancel)},
    {ID_FIRST + ID_OTHER, Response(&TTestDialog::HandleOther)},
};

} // namespace

TestApplication::TestApplication(HINSTANCE instance, MainWindowMaker maker, int16_t cmdShow,
                                 LPCSTR cmdLine)
    : TApplication(kTestAppName, instance, 0, cmdLine, cmdShow), m_maker(std::move(maker)) {}

void TestApplication::InitMainWindow() {
    // The maker runs here, inside Run, and its result is stored unchecked: a null stays in
    // MainWindow as the sign that no object could be made.
    if (m_maker)
        MainWindow = m_maker();
    else
        TApplication::InitMainWindow();
}

int16_t runAsWinMain(HINSTANCE instance, TestApplication::MainWindowMaker maker, int16_t cmdShow,
                     const ApplicationCheck& started, const ApplicationCheck& finished) {
    TestApplication application(instance, std::move(maker), cmdShow);
    if (started) started(application);
    application.Run();
    // Copied before finished runs, so nothing the check does to the application can change the
    // status returned.
    const int16_t status = application.Status;
    if (finished) finished(application);
    return status;
}

TestModule::TestModule() : m_instance(user::createModule("CLASSLIBTEST", TestResources)) {}

TestModule::~TestModule() {
    user::destroyModule(m_instance);
}

const TResponseTable TTestDialog::ResponseTable{&TDialog::ResponseTable, TestDialogResponses};

TTestDialog::TTestDialog(TWindowsObject* AParent, LPCSTR AName, DialogRecord& ARecord)
    : TDialog(AParent, AName), Record(ARecord) {}

TTestDialog::~TTestDialog() {
    ++Record.destroyed;
}

BOOL TTestDialog::CanClose() {
    ++Record.canCloseAsked;
    return Record.canClose;
}

void TTestDialog::SetupWindow() {
    TDialog::SetupWindow();
    ++Record.setups;
    // The handle is never reset. After the window is gone it still holds the old value, which lets
    // tests ask IsWindow about it.
    Record.window = HWindow;
}

void TTestDialog::Cancel(TMessage& Msg) {
    ++Record.cancelResponses;
    TDialog::Cancel(Msg);
}

void TTestDialog::HandleOther(TMessage& Msg) {
    ++Record.otherResponses;
    if (Record.onOther) Record.onOther(Msg);
}

HWND errorBox() {
    return FindWindow(nullptr, kTestAppName);
}

std::string boxText(HWND box) {
    std::vector<std::string> texts;
    // The lambda captures nothing, so that it can serve as a plain callback; the list travels
    // through the LPARAM instead. Button captions and statics without text are left out, and a
    // text is cut at 255 characters.
    EnumChildWindows(
        box,
        [](HWND child, LPARAM list) -> BOOL {
            char className[16] = "";
            GetClassName(child, className, sizeof className);
            char text[256] = "";
            GetWindowText(child, text, sizeof text);
            if (lstrcmpi(className, "STATIC") == 0 && text[0] != '\0')
                reinterpret_cast<std::vector<std::string>*>(list)->push_back(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    std::string joined;
    for (const std::string& text : texts) joined += text;
    return joined;
}

// For -4 this gives "Error received: error code = -4", a line break and "OK to proceed ?", which
// must match the joined texts of the box exactly.
std::string errorText(int code) {
    return "Error received: error code = " + std::to_string(code) + "\nOK to proceed ?";
}
