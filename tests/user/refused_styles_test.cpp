// refused_styles_test.cpp: a standard control asked for a style it does not implement is
// not made, and says why, rather than being drawn as something else.
#include <gtest/gtest.h>

#include <string>

#include "message_log.h"
#include "test_desktop.h"

namespace {

struct ControlStyleCase {
    const char* className;
    DWORD style;
    bool made;
};

// Each class with styles it implements and styles it does not.
const ControlStyleCase ControlStyleCases[] = {
    {"BUTTON", BS_PUSHBUTTON, true},
    {"BUTTON", BS_DEFPUSHBUTTON, true},
    {"BUTTON", BS_CHECKBOX, false},
    {"BUTTON", BS_AUTOCHECKBOX, false},
    {"BUTTON", BS_RADIOBUTTON, false},
    {"BUTTON", BS_AUTORADIOBUTTON, false},
    {"BUTTON", BS_3STATE, false},
    {"BUTTON", BS_GROUPBOX, false},
    {"BUTTON", BS_OWNERDRAW, false},
    {"EDIT", ES_LEFT | ES_AUTOHSCROLL, true},
    {"EDIT", ES_MULTILINE, false},
    {"LISTBOX", LBS_NOTIFY | LBS_SORT, true},
    {"LISTBOX", LBS_MULTIPLESEL, false},
    {"LISTBOX", LBS_EXTENDEDSEL, false},
    {"LISTBOX", LBS_OWNERDRAWVARIABLE, false},
    {"LISTBOX", LBS_MULTICOLUMN, false},
    {"LISTBOX", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT, true},
    {"LISTBOX", LBS_OWNERDRAWFIXED, true},
    {"LISTBOX", LBS_OWNERDRAWFIXED | LBS_SORT, false},
    {"STATIC", SS_BLACKFRAME, true},
    {"STATIC", SS_ICON, false},
};

TEST(RefusedStyles, AControlOfAStyleNotImplementedIsNotMade) {
    TestDesktop desk;
    MessageLog log;
    const HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    for (const ControlStyleCase& c : ControlStyleCases) {
        SCOPED_TRACE(std::string(c.className) + " style " + std::to_string(c.style));
        const HWND made = CreateWindow(c.className, "", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 50,
                                       20, parent, 0, 0, nullptr);
        EXPECT_EQ(made != 0, c.made);
        const char* why = desk.system().refusal();
        if (c.made) {
            EXPECT_EQ(why, nullptr);
        } else {
            ASSERT_NE(why, nullptr);
            EXPECT_EQ(std::string(why).rfind(c.className, 0), 0u) << why;
        }
    }
    // A push button is not turned into a check box afterwards either.
    const HWND button =
        CreateWindow("BUTTON", "OK", WS_CHILD | BS_PUSHBUTTON, 0, 0, 50, 20, parent, 0, 0, nullptr);
    SendMessage(button, BM_SETSTYLE, BS_CHECKBOX, TRUE);
    EXPECT_EQ(GetWindowLong(button, GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
    SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(GetWindowLong(button, GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
}

// A control is not given later a style that it would not be made with: SetWindowLong
// refuses it as CreateWindow does (nothing changes, the refusal says why), and takes the
// styles the class implements. A push button set to BS_CHECKBOX stays a push button, and
// says it is one.
TEST(RefusedStyles, AControlIsNotGivenAStyleItWouldNotBeMadeWith) {
    // What each class is made as first: a style it implements.
    struct Made {
        const char* className;
        DWORD style;
    };
    const Made made[] = {{"BUTTON", BS_PUSHBUTTON},
                         {"EDIT", ES_LEFT},
                         {"LISTBOX", LBS_NOTIFY},
                         {"STATIC", SS_BLACKFRAME}};
    TestDesktop desk;
    MessageLog log;
    const HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    for (const ControlStyleCase& c : ControlStyleCases) {
        SCOPED_TRACE(std::string(c.className) + " style " + std::to_string(c.style));
        DWORD first = 0;
        for (const Made& m : made)
            if (std::string(m.className) == c.className) first = m.style;
        const LONG before = static_cast<LONG>(WS_CHILD | WS_VISIBLE | first);
        const HWND control =
            CreateWindow(c.className, "", before, 0, 0, 50, 20, parent, 0, 0, nullptr);
        ASSERT_NE(control, 0);
        const LONG wanted = static_cast<LONG>(WS_CHILD | WS_VISIBLE | c.style);
        const LONG answer = SetWindowLong(control, GWL_STYLE, wanted);
        const char* why = desk.system().refusal();
        if (c.made) {
            EXPECT_EQ(answer, before);
            EXPECT_EQ(GetWindowLong(control, GWL_STYLE), wanted);
            EXPECT_EQ(why, nullptr);
        } else {
            EXPECT_EQ(answer, 0);
            EXPECT_EQ(GetWindowLong(control, GWL_STYLE), before) << "nothing changed";
            ASSERT_NE(why, nullptr);
            EXPECT_EQ(std::string(why).rfind(c.className, 0), 0u) << why;
            // The pointer-wide form is the same call.
            EXPECT_EQ(SetWindowLongPtr(control, GWL_STYLE, wanted), 0);
            EXPECT_EQ(GetWindowLong(control, GWL_STYLE), before);
        }
        // A style is a long: half of one is refused, whatever it holds.
        EXPECT_EQ(SetWindowWord(control, GWL_STYLE, LOWORD(wanted)), 0);
        EXPECT_EQ(GetWindowLong(control, GWL_STYLE), c.made ? wanted : before);
        ASSERT_NE(desk.system().refusal(), nullptr);
        EXPECT_EQ(std::string(desk.system().refusal()).rfind("SetWindowWord:", 0), 0u);
        DestroyWindow(control);
    }
}

// A class made on a control's procedure (a superclass) refuses what the control refuses.
TEST(RefusedStyles, ASuperclassRefusesWhatItsBaseRefuses) {
    TestDesktop desk;
    MessageLog log;
    const HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(0, "BUTTON", &wc));
    wc.lpszClassName = "OurButton";
    ASSERT_NE(RegisterClass(&wc), 0);
    EXPECT_EQ(
        CreateWindow("OurButton", "", WS_CHILD | BS_CHECKBOX, 0, 0, 50, 20, parent, 0, 0, nullptr),
        0);
    ASSERT_NE(desk.system().refusal(), nullptr);
    EXPECT_EQ(std::string(desk.system().refusal()).rfind("BUTTON", 0), 0u);
    const HWND button = CreateWindow("OurButton", "", WS_CHILD | BS_PUSHBUTTON, 0, 0, 50, 20,
                                     parent, 0, 0, nullptr);
    ASSERT_NE(button, 0);
    EXPECT_EQ(SetWindowLong(button, GWL_STYLE, WS_CHILD | BS_RADIOBUTTON), 0);
    EXPECT_EQ(GetWindowLong(button, GWL_STYLE), static_cast<LONG>(WS_CHILD | BS_PUSHBUTTON));
}

TEST(RefusedStyles, AWindowOfAStyleTheWindowSystemDoesNotImplementIsNotMade) {
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        bool made;
    };
    const Case cases[] = {
        {"a child with a border", WS_CHILD | WS_BORDER, 0, true},
        {"a child with a dialog frame", WS_CHILD | WS_DLGFRAME, 0, false},
        {"a child with a caption", WS_CHILD | WS_CAPTION, 0, false},
        {"a child with a thick frame", WS_CHILD | WS_THICKFRAME, 0, false},
        {"a child with a horizontal bar", WS_CHILD | WS_HSCROLL, 0, false},
        {"a child with a vertical bar", WS_CHILD | WS_VSCROLL, 0, true},
        {"a top-level window with a thick frame", WS_OVERLAPPEDWINDOW, 0, true},
        {"a popup with a caption", WS_POPUP | WS_CAPTION, 0, true},
        {"a popup with a horizontal bar", WS_POPUP | WS_HSCROLL, 0, false},
        {"a maximised popup", WS_POPUP | WS_MAXIMIZE, 0, false},
        {"a topmost popup", WS_POPUP, WS_EX_TOPMOST, false},
        {"a popup that tells no parent", WS_POPUP, WS_EX_NOPARENTNOTIFY, true},
    };
    TestDesktop desk;
    MessageLog log;
    const HWND parent = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    const LPCSTR logClass = registerLogWindowClass();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const HWND made = CreateWindowEx(c.exStyle, logClass, "", WS_VISIBLE | c.style, 0, 0, 50,
                                         20, parent, 0, 0, &log);
        EXPECT_EQ(made != 0, c.made);
        const char* why = desk.system().refusal();
        if (c.made) {
            EXPECT_EQ(why, nullptr);
        } else {
            ASSERT_NE(why, nullptr);
            EXPECT_EQ(std::string(why).rfind("CreateWindow:", 0), 0u) << why;
            EXPECT_TRUE(log.entries().empty()) << "a refused window gets no message";
        }
        if (made) DestroyWindow(made);
    }
    // Nor is a window given such a style afterwards.
    const HWND child =
        CreateWindow(logClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent, 0, 0, &log);
    ASSERT_NE(child, 0);
    const LONG style = GetWindowLong(child, GWL_STYLE);
    for (const LONG added : {WS_DLGFRAME, WS_THICKFRAME, WS_HSCROLL, WS_MAXIMIZE}) {
        EXPECT_EQ(SetWindowLong(child, GWL_STYLE, style | added), 0) << added;
        EXPECT_EQ(GetWindowLong(child, GWL_STYLE), style);
    }
    EXPECT_EQ(SetWindowLong(child, GWL_EXSTYLE, WS_EX_TOPMOST), 0);
    EXPECT_EQ(GetWindowLong(child, GWL_EXSTYLE), 0);
    EXPECT_EQ(SetWindowLong(child, GWL_STYLE, style | WS_BORDER), style) << "a border it has";
    EXPECT_EQ(GetWindowLong(child, GWL_STYLE), style | WS_BORDER);
}

} // namespace
