// The program on a Wayland compositor with no X server in its reach: Weston, shown inside the
// test's private Xvfb, and the program started with WAYLAND_DISPLAY only, so it chooses its
// native Wayland backend. The compositor places the windows itself, so the test finds the
// dialog on the screen by its first red pixel (the top-left corner of 60.7%'s swatch) and a
// box by the colours it adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "private_wayland_compositor.h"
#include "program_desktop.h"

namespace e2e_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kMagenta = 0xFF00FF; // only the chooser's basic colours show it
// The captions the window system draws itself where the compositor draws none: the active
// one navy with white text, the inactive one white with black text.
constexpr uint32_t kActiveCaption = 0x000080;
constexpr uint32_t kInactiveCaption = kWhite;
// The caption bar's rows above the client area: 18 of them, then a black line.
constexpr int kCaptionBarHeight = 18;
// The system-menu box at the caption's left, and the black line right of it.
constexpr int kSysMenuBoxWidth = 18;
// Kept clear either side of a title that fits.
constexpr int kTitleMargin = 8;

// The exclamation mark of a message box's icon: a black stroke four pixels wide on a yellow
// disc. Nothing else on the screen has black between yellow four pixels either side.
bool showsExclamationMark(const x11_test::Screenshot& shot) {
    for (int y = 0; y < shot.height; ++y)
        for (int x = 4; x + 4 < shot.width; ++x)
            if (shot.at(x, y) == kBlack && shot.at(x - 4, y) == kYellow &&
                shot.at(x + 4, y) == kYellow)
                return true;
    return false;
}

// The caption bar a screenshot shows, in the output's pixels: the part right of the
// system-menu box, in one colour but for the title's text in another.
struct CaptionBar {
    int left = 0;
    int right = 0; // one past the last column
    int top = 0;
    uint32_t colour = 0;
    int textLeft = -1; // the title's first column, -1 when the bar shows no text
    int textRight = -1;
};

// The bar whose top-left pixel (right of the box and its line) is at (left, top): as far
// right as its colour goes on its top row, and the span of the text colour within it.
CaptionBar captionBarAt(const x11_test::Screenshot& shot, int left, int top, uint32_t text) {
    CaptionBar bar;
    bar.left = left;
    bar.top = top;
    bar.colour = shot.at(left, top);
    bar.right = left;
    while (bar.right < shot.width && shot.at(bar.right, top) == bar.colour) ++bar.right;
    for (int y = top; y < top + kCaptionBarHeight && y < shot.height; ++y)
        for (int x = bar.left; x < bar.right; ++x)
            if (shot.at(x, y) == text) {
                if (bar.textLeft < 0 || x < bar.textLeft) bar.textLeft = x;
                bar.textRight = std::max(bar.textRight, x + 1);
            }
    return bar;
}

// The whole title shows, centred in its bar with the margins kept: a title cut at the bar's
// end would start at the left margin and run to the bar's right edge.
void expectAWholeCentredTitle(const CaptionBar& bar, int atLeastWide) {
    ASSERT_GE(bar.textLeft, 0) << "the caption shows no title";
    const int leftGap = bar.textLeft - bar.left;
    const int rightGap = bar.right - bar.textRight;
    EXPECT_GE(bar.textRight - bar.textLeft, atLeastWide) << "the title's text is too short";
    EXPECT_GE(leftGap, kTitleMargin);
    EXPECT_GE(rightGap, kTitleMargin);
    // The text's span ends at its glyphs' ink, not their cells: within two pixels either way.
    EXPECT_LE(std::abs(leftGap - rightGap), 2)
        << "the title is not centred: " << leftGap << " left of it, " << rightGap << " right";
}

int countOf(const x11_test::Screenshot& shot, uint32_t colour) {
    int n = 0;
    for (uint32_t p : shot.pixels) n += p == colour;
    return n;
}

class ProgramOnWayland : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        m_server.setScreenSize(1024, 768); // room to move the pointer off the compositor
        ASSERT_TRUE(m_server.start(error)) << error;
        ::setenv("DISPLAY", m_server.name().c_str(), 1);
        // 800 x 600 logical pixels at scale 1; at scale 2, 500 x 380, which is 1000 x 760.
        const int width = m_outputScale == 1 ? 800 : 500;
        const int height = m_outputScale == 1 ? 600 : 380;
        m_compositor.setKind(m_kind);
        if (!m_compositor.start(m_server.name(), width, height, error, m_outputScale))
            GTEST_SKIP() << "the compositor cannot start here, so nothing runs on it: " << error;
        m_output = m_compositor.outputWindow();
        // The compositor follows the pointer only once it has seen it come into its window:
        // the pointer starts outside, as a user's hand would bring it in.
        xdotool("mousemove 1015 765");
        // The compositor takes keys only while its output window has the X keyboard focus. It
        // is given once, before any client: moving the focus later makes Weston take the
        // keyboard from its clients, and at times not give it back.
        xdotool("windowfocus --sync " + std::to_string(m_output));
    }

    void TearDown() override {
        if (m_program && HasFailure()) std::cerr << "program said: " << m_program->stderrText();
    }

    // The program with the compositor as its only desktop, until its dialog is painted.
    // extra: more of the program's environment. With alsoX, the X server is named too
    // (DISPLAY) as in a session that runs both; the program still chooses the compositor.
    void startProgram(const std::vector<x11_test::EnvironmentChange>& extra = {},
                      bool alsoX = false) {
        std::vector<x11_test::EnvironmentChange> environment = privateDesktopEnvironment("");
        for (x11_test::EnvironmentChange& change : environment) {
            if (change.name == "DISPLAY")
                change.value = alsoX ? std::optional<std::string>(m_server.name()) : std::nullopt;
            if (change.name == "WAYLAND_DISPLAY") change.value = m_compositor.socketName();
            if (change.name == "XDG_RUNTIME_DIR") change.value = m_compositor.runtimeDir();
            // No backend forced: the program chooses Wayland because WAYLAND_DISPLAY is set.
            if (change.name == "QUORVALENT_DISPLAY") change.value = std::nullopt;
        }
        environment.insert(environment.end(), extra.begin(), extra.end());
        m_program = std::make_unique<x11_test::ProgramProcess>();
        std::string error;
        ASSERT_TRUE(m_program->start(programPath(), {.environment = environment}, error)) << error;
        // A compositor may bring a new window in with an animation: the dialog is where it
        // is once two screenshots in a row find it at the same place.
        Point last{-1, -1};
        ASSERT_TRUE(waitForScreen("the dialog", [this, &last](const x11_test::Screenshot& shot) {
            const Point before = last;
            if (!findDialog(shot)) return false;
            last = m_origin;
            return before.x == m_origin.x && before.y == m_origin.y;
        })) << "no dialog on the compositor's screen";
    }

    // The dialog's client origin: its first red pixel is (77, 41) of its client area.
    bool findDialog(const x11_test::Screenshot& shot) {
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.at(x, y) == kRed) {
                    m_origin = {x - kListClientLeft * m_outputScale,
                                y - kListClientTop * m_outputScale};
                    return pixel(shot, itemSwatch(1)) == kYellow &&
                           pixel(shot, itemSwatch(2)) == kGreen;
                }
        return false;
    }

    // A point of the dialog's client area, in the output's device pixels.
    uint32_t pixel(const x11_test::Screenshot& shot, Point in) const {
        const int x = m_origin.x + in.x * m_outputScale;
        const int y = m_origin.y + in.y * m_outputScale;
        if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return 0xFFFFFFFFu;
        return shot.at(x, y);
    }

    // Screenshots of the compositor's output until condition holds or patience runs out.
    bool waitForScreen(const std::string& what,
                       const std::function<bool(const x11_test::Screenshot&)>& condition) {
        const std::filesystem::path folder = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "e2e";
        std::filesystem::create_directories(folder);
        // Tests of the same name on each compositor run at once: the suite tells them apart.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(test->test_suite_name()) + "_" + test->name() + "_" +
                                 std::to_string(++m_shots);
        const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        for (;;) {
            m_shot = x11_test::screenshotOf(m_output, (folder / ("wayland_" + name + ".png")));
            if (m_shot.width > 0 && condition(m_shot)) return true;
            if (Clock::now() >= deadline) {
                ADD_FAILURE() << "waited in vain for " << what;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    // The compositor's input goes to the Wayland window under the pointer. It takes the
    // pointer's place from the moves it sees, so the pointer comes to the point as a hand
    // moves it, in two moves, before the click.
    void click(Point in) {
        const std::string window = std::to_string(m_output);
        const int x = m_origin.x + in.x * m_outputScale;
        const int y = m_origin.y + in.y * m_outputScale;
        xdotool("mousemove --window " + window + " " + std::to_string(x - 2) + " " +
                std::to_string(y - 2));
        xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                " sleep 0.05 click 1");
    }
    // Notches of the wheel at a point: positive away from the user (X buttons 4 and 5).
    void wheel(Point in, int notches) {
        const std::string window = std::to_string(m_output);
        const int x = m_origin.x + in.x * m_outputScale;
        const int y = m_origin.y + in.y * m_outputScale;
        xdotool("mousemove --window " + window + " " + std::to_string(x - 2) + " " +
                std::to_string(y - 2));
        xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                " sleep 0.05 click --repeat " + std::to_string(std::abs(notches)) + " " +
                (notches > 0 ? "4" : "5"));
    }
    // A shell command run as a client of the compositor, with no X display.
    std::string waylandClient(const std::string& command) const {
        return "env -u DISPLAY WAYLAND_DISPLAY=" + m_compositor.socketName() +
               " XDG_RUNTIME_DIR=" + m_compositor.runtimeDir() + " " + command + " 2>/dev/null";
    }
    // The output window has the X keyboard focus from the start (SetUp).
    void keys(const std::string& names) { xdotool("key --delay 30 " + names); }
    void type(const std::string& text) { xdotool("type --delay 30 '" + text + "'"); }
    void xdotool(const std::string& arguments) {
        int status = 0;
        const std::string output =
            x11_test::run("timeout 10 xdotool " + arguments + " 2>&1", &status);
        EXPECT_EQ(status, 0) << "xdotool " << arguments << ": " << output;
    }

    void expectExitStatus(int code) {
        const auto ended = m_program->waitForExit(kPatienceMs);
        ASSERT_TRUE(ended) << "the program did not end";
        EXPECT_TRUE(ended->exited && ended->code == code) << ended->describe();
    }

    // The dialog's caption bar right of its system-menu box, with the title in text.
    CaptionBar dialogCaption(const x11_test::Screenshot& shot, uint32_t text) const {
        return captionBarAt(shot, m_origin.x + kSysMenuBoxWidth + 1,
                            m_origin.y - kCaptionBarHeight - 1, text);
    }
    // A point of the dialog's caption (client coordinates, above the client area): on the
    // bar, clear of the title; and the middle of the system-menu box.
    static constexpr Point kOnTheCaption{kSysMenuBoxWidth + 1 + 4, -kCaptionBarHeight / 2 - 1};
    static constexpr Point kOnTheSystemMenuBox{kSysMenuBoxWidth / 2, -kCaptionBarHeight / 2 - 1};

    // The dialog starts with its own caption, active, with its whole title.
    void expectTheDialogsOwnActiveCaption() {
        const CaptionBar bar = dialogCaption(m_shot, kWhite);
        EXPECT_EQ(bar.colour, kActiveCaption) << "the dialog's caption is not the active colour";
        // The bar spans the dialog's width but for its system-menu box.
        EXPECT_GE(bar.right - bar.left, kDialogWidth / 2) << "no caption bar over the dialog";
        SCOPED_TRACE(kDialogTitle);
        expectAWholeCentredTitle(bar, 150);
    }

    // The caption of the box shown over the dialog: above its exclamation mark, right of its
    // system-menu box; its title in the active caption's white.
    CaptionBar boxCaption(const x11_test::Screenshot& shot) const {
        Point mark{-1, -1};
        for (int y = 0; y < shot.height && mark.x < 0; ++y)
            for (int x = 4; x + 4 < shot.width; ++x)
                if (shot.at(x, y) == kBlack && shot.at(x - 4, y) == kYellow &&
                    shot.at(x + 4, y) == kYellow) {
                    mark = {x, y};
                    break;
                }
        if (mark.x < 0) return {};
        int bottom = mark.y;
        while (bottom > 0 && shot.at(mark.x, bottom) != kActiveCaption) --bottom;
        int left = mark.x;
        while (left > 0 && shot.at(left - 1, bottom) == kActiveCaption) --left;
        int top = bottom;
        while (top > 0 && shot.at(left, top - 1) == kActiveCaption) --top;
        return captionBarAt(shot, left, top, kWhite);
    }

    // The dialog's and its box's own captions, active or inactive.
    void expectTheOwnCaptionsActiveOrInactive();
    // A drag of the dialog's caption moves it by as much.
    void expectTheCaptionToDragTheDialog();
    // A double click on the system-menu box ends the program with status 0.
    void expectADoubleClickOnTheSystemMenuBoxToEndTheProgram();
    // Space after a refusal's box is closed presses Add again.
    void expectTheKeyboardBackAfterABox();
    // The box is the dialog's child, which the compositor keeps over the dialog.
    void expectTheBoxAsTheDialogsChild();

    int m_outputScale = 1; // the compositor's output scale, for a derived fixture to set
    x11_test::PrivateWaylandCompositor::Kind m_kind =
        x11_test::PrivateWaylandCompositor::Kind::Weston;
    x11_test::PrivateXServer m_server;
    x11_test::PrivateWaylandCompositor m_compositor;
    unsigned long m_output = 0;
    std::unique_ptr<x11_test::ProgramProcess> m_program;
    Point m_origin{0, 0};
    x11_test::Screenshot m_shot;
    int m_shots = 0;
};

TEST_F(ProgramOnWayland, AddsRefusesChoosesAColourAndClosesWithEsc) {
    ASSERT_NO_FATAL_FAILURE(startProgram());

    click(kEditBox);
    type("20");
    click(kAddButton);
    EXPECT_TRUE(waitForScreen("20.0% added", [this](const x11_test::Screenshot& shot) {
        return pixel(shot, itemSwatch(3)) == kWhite && pixel(shot, itemSwatch(4)) == kCyan;
    }));

    // One character is too short: the refusal's box shows its yellow exclamation mark.
    click(kEditBox);
    keys("Home shift+End");
    type("5");
    click(kAddButton);
    EXPECT_TRUE(waitForScreen("the ERROR box", [](const x11_test::Screenshot& shot) {
        return showsExclamationMark(shot);
    }));
    keys("Return");
    EXPECT_TRUE(waitForScreen("the ERROR box to close", [this](const x11_test::Screenshot& shot) {
        return !showsExclamationMark(shot) && findDialog(shot) &&
               pixel(shot, itemSwatch(5)) == kWhite;
    }));

    // The swatch opens the colour chooser; Esc closes it again.
    click(kSwatchInside);
    EXPECT_TRUE(waitForScreen("the colour chooser", [](const x11_test::Screenshot& shot) {
        return countOf(shot, kMagenta) > 100;
    }));
    keys("Escape");
    EXPECT_TRUE(waitForScreen("the chooser to close", [this](const x11_test::Screenshot& shot) {
        return countOf(shot, kMagenta) == 0 && findDialog(shot);
    }));

    // Through the clipboard "1" becomes "11", which goes in below 13.5% (one character would
    // be refused).
    click(kEditBox);
    keys("Home shift+End");
    type("1");
    keys("Home shift+End ctrl+c End ctrl+v");
    click(kAddButton);
    EXPECT_TRUE(waitForScreen("11.0% added", [this](const x11_test::Screenshot& shot) {
        return !showsExclamationMark(shot) && findDialog(shot) &&
               pixel(shot, itemSwatch(4)) == kCyan && pixel(shot, itemFrameTop(5)) == kBlack;
    }));

    keys("Escape");
    expectExitStatus(0);
}

// Space after a refusal's box is closed presses Add again: the keyboard came back to the
// dialog, and to the button it left, without a click. Weston moves the keyboard on when the
// surface that had it is destroyed, not when it is only unmapped.
void ProgramOnWayland::expectTheKeyboardBackAfterABox() {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    click(kEditBox);
    type("5");
    click(kAddButton);
    ASSERT_TRUE(waitForScreen("the ERROR box", [](const x11_test::Screenshot& shot) {
        return showsExclamationMark(shot);
    }));
    keys("Return");
    ASSERT_TRUE(waitForScreen("the ERROR box to close", [this](const x11_test::Screenshot& shot) {
        return !showsExclamationMark(shot) && findDialog(shot);
    }));
    keys("space");
    EXPECT_TRUE(waitForScreen("the ERROR box again", [](const x11_test::Screenshot& shot) {
        return showsExclamationMark(shot);
    }));
    keys("Return");
    EXPECT_TRUE(
        waitForScreen("the ERROR box to close again", [this](const x11_test::Screenshot& shot) {
            return !showsExclamationMark(shot) && findDialog(shot);
        }));
    keys("Escape");
    expectExitStatus(0);
}

// A box is its owner's child (the compositor then keeps it over the dialog), as the
// program's protocol log shows.
void ProgramOnWayland::expectTheBoxAsTheDialogsChild() {
    ASSERT_NO_FATAL_FAILURE(startProgram({{"WAYLAND_DEBUG", "1"}}));
    click(kEditBox);
    type("5");
    click(kAddButton);
    ASSERT_TRUE(waitForScreen("the ERROR box", [](const x11_test::Screenshot& shot) {
        return showsExclamationMark(shot);
    }));
    keys("Return");
    keys("Escape");
    expectExitStatus(0);
    // The dialog's toplevel is the first the program makes; the box's names it its parent.
    const std::string said = m_program->stderrText();
    const std::string made = "get_toplevel(new id ";
    const size_t first = said.find(made);
    ASSERT_NE(first, std::string::npos) << "no toplevel in the program's protocol log";
    const size_t from = first + made.size();
    const std::string dialogToplevel = said.substr(from, said.find(')', from) - from);
    EXPECT_NE(said.find(".set_parent(" + dialogToplevel + ")"), std::string::npos)
        << "the box's parent is not the dialog's toplevel " << dialogToplevel;
}

TEST_F(ProgramOnWayland, SpaceAfterAClosedRefusalBoxPressesAddAgain) {
    expectTheKeyboardBackAfterABox();
}

// Weston places a child where it places any window, and keeps it over its parent.
TEST_F(ProgramOnWayland, TheRefusalBoxIsTheDialogsChild) {
    expectTheBoxAsTheDialogsChild();
}

// The wheel over the list scrolls it three rows a notch, as on X11.
TEST_F(ProgramOnWayland, TheWheelScrollsTheListThreeRowsANotch) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    for (const char* level : {"90", "80", "70", "40", "30", "20", "10", "5.0"}) {
        click(kEditBox);
        keys("Home shift+End");
        type(level);
        click(kAddButton);
    }
    ASSERT_TRUE(waitForScreen("twelve levels", [this](const x11_test::Screenshot& shot) {
        return pixel(shot, itemSwatch(0)) == kWhite && pixel(shot, itemSwatch(7)) == kGreen;
    }));
    wheel(itemText(2), -1);
    EXPECT_TRUE(waitForScreen("a notch toward the user", [this](const x11_test::Screenshot& shot) {
        return pixel(shot, itemSwatch(0)) == kRed && pixel(shot, itemSwatch(1)) == kYellow &&
               pixel(shot, itemSwatch(7)) == kCyan;
    }));
    wheel(itemText(2), 1);
    EXPECT_TRUE(waitForScreen("a notch back", [this](const x11_test::Screenshot& shot) {
        return pixel(shot, itemSwatch(0)) == kWhite && pixel(shot, itemSwatch(3)) == kRed;
    }));
    keys("Escape");
    expectExitStatus(0);
}

// The clipboard both ways with another Wayland client (wl-clipboard): what the program copies
// another client pastes, and what another client copies the program pastes.
TEST_F(ProgramOnWayland, TheClipboardGoesBothWaysWithAnotherWaylandClient) {
    if (x11_test::run("command -v wl-copy >/dev/null && echo yes").find("yes") == std::string::npos)
        GTEST_SKIP() << "wl-clipboard is not installed (Debian package wl-clipboard)";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    click(kEditBox);
    type("37");
    keys("Home shift+End ctrl+c");
    // The program takes the keys when it gets to them: until then the text is not there.
    std::string pasted;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (pasted != "37" && Clock::now() < deadline) {
        pasted = x11_test::run(waylandClient("timeout 5 wl-paste -n"));
        if (pasted != "37") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(pasted, "37");
    int status = 0;

    x11_test::run(waylandClient("timeout 5 wl-copy 42"), &status);
    EXPECT_EQ(status, 0);
    click(kEditBox);
    keys("Home shift+End ctrl+v");
    click(kAddButton);
    EXPECT_TRUE(waitForScreen("42.0% added", [this](const x11_test::Screenshot& shot) {
        return pixel(shot, itemSwatch(1)) == kYellow && pixel(shot, itemSwatch(2)) == kWhite &&
               pixel(shot, itemSwatch(3)) == kGreen;
    }));
    keys("Escape");
    expectExitStatus(0);
}

// The idle program sleeps in poll() on the compositor's connection and does not wake up
// until something comes, as on X11.
TEST_F(ProgramOnWayland, UsesNoCpuWhileIdle) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto cost = m_program->idleCost(std::chrono::seconds(3));
    ASSERT_TRUE(cost) << "cannot read the program's CPU time or context switches, or it ended";
    EXPECT_LT(cost->cpuSeconds, 0.05) << "CPU seconds used in 3 s of idling";
    EXPECT_LE(cost->wakeUps, 3) << "wake-ups in 3 s of idling";
    keys("Escape");
    expectExitStatus(0);
}

TEST_F(ProgramOnWayland, EndsOnSigtermAsFromTheDesktop) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(m_program->signal(SIGTERM));
    expectExitStatus(0);
}

// The compositor going away is not a request to end: the program says the display was lost,
// in one line naming it, and ends with status 1 without writing its table.
TEST_F(ProgramOnWayland, EndsWithOneLineAndStatusOneWhenTheCompositorGoesAway) {
    struct Case {
        const char* name;
        bool alsoX;
    };
    // An X server named beside the compositor changes nothing: the line names the compositor.
    for (const Case c : {Case{"WAYLAND_DISPLAY alone", false}, Case{"DISPLAY set too", true}}) {
        SCOPED_TRACE(c.name);
        if (c.alsoX) {
            std::string error;
            ASSERT_TRUE(m_compositor.start(m_server.name(), 800, 600, error)) << error;
            m_output = m_compositor.outputWindow();
        }
        ASSERT_NO_FATAL_FAILURE(startProgram({}, c.alsoX));
        m_compositor.stop();
        expectExitStatus(1);
        const std::string said = m_program->stderrText();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("WAYLAND_DISPLAY=" + m_compositor.socketName()), std::string::npos)
            << said;
        EXPECT_NE(said.find("was lost"), std::string::npos) << said;
    }
}

// The window system draws the dialog's own caption, with the whole title in the active
// colours; a refusal's box has its own active caption over the dialog, whose caption turns
// inactive meanwhile and active again once the box is closed.
void ProgramOnWayland::expectTheOwnCaptionsActiveOrInactive() {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(expectTheDialogsOwnActiveCaption());

    click(kEditBox);
    type("5");
    click(kAddButton);
    ASSERT_TRUE(waitForScreen("the ERROR box over an inactive dialog",
                              [this](const x11_test::Screenshot& shot) {
                                  return showsExclamationMark(shot) &&
                                         dialogCaption(shot, kBlack).colour == kInactiveCaption;
                              }));
    {
        SCOPED_TRACE("the inactive dialog under its box");
        expectAWholeCentredTitle(dialogCaption(m_shot, kBlack), 150);
    }
    {
        SCOPED_TRACE("the ERROR box");
        const CaptionBar bar = boxCaption(m_shot);
        EXPECT_EQ(bar.colour, kActiveCaption) << "the box's caption is not the active colour";
        expectAWholeCentredTitle(bar, 30);
    }

    keys("Return");
    EXPECT_TRUE(waitForScreen("the ERROR box to close and the dialog active again",
                              [this](const x11_test::Screenshot& shot) {
                                  return !showsExclamationMark(shot) && findDialog(shot) &&
                                         dialogCaption(shot, kWhite).colour == kActiveCaption;
                              }));
    keys("Escape");
    expectExitStatus(0);
}

// Weston draws no decorations: the captions are the window system's own.
TEST_F(ProgramOnWayland, TheDialogAndItsBoxShowTheirOwnCaptionsActiveOrInactive) {
    expectTheOwnCaptionsActiveOrInactive();
}

// Dragging the caption moves the dialog as far as the pointer went: the window system hands
// the drag to the compositor, which moves the window.
void ProgramOnWayland::expectTheCaptionToDragTheDialog() {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const Point before = m_origin;
    const int dx = -60;
    const int dy = 45;
    const std::string window = std::to_string(m_output);
    const int x = m_origin.x + kOnTheCaption.x;
    const int y = m_origin.y + kOnTheCaption.y;
    const auto at = [&window](int px, int py) {
        return "mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py);
    };
    xdotool(at(x - 2, y - 2));
    // The pointer goes as a hand moves it, in steps, with the button held.
    std::string drag = at(x, y) + " sleep 0.05 mousedown 1 sleep 0.1";
    for (int step = 1; step <= 6; ++step)
        drag += " " + at(x + dx * step / 6, y + dy * step / 6) + " sleep 0.03";
    drag += " sleep 0.1 mouseup 1";
    xdotool(drag);
    EXPECT_TRUE(waitForScreen("the dialog moved by the drag",
                              [&](const x11_test::Screenshot& shot) {
                                  return findDialog(shot) && m_origin.x == before.x + dx &&
                                         m_origin.y == before.y + dy;
                              }))
        << "the dialog is at " << m_origin.x << "," << m_origin.y << ", was at " << before.x << ","
        << before.y;
    // Still the dialog: it takes the keys, and Esc ends it.
    keys("Escape");
    expectExitStatus(0);
}

// A double click on the system-menu box closes the dialog, as Close in its menu would: the
// program ends as when cancelled, with status 0.
void ProgramOnWayland::expectADoubleClickOnTheSystemMenuBoxToEndTheProgram() {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const std::string window = std::to_string(m_output);
    const int x = m_origin.x + kOnTheSystemMenuBox.x;
    const int y = m_origin.y + kOnTheSystemMenuBox.y;
    xdotool("mousemove --window " + window + " " + std::to_string(x - 2) + " " +
            std::to_string(y - 2));
    xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
            " sleep 0.05 click --repeat 2 --delay 80 1");
    expectExitStatus(0);
}

TEST_F(ProgramOnWayland, DraggingTheCaptionMovesTheDialog) {
    expectTheCaptionToDragTheDialog();
}

TEST_F(ProgramOnWayland, ADoubleClickOnTheSystemMenuBoxEndsTheProgram) {
    expectADoubleClickOnTheSystemMenuBoxToEndTheProgram();
}

// An output of scale 2: the compositor's sizes and the mouse stay in its logical pixels, and
// the program gives it two device pixels per pixel, as crisp as at scale 1.
class ProgramOnScaledWayland : public ProgramOnWayland {
protected:
    void SetUp() override {
        m_outputScale = 2;
        ProgramOnWayland::SetUp();
    }
};

TEST_F(ProgramOnScaledWayland, ShowsEveryPixelAsTwoByTwoAndTakesClicksWhereTheyLand) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Between 60.7% and 50.0% lie the two frame lines of the swatches: four device rows of
    // pure black between red and yellow. Enlarged by the compositor, their edges would be
    // blends.
    const Point line = itemFrameTop(1);
    const int x = m_origin.x + line.x * 2;
    const int y = m_origin.y + line.y * 2;
    EXPECT_EQ(m_shot.at(x, y - 3), kRed);
    for (int row = y - 2; row <= y + 1; ++row) EXPECT_EQ(m_shot.at(x, row), kBlack) << row - y;
    EXPECT_EQ(m_shot.at(x, y + 2), kYellow);
    EXPECT_EQ(pixel(m_shot, kSwatchInside), kWhite);

    click(kCancelButton);
    expectExitStatus(0);
}

// GNOME's compositor: it has xdg_activation, through which the program gives the keyboard
// back to the dialog, and keeps a child over its parent.
class ProgramOnMutter : public ProgramOnWayland {
protected:
    void SetUp() override {
        m_kind = x11_test::PrivateWaylandCompositor::Kind::Mutter;
        ProgramOnWayland::SetUp();
    }
};

TEST_F(ProgramOnMutter, StartsAndClosesWithEsc) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    keys("Escape");
    expectExitStatus(0);
}

// mutter draws no decorations for Wayland clients either: the captions are the window
// system's own there too.
TEST_F(ProgramOnMutter, TheDialogAndItsBoxShowTheirOwnCaptionsActiveOrInactive) {
    expectTheOwnCaptionsActiveOrInactive();
}

TEST_F(ProgramOnMutter, DraggingTheCaptionMovesTheDialog) {
    expectTheCaptionToDragTheDialog();
}

TEST_F(ProgramOnMutter, ADoubleClickOnTheSystemMenuBoxEndsTheProgram) {
    expectADoubleClickOnTheSystemMenuBoxToEndTheProgram();
}

TEST_F(ProgramOnMutter, SpaceAfterAClosedRefusalBoxPressesAddAgain) {
    expectTheKeyboardBackAfterABox();
}

// mutter keeps a child over its parent but places it where there is room, as it does with a
// child that is not marked modal through GTK's own protocol.
TEST_F(ProgramOnMutter, TheRefusalBoxIsTheDialogsChild) {
    expectTheBoxAsTheDialogsChild();
}

} // namespace
} // namespace e2e_test
