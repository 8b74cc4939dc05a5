// scrollbar_test.cpp: a window's own scroll bar worked with the mouse, on the list box that
// is its main client and on a plain window: arrows, page areas and the thumb, auto-repeat on
// the virtual clock, and the bar's range and disabled state as list items come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"
#include "user/window_scrollbar.h"
#include "windows.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// A raised thumb or arrow has a white pixel one step in from its top left corner; a pressed arrow
// has this shadow colour there. The tests tell the states apart by that one pixel.
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kScrollBar = RGB(192, 192, 192);
constexpr DWORD kProgramStyle = 0x50A31051; // our colour list box
constexpr DWORD kPlainStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

// One WM_VSCROLL taken apart: the code from wParam, the position from the low word of lParam, read
// as signed, and the high word, which is zero for a window's own bar.
struct Scroll {
    WPARAM code;
    int16_t pos;
    WORD high;
};

// The list box's WM_VSCROLL as it arrives, before the list box acts on it (our program's
// list box sits in the same place).
std::vector<Scroll>* g_scrolls = nullptr;
// A window procedure is a plain function with no room for a scene pointer, so the recorder and the
// procedure it replaces are reached through globals. Hence one BarScene at a time: a second would
// redirect both.
WNDPROC g_listProc = nullptr;

// Notes the message first and forwards it afterwards, so the log keeps the order of sending even
// if the list box sends more while handling it. Everything reaches the old procedure unchanged.
LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_VSCROLL && g_scrolls)
        g_scrolls->push_back({wp, static_cast<int16_t>(LOWORD(lp)), HIWORD(lp)});
    return CallWindowProc(g_listProc, hwnd, msg, wp, lp);
}

// A list box with a recorder in front of it, on a desktop of its own. Members go in reverse order
// of declaration, so the recorded vector dies before the desktop; ui refers to desk and must stay
// below it.
struct BarScene {
    MessageLog log; // outlives the desktop, whose windows write to it until they are gone
    TestDesktop desk;
    Ui ui{desk};
    HWND top = 0;
    HWND list = 0;
    std::vector<Scroll> scrolls;

    explicit BarScene(DWORD style, int items) {
        top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {8, 30, 402, 292});
        // The size fixes the numbers in the tests below. 160 wide less a border pixel on either
        // side leaves 158, and 142 beside a 16 pixel bar; 132 high leaves 130, cut to 128, which
        // is eight rows of 16.
        list = CreateWindow("ListBox", "", style, 76, 40, 160, 132, top, 101, 0, nullptr);
        g_scrolls = &scrolls;
        // The recorder goes in before the first item is added, so a scroll message caused by
        // filling the list would be recorded as well.
        g_listProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordingProc)));
        setCount(items);
        desk.pump();
    }
    // The list box can still get messages while the desktop is torn down, after scrolls has gone.
    // Clearing the pointer makes recordingProc skip the recording from here on.
    ~BarScene() { g_scrolls = nullptr; }

    // Brings the list to exactly count items by removing from the front or adding at the end,
    // asking for the count afresh each time. The item texts may repeat after a shrink and
    // regrowth; the tests rely on the number of items alone.
    void setCount(int count) {
        while (SendMessage(list, LB_GETCOUNT, 0, 0) > count)
            SendMessage(list, LB_DELETESTRING, 0, 0);
        while (SendMessage(list, LB_GETCOUNT, 0, 0) < count) {
            const std::string item = "item " + std::to_string(SendMessage(list, LB_GETCOUNT, 0, 0));
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
    }
    int16_t topIndex() const {
        return static_cast<int16_t>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    }
    // The codes alone, in order of arrival, so that a test can compare a whole action with one
    // expected sequence and catch extra or missing messages.
    std::vector<WPARAM> codes() const {
        std::vector<WPARAM> all;
        for (const Scroll& s : scrolls) all.push_back(s.code);
        return all;
    }
    int count(WPARAM code) const {
        int n = 0;
        for (const Scroll& s : scrolls) n += s.code == code ? 1 : 0;
        return n;
    }
    // The rectangles are in window coordinates, not client ones. The check is an EXPECT because an
    // ASSERT returns without a value and would not compile in a function that returns a layout.
    user::ScrollBarLayout layout() const {
        user::ScrollBarLayout l;
        EXPECT_TRUE(user::windowScrollBarLayout(list, l));
        return l;
    }
    // Looks the state up on each call, so a test sees the values after its latest step. The list
    // must still exist, since the pointer is dereferenced unchecked.
    const user::ScrollBarState& bar() const { return *user::windowScrollBarState(list); }
};

// A point given in hwnd's window coordinates, as the Ui takes it: in client coordinates.
POINT clientPoint(HWND hwnd, int x, int y) {
    // Both origins are taken on the screen and their difference is the width of the frame. With a
    // one pixel border, window x 150 becomes client x 149, which is past the client width of 142
    // and so on the bar.
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    RECT wr;
    GetWindowRect(hwnd, &wr);
    return POINT{static_cast<int16_t>(x + wr.left - origin.x),
                 static_cast<int16_t>(y + wr.top - origin.y)};
}

POINT middleOf(HWND hwnd, const RECT& r) {
    return clientPoint(hwnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A point on the bar's centre line at window height y; y may lie outside the bar, as when a drag
// is carried past its end.
POINT barAt(HWND hwnd, const user::ScrollBarLayout& l, int y) {
    return clientPoint(hwnd, (l.bar.left + l.bar.right) / 2, y);
}

} // namespace

TEST(WindowScrollBar, TheListKeepsItsRangeAndGreysTheBarWhileAllItemsFit) {
    BarScene s(kProgramStyle, 0);
    struct Step {
        int count;
        bool disabled;
        int16_t max;
    };
    // Eight rows fit, so the highest top index is the count less 8, and never below 0: 9 items
    // give 1, 12 give 4 and 20 give 12. The last two steps shrink the list to see the bar greyed
    // again.
    const Step steps[] = {{0, true, 0},    {8, true, 0}, {9, false, 1}, {12, false, 4},
                          {20, false, 12}, {8, true, 0}, {1, true, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.count);
        s.setCount(step.count);
        s.desk.pump();
        EXPECT_TRUE(GetWindowLong(s.list, GWL_STYLE) & WS_VSCROLL) << "the bar always stays";
        EXPECT_EQ(s.bar().disabledArrows == ESB_DISABLE_BOTH, step.disabled);
        // Starting from -1, which no step expects, shows that the call really filled in both ends.
        int16_t lo = -1;
        int16_t hi = -1;
        GetScrollRange(s.list, SB_VERT, &lo, &hi);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, step.max);
        RECT rc;
        GetClientRect(s.list, &rc);
        EXPECT_EQ(rc.right, 142);
        // The thumb shows only on an enabled bar: its bevel's white line, where a disabled
        // bar shows the shaft.
        const user::ScrollBarLayout l = s.layout();
        // Worked out for a disabled bar too: the range is then 0 to 0, and the rectangle says
        // where a thumb would be, so the pixel there can be checked for bare shaft.
        const RECT thumb = user::scrollThumbRect(l, s.bar().pos, s.bar().min, s.bar().max);
        const COLORREF lit = s.desk.windowPixel(
            s.list, {static_cast<int16_t>(thumb.left + 1), static_cast<int16_t>(thumb.top + 1)});
        EXPECT_EQ(lit, step.disabled ? kScrollBar : kWhite);
        if (step.count == 0) {
            EXPECT_FALSE(s.desk.screenshot(s.top, "scrollbar_list_disabled").empty());
        }
        if (step.count == 20) {
            EXPECT_FALSE(s.desk.screenshot(s.top, "scrollbar_list_enabled").empty());
        }
    }
}

TEST(WindowScrollBar, WithoutDisableNoScrollTheBarComesAndGoes) {
    BarScene s(kPlainStyle, 0);
    struct Step {
        int count;
        bool shown;
        int16_t clientWidth;
    };
    // The ninth item brings the bar and takes 16 pixels from the width, 158 to 142; dropping to 3
    // items must give them back.
    const Step steps[] = {{0, false, 158}, {8, false, 158}, {9, true, 142}, {3, false, 158}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.count);
        s.setCount(step.count);
        s.desk.pump();
        EXPECT_EQ((GetWindowLong(s.list, GWL_STYLE) & WS_VSCROLL) != 0, step.shown);
        RECT rc;
        GetClientRect(s.list, &rc);
        EXPECT_EQ(rc.right, step.clientWidth);
        EXPECT_EQ(rc.bottom, 128) << "the height stays cut to whole rows";
        RECT item{};
        // An empty list has no row 0 whose rectangle could be asked for.
        if (step.count > 0) {
            SendMessage(s.list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
            EXPECT_EQ(item.right, step.clientWidth) << "rows span the client area";
        }
    }
}

TEST(WindowScrollBar, AClickOnAnArrowScrollsOneLineAndEnds) {
    BarScene s(kProgramStyle, 20);
    const user::ScrollBarLayout l = s.layout();
    s.ui.click(s.list, middleOf(s.list, l.downArrow));
    EXPECT_EQ(s.codes(), (std::vector<WPARAM>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(s.scrolls[0].pos, 0) << "the position when it was sent";
    EXPECT_EQ(s.scrolls[0].high, 0) << "a window's own bar, not a control";
    // The list has acted on the line message before the end of the action is sent, so the second
    // message already carries the new position.
    EXPECT_EQ(s.scrolls[1].pos, 1);
    EXPECT_EQ(s.topIndex(), 1);
    EXPECT_EQ(GetScrollPos(s.list, SB_VERT), 1);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(s.bar().pressed, user::ScrollPart::None);

    // Forgets the first click, so that the comparison below covers the second one alone.
    s.scrolls.clear();
    s.ui.click(s.list, middleOf(s.list, l.upArrow));
    EXPECT_EQ(s.codes(), (std::vector<WPARAM>{SB_LINEUP, SB_ENDSCROLL}));
    EXPECT_EQ(s.topIndex(), 0);
    EXPECT_NE(GetFocus(), s.list) << "the bar does not take the focus";
}

TEST(WindowScrollBar, HoldingAnArrowRepeatsAfter400MsThenEvery100Ms) {
    BarScene s(kProgramStyle, 20);
    const user::ScrollBarLayout l = s.layout();
    const POINT arrow = middleOf(s.list, l.downArrow);
    // Window coordinates, as windowPixel takes them, whereas the mouse point above went through
    // clientPoint because Ui wants client coordinates.
    const POINT face{static_cast<int16_t>(l.downArrow.left + 1),
                     static_cast<int16_t>(l.downArrow.top + 1)};
    EXPECT_EQ(s.desk.windowPixel(s.list, face), kWhite) << "raised";
    s.ui.press(s.list, arrow);
    EXPECT_EQ(s.count(SB_LINEDOWN), 1) << "at once";
    EXPECT_EQ(s.desk.windowPixel(s.list, face), kShadow) << "shown pressed";
    EXPECT_FALSE(s.desk.screenshot(s.top, "scrollbar_arrow_pressed").empty());
    struct Wait {
        uint32_t ms;
        int lines;
    };
    // The waits add up: nothing new at 399 ms, the second line at 400, nothing at 499, the third
    // at 500, and those of 600, 700 and 800 make six. Stopping 1 ms short pins both the delay and
    // the interval.
    const Wait waits[] = {{399, 1}, {1, 2}, {99, 2}, {1, 3}, {300, 6}};
    for (const Wait& w : waits) {
        s.desk.advance(w.ms);
        EXPECT_EQ(s.count(SB_LINEDOWN), w.lines) << "at " << s.desk.now();
    }
    EXPECT_EQ(s.topIndex(), 6);

    // Off the arrow the repeating pauses and the arrow comes up; back on it, it goes on.
    s.ui.move(s.list, middleOf(s.list, l.shaft));
    s.desk.advance(300);
    EXPECT_EQ(s.count(SB_LINEDOWN), 6);
    EXPECT_EQ(s.desk.windowPixel(s.list, face), kWhite);
    s.ui.move(s.list, arrow);
    s.desk.advance(100);
    EXPECT_EQ(s.count(SB_LINEDOWN), 7);
    EXPECT_EQ(s.desk.windowPixel(s.list, face), kShadow);

    s.desk.advance(1000);
    // 20 items less the 8 in view leave 12 as the last top index, however many more line messages
    // the held arrow sends.
    EXPECT_EQ(s.topIndex(), 12) << "the list stops at its last page";
    s.ui.release(s.list, arrow);
    // Counted after the release, because the test does not fix how many messages arrive once the
    // list is at its end; what matters is that the number no longer grows.
    const int lines = s.count(SB_LINEDOWN);
    EXPECT_EQ(s.scrolls.back().code, static_cast<WPARAM>(SB_ENDSCROLL));
    EXPECT_EQ(s.count(SB_ENDSCROLL), 1);
    s.desk.advance(500);
    EXPECT_EQ(s.count(SB_LINEDOWN), lines) << "the release ends the repeating";
    EXPECT_EQ(s.desk.windowPixel(s.list, face), kWhite);
}

TEST(WindowScrollBar, AClickInTheShaftScrollsAPage) {
    BarScene s(kProgramStyle, 30);
    const user::ScrollBarLayout l = s.layout();
    // Four pixels above the end of the shaft is still below the thumb at positions 0 and 7, so
    // both clicks page down. At 14 the thumb has left the top, and a click just under the up arrow
    // pages up.
    s.ui.click(s.list, barAt(s.list, l, l.shaft.bottom - 4));
    EXPECT_EQ(s.codes(), (std::vector<WPARAM>{SB_PAGEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(s.topIndex(), 7) << "a page is the view less one row";
    s.ui.click(s.list, barAt(s.list, l, l.shaft.bottom - 4));
    EXPECT_EQ(s.topIndex(), 14);

    s.scrolls.clear();
    s.ui.click(s.list, barAt(s.list, l, l.shaft.top + 2));
    EXPECT_EQ(s.codes(), (std::vector<WPARAM>{SB_PAGEUP, SB_ENDSCROLL}));
    EXPECT_EQ(s.topIndex(), 7);
}

TEST(WindowScrollBar, HoldingTheShaftRepeatsUntilTheThumbReachesThePointer) {
    BarScene s(kProgramStyle, 30);
    const user::ScrollBarLayout l = s.layout();
    const int y = 80;
    s.ui.press(s.list, barAt(s.list, l, y));
    // At the arrows' pace this is far longer than the whole range needs: pages of 7 would reach 7,
    // 14, 21 and then 22 in four steps. A top index below 22 therefore shows that the thumb
    // stopped the repeating, not the end of the list.
    s.desk.advance(3000);
    const RECT thumb = user::scrollThumbRect(l, s.bar().pos, s.bar().min, s.bar().max);
    EXPECT_TRUE(thumb.top <= y && y < thumb.bottom) << "the thumb stopped under the pointer";
    EXPECT_GE(s.count(SB_PAGEDOWN), 2);
    const int16_t stopped = s.topIndex();
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 22);
    s.desk.advance(1000);
    EXPECT_EQ(s.topIndex(), stopped);
    s.ui.release(s.list, barAt(s.list, l, y));
    EXPECT_EQ(s.scrolls.back().code, static_cast<WPARAM>(SB_ENDSCROLL));
}

TEST(WindowScrollBar, DraggingTheThumbToTheBottomTracksAndEndsThere) {
    BarScene s(kProgramStyle, 30);
    const user::ScrollBarLayout l = s.layout();
    const RECT thumb = user::scrollThumbRect(l, 0, 0, 22);
    // The thumb is gripped 8 pixels below its top, and that distance must hold during the drag:
    // moving the pointer by 40 moves the thumb's top by 40 instead of jumping it to the pointer.
    const int grabY = thumb.top + 8;
    s.ui.press(s.list, barAt(s.list, l, grabY));
    EXPECT_TRUE(s.scrolls.empty()) << "a press on the thumb alone sends nothing";
    s.ui.move(s.list, barAt(s.list, l, grabY + 40));
    EXPECT_EQ(s.bar().trackedThumbTop, thumb.top + 40) << "the thumb follows the pointer";
    const int16_t midway =
        static_cast<int16_t>(user::scrollPosFromThumbTop(l, thumb.top + 40, 0, 22));
    // An ASSERT, since the next line reads the first entry and needs it to exist.
    ASSERT_EQ(s.codes(), (std::vector<WPARAM>{SB_THUMBTRACK}));
    EXPECT_EQ(s.scrolls[0].pos, midway);
    EXPECT_EQ(s.topIndex(), midway) << "the list follows while dragging";
    EXPECT_FALSE(s.desk.screenshot(s.top, "scrollbar_thumb_dragged").empty());

    s.ui.move(s.list, barAt(s.list, l, 400)); // far below the bar
    s.ui.release(s.list, barAt(s.list, l, 400));
    EXPECT_EQ(s.codes(),
              (std::vector<WPARAM>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
    // The pointer is far past the end, yet the position is held at 22, the end of the range (30
    // items less 8 in view).
    EXPECT_EQ(s.scrolls[1].pos, 22);
    EXPECT_EQ(s.scrolls[2].pos, 22);
    EXPECT_EQ(s.topIndex(), 22);
    // -1 stands for no drag in progress; the thumb is then placed from the scroll position again.
    EXPECT_EQ(s.bar().trackedThumbTop, -1);
    const RECT end = user::scrollThumbRect(l, 22, 0, 22);
    EXPECT_EQ(end.bottom, l.downArrow.top + 1) << "the thumb rests on the down arrow";
    EXPECT_EQ(s.desk.windowPixel(
                  s.list, {static_cast<int16_t>(end.left + 1), static_cast<int16_t>(end.top + 1)}),
              kWhite);
}

TEST(WindowScrollBar, ADisabledBarOrArrowDoesNothing) {
    BarScene s(kProgramStyle, 3);
    const user::ScrollBarLayout l = s.layout();
    for (const POINT p :
         {middleOf(s.list, l.downArrow), middleOf(s.list, l.upArrow), barAt(s.list, l, 60)}) {
        s.ui.press(s.list, p);
        EXPECT_EQ(GetCapture(), 0);
        // Longer than the 400 ms before the first repeat, so a timer wrongly started by the press
        // would show up in the recorded messages.
        s.desk.advance(500);
        s.ui.release(s.list, p);
    }
    EXPECT_TRUE(s.scrolls.empty());

    s.setCount(20);
    // Must follow setCount: going from 3 to 20 items makes the list enable its bar, which could
    // undo a disabled arrow set earlier.
    EnableScrollBar(s.list, SB_VERT, ESB_DISABLE_DOWN);
    s.ui.click(s.list, middleOf(s.list, l.downArrow));
    EXPECT_TRUE(s.scrolls.empty());
    s.ui.click(s.list, barAt(s.list, l, l.shaft.bottom - 4));
    EXPECT_EQ(s.codes(), (std::vector<WPARAM>{SB_PAGEDOWN, SB_ENDSCROLL})) << "the rest works";
}

TEST(WindowScrollBar, AnyWindowWithABarHearsOfItsActionsAndMovesTheThumbItself) {
    MessageLog log;
    TestDesktop desk;
    Ui ui(desk);
    const HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {8, 30, 402, 292});
    const HWND pane = createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                                      {20, 20, 220, 220}, top, 7);
    SetScrollRange(pane, SB_VERT, 0, 10, FALSE);
    // The range was set without redrawing; this call redraws once with both values in place.
    SetScrollPos(pane, SB_VERT, 3, TRUE);
    desk.pump();
    log.clear();
    user::ScrollBarLayout l;
    ASSERT_TRUE(user::windowScrollBarLayout(pane, l));

    ui.click(pane, middleOf(pane, l.downArrow));
    std::vector<LoggedMessage> scrolls = log.only({WM_VSCROLL});
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0].hwnd, pane);
    EXPECT_EQ(scrolls[0].wParam, static_cast<WPARAM>(SB_LINEDOWN));
    EXPECT_EQ(LOWORD(scrolls[0].lParam), 3);
    EXPECT_EQ(HIWORD(scrolls[0].lParam), 0);
    EXPECT_EQ(scrolls[1].wParam, static_cast<WPARAM>(SB_ENDSCROLL));
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 3) << "the bar does not move by itself";

    log.clear();
    const RECT thumb = user::scrollThumbRect(l, 3, 0, 10);
    const int grabY = (thumb.top + thumb.bottom) / 2;
    ui.press(pane, barAt(pane, l, grabY));
    ui.move(pane, barAt(pane, l, grabY + 30));
    ui.release(pane, barAt(pane, l, grabY + 30));
    scrolls = log.only({WM_VSCROLL});
    // One move gives one track message. The release comes at the same point, so it adds the final
    // position and the end but no further tracking.
    ASSERT_EQ(scrolls.size(), 3u);
    EXPECT_EQ(scrolls[0].wParam, static_cast<WPARAM>(SB_THUMBTRACK));
    EXPECT_EQ(scrolls[1].wParam, static_cast<WPARAM>(SB_THUMBPOSITION));
    EXPECT_EQ(LOWORD(scrolls[1].lParam), user::scrollPosFromThumbTop(l, thumb.top + 30, 0, 10));
    EXPECT_EQ(scrolls[2].wParam, static_cast<WPARAM>(SB_ENDSCROLL));
    EXPECT_EQ(log.count(pane, WM_MOUSEMOVE), 0) << "the bar's mouse messages are the bar's";
    EXPECT_EQ(log.count(pane, WM_LBUTTONUP), 0);
    // The pane never sets a position in answer to the messages, so it is still 3 and the thumb
    // returns there after the drag.
    EXPECT_EQ(GetScrollPos(pane, SB_VERT), 3);
    EXPECT_EQ(user::windowScrollBarState(pane)->trackedThumbTop, -1) << "the thumb went back";
    EXPECT_EQ(GetWindow(pane, GW_CHILD), 0) << "nothing of the tracking is left";
}

// The mouse wheel over the list sends what its arrows send: one line a message, three lines
// a notch, then the end of the action; parts of a notch add up.
TEST(WindowScrollBar, TheWheelScrollsAsTheArrowsDoThreeLinesANotch) {
    constexpr WPARAM Up = SB_LINEUP, Down = SB_LINEDOWN, End = SB_ENDSCROLL;
    struct Case {
        const char* name;
        int items;
        std::vector<int16_t> deltas;
        std::vector<WPARAM> codes;
        int16_t top;
    };
    // A notch is 120 and scrolls three lines, so a line costs 40. The first half notch of 60 gives
    // one line and leaves 20; the second makes 80, which gives two. Each wheel message that
    // scrolls closes with its own end code.
    const Case cases[] = {
        {"a notch toward the user", 20, {-120}, {Down, Down, Down, End}, 3},
        {"two notches in one turn", 20, {-240}, {Down, Down, Down, Down, Down, Down, End}, 6},
        {"half notches add up", 20, {-60, -60}, {Down, End, Down, Down, End}, 3},
        {"back up by a notch", 20, {-120, 120}, {Down, Down, Down, End, Up, Up, Up, End}, 0},
        {"all items fit: the greyed bar does nothing", 3, {-120, 120}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desktop for each case, so neither position nor part of a notch carries over from
        // the one before.
        BarScene s(kProgramStyle, c.items);
        for (int16_t delta : c.deltas) {
            s.ui.move(s.list, Ui::centre(s.list));
            s.desk.display().mouseWheel(Ui::toScreen(s.list, Ui::centre(s.list)), delta);
            s.desk.pump();
        }
        EXPECT_EQ(s.codes(), c.codes);
        EXPECT_EQ(s.topIndex(), c.top);
        EXPECT_EQ(GetScrollPos(s.list, SB_VERT), c.top);
    }
}

// The wheel scrolls the window under the pointer or the nearest parent with a bar; a window
// without one, or a disabled one, scrolls nothing.
TEST(WindowScrollBar, TheWheelFindsTheNearestWindowWithABar) {
    MessageLog log;
    TestDesktop desk;
    Ui ui(desk);
    const HWND top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {8, 30, 402, 292});
    const HWND pane = createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                                      {20, 20, 220, 220}, top, 7);
    const HWND inner = createLogWindow(log, WS_CHILD | WS_VISIBLE, {10, 10, 60, 60}, pane, 8);
    SetScrollRange(pane, SB_VERT, 0, 10, FALSE);
    desk.pump();
    log.clear();

    ui.wheel(inner, -1);
    const std::vector<LoggedMessage> scrolls = log.only({WM_VSCROLL});
    // The inner window has no bar, so the wheel goes on to its parent, the pane: three lines and
    // the end of the action for one notch.
    ASSERT_EQ(scrolls.size(), 4u);
    for (const LoggedMessage& m : scrolls) EXPECT_EQ(m.hwnd, pane);
    EXPECT_EQ(scrolls[0].wParam, static_cast<WPARAM>(SB_LINEDOWN));
    EXPECT_EQ(scrolls[3].wParam, static_cast<WPARAM>(SB_ENDSCROLL));

    log.clear();
    // The pane ends at x 220 in the top window, so x 300 is beside it and the wheel meets the top
    // window itself.
    ui.wheel(top, POINT{300, 200}, -1);
    EXPECT_TRUE(log.only({WM_VSCROLL}).empty()) << "the window beside the pane has no bar";
    EnableWindow(pane, FALSE);
    ui.wheel(inner, -1);
    EXPECT_TRUE(log.only({WM_VSCROLL}).empty()) << "a disabled window takes no wheel";
}

TEST(WindowScrollBar, DestroyingTheWindowDuringAnActionEndsIt) {
    BarScene s(kProgramStyle, 20);
    const user::ScrollBarLayout l = s.layout();
    s.ui.press(s.list, middleOf(s.list, l.downArrow));
    ASSERT_NE(GetCapture(), 0);
    DestroyWindow(s.list);
    EXPECT_EQ(GetCapture(), 0);
    // Time enough for several repeats had the timer outlived the window; the count below must stay
    // at the one line sent by the press.
    s.desk.advance(1000);
    // The button is still down, and with the list gone the release has to go to the top window.
    s.ui.release(s.top, {10, 10});
    EXPECT_EQ(s.count(SB_LINEDOWN), 1);
}
