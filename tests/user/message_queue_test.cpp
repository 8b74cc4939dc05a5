// message_queue_test.cpp: sending, posting, retrieval order, WM_QUIT, timers.
#include <gtest/gtest.h>

#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"

namespace {

constexpr UINT WM_APP_PING = WM_USER + 100;

// A shown top-level window whose first paint is done.
HWND openWindow(TestDesktop& desk, MessageLog& log, RECT rect = {50, 50, 250, 200}) {
    HWND hwnd = createLogWindow(log, WS_POPUP | WS_VISIBLE, rect);
    desk.pump();
    log.clear();
    return hwnd;
}

// Takes messages one by one as the program's loop would, writing down their numbers, until
// the queue is idle; WM_QUIT is written down and not dispatched.
std::vector<UINT> drain(int limit = 50) {
    std::vector<UINT> order;
    MSG msg;
    while (limit-- > 0 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        if (msg.message != WM_QUIT) DispatchMessage(&msg);
    }
    return order;
}

} // namespace

TEST(MessageQueue, PostedThenInputThenQuitThenPaintThenTimer) {
    TestDesktop desk;
    MessageLog log;
    HWND hwnd = openWindow(desk, log);
    SetTimer(hwnd, 1, 10, nullptr);
    desk.display().advance(10); // the timer is due
    InvalidateRect(hwnd, nullptr, TRUE);
    PostQuitMessage(3);
    desk.display().keyDown('A');
    PostMessage(hwnd, WM_APP_PING, 0, 0);

    const std::vector<UINT> order = drain();
    const std::vector<UINT> expected = {WM_APP_PING, WM_KEYDOWN, WM_QUIT, WM_PAINT, WM_TIMER};
    EXPECT_EQ(order, expected);
}

TEST(MessageQueue, PostedMessagesComeInPostingOrderAndFiltersLeaveTheRest) {
    TestDesktop desk;
    MessageLog log;
    HWND a = openWindow(desk, log);
    HWND b = openWindow(desk, log, {300, 50, 400, 150});
    PostMessage(a, WM_APP_PING, 1, 0);
    PostMessage(b, WM_APP_PING, 2, 0);
    PostMessage(a, WM_APP_PING + 1, 3, 0);
    PostMessage(a, WM_APP_PING, 4, 0);

    MSG msg;
    // A window filter takes only that window's messages, a range only those numbers.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2);
    ASSERT_TRUE(PeekMessage(&msg, a, WM_APP_PING + 1, WM_APP_PING + 1, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3);
    // PM_NOREMOVE leaves the message where it is.
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 1);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 4);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST(MessageQueue, SendCallsTheProcedureAtOnceAndBadHandlesFail) {
    TestDesktop desk;
    MessageLog log;
    HWND hwnd = openWindow(desk, log);
    log.setHandler([](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_APP_PING) return static_cast<LRESULT>(wParam) * 2;
        return std::nullopt;
    });
    EXPECT_EQ(SendMessage(hwnd, WM_APP_PING, 21, 0), 42);
    EXPECT_EQ(log.count(hwnd, WM_APP_PING), 1);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) << "a sent message is not queued";

    EXPECT_EQ(SendMessage(0xBEEF, WM_APP_PING, 1, 0), 0);
    EXPECT_FALSE(PostMessage(0xBEEF, WM_APP_PING, 1, 0));
    // A message posted to no window is a message to the thread: it comes out with hwnd 0
    // and dispatching it reaches no window.
    EXPECT_TRUE(PostMessage(0, WM_APP_PING, 7, 0));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, 0);
    EXPECT_EQ(msg.wParam, 7);
    EXPECT_EQ(DispatchMessage(&msg), 0);
    EXPECT_EQ(log.count(hwnd, WM_APP_PING), 1);
}

TEST(MessageQueue, GetMessageEndsOnQuitWithTheExitCode) {
    TestDesktop desk;
    MessageLog log;
    HWND hwnd = openWindow(desk, log);
    PostMessage(hwnd, WM_APP_PING, 0, 0);
    PostQuitMessage(-5);
    MSG msg;
    EXPECT_EQ(GetMessage(&msg, 0, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_APP_PING);
    EXPECT_EQ(GetMessage(&msg, 0, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(static_cast<int16_t>(msg.wParam), -5);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) << "the quit request is used up";
}

TEST(MessageQueue, ManyInvalidationsGiveOnePaintAndAnUnvalidatedWindowPaintsAgain) {
    TestDesktop desk;
    MessageLog log;
    HWND hwnd = openWindow(desk, log);
    for (int i = 0; i < 5; ++i) {
        const RECT r{static_cast<int16_t>(i * 10), 0, static_cast<int16_t>(i * 10 + 5), 5};
        InvalidateRect(hwnd, &r, FALSE);
    }
    desk.pump();
    EXPECT_EQ(log.count(hwnd, WM_PAINT), 1);

    // A procedure that never validates gets WM_PAINT again and again.
    log.setHandler([](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_PAINT) return 0;
        return std::nullopt;
    });
    log.clear();
    InvalidateRect(hwnd, nullptr, FALSE);
    MSG msg;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_PAINT);
        DispatchMessage(&msg);
    }
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST(MessageQueue, IdlePeekAnswersNoneAtOnceThenSleepsUntilInputOrTheNextTimer) {
    TestDesktop desk;
    // The clock runs while the display waits, so the length of every wait shows on it.
    desk.display().setClockRunsWhenIdle(true);
    MessageLog log;
    HWND hwnd = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    int waits = 0;
    desk.display().setIdleHook([&] { ++waits; });
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    const display::HeadlessDisplay::Window* native = desk.nativeWindow(hwnd);
    ASSERT_NE(native, nullptr);
    EXPECT_GE(native->presentCount, 1) << "the paint reached the display when the queue ran dry";
    EXPECT_EQ(waits, 0) << "the first answer of none comes at once";

    // Asked again with nothing taken, it sleeps with no bound: only input would end it, so
    // the clock has not moved when the in-memory display gives up on the wait.
    const uint32_t start = desk.now();
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(desk.now(), start);

    // A timer bounds the sleep: it ends when the timer is due, and the same call answers it.
    ASSERT_EQ(SetTimer(hwnd, 3, 250, nullptr), 3);
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(desk.now() - start, 250u);
    EXPECT_EQ(waits, 3);
    KillTimer(hwnd, 3);

    // A message was taken: the next "none" comes at once again, without waiting.
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(desk.now() - start, 250u);

    // Input that arrives while it sleeps is taken in the same call.
    desk.display().setIdleHook([&] { desk.display().keyDown(VK_SPACE); });
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
}

TEST(MessageQueue, PaintGoesParentsFirstTopmostWindowFirstSiblingsInCreationOrder) {
    TestDesktop desk;
    MessageLog log;
    HWND lower = createLogWindow(log, WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
    HWND lowerChild = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, lower, 1);
    HWND upper = createLogWindow(log, WS_POPUP | WS_VISIBLE, {200, 0, 300, 100});
    HWND first = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, upper, 1);
    HWND grandchild = createLogWindow(log, WS_CHILD | WS_VISIBLE, {0, 0, 5, 5}, first, 1);
    HWND second = createLogWindow(log, WS_CHILD | WS_VISIBLE, {20, 0, 30, 10}, upper, 2);
    log.clear();
    desk.pump();
    std::vector<HWND> painted;
    for (const LoggedMessage& m : log.only({WM_PAINT})) painted.push_back(m.hwnd);
    const std::vector<HWND> expected = {upper, first, grandchild, second, lower, lowerChild};
    EXPECT_EQ(painted, expected);
}

TEST(MessageQueue, TimersFireOnTheVirtualClockOncePerDueTime) {
    TestDesktop desk;
    MessageLog log;
    HWND hwnd = openWindow(desk, log);
    const uint32_t start = desk.now();
    ASSERT_EQ(SetTimer(hwnd, 7, 250, nullptr), 7);
    std::vector<uint32_t> times;
    log.setHandler([&](HWND, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_TIMER && wParam == 7) times.push_back(GetMessageTime() - start);
        return std::nullopt;
    });
    desk.advance(249);
    EXPECT_TRUE(times.empty());
    desk.advance(600);
    const std::vector<uint32_t> expected = {250, 500, 750};
    EXPECT_EQ(times, expected);

    // A timer that nobody takes for a while is one WM_TIMER, not a burst.
    times.clear();
    desk.display().advance(1000);
    desk.pump();
    EXPECT_EQ(times.size(), 1u);

    EXPECT_TRUE(KillTimer(hwnd, 7));
    EXPECT_FALSE(KillTimer(hwnd, 7));
    times.clear();
    desk.advance(1000);
    EXPECT_TRUE(times.empty());
}

namespace {
int g_threadTimerCalls = 0;
void CALLBACK countThreadTimer(HWND hwnd, UINT msg, UINT, DWORD) {
    if (hwnd == 0 && msg == WM_TIMER) ++g_threadTimerCalls;
}
} // namespace

TEST(MessageQueue, TimersOfNoWindowCallTheirProcedureAndDieWithNothing) {
    TestDesktop desk;
    MessageLog log;
    HWND hwnd = openWindow(desk, log);
    g_threadTimerCalls = 0;
    const UINT id = SetTimer(0, 0, 100, countThreadTimer);
    ASSERT_NE(id, 0);
    desk.advance(350);
    EXPECT_EQ(g_threadTimerCalls, 3);
    EXPECT_TRUE(KillTimer(0, id));

    EXPECT_EQ(SetTimer(0xBEEF, 1, 100, nullptr), 0u) << "a bad window gets no timer";
    SetTimer(hwnd, 1, 100, nullptr);
    DestroyWindow(hwnd);
    EXPECT_FALSE(KillTimer(hwnd, 1)) << "the window's timers went with it";
}
