// window_data_test.cpp: the tree, classes, longs and extra bytes, properties, text, geometry.
#include <gtest/gtest.h>

#include <cstring>

#include "message_log.h"
#include "test_desktop.h"

namespace {

// Checks what the window system stores about a window and how it is read back: relations, class,
// longs and extra bytes, properties, text, rectangles and visibility. Each test builds its own
// desktop and log, creates windows through the log's class, changes them with one call and looks
// at the result through others, at times down to the native window or the messages logged. The two
// globals here serve the subclassing test alone, since a window procedure is a plain function and
// cannot capture a test's locals.
WNDPROC g_previous = nullptr;
// Lives across tests, so the test that uses it sets it to 0 first.
int g_subclassed = 0;

// Counts one message and hands all of them on, so the window behaves as before. It relies on
// g_previous holding the replaced procedure; with null there, CallWindowProc returns 0 and the
// original procedure sees nothing.
LRESULT CALLBACK countingSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER + 1) ++g_subclassed;
    return CallWindowProc(g_previous, hwnd, msg, wParam, lParam);
}

} // namespace

TEST(WindowTree, RelationsFollowCreationOrderOwnersAndTheDesktop) {
    TestDesktop desk;
    MessageLog log;
    HWND older = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 200, 100});
    HWND a = createLogWindow(log, WS_CHILD, {0, 0, 10, 10}, older, 1);
    HWND b = createLogWindow(log, WS_CHILD, {0, 0, 10, 10}, older, 2);
    HWND c = createLogWindow(log, WS_CHILD, {0, 0, 10, 10}, older, 3);
    HWND inner = createLogWindow(log, WS_CHILD, {0, 0, 5, 5}, b, 4);
    // A child cannot own a window, so ownership climbs from inner through b to the top-level
    // window.
    HWND popup = createLogWindow(log, WS_POPUP, {0, 0, 10, 10}, inner); // owned by older
    HWND desktop = GetDesktopWindow();

    // Children are kept in creation order with the first on top, the reverse of top-level windows,
    // where the newest leads.
    EXPECT_EQ(GetWindow(older, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), 0);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
    EXPECT_EQ(GetWindow(a, 99), 0);
    EXPECT_EQ(GetParent(inner), b);
    EXPECT_EQ(GetParent(older), 0);
    EXPECT_EQ(GetParent(popup), older) << "a popup's parent is its owner, a top-level window";
    EXPECT_EQ(GetWindow(popup, GW_OWNER), older);
    EXPECT_TRUE(IsChild(older, inner));
    // Owning is not parenthood: GetParent(popup) gives older, but popup is not among its
    // descendants.
    EXPECT_FALSE(IsChild(older, popup));
    EXPECT_FALSE(IsChild(inner, older));

    // The desktop's children are the top-level windows, the newest on top.
    EXPECT_EQ(GetWindow(desktop, GW_CHILD), popup);
    EXPECT_EQ(GetTopWindow(0), popup);
    EXPECT_EQ(GetWindow(popup, GW_HWNDNEXT), older);
    RECT screen;
    ASSERT_TRUE(GetWindowRect(desktop, &screen));
    const RECT expected{0, 0, 640, 480};
    EXPECT_TRUE(EqualRect(&screen, &expected));
    // The desktop window can be queried like others, but it refuses to be destroyed, hidden or
    // focused.
    EXPECT_FALSE(DestroyWindow(desktop));
    EXPECT_FALSE(ShowWindow(desktop, SW_HIDE));
    EXPECT_EQ(SetFocus(desktop), 0);

    // Both top-level windows have this class; the search runs from the top of the order, so the
    // newer popup is found first.
    EXPECT_EQ(FindWindow(registerLogWindowClass(), nullptr), popup);
    SetWindowText(older, "Main");
    EXPECT_EQ(FindWindow(nullptr, "MAIN"), older);
    EXPECT_EQ(FindWindow("NoSuchClass", nullptr), 0);

    int count = 0;
    // The callback receives the counter's address through the LPARAM. It adds one and then returns
    // TRUE, since FALSE would end the enumeration early. The four are a, b, c and inner; the owned
    // popup is left out.
    EXPECT_TRUE(EnumChildWindows(
        older, [](HWND, LPARAM p) -> BOOL { return ++*reinterpret_cast<int*>(p), TRUE; },
        reinterpret_cast<LPARAM>(&count)));
    EXPECT_EQ(count, 4) << "children and their children";
}

TEST(WindowClasses, RegistrationIsCaseInsensitiveAndGuarded) {
    TestDesktop desk;
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProc;
    wc.cbWndExtra = 6;
    // A system colour is passed as its index plus 1, so that index 0 does not look like a null
    // brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "Sample";
    const ATOM atom = RegisterClass(&wc);
    EXPECT_NE(atom, 0);
    EXPECT_EQ(RegisterClass(&wc), 0) << "a name is registered once";
    // Names are compared without regard to case, so this is a duplicate too. The spelling of the
    // first registration is what GetClassInfo returns below.
    wc.lpszClassName = "SAMPLE";
    EXPECT_EQ(RegisterClass(&wc), 0);
    WNDCLASS info{};
    ASSERT_TRUE(GetClassInfo(0, "sample", &info));
    EXPECT_EQ(info.style, CS_DBLCLKS);
    EXPECT_EQ(info.cbWndExtra, 6);
    EXPECT_STREQ(info.lpszClassName, "Sample");
    EXPECT_FALSE(GetClassInfo(0, "Other", &info));

    HWND hwnd = CreateWindow(MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(hwnd, 0) << "a class is found by its atom too";
    // Four bytes hold three characters and the terminator, so "Sample" is cut to "Sam" and the
    // result is 3, the characters copied.
    char name[4];
    EXPECT_EQ(GetClassName(hwnd, name, sizeof name), 3);
    EXPECT_STREQ(name, "Sam");
    EXPECT_EQ(GetClassLong(hwnd, GCW_STYLE), CS_DBLCLKS);
    EXPECT_EQ(GetClassLongPtr(hwnd, GCLP_HBRBACKGROUND), COLOR_WINDOW + 1);
    // The class must outlive its windows, so unregistering it works only after the DestroyWindow
    // below.
    EXPECT_FALSE(UnregisterClass("Sample", 0)) << "windows still use it";
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass("sample", 0));
    EXPECT_FALSE(UnregisterClass("sample", 0));

    // A class without a window procedure is refused at registration. The name is free again by
    // now, so it cannot be the cause.
    wc.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(nullptr), 0);
}

TEST(WindowData, LongsAndExtraBytesStayInsideTheirBounds) {
    TestDesktop desk;
    MessageLog log;
    HWND hwnd = createLogWindow(log, WS_POPUP | WS_BORDER, {0, 0, 10, 10}, 0, 0);
    // The log window class keeps one pointer in its extra bytes, at offset 0.
    EXPECT_EQ(GetWindowLongPtr(hwnd, 0), reinterpret_cast<LONG_PTR>(&log));
    // The extra area is 8 bytes, 0..7. A pointer read at offset 1 would need bytes 1..8, so the
    // call returns 0 instead.
    EXPECT_EQ(GetWindowLongPtr(hwnd, 1), 0) << "a pointer at offset 1 would run past the end";
    // Eight bytes from offset 4 would reach byte 11. The write is refused as a whole, not cut
    // short, as the unchanged pointer below shows.
    EXPECT_EQ(SetWindowLongPtr(hwnd, 4, 1234), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, 0), reinterpret_cast<LONG_PTR>(&log)) << "nothing written";
    // Four bytes at offset 4 do fit, in 4..7. On a little-endian machine they are the upper half
    // of the pointer, hence the shift by 32.
    EXPECT_EQ(GetWindowLong(hwnd, 4), static_cast<LONG>(reinterpret_cast<uintptr_t>(&log) >> 32));
    EXPECT_EQ(GetWindowWord(hwnd, 8), 0);
    EXPECT_EQ(GetWindowLong(hwnd, -100), 0);

    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), WS_POPUP | WS_BORDER);
    // The setter returns the old value, so 0 here is the fresh user data and not an error.
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_USERDATA, 77), 0);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), 77);
    SetWindowLong(hwnd, GWL_EXSTYLE, WS_EX_NOPARENTNOTIFY);
    EXPECT_EQ(GetWindowLong(hwnd, GWL_EXSTYLE), WS_EX_NOPARENTNOTIFY);
    // GetWindowLong returns 32 bits, which could not hold a 64-bit procedure address; 0 is
    // returned rather than a cut pointer.
    EXPECT_EQ(GetWindowLong(hwnd, GWL_WNDPROC), 0) << "a procedure needs the pointer-wide call";

    // Subclassing: the new procedure sees the message first, then hands it on.
    g_subclassed = 0;
    // The returned old procedure must be kept, because it is the only way for countingSubclass to
    // pass messages on.
    g_previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countingSubclass)));
    ASSERT_NE(g_previous, nullptr);
    SendMessage(hwnd, WM_USER + 1, 0, 0);
    EXPECT_EQ(g_subclassed, 1);
    // The log's own procedure still receives the message, which proves that the subclass forwarded
    // it.
    EXPECT_EQ(log.count(hwnd, WM_USER + 1), 1);
    EXPECT_EQ(SetWindowLongPtr(hwnd, GWLP_WNDPROC, 0), 0) << "no window without a procedure";
    EXPECT_EQ(CallWindowProc(nullptr, hwnd, WM_USER, 0, 0), 0);
}

TEST(WindowData, PropertiesAreFoundByNameWhateverTheCase) {
    TestDesktop desk;
    MessageLog log;
    HWND hwnd = createLogWindow(log, WS_POPUP, {0, 0, 10, 10});
    EXPECT_TRUE(SetProp(hwnd, "Owner", 5));
    // The name differs only in case, so this replaces the 5 rather than adding a second property;
    // one RemoveProp below is enough to clear it.
    EXPECT_TRUE(SetProp(hwnd, "OWNER", 6));
    EXPECT_EQ(GetProp(hwnd, "owner"), 6);
    // A small integer can stand in place of a name, and it is kept apart from the string
    // properties.
    EXPECT_TRUE(SetProp(hwnd, MAKEINTATOM(7), 8));
    EXPECT_EQ(GetProp(hwnd, MAKEINTATOM(7)), 8);
    EXPECT_EQ(RemoveProp(hwnd, "Owner"), 6);
    EXPECT_EQ(GetProp(hwnd, "Owner"), 0);
    // Removing returns the stored value, so a second removal finds nothing and gives 0.
    EXPECT_EQ(RemoveProp(hwnd, "Owner"), 0);
    EXPECT_FALSE(SetProp(hwnd, nullptr, 1));
}

TEST(WindowText, GetTextCopiesWhatFitsAndTopLevelWindowsRetitleTheirNativeWindow) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_CAPTION, {0, 0, 100, 50}, 0, 0, "First");
    EXPECT_EQ(desk.nativeWindow(top)->title, "First");
    EXPECT_TRUE(desk.nativeWindow(top)->decorated);
    EXPECT_TRUE(SetWindowText(top, "ClipLevels"));
    EXPECT_EQ(desk.nativeWindow(top)->title, "ClipLevels");
    EXPECT_EQ(GetWindowTextLength(top), 10);
    char buffer[6];
    // Filling the buffer first makes sure the terminator comes from the call and not from memory
    // that happened to be 0.
    std::memset(buffer, 'z', sizeof buffer);
    // Size 6 includes the terminator: five characters are copied, and 5 is returned, not the full
    // length of 10.
    EXPECT_EQ(GetWindowText(top, buffer, 6), 5);
    EXPECT_STREQ(buffer, "ClipL");
    EXPECT_EQ(SendMessage(top, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_EQ(GetWindowText(top, nullptr, 6), 0);
    // A null text counts as an empty title.
    SetWindowText(top, nullptr);
    EXPECT_EQ(GetWindowTextLength(top), 0);
}

TEST(WindowGeometry, ChildRectanglesBordersAndPointConversions) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 50, 500, 350});
    HWND list = createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                                {76, 40, 236, 172}, top, 101);
    RECT r;
    GetWindowRect(top, &r);
    const RECT topRect{100, 50, 500, 350};
    EXPECT_TRUE(EqualRect(&r, &topRect)) << "a top-level window's rectangle is its client area";
    EXPECT_TRUE(EqualRect(&desk.nativeWindow(top)->frame, &topRect));
    GetClientRect(top, &r);
    EXPECT_EQ(r.right, 400);

    GetWindowRect(list, &r);
    // The list's rectangle is given in the parent's client coordinates, so the parent's origin
    // (100, 50) is added: 76 + 100 = 176 and 40 + 50 = 90.
    const RECT listOnScreen{176, 90, 336, 222};
    EXPECT_TRUE(EqualRect(&r, &listOnScreen));
    GetClientRect(list, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 160 - 18) << "the bar covers 17 columns, one of them the border's";
    // The height loses only the two border rows: 132 - 2 = 130.
    EXPECT_EQ(r.bottom, 130);

    // The list's own ScreenToClient puts its window's corner at (-1, -1); the parent's gives
    // the rectangle MoveWindow takes.
    POINT corner{176, 90};
    ScreenToClient(list, &corner);
    EXPECT_EQ(corner.x, -1);
    EXPECT_EQ(corner.y, -1);
    POINT inParent{176, 90};
    ScreenToClient(top, &inParent);
    EXPECT_EQ(inParent.x, 76);
    EXPECT_EQ(inParent.y, 40);
    POINT back{0, 0};
    ClientToScreen(list, &back);
    // The client area starts one border pixel inside the window: 176 + 1 = 177.
    EXPECT_EQ(back.x, 177);
    POINT mapped[2] = {{0, 0}, {10, 10}};
    MapWindowPoints(list, top, mapped, 2);
    // In the parent the list's client origin is (76 + 1, 40 + 1), so the point (10, 10) maps to
    // (87, 51).
    EXPECT_EQ(mapped[1].x, 87);
    EXPECT_EQ(mapped[1].y, 51);

    // Creation logged a move and a size too; clearing makes sure the ones read below come from
    // MoveWindow.
    log.clear();
    EXPECT_TRUE(MoveWindow(list, 80, 60, 160, 130, TRUE));
    const auto move = log.last(list, WM_MOVE);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(MAKEPOINT(move->lParam).x, 81) << "the client origin in the parent's coordinates";
    EXPECT_EQ(MAKEPOINT(move->lParam).y, 61);
    const auto size = log.last(list, WM_SIZE);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(LOWORD(size->lParam), 142);
    // The new height is 130, so the client area has 130 - 2 = 128 rows; the width is still 142.
    EXPECT_EQ(HIWORD(size->lParam), 128);

    RECT adjusted{0, 0, 10, 10};
    AdjustWindowRect(&adjusted, WS_CHILD | WS_BORDER, FALSE);
    EXPECT_EQ(adjusted.left, -1);
    EXPECT_EQ(adjusted.right, 11);

    // WindowFromPoint takes screen coordinates. After the move the list covers 180..340 by
    // 110..240 on the screen.
    EXPECT_EQ(WindowFromPoint({185, 120}), list);
    EXPECT_EQ(WindowFromPoint({110, 60}), top);
    EXPECT_EQ(WindowFromPoint({5, 5}), 0);
    // ChildWindowFromPoint takes the parent's client coordinates. A point on no child gives the
    // parent itself, and a point outside the parent gives 0.
    EXPECT_EQ(ChildWindowFromPoint(top, {85, 65}), list);
    EXPECT_EQ(ChildWindowFromPoint(top, {5, 5}), top);
    EXPECT_EQ(ChildWindowFromPoint(top, {-5, 5}), 0);
}

TEST(WindowGeometry, ADefaultPlacedWindowIsCentredAndMovingATopLevelWindowMovesItsNativeOne) {
    TestDesktop desk;
    MessageLog log;
    HWND top = CreateWindow(registerLogWindowClass(), "", WS_POPUP, CW_USEDEFAULT, 0, 200, 100, 0,
                            0, 0, &log);
    RECT r;
    GetWindowRect(top, &r);
    // Centred on the 640 x 480 screen: (640 - 200) / 2 = 220 and (480 - 100) / 2 = 190.
    const RECT centred{220, 190, 420, 290};
    EXPECT_TRUE(EqualRect(&r, &centred));
    MoveWindow(top, 10, 20, 300, 150, TRUE);
    const RECT moved{10, 20, 310, 170};
    EXPECT_TRUE(EqualRect(&desk.nativeWindow(top)->frame, &moved));
    // The framebuffer has to follow the window's size, or painting would use the old 200 x 100
    // surface.
    EXPECT_EQ(desk.system().framebufferOf(top)->width, 300);
    // SWP_NOMOVE makes the two zeros for the position count for nothing: the left edge stays at 10
    // and the right becomes 10 + 50 = 60.
    EXPECT_TRUE(SetWindowPos(top, 0, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    GetWindowRect(top, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 60);
    EXPECT_EQ(GetActiveWindow(), 0);
    // Without SWP_NOACTIVATE, showing the window also makes it the active one.
    EXPECT_TRUE(SetWindowPos(top, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW));
    EXPECT_TRUE(IsWindowVisible(top));
    EXPECT_EQ(GetActiveWindow(), top);
}

TEST(WindowShow, ShowWindowReportsThePreviousStateAndVisibilityNeedsTheAncestors) {
    TestDesktop desk;
    MessageLog log;
    HWND top = createLogWindow(log, WS_POPUP, {0, 0, 100, 100});
    HWND child = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, top, 1);
    EXPECT_FALSE(IsWindowVisible(child)) << "its parent is hidden";
    EXPECT_EQ(desk.nativeWindow(top)->show, display::ShowState::Hidden);
    log.clear();
    // The result tells whether the window was visible before, so FALSE here is success on a hidden
    // window. The SW_SHOWNA call below returns TRUE for the same reason.
    EXPECT_FALSE(ShowWindow(top, SW_SHOWNORMAL));
    EXPECT_EQ(log.last(top, WM_SHOWWINDOW)->wParam, TRUE);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(desk.nativeWindow(top)->show, display::ShowState::Normal);
    EXPECT_TRUE(ShowWindow(top, SW_SHOWNA));
    EXPECT_FALSE(ShowWindow(top, 99)) << "an unknown command changes nothing";
    EXPECT_TRUE(IsWindowVisible(top));
}
