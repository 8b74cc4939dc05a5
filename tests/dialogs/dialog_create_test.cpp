// dialog_create_test.cpp: CreateDialogParam: the dialog's place, its controls, the messages
// of its making, the first focus, and failures that leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dialog_fixture.h"

namespace {

// Gives the child's rectangle in the parent's client pixels, the space that the template's
// coordinates turn into. GetWindowRect answers in screen coordinates, so both corners are mapped
// through ScreenToClient; right and bottom stay exclusive.
RECT rectIn(HWND parent, HWND child) {
    RECT rc{};
    GetWindowRect(child, &rc);
    POINT tl{rc.left, rc.top};
    POINT br{rc.right, rc.bottom};
    ScreenToClient(parent, &tl);
    ScreenToClient(parent, &br);
    return {tl.x, tl.y, br.x, br.y};
}

std::string textOf(HWND hwnd) {
    char text[64];
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

std::string classOf(HWND hwnd) {
    char name[64];
    GetClassName(hwnd, name, sizeof name);
    return name;
}

// Gives the position of the first match, or list.size() when the message never came. In a check
// that one message is earlier than another, a missing first message therefore fails, as its index
// cannot be below the other's.
size_t indexOf(const std::vector<LoggedMessage>& list, UINT message) {
    const auto it = std::find_if(list.begin(), list.end(), [message](const LoggedMessage& m) {
        return m.message == message;
    });
    return static_cast<size_t>(it - list.begin());
}

// A control that refuses to be made: WM_CREATE answers -1.
LRESULT CALLBACK refusingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) return -1;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Registers a window class with the fields the tests need and zeroes for the rest. extra is the
// number of bytes kept with each window; a class used for a dialog needs DLGWINDOWEXTRA of them,
// which the default of 0 does not give.
void registerTestClass(LPCSTR name, WNDPROC proc, int16_t extra = 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// A dialog class of the program's own: everything goes to DefDlgProc, counted on the way.
int g_ownClassMessages = 0;
LRESULT CALLBACK ownDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ++g_ownClassMessages;
    return DefDlgProc(hwnd, msg, wParam, lParam);
}

// Copies the sample and changes only its style. Removal comes last, so a bit given in both
// arguments ends up cleared. Resource entries hold the address of the result, so callers keep it
// in a named variable that outlives the module.
user::DialogTemplate variant(DWORD addStyle, DWORD removeStyle = 0) {
    user::DialogTemplate t = kSampleDialog;
    t.style = (t.style | addStyle) & ~removeStyle;
    return t;
}

} // namespace

TEST(DialogCreation, PlacesTheDialogAndItsControlsInPixels) {
    SampleDialog s;
    ASSERT_NE(s.dlg, 0);
    RECT client;
    GetClientRect(s.dlg, &client);
    // One dialog unit is two pixels each way here: the template's 197 by 131 becomes 394 by 262.
    // That is the size of the client area, without caption and frame.
    EXPECT_EQ(client.right, 394);
    EXPECT_EQ(client.bottom, 262);
    POINT origin{0, 0};
    ClientToScreen(s.dlg, &origin);
    EXPECT_EQ(origin.x, 8) << "the template's 4, 15 from the screen's top-left";
    EXPECT_EQ(origin.y, 30);
    EXPECT_EQ(classOf(s.dlg), "#32770");
    EXPECT_EQ(textOf(s.dlg), "Sample");

    // The rectangles are the template's units doubled, with width and height added: OK at 35, 113,
    // sized 32 by 14, gives left 70, top 226, right 70 + 64 = 134 and bottom 226 + 28 = 254.
    struct Expected {
        int16_t id;
        const char* className;
        const char* text;
        RECT rect;
    };
    // In template order, which is the z-order.
    const Expected expected[] = {
        {IDOK, "BUTTON", "OK", {70, 226, 134, 254}},
        {IDCANCEL, "BUTTON", "Cancel", {188, 226, 252, 254}},
        {kDeleteId, "BUTTON", "Delete", {188, 180, 252, 208}},
        {kAddId, "BUTTON", "Add", {70, 180, 134, 208}},
        {kFrameId, "STATIC", "", {292, 84, 364, 108}},
        {-1, "STATIC", "ClipLevel", {160, 14, 222, 32}},
        {-1, "STATIC", "Color", {84, 14, 124, 30}},
        {kEditId, "EDIT", "", {292, 60, 364, 84}},
        {kListFrameId, "STATIC", "", {76, 40, 236, 172}},
    };
    // GW_CHILD gives the top child in z-order and GW_HWNDNEXT the one below it, so the walk meets
    // the controls in template order. It goes by position and not by id because two statics share
    // the id -1.
    HWND child = GetWindow(s.dlg, GW_CHILD);
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(e.className) + " " + std::to_string(e.id));
        ASSERT_NE(child, 0);
        EXPECT_EQ(GetDlgCtrlID(child), e.id);
        EXPECT_EQ(classOf(child), e.className);
        EXPECT_EQ(textOf(child), e.text);
        EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_CHILD);
        const RECT r = rectIn(s.dlg, child);
        EXPECT_EQ(r.left, e.rect.left);
        EXPECT_EQ(r.top, e.rect.top);
        EXPECT_EQ(r.right, e.rect.right);
        EXPECT_EQ(r.bottom, e.rect.bottom);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, 0) << "no more controls than the template has";
    EXPECT_FALSE(IsWindowVisible(s.item(kListFrameId)));
}

TEST(DialogCreation, AnOwnedDialogLiesRelativeToItsOwnersClientArea) {
    // DS_ABSALIGN makes the template's position count from the screen instead of the owner's
    // client area, so the same 4, 15 leads to two different places.
    const user::DialogTemplate absolute = variant(DS_ABSALIGN);
    const user::ResourceEntry entries[] = {{"SAMPLE", &kSampleDialog}, {"ABS", &absolute}};
    DialogRecorder recorder;
    TestDesktop desk;
    TestModule module(entries);
    MessageLog log;
    // A popup without border or caption has its client area at its window's corner, so the owner's
    // client origin is 100, 50. Adding the template's 8, 30 pixels puts "SAMPLE" at 108, 80, while
    // "ABS" stays at 8, 30.
    const HWND owner = createLogWindow(log, WS_POPUP | WS_VISIBLE, {100, 50, 400, 300});
    struct Case {
        LPCSTR name;
        POINT origin;
    };
    const Case cases[] = {{"SAMPLE", {108, 80}}, {"ABS", {8, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND dlg = CreateDialogParam(module.handle(), c.name, owner, DialogRecorder::Proc, 0);
        ASSERT_NE(dlg, 0);
        POINT origin{0, 0};
        ClientToScreen(dlg, &origin);
        EXPECT_EQ(origin.x, c.origin.x);
        EXPECT_EQ(origin.y, c.origin.y);
        EXPECT_EQ(GetWindow(dlg, GW_OWNER), owner);
        DestroyWindow(dlg);
    }
}

TEST(DialogCreation, BuildsEverythingBeforeWmInitDialogAndShowsAfterIt) {
    DialogRecorder recorder;
    TestDesktop desk;
    TestModule module;
    // This and visibleAtInit start with values that the checks below reject, so the test also
    // fails if the handler never runs.
    int controlsAtInit = -1;
    bool visibleAtInit = true;
    recorder.setHandler([&](HWND hDlg, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg != WM_INITDIALOG) return std::nullopt;
        controlsAtInit = 0;
        for (HWND c = GetWindow(hDlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++controlsAtInit;
        visibleAtInit = IsWindowVisible(hDlg) != FALSE;
        return TRUE;
    });
    const HWND dlg = CreateDialogParam(module.handle(), "SAMPLE", 0, DialogRecorder::Proc, 1234);
    ASSERT_NE(dlg, 0);
    const std::vector<LoggedMessage> init = recorder.only({WM_INITDIALOG});
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].wParam, GetDlgItem(dlg, IDOK)) << "the first visible, enabled tab stop";
    EXPECT_EQ(init[0].lParam, 1234);
    EXPECT_EQ(controlsAtInit, 9);
    EXPECT_FALSE(visibleAtInit) << "the dialog is built hidden";
    EXPECT_TRUE(recorder.only({WM_SETFONT}).empty()) << "no WM_SETFONT without DS_SETFONT";
    EXPECT_TRUE(recorder.only({WM_CREATE, WM_NCCREATE}).empty());
    EXPECT_LT(indexOf(recorder.messages(), WM_INITDIALOG),
              indexOf(recorder.messages(), WM_SHOWWINDOW));

    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(GetActiveWindow(), dlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK));
    const display::HeadlessDisplay::Window* native = desk.nativeWindow(dlg);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->show, display::ShowState::Normal);
    EXPECT_EQ(desk.display().focusWindow(), native->id) << "the display was told";
    EXPECT_EQ(native->title, "Sample");
}

TEST(DialogCreation, SendsWmSetFontOnlyWhenTheTemplateNamesAFont) {
    const user::DialogTemplate withFont = variant(DS_SETFONT);
    const user::ResourceEntry entries[] = {{"FONT", &withFont}};
    DialogRecorder recorder;
    TestDesktop desk;
    TestModule module(entries);
    const HWND dlg = CreateDialogParam(module.handle(), "FONT", 0, DialogRecorder::Proc, 0);
    ASSERT_NE(dlg, 0);
    const std::vector<LoggedMessage> font = recorder.only({WM_SETFONT});
    ASSERT_EQ(font.size(), 1u);
    EXPECT_LT(indexOf(recorder.messages(), WM_SETFONT),
              indexOf(recorder.messages(), WM_INITDIALOG));
    // The dialog has to remember its font: WM_GETFONT answers the handle that came in WM_SETFONT's
    // wParam.
    EXPECT_EQ(SendMessage(dlg, WM_GETFONT, 0, 0), static_cast<LRESULT>(font[0].wParam));
}

TEST(DialogCreation, TheFirstFocusFollowsTheProceduresAnswer) {
    struct Case {
        const char* name;
        // Runs inside WM_INITDIALOG, and its result is what the procedure answers. TRUE asks the
        // dialog manager to set the focus, FALSE says that the procedure has already done so.
        std::function<BOOL(HWND)> onInit;
        int16_t focus;
    };
    const Case cases[] = {
        {"TRUE: the control offered", [](HWND) { return TRUE; }, IDOK},
        {"TRUE after disabling it: the next tab stop",
         [](HWND hDlg) {
             // OK is the control that was offered in wParam, so disabling it here forces a new
             // search, which goes on to Cancel.
             EnableWindow(GetDlgItem(hDlg, IDOK), FALSE);
             return TRUE;
         },
         IDCANCEL},
        {"FALSE: where the procedure put it",
         [](HWND hDlg) {
             // With lParam TRUE, WM_NEXTDLGCTL takes wParam as the handle of the control to focus;
             // with FALSE, wParam would mean next or previous.
             SendMessage(hDlg, WM_NEXTDLGCTL, GetDlgItem(hDlg, kEditId), TRUE);
             return FALSE;
         },
         kEditId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogRecorder recorder;
        TestDesktop desk;
        TestModule module;
        recorder.setHandler([&](HWND hDlg, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
            if (msg == WM_INITDIALOG) return c.onInit(hDlg);
            return std::nullopt;
        });
        const HWND dlg = CreateDialogParam(module.handle(), "SAMPLE", 0, DialogRecorder::Proc, 0);
        ASSERT_NE(dlg, 0);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
    }
}

TEST(DialogCreation, AnEditThatGetsTheFirstFocusHasItsTextSelected) {
    // The edit comes first, so it is the first tab stop. The items name no WS_CHILD, yet
    // GetDlgItem finds them below: making the controls children is the dialog manager's work.
    const user::DialogItemTemplate items[] = {
        {10, 10, 60, 12, kEditId, WS_VISIBLE | WS_BORDER | WS_TABSTOP, "EDIT", "12.5"},
        {10, 30, 32, 14, IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "OK"},
    };
    user::DialogTemplate t = kSampleDialog;
    t.items = items;
    const user::ResourceEntry entries[] = {{"EDITFIRST", &t}};
    DialogRecorder recorder;
    recorder.setHandler([](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG) return TRUE;
        return std::nullopt;
    });
    TestDesktop desk;
    TestModule module(entries);
    const HWND dlg = CreateDialogParam(module.handle(), "EDITFIRST", 0, DialogRecorder::Proc, 0);
    ASSERT_NE(dlg, 0);
    const HWND edit = GetDlgItem(dlg, kEditId);
    EXPECT_EQ(GetFocus(), edit);
    // EM_GETSEL packs the start of the selection in the low word and its end in the high word; 0
    // and 4 cover the four characters of "12.5".
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), MAKELONG(0, 4));
    EXPECT_TRUE(SendMessage(GetDlgItem(dlg, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
        << "the default button keeps its border while an edit has the focus";
}

TEST(DialogCreation, WithoutWsVisibleItStaysHiddenUntilShown) {
    const user::DialogTemplate hidden = variant(0, WS_VISIBLE);
    const user::ResourceEntry entries[] = {{"HIDDEN", &hidden}};
    DialogRecorder recorder;
    TestDesktop desk;
    TestModule module(entries);
    MessageLog log;
    const HWND main = createLogWindow(log, WS_POPUP | WS_VISIBLE, {300, 300, 400, 400});
    desk.pump();
    ASSERT_EQ(GetActiveWindow(), main);
    const HWND dlg = CreateDialogParam(module.handle(), "HIDDEN", 0, DialogRecorder::Proc, 0);
    ASSERT_NE(dlg, 0);
    EXPECT_FALSE(IsWindowVisible(dlg));
    EXPECT_EQ(GetActiveWindow(), main) << "a hidden dialog is not activated";
    EXPECT_EQ(GetFocus(), main);
    // The recorder has no handler here, so it answered WM_INITDIALOG with FALSE. Showing the
    // dialog activates it, and the focus has to reach OK as part of that.
    ShowWindow(dlg, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), dlg);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK)) << "the control chosen at WM_INITDIALOG";
}

TEST(DialogCreation, ClassNamesOfControlsAreFoundInAnyCase) {
    const user::DialogItemTemplate items[] = {
        {10, 10, 32, 14, IDOK, WS_VISIBLE | WS_TABSTOP, "button", "OK"},
        {10, 30, 60, 12, kEditId, WS_VISIBLE | WS_TABSTOP, "Edit", ""},
        {10, 50, 60, 12, -1, WS_VISIBLE, "sTaTiC", "x"},
    };
    user::DialogTemplate t = kSampleDialog;
    t.items = items;
    const user::ResourceEntry entries[] = {{"CASES", &t}};
    DialogRecorder recorder;
    TestDesktop desk;
    TestModule module(entries);
    // The resource name differs in case too, as it is registered as "CASES". The static has no
    // check of its own below, but a control class that is not found makes the creation return 0.
    const HWND dlg = CreateDialogParam(module.handle(), "cases", 0, DialogRecorder::Proc, 0);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(classOf(GetDlgItem(dlg, IDOK)), "BUTTON");
    EXPECT_EQ(classOf(GetDlgItem(dlg, kEditId)), "EDIT");
}

TEST(DialogCreation, AnOwnerDrawnListBoxIsMeasuredBeforeWmInitDialog) {
    const user::DialogItemTemplate items[] = {
        {10, 10, 80, 66, 101, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED, "LISTBOX",
         ""},
    };
    user::DialogTemplate t = kSampleDialog;
    t.items = items;
    const user::ResourceEntry entries[] = {{"LIST", &t}};
    DialogRecorder recorder;
    TestDesktop desk;
    TestModule module(entries);
    // LBS_OWNERDRAWFIXED gives the rows one common height, which the list box asks its parent for
    // while it is being made. The dialog must therefore be able to pass WM_MEASUREITEM to its
    // procedure before WM_INITDIALOG.
    ASSERT_NE(CreateDialogParam(module.handle(), "LIST", 0, DialogRecorder::Proc, 0), 0);
    const std::vector<LoggedMessage>& all = recorder.messages();
    // A missing message gives all.size(), so the test has to stop here before that index is used
    // on the list below.
    ASSERT_LT(indexOf(all, WM_MEASUREITEM), all.size());
    EXPECT_LT(indexOf(all, WM_MEASUREITEM), indexOf(all, WM_INITDIALOG));
    EXPECT_EQ(all[indexOf(all, WM_MEASUREITEM)].wParam, 101);
}

TEST(DialogCreation, ADialogClassOfTheProgramsOwnWorksThroughDefDlgProc) {
    user::DialogTemplate t = kSampleDialog;
    t.className = "QvOwnDialog";
    const user::ResourceEntry entries[] = {{"OWN", &t}};
    DialogRecorder recorder;
    TestDesktop desk;
    TestModule module(entries);
    // The class has to exist before a template that names it is used, and it needs DLGWINDOWEXTRA
    // bytes, where DefDlgProc keeps the dialog's state.
    registerTestClass("QvOwnDialog", ownDialogProc, DLGWINDOWEXTRA);
    g_ownClassMessages = 0;
    const HWND dlg = CreateDialogParam(module.handle(), "OWN", 0, DialogRecorder::Proc, 0);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(classOf(dlg), "QvOwnDialog");
    EXPECT_GT(g_ownClassMessages, 0);
    EXPECT_EQ(recorder.only({WM_INITDIALOG}).size(), 1u) << "DefDlgProc calls the procedure";
    // The low word is the default button's id and the high word DC_HASDEFID; the id comes from the
    // template, where OK has BS_DEFPUSHBUTTON.
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_EQ(GetWindowLongPtr(dlg, DWL_DLGPROC),
              reinterpret_cast<LONG_PTR>(&DialogRecorder::Proc));
}

TEST(DialogCreation, FailsAndLeavesNothingBehind) {
    // In this list and the next a good button comes first, so the failure strikes when the dialog
    // and one control already exist and have to be destroyed again.
    const user::DialogItemTemplate unknownClass[] = {
        {10, 10, 32, 14, IDOK, WS_VISIBLE | WS_TABSTOP, "BUTTON", "OK"},
        {10, 30, 32, 14, 3, WS_VISIBLE, "NoSuchClass", ""},
    };
    const user::DialogItemTemplate refusing[] = {
        {10, 10, 32, 14, IDOK, WS_VISIBLE | WS_TABSTOP, "BUTTON", "OK"},
        {10, 30, 32, 14, 3, WS_VISIBLE, "QvRefuse", ""},
    };
    user::DialogTemplate unknown = kSampleDialog;
    unknown.items = unknownClass;
    user::DialogTemplate refused = kSampleDialog;
    refused.items = refusing;
    user::DialogTemplate smallClass = kSampleDialog;
    smallClass.className = "QvSmallDialog";
    const user::ResourceEntry entries[] = {
        {"UNKNOWN", &unknown}, {"REFUSED", &refused}, {"SMALL", &smallClass}};

    struct Case {
        const char* what;
        bool goodInstance;
        LPCSTR name;
    };
    const Case cases[] = {
        {"a missing template", true, "NOSUCH"},
        {"a bad instance", false, "UNKNOWN"},
        {"a control of an unknown class", true, "UNKNOWN"},
        {"a control whose WM_CREATE answers -1", true, "REFUSED"},
        {"a dialog class without room for the dialog's state", true, "SMALL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogRecorder recorder;
        TestDesktop desk;
        TestModule module(entries);
        registerTestClass("QvRefuse", refusingProc);
        // Eight bytes are fewer than DLGWINDOWEXTRA, so the dialog's state does not fit, although
        // ownDialogProc itself would serve.
        registerTestClass("QvSmallDialog", ownDialogProc, 8);
        MessageLog log;
        const HWND main = createLogWindow(log, WS_POPUP | WS_VISIBLE, {300, 300, 400, 400});
        desk.pump();
        const int windows = windowCount();
        const int natives = desk.display().windowCount();
        const HINSTANCE instance =
            c.goodInstance ? module.handle() : static_cast<HINSTANCE>(0x7777);
        // The two calls report failure differently: CreateDialogParam answers 0, a null handle,
        // and DialogBoxParam -1, since its other results come from EndDialog.
        EXPECT_EQ(CreateDialogParam(instance, c.name, main, DialogRecorder::Proc, 0), 0);
        EXPECT_EQ(DialogBoxParam(instance, c.name, main, DialogRecorder::Proc, 0), -1);
        EXPECT_EQ(windowCount(), windows);
        EXPECT_EQ(desk.display().windowCount(), natives);
        EXPECT_TRUE(recorder.only({WM_INITDIALOG}).empty());
        EXPECT_TRUE(IsWindowEnabled(main)) << "a box that was never made disables nothing";
        EXPECT_EQ(GetActiveWindow(), main);
        MSG msg;
        // Holds when the queue is empty or when the message taken is for main, which may still get
        // some of its own.
        EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE) && msg.hwnd != main)
            << "no message left for a window that is gone";
    }
}
