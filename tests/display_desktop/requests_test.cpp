// What the desktop asks of the program: closing a window, ending the process; and the
// waiting and the clock around them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "desktop_fixture.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

using display::EventType;
using display::InputEvent;
using display::NativeWindowId;

using Requests = DesktopOfEachBackend;
INSTANTIATE_TEST_SUITE_P(Desktop, Requests, ::testing::ValuesIn(kBackends), backendName);
// Opening the display and a signal to the process need no X window: Wayland too.
using RequestsBeforeOpening = OnPrivateXOfEachBackend;
constexpr Backend kOpeningBackends[] = {Backend::X11, Backend::Sdl, Backend::Wayland};
INSTANTIATE_TEST_SUITE_P(Desktop, RequestsBeforeOpening, ::testing::ValuesIn(kOpeningBackends),
                         backendName);

bool is(const InputEvent& e, EventType type) {
    return e.type == type;
}

TEST_P(Requests, TheDesktopsCloseRequestIsCloseOfThatWindow) {
    unsigned long firstX = 0;
    unsigned long secondX = 0;
    showWindow("Keep", frameAt(10, 10, 100, 100), firstX);
    const NativeWindowId second = showWindow("Close me", frameAt(200, 10, 100, 100), secondX);
    ASSERT_NE(secondX, 0u);
    int status = 0;
    const std::string output =
        run(std::string(SEND_DELETE_WINDOW) + " " + hex(secondX) + " 2>&1", &status);
    ASSERT_EQ(status, 0) << output;
    const auto events = eventsUntil([](const InputEvent& e) { return is(e, EventType::Close); });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, EventType::Close) << describe(events);
    EXPECT_EQ(events.back().window, second);
    // The window is the window system's to destroy: it is still there.
    EXPECT_TRUE(geometryOf(secondX).viewable);
    for (const InputEvent& e : events) EXPECT_NE(e.type, EventType::Quit);
}

TEST_P(Requests, SendDeleteWindowFailsForAWindowThatDoesNotExist) {
    int status = 0;
    run(std::string(SEND_DELETE_WINDOW) + " 0x7ffffff 2>/dev/null", &status);
    EXPECT_EQ(status, 2);
    run(std::string(SEND_DELETE_WINDOW) + " nonsense 2>/dev/null", &status);
    EXPECT_EQ(status, 1);
}

// What a child that waits for input reports through its exit status.
enum ChildOutcome { GotQuit = 0, GotNothing = 2, GotSomethingElse = 3, CouldNotOpen = 4 };

TEST_P(RequestsBeforeOpening, ASignalToTheProcessWakesTheWaitWithQuit) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A shell starts background jobs with SIGINT ignored; a program in the
            // foreground has it at its default, which the display replaces with its own handler.
            ::signal(SIGINT, SIG_DFL);
            std::string error;
            auto display = openDisplay(error);
            if (!display) ::_exit(CouldNotOpen);
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(CouldNotOpen);
            InputEvent event;
            // Far longer than the test waits: only the signal can end this wait with an event.
            if (!display->waitEvent(event, 20000)) ::_exit(GotNothing);
            ::_exit(event.type == EventType::Quit ? GotQuit : GotSomethingElse);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child could not open the display";
        ::close(ready[0]);
        // Give the child time to fall asleep in the wait; the signal must wake it there.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status))
            << "the signal killed the child instead of reaching the display";
        EXPECT_EQ(WEXITSTATUS(status), GotQuit);
    }
}

double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_P(Requests, WaitingWithNothingToDoSleepsForTheTimeout) {
    unsigned long x = 0;
    showWindow("Idle", frameAt(10, 10, 100, 100), x);
    drain(300);
    const uint32_t before = m_display->now();
    const double cpuBefore = cpuSeconds();
    InputEvent event;
    const bool got = m_display->waitEvent(event, 1000);
    const double cpu = cpuSeconds() - cpuBefore;
    const uint32_t waited = m_display->now() - before;
    EXPECT_FALSE(got) << describe(event);
    // The wait lasts about the timeout, not less: it did not give up early ...
    EXPECT_GE(waited, 950u);
    // ... and it slept rather than polled (a 1 ms poll loop costs ~20 ms of CPU a second).
    EXPECT_LT(cpu, 0.2) << "CPU seconds used while idle for " << waited << " ms";

    // A zero timeout only looks.
    EXPECT_FALSE(m_display->waitEvent(event, 0));
}

TEST_P(Requests, EventTimesComeFromTheDisplaysClock) {
    unsigned long x = 0;
    showWindow("Clock", frameAt(10, 10, 100, 100), x);
    const uint32_t before = m_display->now();
    xdotool("mousemove --window " + std::to_string(x) + " 3 4");
    const auto events =
        eventsUntil([](const InputEvent& e) { return is(e, EventType::MouseMove); });
    ASSERT_FALSE(events.empty());
    EXPECT_GE(events.back().time, before);
    EXPECT_LE(events.back().time, m_display->now());
}

} // namespace
} // namespace display_desktop_test
