// failure_paths_test.cpp: a main window that cannot be made, and an application that
// cannot make its windows: the class library's error boxes, answered through their own
// buttons, and the status the program ends with.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/window_proc_entry.h"
#include "classlib_harness.h"
#include "kernel/memory.h"
#include "windows.h"

namespace {

// A control of a class that is registered nowhere.
class TMissingControl : public TControl {
public:
    explicit TMissingControl(TWindowsObject* AParent)
        : TControl(AParent, 120, "", 10, 70, 40, 20) {}
    LPSTR GetClassName() override { return const_cast<LPSTR>("NoSuchControlClass"); }
};

// A control whose window refuses to be created (its WM_CREATE answers -1).
constexpr char kRefusingClass[] = "QvRefusingControl";

LRESULT CALLBACK refusingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) return -1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void registerRefusingClass() {
    WNDCLASS wc{};
    wc.lpfnWndProc = refusingProc;
    wc.lpszClassName = kRefusingClass;
    RegisterClass(&wc);
}

class TRefusingControl : public TControl {
public:
    explicit TRefusingControl(TWindowsObject* AParent)
        : TControl(AParent, 121, "", 10, 70, 40, 20) {}
    LPSTR GetClassName() override { return const_cast<LPSTR>(kRefusingClass); }
};

// A dialog whose construction runs out of memory for a buffer of its own.
class THungryDialog : public TTestDialog {
public:
    explicit THungryDialog(DialogRecord& ARecord) : TTestDialog(nullptr, "TESTDIALOG", ARecord) {
        kernel::failAllocations(0, 1);
        Buffer = new (std::nothrow) char[256];
    }
    ~THungryDialog() override { delete[] Buffer; }
    char* Buffer;
};

enum class Answer { YesByClick, NoByClick, YesByKey, NoByKey };

struct Case {
    const char* name;
    Answer answer;
    std::vector<int> boxes; // the error codes of the boxes the user sees, in order
    int16_t status;
    int objectsDestroyed; // the test dialog object is made and deleted, or never made
};

// How the main window fails to come about, for each case by name.
TWindowsObject* makeMainWindow(const std::string& name, DialogRecord& record) {
    if (name.rfind("-5", 0) == 0) return new TTestDialog(nullptr, "NOSUCHDIALOG", record);
    if (name.rfind("-1 missing class", 0) == 0) {
        auto* dialog = new TTestDialog(nullptr, "TESTDIALOG", record);
        new TMissingControl(dialog);
        return dialog;
    }
    if (name.rfind("-1 refused child", 0) == 0) {
        auto* dialog = new TTestDialog(nullptr, "TESTDIALOG", record);
        new TRefusingControl(dialog);
        return dialog;
    }
    if (name.rfind("-6", 0) == 0) return new THungryDialog(record);
    if (name.rfind("-2", 0) == 0) {
        auto* dialog = new TTestDialog(nullptr, "TESTDIALOG", record);
        dialog->Status = EM_INVALIDCLIENT;
        return dialog;
    }
    if (name.rfind("-3", 0) == 0) {
        kernel::failAllocations(0, 1);
        return new (std::nothrow) TTestDialog(nullptr, "TESTDIALOG", record);
    }
    return new TTestDialog(nullptr, "TESTDIALOG", record);
}

// Whether the box shows the stop icon: a red disc, where the other icons have none.
bool showsStopIcon(const TestDesktop& desk, HWND box) {
    for (int16_t y = 0; y < 64; ++y)
        for (int16_t x = 0; x < 64; ++x) {
            const COLORREF c = desk.pixel(box, {x, y});
            if (c != CLR_INVALID && GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60)
                return true;
        }
    return false;
}

TEST(FailurePaths, EachShowsItsBoxesAndEndsWithItsStatus) {
    const Case cases[] = {
        {"-4 entry refused", Answer::YesByClick, {-4}, -4, 0},
        {"-4 entry refused", Answer::NoByClick, {-4}, -4, 0},
        // The box for -3 comes after the cause's; after No the quit request that No posted
        // ends it before the user sees it.
        {"-5 missing resource", Answer::YesByClick, {-5, -3}, -3, 1},
        {"-5 missing resource", Answer::NoByClick, {-5}, -3, 1},
        {"-5 missing resource", Answer::YesByKey, {-5, -3}, -3, 1},
        {"-5 missing resource", Answer::NoByKey, {-5}, -3, 1},
        {"-1 missing class", Answer::YesByClick, {-1, -3}, -3, 1},
        {"-1 missing class", Answer::NoByClick, {-1}, -3, 1},
        // The dialog's window existed: destroying the main window's window posts the quit
        // request, which ends the box for -3 at once.
        {"-1 refused child", Answer::YesByClick, {-1}, -3, 1},
        {"-1 refused child", Answer::NoByClick, {-1}, -3, 1},
        {"-6 memory low", Answer::YesByClick, {-6, -3}, -3, 1},
        {"-6 memory low", Answer::NoByClick, {-6}, -3, 1},
        {"-2 the object's own error", Answer::YesByClick, {-2, -3}, -3, 1},
        {"-2 the object's own error", Answer::NoByClick, {-2}, -3, 1},
        // Only the box for -3 when the main window object itself cannot be allocated.
        {"-3 no main window object", Answer::YesByClick, {-3}, -3, 0},
        {"-3 no main window object", Answer::NoByClick, {-3}, -3, 0},
    };
    for (const Case& c : cases) {
        const bool yes = c.answer == Answer::YesByClick || c.answer == Answer::YesByKey;
        const bool byKey = c.answer == Answer::YesByKey || c.answer == Answer::NoByKey;
        SCOPED_TRACE(std::string(c.name) + (yes ? ", Yes" : ", No") + (byKey ? " by key" : ""));
        TestDesktop desk;
        TestModule module;
        registerRefusingClass();
        Ui ui(desk);
        ui.setAutoPump(false);
        IdleScript script(desk);
        DialogRecord record;

        // Every box that shows is read and answered; the program ends by itself.
        std::vector<std::string> seen;
        std::vector<HWND> answered;
        script.waitFor([&] {
            const HWND box = errorBox();
            if (box == 0 || std::find(answered.begin(), answered.end(), box) != answered.end())
                return false;
            answered.push_back(box);
            seen.push_back(boxText(box));
            EXPECT_NE(GetDlgItem(box, IDYES), 0);
            EXPECT_NE(GetDlgItem(box, IDNO), 0);
            EXPECT_EQ(GetDlgItem(box, IDOK), 0);
            EXPECT_EQ(GetWindow(box, GW_OWNER), 0) << "the boxes have no owner";
            EXPECT_TRUE(showsStopIcon(desk, box));
            if (byKey)
                ui.pressKey(yes ? 'Y' : 'N');
            else
                ui.click(GetDlgItem(box, yes ? IDYES : IDNO));
            return false;
        });

        if (std::string(c.name).rfind("-4", 0) == 0) classlib::testing::refuseNextWindowProcEntry();
        const int16_t status = runAsWinMain(
            module.instance(), [&] { return makeMainWindow(c.name, record); }, SW_SHOWNORMAL, {},
            [&](TestApplication& app) {
                EXPECT_EQ(app.MainWindow, nullptr);
                EXPECT_FALSE(IsWindow(record.window));
            });

        std::vector<std::string> expected;
        for (int code : c.boxes) expected.push_back(errorText(code));
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(record.destroyed, c.objectsDestroyed);
        EXPECT_EQ(record.setups, std::string(c.name).rfind("-1 refused", 0) == 0 ? 1 : 0);
        kernel::failAllocations(0, 0);
        kernel::takeMemoryReserve();
    }
}

TEST(FailurePaths, TheProgramMayBeEndedWhileTheErrorOfAFailedSetUpIsShown) {
    TestDesktop desk;
    TestModule module;
    registerRefusingClass();
    IdleScript script(desk);
    DialogRecord record;
    script.waitFor([&] { return errorBox() != 0; });
    // The end of the program closes the half-made main window behind the box.
    script.then([&] { desk.display().quit(); });
    const int16_t status = runAsWinMain(module.instance(), [&] {
        auto* dialog = new TTestDialog(nullptr, "TESTDIALOG", record);
        new TRefusingControl(dialog);
        return dialog;
    });
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(status, -3);
    EXPECT_EQ(record.destroyed, 1);
    EXPECT_FALSE(IsWindow(record.window));
}

TEST(FailurePaths, ValidWindowTakesTheReserveBackAfterReportingLowMemory) {
    TestDesktop desk;
    TestModule module;
    Ui ui(desk);
    ui.setAutoPump(false);
    IdleScript script(desk);
    DialogRecord record;
    bool lowWhenAsked = false;
    script.waitFor([&] {
        const HWND box = errorBox();
        if (box == 0) return false;
        lowWhenAsked = GetApplicationObject()->LowMemory() != FALSE;
        ui.click(GetDlgItem(box, IDNO));
        return true;
    });
    runAsWinMain(
        module.instance(), [&] { return new THungryDialog(record); }, SW_SHOWNORMAL, {},
        [&](TestApplication& app) {
            EXPECT_FALSE(app.LowMemory()) << "memory allows the reserve back";
        });
    EXPECT_TRUE(lowWhenAsked) << "the failed allocation gave the reserve up";
    EXPECT_TRUE(script.finished());
}

} // namespace
