// window_manager_test.cpp: every window of the program wholly on the work area, frame and
// all, under the window managers of Debian's desktops.
//
// The window system places a window by its client area; each manager adds a frame of its
// own around it. The colour chooser, centred over the dialog near the screen's top, is the
// window whose caption would land above the screen, and a message box is the other kind of
// owned window. A manager that cannot start here is skipped, with its reason.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "program_desktop.h"
#include "scratch_folder.h"

namespace e2e_test {
namespace {

using Clock = std::chrono::steady_clock;
using x11_test::run;

struct Manager {
    const char* name;
    std::vector<std::string> command; // the program first
    bool needsSessionBus = false;     // reads its settings over D-Bus
    bool ownHome = false;             // writes its settings into the home folder
    // Known to be ready by what it puts on the root window, not by framing a probe window:
    // xfwm4 fails on a window that goes away while it frames it.
    bool readyByRootProperties = false;
};

std::ostream& operator<<(std::ostream& out, const Manager& m) {
    return out << m.name;
}

const Manager kManagers[] = {
    {"openbox", {"/usr/bin/openbox"}},
    {"icewm", {"/usr/bin/icewm"}, false, true},
    {"twm", {"/usr/bin/twm"}},
    {"fluxbox", {"/usr/bin/fluxbox"}, false, true},
    // Xfce's manager reads its settings from xfconfd, which it reaches over a session bus.
    // Without its compositor, which here would draw through a software GL.
    {"xfwm4", {"/usr/bin/xfwm4", "--compositor=off"}, true, true, true},
    {"mutter", {"/usr/bin/mutter", "--x11", "--replace", "--sm-disable"}, false, true, true},
};

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
}

int numberAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

unsigned long parentOf(unsigned long window) {
    const std::string tree = run("xwininfo -children -id " + x11_test::hex(window) + " 2>&1");
    const size_t at = tree.find("Parent window id: ");
    return at == std::string::npos ? 0 : std::stoul(tree.substr(at + 18), nullptr, 16);
}

unsigned long rootWindow() {
    const std::string info = run("xwininfo -root 2>&1");
    const size_t at = info.find("Window id: ");
    return at == std::string::npos ? 0 : std::stoul(info.substr(at + 11), nullptr, 16);
}

// The window's outer rectangle on the screen, its border included.
Box outerBox(unsigned long window) {
    const std::string info = run("xwininfo -id " + x11_test::hex(window) + " 2>&1");
    // xwininfo's upper-left corner is the border's; width and height are the inside's.
    const int x = numberAfter(info, "Absolute upper-left X:");
    const int y = numberAfter(info, "Absolute upper-left Y:");
    const int border = numberAfter(info, "Border width:");
    return {x, y, x + numberAfter(info, "Width:") + 2 * border,
            y + numberAfter(info, "Height:") + 2 * border};
}

// The frame the user sees around one of the program's windows: the client area widened by
// _NET_FRAME_EXTENTS where the manager publishes them (a manager's frame window may hold
// invisible borders beyond them), else the outer rectangle of the window's top-level
// ancestor, the frame window.
Box frameOf(unsigned long window) {
    const x11_test::XGeometry client = x11_test::geometryOf(window);
    const std::string extents = x11_test::property(window, "_NET_FRAME_EXTENTS");
    int left = 0, right = 0, top = 0, bottom = 0;
    char comma = 0;
    std::istringstream in(extents);
    if (in >> left >> comma >> right >> comma >> top >> comma >> bottom)
        return {client.x - left, client.y - top, client.x + client.width + right,
                client.y + client.height + bottom};
    const unsigned long root = rootWindow();
    unsigned long top_level = window;
    for (unsigned long p = parentOf(window); p != 0 && p != root; p = parentOf(p)) top_level = p;
    return outerBox(top_level);
}

// The current desktop's work area; the screen where no manager publishes one.
Box workArea() {
    const std::string areas = x11_test::property(0, "_NET_WORKAREA");
    int x = 0, y = 0, width = 0, height = 0;
    char comma = 0;
    std::istringstream in(areas);
    if (in >> x >> comma >> y >> comma >> width >> comma >> height && width > 0 && height > 0)
        return {x, y, x + width, y + height};
    const std::string info = run("xwininfo -root 2>&1");
    return {0, 0, numberAfter(info, "Width:"), numberAfter(info, "Height:")};
}

bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class FramesOnTheWorkArea : public ProgramOnDesktop, public ::testing::WithParamInterface<Manager> {
protected:
    void SetUp() override {
        if (backendUnderTest() != "x11")
            GTEST_SKIP() << "the SDL2 module places its windows itself";
        const Manager& manager = GetParam();
        if (!std::filesystem::exists(manager.command.front()))
            GTEST_SKIP() << manager.name << " is not installed (" << manager.command.front()
                         << "); tools/setup.sh installs it";
        ASSERT_FALSE(m_home.path().empty()) << "no scratch folder for the manager's settings";
        std::string error;
        ASSERT_TRUE(m_server.start(error)) << error;
        ::setenv("DISPLAY", m_server.name().c_str(), 1);
        std::vector<x11_test::EnvironmentChange> environment =
            x11_test::onlyOnXDisplay(m_server.name());
        // Managers that write their settings into the home folder get one of the test's own,
        // so that those started at the same time do not meet there.
        if (manager.ownHome) {
            environment.push_back({"HOME", m_home.path().string()});
            environment.push_back({"XDG_CONFIG_HOME", (m_home.path() / "config").string()});
        }
        if (manager.needsSessionBus) {
            // No accessibility bus: the manager would start one that outlives the test.
            environment.push_back({"NO_AT_BRIDGE", "1"});
            ASSERT_NO_FATAL_FAILURE(startSessionBus());
            environment.push_back({"DBUS_SESSION_BUS_ADDRESS", m_busAddress});
        }
        m_windowManager = std::make_unique<x11_test::ProgramProcess>();
        std::vector<std::string> arguments(manager.command.begin() + 1, manager.command.end());
        if (!m_windowManager->start(manager.command.front(),
                                    {.environment = environment, .arguments = arguments}, error))
            GTEST_SKIP() << manager.name << " cannot be started: " << error;
        if (manager.readyByRootProperties) {
            ASSERT_NO_FATAL_FAILURE(waitForRootProperties());
            return;
        }
        if (!waitUntilManagerFramesWindows(m_server.name(), error)) {
            if (!m_windowManager->running())
                GTEST_SKIP() << manager.name
                             << " ended as it started: " << m_windowManager->stderrText();
            FAIL() << manager.name << ": " << error;
        }
    }

    // The last of what the manager puts on the root window as it starts.
    void waitForRootProperties() {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (x11_test::property(0, "_NET_SUPPORTING_WM_CHECK").empty() ||
               x11_test::property(0, "_NET_WORKAREA").empty()) {
            if (!m_windowManager->running())
                GTEST_SKIP() << GetParam().name
                             << " ended as it started: " << m_windowManager->stderrText();
            ASSERT_LT(Clock::now(), deadline) << GetParam().name << " did not start";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // A session bus of the test's own, which ends with the test and takes what it started
    // (xfconfd) with it.
    void startSessionBus() {
        const std::string socket = (m_home.path() / "bus").string();
        m_busAddress = "unix:path=" + socket;
        m_bus = std::make_unique<x11_test::ProgramProcess>();
        std::string error;
        if (!m_bus->start("/usr/bin/dbus-daemon",
                          {.environment = {},
                           .arguments = {"--session", "--nofork", "--nopidfile",
                                         "--address=" + m_busAddress}},
                          error))
            GTEST_SKIP() << "no session bus for " << GetParam().name << ": " << error;
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (!std::filesystem::exists(socket)) {
            if (!m_bus->running())
                GTEST_SKIP() << "the session bus ended as it started: " << m_bus->stderrText();
            ASSERT_LT(Clock::now(), deadline) << "the session bus did not start";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void TearDown() override {
        if (HasFailure() && m_windowManager)
            std::cerr << GetParam().name << "'s standard error:\n" << m_windowManager->stderrText();
        ProgramOnDesktop::TearDown();
        m_bus.reset();
    }

    // Waits until the window has a frame and the frame lies on the work area, then checks
    // that it does; the program may place the window again once it has learnt the frame.
    void expectFramedOnWorkArea(unsigned long window, const std::string& what) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        Box frame;
        Box client;
        Box area;
        for (;;) {
            const x11_test::XGeometry g = x11_test::geometryOf(window);
            client = {g.x, g.y, g.x + g.width, g.y + g.height};
            frame = frameOf(window);
            area = workArea();
            // A caption above the client area says the manager framed the window.
            const bool framed = frame.top < client.top;
            if ((framed && inside(frame, area)) || Clock::now() >= deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_LT(frame.top, client.top)
            << what << " has no caption: frame " << frame << ", client area " << client;
        EXPECT_TRUE(inside(frame, area))
            << what << "'s frame " << frame << " is not within the work area " << area
            << " (client area " << client << ")";
    }

    ScratchFolder m_home{"qv_window_manager"};
    std::unique_ptr<x11_test::ProgramProcess> m_bus;
    std::string m_busAddress;
};

TEST_P(FramesOnTheWorkArea, TheDialogTheColourChooserAndABox) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    expectFramedOnWorkArea(m_dialog, "the dialog");

    click(m_dialog, kSwatchInside);
    const unsigned long chooser = waitForWindow("Color");
    ASSERT_NE(chooser, 0u) << "the colour chooser did not open";
    expectFramedOnWorkArea(chooser, "the colour chooser");
    pressKeys(chooser, "Escape");
    ASSERT_TRUE(waitUntilGone("Color"));

    // Add with nothing typed: the "No Clip Level" box.
    click(m_dialog, kAddButton);
    const unsigned long box = waitForWindow("ERROR");
    ASSERT_NE(box, 0u) << "the message box did not open";
    expectFramedOnWorkArea(box, "the message box");
    pressKeys(box, "Return");
    ASSERT_TRUE(waitUntilGone("ERROR"));

    pressKeys(m_dialog, "Escape");
    expectExitStatus(0);
}

INSTANTIATE_TEST_SUITE_P(Managers, FramesOnTheWorkArea, ::testing::ValuesIn(kManagers),
                         [](const ::testing::TestParamInfo<Manager>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace e2e_test
