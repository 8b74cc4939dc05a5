// The native Wayland backend in this process, on a private Weston shown inside a private
// Xvfb: the scale it takes from the output, a window's pixels after partial presents through
// its two buffers, the pointer and the keyboard (with the compositor's key repeat), the
// clipboard both ways with another Wayland client (large texts included), and the end of the
// compositor as a lost connection. Input comes as a user gives it: xdotool on the
// compositor's output window, which Weston turns into Wayland input.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop_fixture.h"
#include "display/wayland_display.h"
#include "private_wayland_compositor.h"
#include "private_x_server.h"
#include "x_tools.h"

namespace display_desktop_test {
namespace {

using display::EventType;
using display::InputEvent;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kTeal = 0x008080;
constexpr uint32_t kOrange = 0xFF8000;

class WaylandDesktop : public ::testing::Test {
public:
    // Starts the X server and Weston with an output of width x height logical pixels at
    // outputScale; the display is opened by openDisplay.
    void
    startCompositor(int width = 800, int height = 600, int outputScale = 1,
                    PrivateWaylandCompositor::Kind kind = PrivateWaylandCompositor::Kind::Weston) {
        std::string error;
        m_server.setScreenSize(1024, 768);
        ASSERT_TRUE(m_server.start(error)) << error;
        m_compositor.setKind(kind);
        if (!m_compositor.start(m_server.name(), width, height, error, outputScale))
            GTEST_SKIP() << "the compositor cannot start here: " << error;
        m_output = m_compositor.outputWindow();
        ::setenv("WAYLAND_DISPLAY", m_compositor.socketName().c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_compositor.runtimeDir().c_str(), 1);
        // The X tools look at the output; the display under test reads only the two above.
        ::setenv("DISPLAY", m_server.name().c_str(), 1);
        // Weston follows the pointer once it has seen it come into its window.
        xdotool("mousemove 1015 765");
        // Weston takes keys only while its output window has the X keyboard focus: given once,
        // before any client, since moving it later makes Weston take the keyboard from them.
        xdotool("windowfocus --sync " + std::to_string(m_output));
    }
    void openDisplay(SIZE screenNeeded = {0, 0}) {
        std::string error;
        m_display = display::WaylandDisplay::open(error, screenNeeded);
        ASSERT_TRUE(m_display) << error;
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startCompositor());
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(openDisplay());
    }
    void TearDown() override {
        m_display.reset();
        m_compositor.stop();
    }

    std::string xdotool(const std::string& arguments) {
        int status = 0;
        const std::string output = run(
            "DISPLAY=" + m_server.name() + " timeout 10 xdotool " + arguments + " 2>&1", &status);
        EXPECT_EQ(status, 0) << "xdotool " << arguments << ": " << output;
        return output;
    }
    // A shell command as a client of the compositor.
    std::string waylandClient(const std::string& command, int* status = nullptr) {
        return run("env -u DISPLAY WAYLAND_DISPLAY=" + m_compositor.socketName() +
                       " XDG_RUNTIME_DIR=" + m_compositor.runtimeDir() + " " + command,
                   status);
    }

    Screenshot shot() {
        const std::filesystem::path folder = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "wayland";
        std::filesystem::create_directories(folder);
        // Tests run at once: each keeps its own picture.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return screenshotOf(m_output, (folder / (name + ".png")).string());
    }
    // Where colour's first pixel shows on the output once it does, pumping the display
    // meanwhile; {-1, -1} when it never does.
    POINT waitForColour(uint32_t colour) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            InputEvent ignored;
            m_display->waitEvent(ignored, 20);
            const Screenshot s = shot();
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x)
                    if (s.at(x, y) == colour)
                        return POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        }
        return POINT{-1, -1};
    }

    // A click into the window at, for the serial of a user's input that the compositor wants
    // with a selection.
    void clickInto(POINT at) {
        const std::string output = std::to_string(m_output);
        xdotool("mousemove --window " + output + " " + std::to_string(at.x + 8) + " " +
                std::to_string(at.y + 8));
        xdotool("mousemove --window " + output + " " + std::to_string(at.x + 10) + " " +
                std::to_string(at.y + 10) + " sleep 0.05 click 1");
        eventsUntil([](const InputEvent& e) { return e.type == EventType::MouseUp; });
    }

    // A window of one colour, shown and found on the output: its top-left there.
    display::NativeWindowId showWindow(gdi::Surface& surface, POINT& at) {
        const display::NativeWindowId id =
            m_display->createWindow({"Wayland test", frameAt(0, 0, surface.width, surface.height)});
        EXPECT_NE(id, 0u);
        m_display->showWindow(id, display::ShowState::Normal);
        m_display->present(
            id, surface,
            RECT{0, 0, static_cast<int16_t>(surface.width), static_cast<int16_t>(surface.height)});
        at = waitForColour(surface.pixels[0]);
        EXPECT_GE(at.x, 0) << "the window never showed";
        return id;
    }

    std::vector<InputEvent> eventsUntil(const std::function<bool(const InputEvent&)>& done,
                                        uint32_t timeoutMs = 5000) {
        std::vector<InputEvent> events;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            InputEvent e;
            if (!m_display->waitEvent(e, 50)) continue;
            events.push_back(e);
            if (done(e)) break;
        }
        return events;
    }
    // What wl-paste with these options reads while the display keeps answering.
    std::string pasteWithAnotherClient(const std::string& options) {
        const std::string file = m_compositor.runtimeDir() + "/pasted";
        std::filesystem::remove(file);
        waylandClient("sh -c 'timeout 10 wl-paste " + options + " > " + file + ".part; mv " + file +
                      ".part " + file + "' >/dev/null 2>&1 &");
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(file) && Clock::now() < deadline) {
            InputEvent ignored;
            m_display->waitEvent(ignored, 20);
        }
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    PrivateXServer m_server;
    PrivateWaylandCompositor m_compositor;
    unsigned long m_output = 0;
    std::unique_ptr<display::WaylandDisplay> m_display;
};

// The scale is the output's, cut to the largest at which what the program needs still fits
// the output; the screen is the output in window-system pixels.
TEST(WaylandScale, IsTheOutputsCutToWhatFits) {
    struct Case {
        const char* name;
        int outputScale;
        int width, height; // the output in logical pixels
        SIZE needed;
        int scale;
        SIZE screen;
    };
    const Case cases[] = {
        {"scale 1", 1, 640, 480, {0, 0}, 1, {640, 480}},
        {"scale 2, nothing needed", 2, 500, 380, {0, 0}, 2, {500, 380}},
        {"scale 2, the need fits", 2, 500, 380, {450, 300}, 2, {500, 380}},
        {"scale 2 cut to 1", 2, 500, 380, {600, 400}, 1, {1000, 760}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct One : WaylandDesktop {
            void SetUp() override {}
            void TestBody() override {}
        } test;
        ASSERT_NO_FATAL_FAILURE(test.startCompositor(c.width, c.height, c.outputScale));
        ASSERT_NO_FATAL_FAILURE(test.openDisplay(c.needed));
        EXPECT_EQ(test.m_display->scale(), c.scale);
        const SIZE screen = test.m_display->screenSize();
        EXPECT_EQ(screen.cx, c.screen.cx);
        EXPECT_EQ(screen.cy, c.screen.cy);
        test.TearDown();
    }
}

// Presents of parts go into either buffer; each holds everything presented before it.
TEST_F(WaylandDesktop, PartialPresentsThroughBothBuffersKeepEveryEarlierChange) {
    gdi::Surface surface(120, 80, kMagenta);
    POINT at{};
    const display::NativeWindowId id = showWindow(surface, at);
    ASSERT_GE(at.x, 0);
    // Three changes of three parts, each presented alone.
    const RECT parts[] = {{0, 0, 40, 80}, {40, 0, 80, 80}, {80, 0, 120, 80}};
    const uint32_t colours[] = {kTeal, kOrange, kTeal};
    for (int i = 0; i < 3; ++i) {
        for (int y = parts[i].top; y < parts[i].bottom; ++y)
            for (int x = parts[i].left; x < parts[i].right; ++x) surface.row(y)[x] = colours[i];
        m_display->present(id, surface, parts[i]);
        // Each present waits for the compositor to hand back a buffer, so they alternate.
        InputEvent ignored;
        m_display->waitEvent(ignored, 30);
    }
    // Shown again, the window shows its whole buffer, not only the parts the compositor
    // repainted: a part missing from the buffer would show now. The compositor may place it
    // elsewhere, and the old place may still show for a moment: it is looked for each time.
    m_display->showWindow(id, display::ShowState::Hidden);
    m_display->showWindow(id, display::ShowState::Normal);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    Screenshot s;
    bool whole = false;
    while (!whole && Clock::now() < deadline) {
        at = waitForColour(kTeal);
        ASSERT_GE(at.x, 0);
        s = shot();
        whole = at.x + 100 < s.width && at.y + 40 < s.height &&
                s.at(at.x + 20, at.y + 40) == kTeal && s.at(at.x + 60, at.y + 40) == kOrange &&
                s.at(at.x + 100, at.y + 40) == kTeal;
    }
    EXPECT_TRUE(whole) << "left " << std::hex << s.at(at.x + 20, at.y + 40) << " middle "
                       << s.at(at.x + 60, at.y + 40) << " right " << s.at(at.x + 100, at.y + 40);
}

// A click lands at the window's own pixel; a key types its character, with its scan code;
// a held key repeats as presses alone at the compositor's rate, then is released once.
TEST_F(WaylandDesktop, PointerAndKeysWithTheCompositorsRepeat) {
    gdi::Surface surface(120, 80, kMagenta);
    POINT at{};
    const display::NativeWindowId id = showWindow(surface, at);
    ASSERT_GE(at.x, 0);
    const std::string output = std::to_string(m_output);
    xdotool("mousemove --window " + output + " " + std::to_string(at.x + 28) + " " +
            std::to_string(at.y + 18));
    xdotool("mousemove --window " + output + " " + std::to_string(at.x + 30) + " " +
            std::to_string(at.y + 20) + " sleep 0.05 click 1");
    std::vector<InputEvent> events =
        eventsUntil([](const InputEvent& e) { return e.type == EventType::MouseUp; });
    ASSERT_FALSE(events.empty());
    const InputEvent& up = events.back();
    EXPECT_EQ(up.type, EventType::MouseUp) << describe(events);
    EXPECT_EQ(up.window, id);
    EXPECT_EQ(up.x, 30);
    EXPECT_EQ(up.y, 20);

    // The repeat is the client's own: the key is held while the display waits.
    run("DISPLAY=" + m_server.name() + " timeout 10 xdotool keydown a sleep 1 keyup a " +
        ">/dev/null 2>&1 &");
    events = eventsUntil([](const InputEvent& e) { return e.type == EventType::KeyUp; });
    int presses = 0;
    for (const InputEvent& e : events)
        if (e.type == EventType::KeyDown) {
            ++presses;
            EXPECT_EQ(e.vk, 'A');
            EXPECT_EQ(e.ch, 'a');
            EXPECT_EQ(e.scanCode, 0x1E);
        }
    // Weston repeats after 400 ms, 40 times a second: in a second far more than three.
    EXPECT_GE(presses, 4) << describe(events);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, EventType::KeyUp) << describe(events);
}

// Caps Lock and Num Lock as the compositor's keymap holds them: each lock key's own event
// already carries its lock turned over, and the keys after it carry the lock until it is
// pressed again, as the window system reads them for GetKeyState.
TEST_F(WaylandDesktop, KeysCarryTheLocksOfTheCompositorsKeymap) {
    gdi::Surface surface(120, 80, kMagenta);
    POINT at{};
    showWindow(surface, at);
    ASSERT_GE(at.x, 0);
    clickInto(at);
    const auto pressesOf = [this](const std::string& key) {
        xdotool("key --delay 30 " + key);
        std::vector<InputEvent> downs;
        for (const InputEvent& e : eventsUntil([](const InputEvent& e) {
                 return e.type == EventType::KeyUp && e.vk != 0x14 && e.vk != 0x90;
             }))
            if (e.type == EventType::KeyDown) downs.push_back(e);
        return downs;
    };
    struct Step {
        const char* keys;
        uint16_t lockVk; // the lock key's own press, first
        uint8_t lockOwn; // the locks its event carries
        uint8_t after;   // those the letter after it carries
        uint8_t letter;  // what the letter types
    };
    using display::LockCaps;
    using display::LockNum;
    using display::LocksKnown;
    const Step steps[] = {
        {"a", 0, 0, LocksKnown, 'a'},
        {"Caps_Lock b", 0x14, LocksKnown | LockCaps, LocksKnown | LockCaps, 'B'},
        {"Num_Lock c", 0x90, LocksKnown | LockCaps | LockNum, LocksKnown | LockCaps | LockNum, 'C'},
        {"Caps_Lock d", 0x14, LocksKnown | LockNum, LocksKnown | LockNum, 'd'},
        {"Num_Lock e", 0x90, LocksKnown, LocksKnown, 'e'},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        const std::vector<InputEvent> downs = pressesOf(step.keys);
        ASSERT_EQ(downs.size(), step.lockVk ? 2u : 1u) << describe(downs);
        if (step.lockVk) {
            EXPECT_EQ(downs.front().vk, step.lockVk);
            EXPECT_EQ(downs.front().locks, step.lockOwn) << describe(downs.front());
        }
        EXPECT_EQ(downs.back().ch, step.letter) << describe(downs);
        EXPECT_EQ(downs.back().locks, step.after) << describe(downs);
    }
}

// The program's text reaches another client whole, with the desktop's line ends, while the
// program goes on; another client's large text reaches the program with Windows line ends.
TEST_F(WaylandDesktop, TheClipboardBothWaysWithAnotherClientLargeTextsIncluded) {
    if (run("command -v wl-copy >/dev/null && echo yes").find("yes") == std::string::npos)
        GTEST_SKIP() << "wl-clipboard is not installed (Debian package wl-clipboard)";
    gdi::Surface surface(60, 40, kMagenta);
    POINT at{};
    showWindow(surface, at);
    ASSERT_GE(at.x, 0);
    // The selection is set with the serial of the user's last input: a click gives one.
    clickInto(at);

    // Two megabytes, more than a pipe holds: written a piece at a time from the wait.
    std::string windowsText;
    std::string desktopText;
    for (int i = 0; i < 40000; ++i) {
        windowsText += "\xE9t\xE9 " + std::to_string(i) + " abcdefghijklmnopqrstuvwxyz\r\n";
        desktopText += "\xC3\xA9t\xC3\xA9 " + std::to_string(i) + " abcdefghijklmnopqrstuvwxyz\n";
    }
    m_display->setClipboardText(windowsText);
    const std::string got = pasteWithAnotherClient("-n");
    EXPECT_EQ(got.size(), desktopText.size());
    EXPECT_TRUE(got == desktopText) << "the pasted text differs";

    const std::string copied = m_compositor.runtimeDir() + "/copied";
    {
        std::ofstream out(copied, std::ios::binary);
        for (int i = 0; i < 20000; ++i) out << "line " << i << "\n";
    }
    int status = 0;
    waylandClient("timeout 10 wl-copy < " + copied + " >/dev/null 2>&1", &status);
    EXPECT_EQ(status, 0);
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        InputEvent ignored;
        m_display->waitEvent(ignored, 50);
        text = m_display->clipboardText(size_t{1} << 22);
        if (text.starts_with("line 0\r\n")) break;
    }
    std::string windowsCopied;
    for (int i = 0; i < 20000; ++i) windowsCopied += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(text.size(), windowsCopied.size());
    EXPECT_TRUE(text == windowsCopied) << "the copied text differs";
}

// GNOME's compositor offers the primary selection: the program's selected text reaches
// another client, and another client's comes in, no more of it than asked for.
class WaylandDesktopOnMutter : public WaylandDesktop {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startCompositor(800, 600, 1, PrivateWaylandCompositor::Kind::Mutter));
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(openDisplay());
    }
};

TEST_F(WaylandDesktopOnMutter, ThePrimarySelectionBothWaysWithinItsBound) {
    if (run("command -v wl-copy >/dev/null && echo yes").find("yes") == std::string::npos)
        GTEST_SKIP() << "wl-clipboard is not installed (Debian package wl-clipboard)";
    gdi::Surface surface(60, 40, kMagenta);
    POINT at{};
    showWindow(surface, at);
    ASSERT_GE(at.x, 0);
    clickInto(at);

    m_display->setPrimaryText("selected \xE9t\xE9\r\nsecond line");
    const std::string got = pasteWithAnotherClient("--primary -n");
    EXPECT_EQ(got, "selected \xC3\xA9t\xC3\xA9\nsecond line");

    int status = 0;
    waylandClient("timeout 10 wl-copy --primary 'from another client' >/dev/null 2>&1", &status);
    EXPECT_EQ(status, 0);
    std::string text;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (text != "from another client" && Clock::now() < deadline) {
        InputEvent ignored;
        m_display->waitEvent(ignored, 50);
        text = m_display->primaryText(1000);
    }
    EXPECT_EQ(text, "from another client");
    EXPECT_EQ(m_display->primaryText(4), "from");
}

// The compositor's end is a lost connection, said once.
TEST_F(WaylandDesktop, TheCompositorsEndIsALostConnectionSaidOnce) {
    m_compositor.stop();
    const std::vector<InputEvent> events =
        eventsUntil([](const InputEvent& e) { return e.type == EventType::ConnectionLost; }, 5000);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, EventType::ConnectionLost) << describe(events);
    InputEvent more;
    EXPECT_FALSE(m_display->waitEvent(more, 0));
    EXPECT_FALSE(m_display->waitEvent(more, 100));
}

} // namespace
} // namespace display_desktop_test
