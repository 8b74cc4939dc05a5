// dialog_fixture.cpp: the sample dialog, the recording dialog procedure, the dialog loop.
#include "dialog_fixture.h"

#include <gtest/gtest.h>

namespace {

// Positions and sizes are in dialog units, and the order is both the z-order and the Tab order. A
// group runs from one WS_GROUP item to the next, so moving an item changes what the keyboard tests
// expect.
const user::DialogItemTemplate SampleItems[] = {
    {35, 113, 32, 14, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "OK"},
    {94, 113, 32, 14, IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, "BUTTON", "Cancel"},
    {94, 90, 32, 14, kDeleteId, WS_CHILD | WS_VISIBLE | WS_TABSTOP, "BUTTON", "Delete"},
    {35, 90, 32, 14, kAddId, WS_CHILD | WS_VISIBLE | WS_TABSTOP, "BUTTON", "Add"},
    {146, 42, 36, 12, kFrameId, WS_CHILD | WS_VISIBLE | WS_TABSTOP | SS_BLACKFRAME, "STATIC", ""},
    {80, 7, 31, 9, -1, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, "STATIC", "ClipLevel"},
    {42, 7, 20, 8, -1, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, "STATIC", "Color"},
    {146, 30, 36, 12, kEditId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT, "EDIT",
     ""},
    {38, 20, 80, 66, kListFrameId, WS_CHILD | SS_WHITEFRAME, "STATIC", ""},
};

// Only the address of kSampleDialog is taken, so it does not matter that its definition comes
// later.
const user::ResourceEntry SampleEntries[] = {{"SAMPLE", &kSampleDialog}};

DialogRecorder* g_recorder = nullptr;

} // namespace

const user::DialogTemplate kSampleDialog = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    4,
    15,
    197,
    131,
    "Sample",
    SampleItems,
};

const std::span<const user::ResourceEntry> kSampleResources = SampleEntries;

// Recorders form a stack linked by m_previous, which is set before the body replaces g_recorder.
// They must be destroyed in the reverse order of their making, or g_recorder is left on the wrong
// one.
DialogRecorder::DialogRecorder() : m_previous(g_recorder) {
    g_recorder = this;
}

DialogRecorder::~DialogRecorder() {
    g_recorder = m_previous;
}

BOOL CALLBACK DialogRecorder::Proc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogRecorder* r = g_recorder;
    if (!r) return FALSE;
    // Logged before the handler runs: a handler that sends messages enters Proc again, and the
    // list still keeps the order of arrival.
    r->m_messages.push_back({hDlg, msg, wParam, lParam});
    // The optional tests true whenever it holds an answer, even FALSE; only an empty one falls
    // through to the default below.
    if (r->m_handler)
        if (const std::optional<BOOL> answer = r->m_handler(hDlg, msg, wParam, lParam))
            return *answer;
    return FALSE;
}

std::vector<LoggedMessage> DialogRecorder::only(std::initializer_list<UINT> messages) const {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : m_messages)
        for (UINT wanted : messages)
            if (m.message == wanted) out.push_back(m);
    return out;
}

// WM_COMMAND carries the id in wParam, the control's handle in lParam's low word and the
// notification in its high word.
int DialogRecorder::clicks(WPARAM id) const {
    int n = 0;
    for (const LoggedMessage& m : only({WM_COMMAND}))
        if (m.wParam == id && HIWORD(m.lParam) == BN_CLICKED) ++n;
    return n;
}

TestModule::TestModule(std::span<const user::ResourceEntry> resources)
    : m_handle(user::createModule("TEST", resources)) {}

TestModule::~TestModule() {
    user::destroyModule(m_handle);
}

int pumpDialog(TestDesktop& desk, HWND hDlg) {
    (void)desk; // the loop runs on the desktop's window system, the current one
    for (int count = 0; count < 20000; ++count) {
        MSG msg;
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) return count;
        if (msg.message == WM_QUIT) {
            ADD_FAILURE() << "WM_QUIT in a dialog test's loop";
            return count;
        }
        // IsDialogMessage has already dispatched what it takes, so doing it again here would
        // deliver the message twice.
        if (!IsDialogMessage(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    ADD_FAILURE() << "the dialog's loop did not go idle";
    return 20000;
}

namespace {

BOOL CALLBACK countOne(HWND, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

// Counts a top-level window and then what lies below it: a lone sample dialog with its nine
// controls gives 10.
BOOL CALLBACK countWithDescendants(HWND hwnd, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    EnumChildWindows(hwnd, countOne, lParam); // every descendant, not only the children
    return TRUE;
}

} // namespace

int windowCount() {
    int n = 0;
    EnumWindows(countWithDescendants, reinterpret_cast<LPARAM>(&n));
    return n;
}

SampleDialog::SampleDialog(LPCSTR name, HWND owner) {
    // Automatic pumping is turned off so that input is handled by pumpDialog, where
    // IsDialogMessage sees the keys first.
    ui.setAutoPump(false);
    dlg = CreateDialogParam(module.handle(), name, owner, DialogRecorder::Proc, 0);
    pump();
}
