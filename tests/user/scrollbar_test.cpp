// scrollbar_test.cpp: the state, the geometry and the look of a window's vertical scroll bar.
#include <gtest/gtest.h>

#include "message_log.h"
#include "test_desktop.h"
#include "user/window_scrollbar.h"

namespace {

// Checks a window's vertical scroll bar on three levels. The Windows calls are tested for the
// range, position and enabled state they keep; the pixels are read back after painting; and the
// layout functions are tested as plain arithmetic without any window. The first two levels share
// one scene, a popup holding a bordered list, whose state is changed by a call, painted by pump()
// and then read through at(). The geometry test works on the same 17 x 130 bar, so its numbers
// explain the rows and columns the pixel tests look at.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);

// The list box of our dialog: 160 x 130 with a border and a vertical bar.
struct ListScene {
    TestDesktop desk;
    MessageLog log;
    HWND top = 0;
    HWND list = 0;
    // The popup comes first because the list needs it as its parent. pump() then handles the
    // pending messages, so a test can read pixels at once.
    ListScene() {
        top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {8, 30, 402, 292});
        list = createLogWindow(log, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                               {76, 40, 236, 170}, top, 101);
        desk.pump();
    }
    // Coordinates count from the window's corner, not the client area's: column 0 is the left
    // border and client column 0 is column 1 here.
    COLORREF at(int x, int y) {
        return desk.windowPixel(list, {static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
};

} // namespace

TEST(ScrollBarState, RangePositionAndTheirFailures) {
    ListScene s;
    int16_t lo = 0;
    int16_t hi = 0;
    ASSERT_TRUE(GetScrollRange(s.list, SB_VERT, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100) << "a new bar ranges 0..100";
    EXPECT_TRUE(SetScrollRange(s.list, SB_VERT, 0, 10, TRUE));
    // The return value is the position before the call, so 0 here is the new bar's position and no
    // sign of failure.
    EXPECT_EQ(SetScrollPos(s.list, SB_VERT, 4, TRUE), 0);
    EXPECT_EQ(SetScrollPos(s.list, SB_VERT, 50, TRUE), 4) << "the old position comes back";
    EXPECT_EQ(GetScrollPos(s.list, SB_VERT), 10) << "clamped into the range";
    // Narrowing the range pulls the position along: 10 lies outside 0..5 and becomes 5, with no
    // SetScrollPos call.
    SetScrollRange(s.list, SB_VERT, 0, 5, FALSE);
    EXPECT_EQ(GetScrollPos(s.list, SB_VERT), 5);

    // The list was made with WS_VSCROLL alone, so there is no horizontal bar to change, and SB_CTL
    // names a scroll bar control, which the list is not.
    EXPECT_FALSE(SetScrollRange(s.list, SB_HORZ, 0, 10, TRUE));
    EXPECT_FALSE(SetScrollRange(s.list, SB_CTL, 0, 10, TRUE));
    EXPECT_EQ(SetScrollPos(s.list, SB_HORZ, 3, TRUE), 0);
    EXPECT_FALSE(GetScrollRange(s.list, SB_VERT, nullptr, &hi));
    EXPECT_TRUE(EnableScrollBar(s.list, SB_VERT, ESB_DISABLE_BOTH));
    // TRUE means that the state changed, so repeating the same request returns FALSE although the
    // bar stays disabled.
    EXPECT_FALSE(EnableScrollBar(s.list, SB_VERT, ESB_DISABLE_BOTH)) << "already so";
    EXPECT_FALSE(EnableScrollBar(s.list, SB_VERT, 7));
}

TEST(ScrollBarState, AnEmptyRangeHidesTheBarAndTheClientAreaGrows) {
    ListScene s;
    // Drops the WM_SIZE from the list's creation, so that the one found below must come from
    // hiding the bar.
    s.log.clear();
    SetScrollRange(s.list, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(GetWindowLong(s.list, GWL_STYLE) & WS_VSCROLL);
    RECT rc;
    GetClientRect(s.list, &rc);
    // Without the bar only the two border columns are lost: 160 - 2 = 158. With it the width is
    // 160 - 1 - 17 = 142, because the bar's last column is also the right border.
    EXPECT_EQ(rc.right, 158);
    const auto size = s.log.last(s.list, WM_SIZE);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(LOWORD(size->lParam), 158);
    // Starting at 1 shows that the call really writes the 0 expected below.
    int16_t lo = 1;
    int16_t hi = 1;
    GetScrollRange(s.list, SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 0);
    s.desk.pump();
    EXPECT_EQ(s.at(150, 60), kWhite) << "the client area repainted over the old bar";

    // A range that is no longer empty brings the bar back, and the client width returns to 142
    // before any pump().
    SetScrollRange(s.list, SB_VERT, 0, 3, TRUE);
    GetClientRect(s.list, &rc);
    EXPECT_EQ(rc.right, 142);
    // Hides the bar by request while its range is still 0..3, so the client area grows for a
    // reason other than an empty range.
    ShowScrollBar(s.list, SB_VERT, FALSE);
    GetClientRect(s.list, &rc);
    EXPECT_EQ(rc.right, 158);
}

TEST(ScrollBarLook, ArrowsShaftThumbAndTheSharedBorder) {
    ListScene s;
    // Columns 143..159 are the bar; 143 and 159 its outline, 159 also the border.
    for (int y = 0; y < 130; ++y) {
        ASSERT_EQ(s.at(143, y), kBlack) << y;
        ASSERT_EQ(s.at(159, y), kBlack) << y;
        ASSERT_EQ(s.at(0, y), kBlack) << y;
    }
    EXPECT_EQ(s.at(142, 60), kWhite) << "the client area ends next to the bar";
    // The up arrow: a bevel (white top and left, two pixels of shadow bottom and right) and a
    // black triangle pointing up in rows 6..9 around column 151.
    EXPECT_EQ(s.at(144, 1), kWhite);
    // Column 157 is white in row 1 but shadow in row 5: the top highlight runs over the inner of
    // the two shadow columns.
    EXPECT_EQ(s.at(157, 1), kWhite);
    EXPECT_EQ(s.at(158, 5), kShadow);
    EXPECT_EQ(s.at(157, 5), kShadow);
    EXPECT_EQ(s.at(150, 15), kShadow);
    EXPECT_EQ(s.at(150, 14), kShadow);
    EXPECT_EQ(s.at(150, 13), kFace);
    // The triangle grows from one pixel in row 6 to seven in row 9, columns 148..154. The
    // face-coloured neighbours at 150 and 147 pin down both widths.
    EXPECT_EQ(s.at(151, 6), kBlack);
    EXPECT_EQ(s.at(150, 6), kFace);
    EXPECT_EQ(s.at(148, 9), kBlack);
    EXPECT_EQ(s.at(154, 9), kBlack);
    EXPECT_EQ(s.at(147, 9), kFace);
    EXPECT_EQ(s.at(151, 16), kBlack) << "the arrow's outline row";
    // The down arrow points down: its widest row comes first.
    EXPECT_EQ(s.at(148, 113 + 6), kBlack);
    EXPECT_EQ(s.at(151, 113 + 9), kBlack);
    EXPECT_EQ(s.at(150, 113 + 9), kFace);
    // The thumb at position 0 takes rows 16..32, sharing its top outline with the arrow.
    EXPECT_EQ(s.at(150, 32), kBlack);
    EXPECT_EQ(s.at(145, 17), kWhite);
    EXPECT_EQ(s.at(150, 40), GetSysColor(COLOR_SCROLLBAR)) << "the shaft";

    // 100 is the end of the default range. The thumb moves down 81 rows, from top row 16 to 97,
    // and its last row, 113, is also the down arrow's first.
    SetScrollPos(s.list, SB_VERT, 100, TRUE);
    s.desk.pump();
    EXPECT_EQ(s.at(150, 32), GetSysColor(COLOR_SCROLLBAR)) << "the thumb left the top";
    EXPECT_EQ(s.at(150, 97), kBlack) << "and sits on the down arrow";
    EXPECT_EQ(s.at(145, 98), kWhite);

    // Disabled: grey triangles and no thumb.
    EnableScrollBar(s.list, SB_VERT, ESB_DISABLE_BOTH);
    s.desk.pump();
    EXPECT_EQ(s.at(151, 6), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(s.at(151, 113 + 9), GetSysColor(COLOR_GRAYTEXT));
    // Rows 97 and 98 held the thumb's outline and highlight a moment ago; shaft colour in both
    // shows that the thumb is gone.
    EXPECT_EQ(s.at(150, 97), GetSysColor(COLOR_SCROLLBAR));
    EXPECT_EQ(s.at(145, 98), GetSysColor(COLOR_SCROLLBAR));
    s.desk.screenshot(s.top, "scrollbar_disabled");
}

TEST(ScrollBarLook, APressedArrowIsFlatWithItsTriangleMovedAndALitPageAreaIsInverted) {
    ListScene s;
    user::ScrollBarState* state = user::windowScrollBarState(s.list);
    ASSERT_NE(state, nullptr);
    // Sets the pressed part directly instead of sending mouse messages, so only the drawing is
    // tested. The state alone paints nothing; the redraw call and pump() have to follow.
    state->pressed = user::ScrollPart::UpArrow;
    user::redrawWindowScrollBar(s.list);
    s.desk.pump();
    EXPECT_EQ(s.at(144, 1), kShadow) << "a shadow line at the top and left";
    EXPECT_EQ(s.at(150, 14), kFace) << "no bevel below";
    EXPECT_EQ(s.at(152, 7), kBlack) << "the triangle one pixel down and right";
    EXPECT_EQ(s.at(151, 6), kFace);

    // Only one part is pressed at a time, so lighting the page area also releases the arrow, whose
    // tip is back at (151, 6) below.
    state->pressed = user::ScrollPart::PageDown;
    user::redrawWindowScrollBar(s.list);
    s.desk.pump();
    // Row 60 lies below the thumb, which covers rows 16..32 at position 0. Inverting the shaft's
    // 192 gives 255 - 192 = 63 per channel.
    EXPECT_EQ(s.at(150, 60), RGB(63, 63, 63));
    EXPECT_EQ(s.at(151, 6), kBlack);
    EXPECT_EQ(user::windowScrollBarState(0xBEEF), nullptr);
}

TEST(ScrollBarGeometry, ThumbPositionsPartsAndTheWayBackAgree) {
    const user::ScrollBarLayout layout = user::scrollBarLayout({143, 0, 160, 130});
    EXPECT_EQ(layout.upArrow.bottom, 17);
    EXPECT_EQ(layout.downArrow.top, 113);
    // The thumb is 17 rows high and may overlap each arrow by its outline row, so it moves within
    // rows 16..113: 98 - 17 = 81 rows of travel.
    EXPECT_EQ(layout.thumbTravel, 81);
    struct Range {
        int min;
        int max;
    };
    // The ranges cover more positions than rows (0..100), fewer (0..7), a negative minimum, and
    // exactly one row per step (0..81).
    for (const Range& r : {Range{0, 100}, Range{0, 7}, Range{-20, 20}, Range{0, 81}}) {
        SCOPED_TRACE(::testing::Message() << r.min << ".." << r.max);
        int previousTop = -1;
        for (int pos = r.min; pos <= r.max; ++pos) {
            const RECT thumb = user::scrollThumbRect(layout, pos, r.min, r.max);
            ASSERT_EQ(thumb.bottom - thumb.top, 17);
            ASSERT_GE(thumb.top, layout.upArrow.bottom - 1);
            ASSERT_LE(thumb.bottom, layout.downArrow.top + 1);
            // Equal tops are allowed: 0..100 has 101 positions for only 82 possible tops, so some
            // must share a row.
            ASSERT_GE(thumb.top, previousTop) << "the thumb never moves back";
            previousTop = thumb.top;
            // The way back is exact only while each position has a row of its own. With 0..100 two
            // positions can share a top, and the row cannot tell which was meant.
            if (r.max - r.min <= layout.thumbTravel) {
                ASSERT_EQ(user::scrollPosFromThumbTop(layout, thumb.top, r.min, r.max), pos);
            }
            // Every row of the bar belongs to exactly the part the rectangles say.
            for (int16_t y = 0; y < 130; ++y) {
                const user::ScrollPart part =
                    user::scrollPartAt(layout, {150, y}, pos, r.min, r.max);
                user::ScrollPart expected = user::ScrollPart::PageDown;
                // The arrows are tested before the thumb because they own the shared outline rows.
                // At the minimum the thumb starts at row 16, yet a hit there counts as the up
                // arrow; row 113 likewise goes to the down arrow.
                if (y < 17) {
                    expected = user::ScrollPart::UpArrow;
                } else if (y >= 113) {
                    expected = user::ScrollPart::DownArrow;
                } else if (y < thumb.top) {
                    expected = user::ScrollPart::PageUp;
                } else if (y < thumb.bottom) {
                    expected = user::ScrollPart::Thumb;
                }
                ASSERT_EQ(part, expected) << "row " << y << " at " << pos;
            }
        }
        // Whatever the range, the maximum puts the thumb's bottom at 114, one row into the down
        // arrow.
        EXPECT_EQ(user::scrollThumbRect(layout, r.max, r.min, r.max).bottom, 114);
    }
    EXPECT_EQ(user::scrollPartAt(layout, {100, 50}, 0, 0, 10), user::ScrollPart::None);
    // With 17-row arrows a 40-row bar leaves rows 16..23 for the thumb: 8 - 17 = -9, so the travel
    // is negative and the rectangle comes back empty.
    const user::ScrollBarLayout tiny = user::scrollBarLayout({0, 0, 17, 40});
    EXPECT_LT(tiny.thumbTravel, 0);
    const RECT noThumb = user::scrollThumbRect(tiny, 0, 0, 10);
    EXPECT_TRUE(IsRectEmpty(&noThumb)) << "no room for a thumb";
}
