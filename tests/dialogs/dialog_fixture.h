// dialog_fixture.h: what the dialog tests share.
//
// The sample dialog is laid out like the program's own: OK (the default push button),
// Cancel, Delete and Add, a black frame that is a tab stop, two text statics that start
// groups, an edit box and a hidden frame. DialogRecorder is a dialog procedure that writes
// down every message and lets a test answer some. SampleDialog opens the sample modeless and
// runs the loop a program with a modeless dialog runs: IsDialogMessage first.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"
#include "user/dialog_template.h"
#include "windows.h"

inline constexpr int16_t kDeleteId = 103;
inline constexpr int16_t kAddId = 102;
inline constexpr int16_t kFrameId = 105;
inline constexpr int16_t kEditId = 104;
inline constexpr int16_t kListFrameId = 111;

// The sample dialog, registered as "SAMPLE" in the modules the tests make.
extern const user::DialogTemplate kSampleDialog;
extern const std::span<const user::ResourceEntry> kSampleResources;

// Writes down the messages its procedure gets. One recorder is current at a time (the last
// made); the procedure answers FALSE for everything when none is.
class DialogRecorder {
public:
    using Handler = std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)>;

    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    static BOOL CALLBACK Proc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void clear() { m_messages.clear(); }
    const std::vector<LoggedMessage>& messages() const { return m_messages; }
    std::vector<LoggedMessage> only(std::initializer_list<UINT> messages) const;
    // The BN_CLICKED commands for id (any other notification is not counted).
    int clicks(WPARAM id) const;
    int commands() const { return static_cast<int>(only({WM_COMMAND}).size()); }

private:
    std::vector<LoggedMessage> m_messages;
    Handler m_handler;
    DialogRecorder* m_previous = nullptr;
};

// A module that holds resources for the test's lifetime.
class TestModule {
public:
    explicit TestModule(std::span<const user::ResourceEntry> resources = kSampleResources);
    ~TestModule();
    TestModule(const TestModule&) = delete;
    TestModule& operator=(const TestModule&) = delete;
    HINSTANCE handle() const { return m_handle; }

private:
    HINSTANCE m_handle;
};

// The loop of a program with a modeless dialog, run until idle; bounded like
// TestDesktop::pump.
int pumpDialog(TestDesktop& desk, HWND hDlg);

// The windows of the desktop, top-level ones and all their descendants.
int windowCount();

// The sample dialog open on a fresh desktop, driven through the display.
struct SampleDialog {
    DialogRecorder recorder; // made first, so that it outlives the dialog
    TestDesktop desk;
    TestModule module;
    Ui ui{desk};
    HWND dlg = 0;

    explicit SampleDialog(LPCSTR name = "SAMPLE", HWND owner = 0);

    HWND item(int16_t id) const { return GetDlgItem(dlg, id); }
    int16_t focusId() const { return GetDlgCtrlID(GetFocus()); }
    void pump() { pumpDialog(desk, dlg); }
    void key(uint16_t vk, uint8_t modifiers = 0) {
        ui.pressKey(vk, modifiers);
        pump();
    }
    void type(std::string_view text) {
        ui.typeText(text);
        pump();
    }
    void click(HWND control) {
        ui.click(control);
        pump();
    }
    // What the control answers WM_GETDLGCODE about being a default button.
    bool showsDefault(int16_t id) const {
        return (SendMessage(item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
    }
};
