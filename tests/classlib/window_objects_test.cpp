// window_objects_test.cpp: window objects and their windows: children and ownership, the
// binding through subclassing, response tables and the routing of commands and item drawing.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib_harness.h"
#include "message_log.h"
#include "windows.h"

namespace {

using Log = std::vector<std::string>;

// A window object that counts how often it is destroyed.
class TCountedWindow : public TWindow {
public:
    TCountedWindow(TWindowsObject* AParent, LPCSTR ATitle, int& ADestroyed)
        : TWindow(AParent, ATitle), Destroyed(ADestroyed) {
        if (AParent == nullptr) {
            Attr.Style |= WS_VISIBLE;
            Attr.X = 40;
            Attr.Y = 40;
            Attr.W = 300;
            Attr.H = 200;
        }
    }
    ~TCountedWindow() override { ++Destroyed; }

    int& Destroyed;
};

// A control of a class that is registered nowhere.
class TMissingControl : public TControl {
public:
    explicit TMissingControl(TWindowsObject* AParent) : TControl(AParent, 30, "", 0, 0, 10, 10) {}
    LPSTR GetClassName() override { return const_cast<LPSTR>("NoSuchControlClass"); }
};

TEST(WindowObjects, ChildrenAreKeptInCreationOrderAndDeletedExactlyOnce) {
    TestDesktop desk;
    int destroyed[4] = {};
    auto* parent = new TCountedWindow(nullptr, "Parent", destroyed[0]);
    auto* a = new TCountedWindow(parent, "A", destroyed[1]);
    auto* b = new TCountedWindow(parent, "B", destroyed[2]);
    auto* c = new TCountedWindow(parent, "C", destroyed[3]);
    ASSERT_EQ(parent->NumChildren(), 3);
    EXPECT_EQ(parent->ChildAt(0), a);
    EXPECT_EQ(parent->ChildAt(1), b);
    EXPECT_EQ(parent->ChildAt(2), c);
    EXPECT_EQ(parent->ChildAt(3), nullptr);
    EXPECT_EQ(parent->ChildAt(-1), nullptr);
    EXPECT_EQ(a->Parent, parent);

    // A child deleted first leaves its parent's list, and the parent does not delete it again.
    delete b;
    EXPECT_EQ(destroyed[2], 1);
    ASSERT_EQ(parent->NumChildren(), 2);
    EXPECT_EQ(parent->ChildAt(0), a);
    EXPECT_EQ(parent->ChildAt(1), c);

    delete parent;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(destroyed[i], 1) << "object " << i;
}

TEST(WindowObjects, ChildWindowsAreMadeWithTheirParentsInCreationOrder) {
    TestDesktop desk;
    int destroyed[4] = {};
    auto* parent = new TCountedWindow(nullptr, "Parent", destroyed[0]);
    TCountedWindow* children[3];
    for (int i = 0; i < 3; ++i) {
        children[i] = new TCountedWindow(parent, "child", destroyed[i + 1]);
        children[i]->Attr.Id = static_cast<int16_t>(11 + i);
        children[i]->Attr.X = static_cast<int16_t>(10 + 40 * i);
        children[i]->Attr.W = 30;
        children[i]->Attr.H = 20;
    }
    children[1]->DisableAutoCreate();

    ASSERT_TRUE(parent->Create());
    EXPECT_EQ(parent->Status, 0);
    const HWND hwnd = parent->HWindow;
    ASSERT_TRUE(IsWindow(hwnd));
    char title[16] = "";
    GetWindowText(hwnd, title, sizeof title);
    EXPECT_STREQ(title, "Parent");

    // The first and third were made, as children of the parent's window with their ids, in
    // creation order; the one taken out of auto-creation was not.
    EXPECT_NE(children[0]->HWindow, 0);
    EXPECT_EQ(children[1]->HWindow, 0);
    EXPECT_NE(children[2]->HWindow, 0);
    EXPECT_EQ(GetWindow(hwnd, GW_CHILD), children[0]->HWindow);
    EXPECT_EQ(GetWindow(children[0]->HWindow, GW_HWNDNEXT), children[2]->HWindow);
    EXPECT_EQ(GetParent(children[0]->HWindow), hwnd);
    EXPECT_EQ(GetDlgCtrlID(children[2]->HWindow), 13);
    EXPECT_EQ(GetDlgItem(hwnd, 11), children[0]->HWindow);
    EXPECT_EQ(parent->ChildWithId(13), children[2]);

    // ShutDownWindow destroys the windows, then deletes every object once.
    const HWND child = children[0]->HWindow;
    parent->ShutDownWindow();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(IsWindow(child));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(destroyed[i], 1) << "object " << i;
}

TEST(WindowObjects, AChildThatCannotBeMadeFailsItsParentsSetUp) {
    TestDesktop desk;
    int destroyed = 0;
    auto* parent = new TCountedWindow(nullptr, "Parent", destroyed);
    new TMissingControl(parent);
    EXPECT_FALSE(parent->Create());
    EXPECT_EQ(parent->Status, EM_INVALIDCHILD);
    // The parent's window itself exists; it goes with the object.
    const HWND hwnd = parent->HWindow;
    EXPECT_TRUE(IsWindow(hwnd));
    parent->ShutDownWindow();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(destroyed, 1);
}

TEST(WindowObjects, AnObjectAndItsWindowFindEachOther) {
    TestDesktop desk;
    int destroyed = 0;
    auto* window = new TCountedWindow(nullptr, "Bound", destroyed);
    ASSERT_TRUE(window->Create());
    EXPECT_EQ(TWindowsObject::FromHandle(window->HWindow), window);

    MessageLog log;
    registerLogWindowClass();
    const HWND plain = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    EXPECT_EQ(TWindowsObject::FromHandle(plain), nullptr);
    EXPECT_EQ(TWindowsObject::FromHandle(0), nullptr);

    // Once the window is destroyed the handle names no object.
    const HWND hwnd = window->HWindow;
    DestroyWindow(hwnd);
    EXPECT_EQ(window->HWindow, 0);
    EXPECT_EQ(TWindowsObject::FromHandle(hwnd), nullptr);
    delete window;
    EXPECT_EQ(destroyed, 1);
}

// An object made for a window of a class it did not register (a log window): the window's
// own procedure does the default processing, and keeps working once the object is gone.
class TLogWindow : public TControl {
public:
    TLogWindow(TWindowsObject* AParent, int16_t AnId, MessageLog& ALog)
        : TControl(AParent, AnId, "log", 0, 0, 50, 50) {
        Attr.Param = reinterpret_cast<LPSTR>(&ALog);
    }
    LPSTR GetClassName() override { return const_cast<LPSTR>(registerLogWindowClass()); }
};

TEST(WindowObjects, DefaultProcessingIsTheWindowsPreviousProcedure) {
    TestDesktop desk;
    int destroyed = 0;
    auto* parent = new TCountedWindow(nullptr, "Parent", destroyed);
    MessageLog log;
    auto* child = new TLogWindow(parent, 40, log);
    ASSERT_TRUE(parent->Create());
    const HWND hwnd = child->HWindow;
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(TWindowsObject::FromHandle(hwnd), child);

    // Unbound messages reach the window's own procedure through the object.
    log.clear();
    SendMessage(hwnd, WM_USER + 7, 3, 4);
    EXPECT_EQ(log.count(hwnd, WM_USER + 7), 1);
    SetWindowText(hwnd, "renamed");
    char text[16] = "";
    GetWindowText(hwnd, text, sizeof text);
    EXPECT_STREQ(text, "renamed");

    // A window subclassed again after the object bound it outlives the object's binding:
    // its messages still arrive, through the previous procedure.
    static WNDPROC s_ours = nullptr;
    s_ours = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC));
    SetWindowLongPtr(hwnd, GWLP_WNDPROC,
                     reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                         return CallWindowProc(s_ours, h, m, w, l);
                     }));
    log.clear();
    delete child;
    EXPECT_FALSE(IsWindow(hwnd)) << "an object never leaves its window behind";
    EXPECT_EQ(log.count(hwnd, WM_DESTROY), 1);
    EXPECT_EQ(log.count(hwnd, WM_NCDESTROY), 1);
    EXPECT_EQ(parent->NumChildren(), 0);
    delete parent;
}

// Response tables.

struct Received {
    std::string response;
    TMessage msg;
};

class TBaseTestWindow : public TCountedWindow {
public:
    TBaseTestWindow(int& ADestroyed, std::vector<Received>& AReceived)
        : TCountedWindow(nullptr, "Base", ADestroyed), ReceivedMessages(AReceived) {}

    void Ping(TMessage& Msg) {
        ReceivedMessages.push_back({"base ping", Msg});
        Msg.Result = 11;
    }
    void Pong(TMessage& Msg) {
        ReceivedMessages.push_back({"base pong", Msg});
        Msg.Result = 12;
    }

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

    std::vector<Received>& ReceivedMessages;
};

const TResponseEntry BaseTestResponses[] = {
    {WM_FIRST + WM_USER + 1, Response(&TBaseTestWindow::Ping)},
    {WM_FIRST + WM_USER + 2, Response(&TBaseTestWindow::Pong)},
};
const TResponseTable TBaseTestWindow::ResponseTable{&TWindow::ResponseTable, BaseTestResponses};

class TDerivedTestWindow : public TBaseTestWindow {
public:
    using TBaseTestWindow::TBaseTestWindow;

    void Pong(TMessage& Msg) {
        ReceivedMessages.push_back({"derived pong", Msg});
        Msg.Result = 22;
    }
    void Quiet(TMessage& Msg) { ReceivedMessages.push_back({"derived quiet", Msg}); }

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;
};

const TResponseEntry DerivedTestResponses[] = {
    {WM_FIRST + WM_USER + 2, Response(&TDerivedTestWindow::Pong)},
    {WM_FIRST + WM_USER + 3, Response(&TDerivedTestWindow::Quiet)},
};
const TResponseTable TDerivedTestWindow::ResponseTable{&TBaseTestWindow::ResponseTable,
                                                       DerivedTestResponses};

TEST(ResponseTables, AMessageFindsItsResponseInTheClassThenInItsBases) {
    TestDesktop desk;
    int destroyed = 0;
    std::vector<Received> received;
    auto* window = new TDerivedTestWindow(destroyed, received);
    ASSERT_TRUE(window->Create());
    const HWND hwnd = window->HWindow;

    struct Case {
        UINT message;
        const char* response;
        LRESULT result;
    };
    const Case cases[] = {
        {WM_USER + 1, "base ping", 11},    // bound only in the base class
        {WM_USER + 2, "derived pong", 22}, // bound in both: the class's own comes first
        {WM_USER + 3, "derived quiet", 1}, // a response that sets no result answers 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        received.clear();
        EXPECT_EQ(SendMessage(hwnd, c.message, 0x1234, MAKELPARAM(0x5678, 0x9ABC)), c.result);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].response, c.response);
        const TMessage& msg = received[0].msg;
        EXPECT_EQ(msg.Receiver, hwnd);
        EXPECT_EQ(msg.Message, c.message);
        EXPECT_EQ(msg.WParam, 0x1234);
        EXPECT_EQ(msg.LP.Lo, 0x5678);
        EXPECT_EQ(msg.LP.Hi, 0x9ABC);
    }

    // A message bound nowhere gets the default processing.
    received.clear();
    EXPECT_TRUE(SetWindowText(hwnd, "four"));
    EXPECT_EQ(GetWindowTextLength(hwnd), 4);
    EXPECT_TRUE(received.empty());
    window->ShutDownWindow();
    EXPECT_EQ(destroyed, 1);
}

// Commands from controls.

// A push button with an object that answers its own clicks.
class TSelfAnsweringButton : public TControl {
public:
    TSelfAnsweringButton(TWindowsObject* AParent, int16_t AnId, Log& ALog)
        : TControl(AParent, AnId, "self", 0, 0, 60, 24), Events(ALog) {}
    LPSTR GetClassName() override { return const_cast<LPSTR>("BUTTON"); }
    void Clicked(TMessage& Msg) {
        Events.push_back("button " + std::to_string(Attr.Id) + " answered code " +
                         std::to_string(Msg.LP.Hi));
    }
    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

    Log& Events;
};
const TResponseEntry SelfAnsweringResponses[] = {
    {NF_FIRST + BN_CLICKED, Response(&TSelfAnsweringButton::Clicked)},
};
const TResponseTable TSelfAnsweringButton::ResponseTable{&TControl::ResponseTable,
                                                         SelfAnsweringResponses};

// A push button with an object that answers nothing.
class TPlainButton : public TControl {
public:
    TPlainButton(TWindowsObject* AParent, int16_t AnId)
        : TControl(AParent, AnId, "plain", 0, 0, 60, 24) {}
    LPSTR GetClassName() override { return const_cast<LPSTR>("BUTTON"); }
};

// A parent that answers the commands of controls 21 to 23 and writes down its default
// processing.
class TCommandParent : public TCountedWindow {
public:
    TCommandParent(int& ADestroyed, Log& ALog)
        : TCountedWindow(nullptr, "Commands", ADestroyed), Events(ALog) {}

    void Command(TMessage& Msg) {
        Events.push_back(
            "parent command " + std::to_string(Msg.WParam) + " from " +
            (Msg.LP.Lo == GetDlgItem(HWindow, Msg.WParam) ? "its control" : "elsewhere") +
            " code " + std::to_string(Msg.LP.Hi));
        Received = Msg;
    }
    void DefWndProc(TMessage& Msg) override {
        if (Msg.Message == WM_COMMAND)
            Events.push_back("parent default " + std::to_string(Msg.WParam));
        if (Msg.Message == WM_DRAWITEM) {
            const auto* info = reinterpret_cast<const DRAWITEMSTRUCT*>(Msg.LParam);
            Events.push_back("parent default drawing " + std::to_string(info->itemAction));
        }
        TCountedWindow::DefWndProc(Msg);
    }

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

    Log& Events;
    TMessage Received;
};
const TResponseEntry CommandParentResponses[] = {
    {ID_FIRST + 21, Response(&TCommandParent::Command)},
    {ID_FIRST + 22, Response(&TCommandParent::Command)},
    {ID_FIRST + 23, Response(&TCommandParent::Command)},
};
const TResponseTable TCommandParent::ResponseTable{&TCountedWindow::ResponseTable,
                                                   CommandParentResponses};

TEST(CommandRouting, AControlsObjectHearsFirstThenItsParentByTheControlsId) {
    TestDesktop desk;
    Ui ui(desk);
    int destroyed = 0;
    Log events;
    auto* parent = new TCommandParent(destroyed, events);
    auto* selfAnswering = new TSelfAnsweringButton(parent, 21, events);
    auto* plain = new TPlainButton(parent, 22);
    selfAnswering->Attr.X = 10;
    plain->Attr.X = 80;
    ASSERT_TRUE(parent->Create());
    // Controls without an object of their own: one whose command the parent answers, one it
    // does not.
    const HWND bare = CreateWindow("BUTTON", "bare", WS_CHILD | WS_VISIBLE, 150, 0, 60, 24,
                                   parent->HWindow, 23, 0, nullptr);
    const HWND unanswered = CreateWindow("BUTTON", "none", WS_CHILD | WS_VISIBLE, 220, 0, 60, 24,
                                         parent->HWindow, 24, 0, nullptr);
    desk.pump();

    struct Case {
        const char* name;
        HWND button;
        Log expected;
    };
    const Case cases[] = {
        {"the object answers its notification",
         selfAnswering->HWindow,
         {"button 21 answered code 0"}},
        {"an unanswered notification goes to the parent as its id",
         plain->HWindow,
         {"parent command 22 from its control code 0"}},
        {"a control without an object goes to the parent at once",
         bare,
         {"parent command 23 from its control code 0"}},
        {"a command nobody answers gets the default processing", unanswered, {"parent default 24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        ui.click(c.button);
        EXPECT_EQ(events, c.expected);
    }
    // The parent got the record the window system sent it.
    EXPECT_EQ(parent->Received.Receiver, parent->HWindow);
    EXPECT_EQ(parent->Received.Message, WM_COMMAND);
    parent->ShutDownWindow();
    EXPECT_EQ(destroyed, 1);
}

// Owner-drawn items.

class TDrawingList : public TListBox {
public:
    TDrawingList(TWindowsObject* AParent, Log& ALog)
        : TListBox(AParent, 31, 10, 40, 120, 80), Events(ALog) {
        Attr.Style = (Attr.Style & ~LBS_SORT) | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    }
    void ODADrawEntire(DRAWITEMSTRUCT& DrawInfo) override {
        Events.push_back("list draws item " + std::to_string(DrawInfo.itemID));
    }
    Log& Events;
};

TEST(ItemDrawing, AnOwnerDrawnControlsObjectDrawsAndHandsTheRestBack) {
    TestDesktop desk;
    Ui ui(desk);
    int destroyed = 0;
    Log events;
    auto* parent = new TCommandParent(destroyed, events);
    auto* list = new TDrawingList(parent, events);
    ASSERT_TRUE(parent->Create());
    ASSERT_NE(list->HWindow, 0);
    list->AddString("first");
    list->AddString("second");
    desk.pump();

    // Painting asks for whole items, which the object draws itself.
    events.clear();
    InvalidateRect(list->HWindow, nullptr, TRUE);
    desk.pump();
    EXPECT_EQ(events, (Log{"list draws item 0", "list draws item 1"}));

    // A click selects (the control's own click handling) and asks for the selection and the
    // focus to be drawn: the object leaves those to the parent's default drawing.
    events.clear();
    RECT item{};
    SendMessage(list->HWindow, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    ui.click(list->HWindow,
             {static_cast<int16_t>(item.left + 5), static_cast<int16_t>(item.top + 2)});
    EXPECT_EQ(list->GetSelIndex(), 1);
    const auto handedBack = [&](UINT action) {
        return std::find(events.begin(), events.end(),
                         "parent default drawing " + std::to_string(action)) != events.end();
    };
    EXPECT_TRUE(handedBack(ODA_SELECT));
    EXPECT_FALSE(handedBack(ODA_DRAWENTIRE));
    parent->ShutDownWindow();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
