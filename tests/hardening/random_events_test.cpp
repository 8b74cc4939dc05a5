// random_events_test.cpp: a long run of random input, from a fixed seed, into whatever
// window of the program is open: the dialog, its message boxes, the colour chooser.
//
// Each time the program waits for input the user does one thing at random. In the dialog,
// half the time it is what a user mostly does there (type a level, Add, pick an item by its
// text or its swatch, Delete, open the swatch's chooser); otherwise, and in every other
// window, it clicks anywhere in one of the program's windows (most often on one of its
// controls), double-clicks, drags, presses a key (Tab, Enter, Esc, the arrows, Space,
// Backspace, Delete, Home, End, the clipboard keys, Alt+F4) or types a byte; now and then it
// answers the open box or the chooser through one of its buttons. When the program ends the user
// starts it again, on the table that the last OK left, so that the list grows over many runs up to
// its capacity. Every 1,000 events the list must keep its rules; every run must end with status 0
// and leave a table of 1 to 64 entries; and the heap between two runs must not grow without bound.
// The run is shorter under the sanitizers (10,000 events, the heap weighed after 2,000 and at the
// end), where every event costs many times as much. A second run does the same on a desktop that
// draws no frames, where the window system draws the captions: the user also clicks and
// double-clicks their bars and system-menu boxes.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "heap_usage.h"
#include "program_run.h"
#include "program_view.h"

namespace {

using namespace hardening;

#if defined(HARDENING_SHORT_RANDOM_RUN)
constexpr int kEvents = 10000;
constexpr int kFirstMark = 2000;
#else
constexpr int kEvents = 100000;
constexpr int kFirstMark = 20000;
#endif
constexpr int kCheckEvery = 1000;
// The heap may differ between two runs by what the window system keeps in its tables; a
// leak of even a few bytes an event would be far more.
constexpr size_t kHeapAllowance = 256 * 1024;

// The last events, for the failure messages.
class EventLog {
public:
    void add(std::string what) {
        m_events[m_next % m_events.size()] = std::move(what);
        ++m_next;
    }
    std::string recent() const {
        std::string text;
        const size_t count = std::min(m_next, m_events.size());
        for (size_t i = m_next - count; i < m_next; ++i)
            text += "\n  " + m_events[i % m_events.size()];
        return text;
    }

private:
    std::array<std::string, 24> m_events;
    size_t m_next = 0;
};

std::vector<HWND> programWindows() {
    std::vector<HWND> windows;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w != 0; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w)) windows.push_back(w);
    return windows;
}

HWND topLevelOf(HWND window) {
    while (GetParent(window) != 0) window = GetParent(window);
    return window;
}

std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(window, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c)) children.push_back(c);
    return children;
}

class RandomUser {
public:
    RandomUser(ProgramDriver& driver, std::mt19937& random, EventLog& log, bool ownFrames)
        : m_driver(driver), m_random(random), m_log(log), m_ownFrames(ownFrames) {}

    void act() {
        if (m_ownFrames && chance(3)) {
            onTheCaption();
            return;
        }
        const HWND active = m_driver.activeWindow();
        if (active != 0 && isMessageBox(m_driver, active) && chance(25)) {
            answerAtRandom(active);
            return;
        }
        if (active != 0 && m_driver.title(active) == ChooserTitle && chance(10)) {
            const HWND button = m_driver.item(active, chance(50) ? IDOK : IDCANCEL);
            m_log.add("answer the chooser with " + m_driver.title(button));
            m_driver.click(button);
            return;
        }
        if (active != 0 && active == m_driver.dialog() && chance(50)) {
            workInTheDialog(active);
            return;
        }
        const int kind = pick(100);
        if (kind < 40)
            click();
        else if (kind < 44)
            doubleClick();
        else if (kind < 48)
            drag();
        else if (kind < 75)
            pressKey();
        else
            typeByte();
    }

private:
    bool chance(int percent) { return pick(100) < percent; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // A window of the program: mostly the active one, now and then any other.
    HWND someWindow() {
        const std::vector<HWND> windows = programWindows();
        const HWND active = m_driver.activeWindow();
        if (windows.empty()) return 0;
        if (active != 0 && chance(80)) return active;
        return windows[static_cast<size_t>(pick(static_cast<int>(windows.size())))];
    }

    // A point in a window: on one of its controls, or anywhere in its client area and a
    // little beyond.
    std::pair<HWND, POINT> somePoint() {
        HWND target = someWindow();
        if (target == 0) return {0, {}};
        const std::vector<HWND> controls = childrenOf(target);
        if (!controls.empty() && chance(60))
            target = controls[static_cast<size_t>(pick(static_cast<int>(controls.size())))];
        RECT client{};
        GetClientRect(target, &client);
        const auto coordinate = [this](int extent) {
            return static_cast<int16_t>(pick(extent + 8) - 4);
        };
        return {target, POINT{coordinate(client.right), coordinate(client.bottom)}};
    }

    void click() {
        const auto [window, point] = somePoint();
        if (window == 0) return;
        m_log.add("click " + m_driver.title(topLevelOf(window)) + " at " + std::to_string(point.x) +
                  "," + std::to_string(point.y));
        m_driver.click(window, point);
    }

    void doubleClick() {
        const auto [window, point] = somePoint();
        if (window == 0) return;
        m_log.add("double-click in " + m_driver.title(topLevelOf(window)));
        m_driver.ui().doubleClick(window, point);
    }

    void drag() {
        const auto [window, from] = somePoint();
        if (window == 0) return;
        const auto [unused, to] = somePoint();
        (void)unused;
        m_log.add("drag in " + m_driver.title(topLevelOf(window)));
        m_driver.ui().press(window, from);
        m_driver.ui().move(window, to);
        m_driver.ui().release(window, to);
    }

    // A click, a double click or a drag on the caption bar or the system-menu box of one of
    // the program's windows.
    void onTheCaption() {
        const HWND window = someWindow();
        if (window == 0) return;
        const LRESULT part = chance(50) ? HTCAPTION : HTSYSMENU;
        POINT at{};
        if (!Ui::nonClientPoint(window, part, at)) return;
        const int kind = pick(3);
        m_log.add(std::string(kind == 0   ? "click"
                              : kind == 1 ? "double-click"
                                          : "drag") +
                  (part == HTCAPTION ? " the caption of " : " the system-menu box of ") +
                  m_driver.title(window));
        if (kind == 0) {
            m_driver.click(window, at);
        } else if (kind == 1) {
            m_driver.ui().doubleClick(window, at);
        } else {
            m_driver.ui().press(window, at);
            m_driver.ui().move(window, {static_cast<int16_t>(at.x + 30), at.y});
            m_driver.ui().release();
        }
    }

    void pressKey() {
        struct Key {
            uint16_t vk;
            uint8_t modifiers;
            int weight;
        };
        static constexpr Key keys[] = {
            {VK_TAB, 0, 10},
            {VK_TAB, display::ModShift, 6},
            {VK_RETURN, 0, 1},
            {VK_ESCAPE, 0, 1},
            {VK_LEFT, 0, 6},
            {VK_RIGHT, 0, 6},
            {VK_UP, 0, 8},
            {VK_DOWN, 0, 8},
            {VK_SPACE, 0, 6},
            {VK_BACK, 0, 6},
            {VK_DELETE, 0, 4},
            {VK_HOME, 0, 3},
            {VK_END, 0, 3},
            {VK_END, display::ModShift, 3},
            {'C', display::ModCtrl, 2},
            {'X', display::ModCtrl, 2},
            {'V', display::ModCtrl, 3},
            {VK_INSERT, display::ModShift, 2},
            {VK_F4, display::ModAlt, 1},
        };
        int total = 0;
        for (const Key& k : keys) total += k.weight;
        int at = pick(total);
        for (const Key& k : keys) {
            if (at < k.weight) {
                m_log.add("key " + std::to_string(k.vk) + " modifiers " +
                          std::to_string(k.modifiers));
                m_driver.pressKey(k.vk, k.modifiers);
                return;
            }
            at -= k.weight;
        }
    }

    // Mostly what makes a clip level, now and then any byte.
    void typeByte() {
        static constexpr char levelChars[] = "0123456789.%";
        const auto byte = chance(70) ? static_cast<uint8_t>(levelChars[pick(sizeof levelChars - 1)])
                                     : static_cast<uint8_t>(1 + pick(255));
        m_log.add("type byte " + std::to_string(byte));
        m_driver.desk().display().typeChar(byte);
    }

    // What a user mostly does in the dialog: type a level and add it, pick items, delete
    // them, recolour them.
    void workInTheDialog(HWND dialog) {
        const int kind = pick(100);
        if (kind < 35) {
            static constexpr char levelChars[] = "0123456789.%";
            std::string text;
            for (int n = 1 + pick(4); n > 0; --n) text += levelChars[pick(sizeof levelChars - 1)];
            m_log.add("enter level \"" + text + "\"");
            m_driver.enterClipLevel(text);
        } else if (kind < 60) {
            m_log.add("click Add");
            m_driver.click(m_driver.item(dialog, ID_ADD));
        } else if (kind < 85) {
            const HWND list = m_driver.item(dialog, ID_COLORLIST);
            const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
            if (count == 0) return;
            const int index = pick(count);
            const bool swatch = chance(20);
            m_log.add(std::string("click item ") + std::to_string(index) +
                      (swatch ? " swatch" : " text"));
            m_driver.click(list, swatch ? m_driver.itemSwatchPoint(index)
                                        : m_driver.itemTextPoint(index));
        } else if (kind < 95) {
            m_log.add("click Delete");
            m_driver.click(m_driver.item(dialog, ID_DELETE));
        } else {
            m_log.add("click the swatch");
            m_driver.click(m_driver.item(dialog, ID_SWATCH));
        }
    }

    void answerAtRandom(HWND box) {
        std::vector<HWND> buttons;
        for (HWND c : childrenOf(box)) {
            char name[16] = "";
            GetClassName(c, name, sizeof name);
            if (lstrcmpi(name, "BUTTON") == 0) buttons.push_back(c);
        }
        if (buttons.empty()) return;
        const HWND button = buttons[static_cast<size_t>(pick(static_cast<int>(buttons.size())))];
        m_log.add("answer " + m_driver.title(box) + " with " + m_driver.title(button));
        m_driver.click(button);
    }

    ProgramDriver& m_driver;
    std::mt19937& m_random;
    EventLog& m_log;
    bool m_ownFrames;
};

void runRandomUser(bool ownFrames) {
    std::mt19937 random(20240611);
    EventLog log;
    ProgramDriver driver;
    driver.desk().display().setDecoratesWindows(!ownFrames);
    int events = 0, runs = 0, checks = 0;
    size_t heapAtFirstMark = 0;
    bool firstMarkPassed = false;

    while (events < kEvents) {
        ProgramAllocations none;
        RandomUser user(driver, random, log, ownFrames);
        ++runs;
        bool quitAsked = false;
        const ProgramRunResult run =
            runProgram(driver, none,
                       [&] {
                           if (quitAsked) return true;
                           if (events > 0 && events % kCheckEvery == 0 && driver.dialog() != 0) {
                               ++checks;
                               const std::string broken = brokenListRule(driver);
                               EXPECT_EQ(broken, "")
                                   << "after " << events << " events:" << log.recent();
                               if (!broken.empty()) return false;
                           }
                           // At the marks the program is ended from the desktop, so that the heap
                           // is weighed between two runs.
                           if (events == kFirstMark || events == kEvents) {
                               driver.desk().display().quit();
                               quitAsked = true;
                               return true;
                           }
                           user.act();
                           ++events;
                           return true;
                       },
                       {.maxIdleRounds = kEvents + 1000, .restoreTable = runs == 1});
        EXPECT_FALSE(run.escaped);
        EXPECT_EQ(run.status, 0) << "run " << runs << " after " << events
                                 << " events:" << log.recent();
        EXPECT_GE(ClipLevelCount, 1);
        EXPECT_LE(ClipLevelCount, MaxClipLevels);
        if (::testing::Test::HasFailure()) return;
        if (events == kFirstMark && !firstMarkPassed) {
            heapAtFirstMark = liveHeapBytes();
            firstMarkPassed = true;
            ++events; // the next run goes on from here
        }
    }
    const size_t heapAtEnd = liveHeapBytes();
    EXPECT_LE(heapAtEnd, heapAtFirstMark + kHeapAllowance)
        << "the heap grew from " << heapAtFirstMark << " bytes after " << kFirstMark
        << " events to " << heapAtEnd << " after " << kEvents;
    // The user got somewhere: the program was ended and started again many times, and the
    // list was looked at all along.
    EXPECT_GT(runs, 10);
    EXPECT_GE(checks, kEvents / kCheckEvery / 2);
}

TEST(RandomEvents, TheProgramStaysValidThroughALongRunOfRandomInput) {
    runRandomUser(false);
}

TEST(RandomEvents, TheProgramStaysValidThroughALongRunOfRandomInputOnItsOwnFrames) {
    runRandomUser(true);
}

} // namespace
