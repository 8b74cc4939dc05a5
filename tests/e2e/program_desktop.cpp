// program_desktop.cpp: the private desktop, the program on it and the user's tools.
#include "program_desktop.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

namespace e2e_test {

using x11_test::EnvironmentChange;
using x11_test::ProgramProcess;
using x11_test::Screenshot;

namespace {

using Clock = std::chrono::steady_clock;

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string xdotool(const std::string& arguments) {
    int status = 0;
    // A step must never hang the test: xdotool's --sync waits without a limit of its own.
    const std::string output = x11_test::run("timeout 10 xdotool " + arguments + " 2>&1", &status);
    EXPECT_EQ(status, 0) << "xdotool " << arguments << ": " << output;
    return output;
}

std::vector<unsigned long> shownWindowsNamed(const std::string& title) {
    std::istringstream ids(
        x11_test::run("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null"));
    std::vector<unsigned long> windows;
    unsigned long id = 0;
    while (ids >> id) windows.push_back(id);
    return windows;
}

std::string fileNamePart(const std::string& text) {
    std::string part;
    for (const char c : text) part += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return part;
}

std::string hexColour(uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFF);
    return text;
}

bool inside(const Screenshot& shot, Point p) {
    return p.x >= 0 && p.y >= 0 && p.x < shot.width && p.y < shot.height;
}

bool holds(const Screenshot& shot, const PixelExpectation& e) {
    return inside(shot, e.at) && shot.at(e.at.x, e.at.y) == e.colour;
}

} // namespace

std::string backendUnderTest() {
    const char* chosen = std::getenv("QV_E2E_DISPLAY");
    return chosen && *chosen ? chosen : "x11";
}

bool underWindowManager() {
    const char* chosen = std::getenv("QV_E2E_WINDOW_MANAGER");
    return chosen && std::string(chosen) == "openbox";
}

std::string variantName() {
    return backendUnderTest() + (underWindowManager() ? ".openbox" : ".bare");
}

std::vector<EnvironmentChange> privateDesktopEnvironment(const std::string& display) {
    std::vector<EnvironmentChange> changes = x11_test::onlyOnXDisplay(display);
    changes.push_back({"QUORVALENT_DISPLAY", backendUnderTest()});
    // A sanitizer build of the program would report what the system's session-bus library
    // keeps until exit, and fail its exit status for it; that is not the program's leak. The
    // list of suppressions used would be more lines on standard error.
    std::string lsan =
        std::string("suppressions=") + E2E_LSAN_SUPPRESSIONS + ":print_suppressions=0";
    if (const char* given = std::getenv("LSAN_OPTIONS")) lsan = std::string(given) + ":" + lsan;
    changes.push_back({"LSAN_OPTIONS", lsan});
    return changes;
}

bool waitUntilManagerFramesWindows(const std::string& display, std::string& error) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (Clock::now() < deadline) {
        ProgramProcess probe;
        // A position of its own: twm would otherwise wait, holding the server, for the
        // user to place the window by hand.
        if (!probe.start("/usr/bin/xlogo",
                         {.environment = x11_test::onlyOnXDisplay(display),
                          .arguments = {"-geometry", "64x64+0+0"}},
                         error))
            return false;
        // Given up on after a while and mapped anew, in case the manager dropped the map.
        const auto giveUp = Clock::now() + std::chrono::milliseconds(1000);
        while (Clock::now() < giveUp && probe.running()) {
            std::istringstream ids(
                x11_test::run("timeout 5 xdotool search --onlyvisible --class xlogo 2>/dev/null"));
            unsigned long id = 0;
            while (ids >> id) {
                const std::string state =
                    x11_test::run("xprop -id " + x11_test::hex(id) + " WM_STATE 2>&1");
                if (state.find("window state: Normal") != std::string::npos) return true;
            }
            pause(20);
        }
    }
    error = "the window manager frames no window it is given";
    return false;
}

std::string programPath() {
    return QUORVALENT_PROGRAM;
}

void ProgramOnDesktop::SetUp() {
    std::string error;
    ASSERT_TRUE(m_server.start(error)) << error;
    // The tools the test runs look at the private server only.
    ::setenv("DISPLAY", m_server.name().c_str(), 1);
    if (!underWindowManager()) return;
    m_windowManager = std::make_unique<ProgramProcess>();
    ASSERT_TRUE(m_windowManager->start(
        "/usr/bin/openbox", {.environment = x11_test::onlyOnXDisplay(m_server.name())}, error))
        << error;
    ASSERT_TRUE(waitUntilManagerFramesWindows(m_server.name(), error))
        << error << "; openbox " << (m_windowManager->running() ? "runs" : "ended") << ": "
        << m_windowManager->stderrText();
}

void ProgramOnDesktop::TearDown() {
    if (m_program && HasFailure()) {
        const std::string errors = m_program->stderrText();
        if (!errors.empty()) std::cerr << "The program's standard error:\n" << errors;
    }
    m_program.reset();
    m_windowManager.reset();
}

void ProgramOnDesktop::startProgram(int scale, const std::vector<EnvironmentChange>& more) {
    m_program = std::make_unique<ProgramProcess>();
    m_dialog = 0;
    std::string error;
    std::vector<EnvironmentChange> environment = privateDesktopEnvironment(m_server.name());
    environment.insert(environment.end(), more.begin(), more.end());
    ASSERT_TRUE(m_program->start(programPath(), {.environment = environment}, error)) << error;

    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (m_dialog == 0 && Clock::now() < deadline) {
        if (const auto ended = m_program->waitForExit(0)) {
            FAIL() << "the program ended before showing its dialog, " << ended->describe()
                   << "; standard error: " << m_program->stderrText();
        }
        const auto windows = shownWindowsNamed(kDialogTitle);
        if (!windows.empty())
            m_dialog = windows.front();
        else
            pause(20);
    }
    ASSERT_NE(m_dialog, 0u) << "no window titled \"" << kDialogTitle << "\" appeared";

    // Painted: the first item's swatch shows its red.
    const Point swatch{itemSwatch(0).x * scale, itemSwatch(0).y * scale};
    expectPixels(m_dialog, "started", {{"60.7% red", swatch, kRed}});
    ASSERT_FALSE(HasFailure()) << "the dialog was not painted";
}

void ProgramOnDesktop::expectExitStatus(int code) {
    ASSERT_TRUE(m_program) << "the program was not started";
    const auto ended = m_program->waitForExit(kPatienceMs);
    ASSERT_TRUE(ended) << "the program did not end";
    EXPECT_TRUE(ended->exited && ended->code == code)
        << "expected exit status " << code << ", got " << ended->describe()
        << "; standard error: " << m_program->stderrText();
}

void ProgramOnDesktop::click(unsigned long window, Point at, int button) {
    xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(at.x) + " " +
            std::to_string(at.y) + " click " + std::to_string(button));
}

void ProgramOnDesktop::wheel(unsigned long window, Point at, int notches) {
    const std::string button = notches > 0 ? "4" : "5";
    xdotool("mousemove --window " + std::to_string(window) + " " + std::to_string(at.x) + " " +
            std::to_string(at.y) + " click --repeat " + std::to_string(std::abs(notches)) +
            " --delay 30 " + button);
}

void ProgramOnDesktop::pressKeys(unsigned long window, const std::string& keys) {
    // Without a window manager nothing moves the keyboard focus but the last window shown:
    // give it to the window first, as a user's click on a window manager's desktop would.
    xdotool("windowfocus --sync " + std::to_string(window));
    xdotool("key --delay 30 " + keys);
}

void ProgramOnDesktop::typeText(unsigned long window, const std::string& text) {
    xdotool("windowfocus --sync " + std::to_string(window));
    xdotool("type --delay 30 '" + text + "'");
}

unsigned long ProgramOnDesktop::waitForWindow(const std::string& title) {
    // xdotool's own --sync looks only twice a second; looking more often finds it sooner.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (Clock::now() < deadline) {
        const auto windows = shownWindowsNamed(title);
        if (!windows.empty()) return windows.front();
        if (m_program && !m_program->running()) return 0;
        pause(20);
    }
    return 0;
}

bool ProgramOnDesktop::waitUntilGone(const std::string& title) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (Clock::now() < deadline) {
        if (shownWindowsNamed(title).empty()) return true;
        pause(20);
    }
    return false;
}

Screenshot ProgramOnDesktop::expectPixels(unsigned long window, const std::string& step,
                                          const std::vector<PixelExpectation>& expectations) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "e2e";
    std::filesystem::create_directories(folder);
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++m_shots);
    const std::string path =
        (folder /
         (fileNamePart(variantName() + "." + test->test_suite_name() + "." + test->name()) + "-" +
          number + "-" + fileNamePart(step) + ".png"))
            .string();

    // The program repaints after the input that changed it; look again until it has.
    Screenshot shot;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    for (;;) {
        shot = x11_test::screenshotOf(window, path);
        bool all = shot.width > 0;
        for (const PixelExpectation& e : expectations) all = all && holds(shot, e);
        if (all || Clock::now() >= deadline) break;
        if (m_program && !m_program->running()) break;
        pause(50);
    }
    if (shot.width == 0) {
        ADD_FAILURE() << step << ": no screenshot of window " << window;
        return shot;
    }
    for (const PixelExpectation& e : expectations) {
        EXPECT_TRUE(holds(shot, e))
            << step << ": " << e.what << " at (" << e.at.x << ", " << e.at.y << ") should be "
            << hexColour(e.colour) << " but is "
            << (inside(shot, e.at) ? hexColour(shot.at(e.at.x, e.at.y)) : "outside the window")
            << "; screenshot " << path;
    }
    return shot;
}

int ProgramOnDesktop::inkIn(const Screenshot& shot, Point topLeft, Point bottomRight) {
    int ink = 0;
    for (int y = std::max(topLeft.y, 0); y < std::min(bottomRight.y, shot.height); ++y)
        for (int x = std::max(topLeft.x, 0); x < std::min(bottomRight.x, shot.width); ++x)
            ink += shot.at(x, y) == kBlack ? 1 : 0;
    return ink;
}

} // namespace e2e_test
