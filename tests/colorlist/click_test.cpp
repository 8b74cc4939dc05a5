// click_test.cpp: a click on an item's swatch recolours the item through the colour chooser,
// without the control's own click handling; any other click is the control's, with its
// report to the dialog.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colorlist_fixture.h"
#include "windows.h"

namespace {

const std::vector<ColoredText> Items = {
    {"60.7%", RGB(200, 30, 90)}, {"50.0%", RGB(20, 180, 60)}, {"36.8%", RGB(70, 10, 220)}};
constexpr COLORREF Chosen = RGB(12, 200, 77);
constexpr COLORREF Mark = RGB(255, 0, 128);

int selChanges(ListDesk& w) {
    const std::vector<WORD>& codes = w.dialog().Notifications;
    return static_cast<int>(std::count(codes.begin(), codes.end(), LBN_SELCHANGE));
}

// Marks drawn into the list from outside its paint: a point in every swatch and every text
// half. They stay until the list paints over them.
void drawMarks(ListDesk& w) {
    const HDC dc = GetDC(w.listWindow());
    for (int16_t i = 0; i < w.list().GetCount(); ++i) {
        const RECT s = w.list().ItemRects[i];
        SetPixel(dc, static_cast<int16_t>(s.left + 5), static_cast<int16_t>(s.top + 5), Mark);
        SetPixel(dc, static_cast<int16_t>(s.right + 40), static_cast<int16_t>(s.top + 8), Mark);
    }
    ReleaseDC(w.listWindow(), dc);
    w.desk.pump();
}

TEST(ColorListClicks, ASwatchOpensTheChooserOnItsColourAndAnyOtherPointIsTheControls) {
    enum Where { SwatchMiddle, SwatchTopLine, SwatchRightColumn, TextHalf, BelowLastItem };
    struct Case {
        const char* name;
        Where where;
        int16_t item;
        ChooserReply reply;
        bool opens;
        int16_t selection; // afterwards
        int reports;       // LBN_SELCHANGE to the dialog
    };
    const Case cases[] = {
        {"a new colour taken", SwatchMiddle, 1, ChooserReply::Take, true, 1, 0},
        {"the chooser cancelled", SwatchMiddle, 2, ChooserReply::Cancel, true, 2, 0},
        // The swatch's frame is part of it: its top line lies in the row above.
        {"the top frame line of a swatch", SwatchTopLine, 1, ChooserReply::Take, true, 1, 0},
        {"the right frame column of a swatch", SwatchRightColumn, 0, ChooserReply::Cancel, true, 0,
         0},
        {"the first column right of a swatch", TextHalf, 1, ChooserReply::Cancel, false, 1, 1},
        {"below the last item", BelowLastItem, 0, ChooserReply::Cancel, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListDesk w;
        w.fill(Items);
        drawMarks(w);
        const Picture before = w.shownPicture();
        const RECT s = w.list().ItemRects[c.item];
        POINT at{};
        switch (c.where) {
        case SwatchMiddle: at = centreOf(s); break;
        case SwatchTopLine: at = {static_cast<int16_t>(s.left + 10), s.top}; break;
        case SwatchRightColumn: at = {static_cast<int16_t>(s.right - 1), centreOf(s).y}; break;
        case TextHalf: at = {s.right, centreOf(s).y}; break;
        case BelowLastItem: at = {10, static_cast<int16_t>(w.list().ItemRects[2].bottom + 10)};
        }

        const ChooserVisit visit = w.clickList(at, c.reply, Chosen);
        EXPECT_EQ(visit.opened, c.opens);
        EXPECT_EQ(w.selection(), c.selection);
        EXPECT_EQ(selChanges(w), c.reports);
        // The swatch's click is the list's alone: the control does not even take the focus.
        EXPECT_EQ(GetFocus() == w.listWindow(), !c.opens);

        std::vector<ColoredText> after = Items;
        Picture shown = before;
        if (c.opens) {
            EXPECT_EQ(visit.shown, Items[c.item].color);
            EXPECT_TRUE(visit.customWhite);
            EXPECT_TRUE(visit.fullWithHelp);
            EXPECT_EQ(visit.owner, w.dialog().HWindow);
            EXPECT_FALSE(visit.ownerEnabled);
            if (c.reply == ChooserReply::Take) {
                // Only the swatch is painted again, in its new colour; the marks elsewhere
                // stay.
                after[c.item].color = Chosen;
                copyRect(shown, w.expectedPicture(), s);
            }
            EXPECT_TRUE(samePicture(w.shownPicture(), shown));
        }
        EXPECT_EQ(w.items(), after);
    }
}

TEST(ColorListClicks, AnEmptyListLeavesEveryClickToTheControl) {
    ListDesk w;
    for (POINT at : {POINT{5, 5}, POINT{20, 40}, POINT{100, 8}}) {
        const ChooserVisit visit = w.clickList(at);
        EXPECT_FALSE(visit.opened);
        EXPECT_EQ(GetFocus(), w.listWindow());
    }
    EXPECT_EQ(w.selection(), -1);
    EXPECT_EQ(selChanges(w), 0);
}

TEST(ColorListClicks, AfterClearItemsAnAddedItemIsNotHitUntilItIsPainted) {
    ListDesk w;
    w.fill(Items);
    const RECT second = w.list().ItemRects[1];
    ASSERT_FALSE(IsRectEmpty(&second));
    // The last two go, so their swatches are no longer painted; then all are cleared.
    w.dialog().Delete(2);
    w.dialog().Delete(1);
    w.desk.pump();
    w.list().ClearItems();
    EXPECT_EQ(w.list().GetCount(), 0);
    for (int16_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_TRUE(IsRectEmpty(&w.list().ItemRects[i]));
    }

    // Nothing is painted between the adds and the click: input comes before painting.
    for (const ColoredText& item : Items) w.list().AddItem(item.color, item.text.c_str());
    ChooserVisit visit = w.clickList(centreOf(second));
    EXPECT_FALSE(visit.opened);
    EXPECT_EQ(w.selection(), 1);
    EXPECT_EQ(selChanges(w), 1);

    // Once painted, the swatch opens the chooser again (a moment later: not a double click).
    w.desk.advance(600);
    visit = w.clickList(centreOf(second));
    EXPECT_TRUE(visit.opened);
    EXPECT_EQ(visit.shown, Items[1].color);
}

} // namespace
