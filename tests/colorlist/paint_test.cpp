// paint_test.cpp: the list as the user sees it: a black-framed swatch of each visible item's
// colour in the left half, its text right of the middle, nothing else; the rows that do not
// fit, scrolling, and the refresh after an add or a delete.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colorlist_fixture.h"
#include "windows.h"

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);

std::string rectText(RECT r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

bool sameRect(RECT a, RECT b) {
    return EqualRect(&a, &b) != FALSE;
}

// Black pixels right of the middle of the list, where only texts are drawn.
int textInk(const Picture& picture) {
    int ink = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = picture.width / 2; x < picture.width; ++x) ink += picture.at(x, y) == Black;
    return ink;
}

// The stored swatches of the items from..to-1 are those of the current top index, and the
// items from `to` on have none.
void expectSwatchesPainted(ListDesk& w, int16_t from, int16_t to) {
    for (int16_t i = from; i < w.list().GetCount(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const RECT stored = w.list().ItemRects[i];
        if (i < to) {
            EXPECT_PRED2(sameRect, stored, w.expectedSwatch(i)) << rectText(stored);
        } else {
            EXPECT_TRUE(IsRectEmpty(&stored)) << rectText(stored);
        }
    }
}

TEST(ColorListPaint, EveryItemThatFitsIsASwatchOfItsColourBesideItsText) {
    struct Case {
        const char* name;
        int items;
        int16_t painted; // the items that fit the 8 rows
    };
    const Case cases[] = {
        {"an empty list paints nothing", 0, 0},
        {"one item", 1, 1},
        {"three items", 3, 3},
        {"as many items as rows", 8, 8},
        {"more items than fit: those below the window stay unpainted", 12, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListDesk w;
        w.fill(distinctLevels(c.items));
        EXPECT_EQ(GetWindowLong(w.listWindow(), GWL_STYLE), 0x50A31051);

        // The swatches are measured from the window's rectangle: the border moves them by one
        // pixel up and to the left.
        EXPECT_EQ(w.list().ListRect.left, -1);
        EXPECT_EQ(w.list().ListRect.top, -1);
        if (c.items > 0) {
            EXPECT_PRED2(sameRect, w.list().ItemRects[0], (RECT{-1, -1, 70, 15}));
        }
        expectSwatchesPainted(w, 0, c.painted);

        const Picture expected = w.expectedPicture();
        EXPECT_EQ(textInk(expected) > 0, c.items > 0);
        EXPECT_TRUE(samePicture(w.shownPicture(), expected));
    }
}

TEST(ColorListPaint, AScrollBarActionRepaintsTheListFromTheNewTopIndex) {
    ListDesk w;
    w.fill(distinctLevels(12));
    const RECT firstSwatch = w.list().ItemRects[0];

    // The down arrow of the bar, at the bottom of the window's right edge.
    RECT window{};
    GetWindowRect(w.listWindow(), &window);
    POINT arrow = {static_cast<int16_t>(window.right - 4), static_cast<int16_t>(window.bottom - 4)};
    ScreenToClient(w.listWindow(), &arrow);
    w.ui.click(w.listWindow(), arrow);
    ASSERT_EQ(w.top(), 1);

    EXPECT_TRUE(samePicture(w.shownPicture(), w.expectedPicture()));
    expectSwatchesPainted(w, 1, 9);
    // A stored swatch belongs to its index until that index is painted again.
    EXPECT_PRED2(sameRect, w.list().ItemRects[0], firstSwatch);
    EXPECT_PRED2(sameRect, w.list().ItemRects[1], firstSwatch);

    // So the click test starts at the top index: the first row's swatch is item 1's.
    const ChooserVisit visit = w.clickList(centreOf(firstSwatch));
    EXPECT_TRUE(visit.opened);
    EXPECT_EQ(visit.shown, w.list().GetItemColor(1));
}

TEST(ColorListPaint, AfterTheDialogsRefreshTheListShowsExactlyItsItems) {
    struct Step {
        const char* name;
        bool add; // else delete
        ColoredText item;
        int16_t index; // of the delete
    };
    const Step steps[] = {
        {"a short text takes the row of a longer one", true, {"5.0%", RGB(90, 0, 160)}, 0},
        {"a long text goes last", true, {"100.0%", RGB(250, 140, 0)}, 0},
        {"the first item goes: every text moves up a row", false, {}, 0},
        {"the short text goes", false, {}, 1},
        {"the last item goes: its row is left blank", false, {}, 3},
        {"a text goes first again", true, {"99.9%", RGB(0, 90, 90)}, 0},
    };
    ListDesk w;
    w.fill({{"60.7%", RGB(255, 0, 0)},
            {"50.0%", RGB(255, 255, 0)},
            {"36.8%", RGB(0, 255, 0)},
            {"13.5%", RGB(0, 255, 255)}});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.add)
            EXPECT_GE(w.dialog().Add(s.item.color, s.item.text.c_str()), 0);
        else
            EXPECT_GE(w.dialog().Delete(s.index), 0);
        w.desk.pump();
        EXPECT_TRUE(samePicture(w.shownPicture(), w.expectedPicture()));
    }
    EXPECT_FALSE(w.desk.screenshot(w.dialog().HWindow, "colorlist_after_adds_and_deletes").empty());
}

} // namespace
