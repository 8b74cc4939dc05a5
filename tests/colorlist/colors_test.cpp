// colors_test.cpp: every colour stays with its item through adds, inserts and deletes; the
// operations at and past their bounds; the limit of 64 items.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cliplevel/cliplevel.h"
#include "colorlist_fixture.h"
#include "kernel/memory.h"

namespace {

// Runs the operations of a TColorListBox against a list filled through ListDesk, then compares
// both the returned number and the whole sequence of texts and colours with what is expected.
// Comparing the whole sequence shows a colour that slid to a neighbouring text even when the
// returned number is right. One test goes through a table of single operations, one makes
// allocations fail in turn, one asks the queries for values outside the list, and one works at the
// 64-item limit. A, B and C stand in descending text order, the order AddItem keeps.
const ColoredText A = {"60.7%", RGB(200, 30, 90)};
const ColoredText B = {"50.0%", RGB(20, 180, 60)};
const ColoredText C = {"36.8%", RGB(70, 10, 220)};
// Its text sorts between B and C, so AddItem has to choose index 2. InsertItem at 0 or 1 puts the
// same text out of order, which tells the two operations apart.
const ColoredText N = {"40.0%", RGB(140, 150, 5)}; // the new item of a case
// Differs from the colours of A, B, C and N, so a SetItemColor without effect, or on the wrong
// item, shows in the comparison.
constexpr COLORREF NewColor = RGB(1, 2, 3);

struct OperationCase {
    const char* name;
    std::function<int16_t(TColorListBox&)> operation;
    // For a deletion the number of items left, for an insertion or a colour change the index of
    // the item, and a negative value for a refusal.
    int16_t result;
    std::vector<ColoredText> after; // starting from A, B, C
};

TEST(ColorListColors, FollowTheirItemsThroughEveryOperation) {
    const std::vector<ColoredText> unchanged = {A, B, C};
    // Refusals come in two kinds: InsertItem answers -10 for a bad index, while a bad text, or a
    // bad index given to DeleteItem or SetItemColor, gives -1. The index equal to the count is bad
    // for InsertItem too, since appending is asked for with -1. The longest text taken has 8
    // characters: "12345.0%" fits and lands at 3 because '1' sorts below the '3' of "36.8%", while
    // "123456.0%" has 9.
    const OperationCase cases[] = {
        {"deleting item 0 moves the others' colours up with them",
         [](TColorListBox& l) { return l.DeleteItem(0); },
         2,
         {B, C}},
        {"deleting the middle item", [](TColorListBox& l) { return l.DeleteItem(1); }, 2, {A, C}},
        {"deleting the last item moves no colour",
         [](TColorListBox& l) { return l.DeleteItem(2); },
         2,
         {A, B}},
        {"deleting at -1 is refused", [](TColorListBox& l) { return l.DeleteItem(-1); }, -1,
         unchanged},
        {"deleting at the count is refused", [](TColorListBox& l) { return l.DeleteItem(3); }, -1,
         unchanged},
        {"AddItem puts the colour where the order puts the text",
         [](TColorListBox& l) { return l.AddItem(N.color, N.text.c_str()); },
         2,
         {A, B, N, C}},
        {"InsertItem at 0 moves every colour down",
         [](TColorListBox& l) { return l.InsertItem(N.color, N.text.c_str(), 0); },
         0,
         {N, A, B, C}},
        {"InsertItem in the middle, without looking at the order",
         [](TColorListBox& l) { return l.InsertItem(N.color, N.text.c_str(), 1); },
         1,
         {A, N, B, C}},
        {"InsertItem before the last item",
         [](TColorListBox& l) { return l.InsertItem(N.color, N.text.c_str(), 2); },
         2,
         {A, B, N, C}},
        {"InsertItem at -1 appends",
         [](TColorListBox& l) { return l.InsertItem(N.color, N.text.c_str(), -1); },
         3,
         {A, B, C, N}},
        {"InsertItem at the count is refused",
         [](TColorListBox& l) { return l.InsertItem(N.color, N.text.c_str(), 3); }, -10, unchanged},
        {"InsertItem at -2 is refused",
         [](TColorListBox& l) { return l.InsertItem(N.color, N.text.c_str(), -2); }, -10,
         unchanged},
        {"SetItemColor changes that item alone",
         [](TColorListBox& l) { return l.SetItemColor(NewColor, 1); },
         1,
         {A, {B.text, NewColor}, C}},
        {"SetItemColor at the count is refused",
         [](TColorListBox& l) { return l.SetItemColor(NewColor, 3); }, -1, unchanged},
        {"SetItemColor at -1 is refused",
         [](TColorListBox& l) { return l.SetItemColor(NewColor, -1); }, -1, unchanged},
        {"an 8-character text is taken",
         [](TColorListBox& l) { return l.AddItem(N.color, "12345.0%"); },
         3,
         {A, B, C, {"12345.0%", N.color}}},
        {"AddItem refuses a text of 9 characters",
         [](TColorListBox& l) { return l.AddItem(N.color, "123456.0%"); }, -1, unchanged},
        {"InsertItem refuses a text of 9 characters",
         [](TColorListBox& l) { return l.InsertItem(N.color, "123456.0%", 0); }, -1, unchanged},
        {"InsertItem at -1 refuses a text of 9 characters",
         [](TColorListBox& l) { return l.InsertItem(N.color, "123456.0%", -1); }, -1, unchanged},
        {"AddItem refuses no text at all",
         [](TColorListBox& l) { return l.AddItem(N.color, nullptr); }, -1, unchanged},
        {"InsertItem refuses no text at all",
         [](TColorListBox& l) { return l.InsertItem(N.color, nullptr, 1); }, -1, unchanged},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desk for each case, so that every operation starts from A, B, C whatever the case
        // before it did.
        ListDesk w;
        w.fill({A, B, C});
        EXPECT_EQ(c.operation(w.list()), c.result);
        EXPECT_EQ(w.items(), c.after);
    }
}

// Each allocation of an insertion or deletion fails in turn: the control either takes the
// change, or declines it and the list, colours included, stays as it was.
TEST(ColorListColors, AChangeTheControlDeclinesLeavesEveryColourWhereItWas) {
    // Four items: the fifth needs more room in the control.
    const ColoredText D = {"13.5%", RGB(5, 90, 90)};
    // Both the starting list of each round and the state that a declined change has to leave
    // behind.
    const std::vector<ColoredText> unchanged = {A, B, C, D};
    struct Change {
        const char* name;
        std::function<int16_t(TColorListBox&, const ColoredText&)> operation;
        // The complete list expected when the operation succeeds.
        std::vector<ColoredText> done;
    };
    // Works on a copy, so the starting list stays intact. Index 4 is the end of the four items and
    // appends; index 2 gives A, B, N, C, D.
    const auto withNewAt = [&](size_t at, const ColoredText& item) {
        std::vector<ColoredText> list = unchanged;
        list.insert(list.begin() + static_cast<ptrdiff_t>(at), item);
        return list;
    };
    {
        const ColoredText item = N;
        const Change changes[] = {
            {"AddItem",
             [](TColorListBox& l, const ColoredText& i) {
                 return l.AddItem(i.color, i.text.c_str());
             },
             withNewAt(2, item)},
            {"InsertItem at 0",
             [](TColorListBox& l, const ColoredText& i) {
                 return l.InsertItem(i.color, i.text.c_str(), 0);
             },
             withNewAt(0, item)},
            {"InsertItem at 1",
             [](TColorListBox& l, const ColoredText& i) {
                 return l.InsertItem(i.color, i.text.c_str(), 1);
             },
             withNewAt(1, item)},
            {"InsertItem at -1",
             [](TColorListBox& l, const ColoredText& i) {
                 return l.InsertItem(i.color, i.text.c_str(), -1);
             },
             withNewAt(4, item)},
            {"DeleteItem 0",
             [](TColorListBox& l, const ColoredText&) { return l.DeleteItem(0); },
             {B, C, D}},
        };
        for (const Change& c : changes) {
            int declined = 0;
            // Round n lets n allocations through and fails the next one. The loop has no bound of
            // its own: it ends with the first round in which the operation makes too few
            // allocations to reach the failing one.
            for (int n = 0;; ++n) {
                SCOPED_TRACE(std::string(c.name) + " of " + item.text + ", allocation " +
                             std::to_string(n) + " fails");
                ListDesk w;
                w.fill(unchanged);
                // Armed only after the desk is open and filled, so the count starts with the
                // operation's own allocations.
                kernel::failAllocations(n, 1);
                const int16_t result = c.operation(w.list(), item);
                // Read before the next call disarms the failure. The disarming in turn comes
                // before items() is read, so that the check itself cannot meet the failing
                // allocation.
                const bool failed = kernel::failedAllocations() > 0;
                kernel::failAllocations(0, 0);
                kernel::takeMemoryReserve();
                // A failed allocation need not make the operation fail, so both results are
                // accepted. What may not happen is a mixture: a negative result with a changed
                // list, or a success with an incomplete one.
                if (result < 0) {
                    ++declined;
                    EXPECT_EQ(w.items(), unchanged);
                } else {
                    EXPECT_EQ(w.items(), c.done);
                }
                // Tested after the comparison, so the last round, in which nothing failed, is
                // checked as well.
                if (!failed) break;
            }
            // True for the insertions, which go from 4 items to 5, and false for the deletion. An
            // insertion has to be declined at least once, or the rounds would never have exercised
            // the path that restores the list.
            if (c.done.size() > unchanged.size()) {
                EXPECT_GT(declined, 0) << c.name;
            }
        }
    }
}

TEST(ColorListColors, QueriesAnswerOutsideTheListWithTheirFailureValues) {
    ListDesk w;
    TColorListBox& list = w.list();
    // An empty list has no colour to give, selected or not.
    EXPECT_EQ(list.GetItemColor(0), 0xFFFFFFFF);
    EXPECT_EQ(list.GetSelColor(), 0xFFFFFFFF);
    // With nothing to compare against, the text belongs at the start.
    EXPECT_EQ(list.GetInsertIndex("50.0%"), 0);

    w.fill({A, B, C});
    EXPECT_EQ(list.GetItemColor(3), 0xFFFFFFFF);
    EXPECT_EQ(list.GetItemColor(-1), 0xFFFFFFFF);
    EXPECT_EQ(list.GetItemColor(2), C.color);
    EXPECT_EQ(list.GetSelColor(), 0xFFFFFFFF) << "nothing is selected yet";
    list.SetSelIndex(1);
    EXPECT_EQ(list.GetSelColor(), B.color);
    list.SetItemColor(NewColor, 1);
    // The selected item was recoloured after it was selected, so the answer has to come from the
    // item's present colour and not from one remembered at selection.
    EXPECT_EQ(list.GetSelColor(), NewColor);
    // Deleting an item before the selection moves the selection, and the colour, with its item.
    list.DeleteItem(0);
    // B moves from index 1 to 0. This is an ASSERT because the colour check below means nothing if
    // the selection is elsewhere.
    ASSERT_EQ(w.selection(), 0) << "the control moves the selection with its item";
    EXPECT_EQ(list.GetSelColor(), NewColor);
}

TEST(ColorListColors, HoldAtMost64ItemsAndRefuseMoreWithNoSpace) {
    // One level more than the list can hold: 64 fill it and the one taken from the middle is left
    // over to be refused.
    std::vector<ColoredText> levels = distinctLevels(MaxClipLevels + 1);
    const ColoredText extra = levels[MaxClipLevels / 2];
    // With the extra level gone from the list, its text equals none of the items, so a refusal
    // below is for lack of room and not for a duplicate text.
    levels.erase(levels.begin() + MaxClipLevels / 2);

    ListDesk w;
    w.fill(levels);
    ASSERT_EQ(w.items(), levels);

    struct Refusal {
        const char* name;
        std::function<int16_t(TColorListBox&)> operation;
    };
    const Refusal refusals[] = {
        {"AddItem", [&](TColorListBox& l) { return l.AddItem(extra.color, extra.text.c_str()); }},
        {"InsertItem at 0",
         [&](TColorListBox& l) { return l.InsertItem(extra.color, extra.text.c_str(), 0); }},
        {"InsertItem at the last item",
         [&](TColorListBox& l) { return l.InsertItem(extra.color, extra.text.c_str(), 63); }},
        {"InsertItem at -1",
         [&](TColorListBox& l) { return l.InsertItem(extra.color, extra.text.c_str(), -1); }},
    };
    // The refusals share one full list, so each of them also has to leave it fit for the next.
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.operation(w.list()), LB_ERRSPACE);
        EXPECT_EQ(w.items(), levels);
    }

    // The last item of a full list goes without a colour moving past the array's end; then
    // there is room for one again.
    EXPECT_EQ(w.list().DeleteItem(MaxClipLevels - 1), MaxClipLevels - 1);
    // Copied before pop_back, because the same item is appended again below.
    const ColoredText last = levels.back();
    levels.pop_back();
    EXPECT_EQ(w.items(), levels);
    // Deleting left 63 items, so the appended one gets index 63, the last.
    EXPECT_EQ(w.list().InsertItem(last.color, last.text.c_str(), -1), MaxClipLevels - 1);
    levels.push_back(last);
    EXPECT_EQ(w.items(), levels);

    // The first item goes, and the 63 others keep their colours.
    EXPECT_EQ(w.list().DeleteItem(0), MaxClipLevels - 1);
    levels.erase(levels.begin());
    EXPECT_EQ(w.items(), levels);
    // The extra level stood at index 32 of the 65. With the first level deleted, one item fewer
    // precedes it, so it goes in at 31.
    EXPECT_EQ(w.list().AddItem(extra.color, extra.text.c_str()), MaxClipLevels / 2 - 1);
    levels.insert(levels.begin() + MaxClipLevels / 2 - 1, extra);
    EXPECT_EQ(w.items(), levels);
    // The previous add brought the list back to 64 items, so there is no room again.
    EXPECT_EQ(w.list().AddItem(RGB(9, 9, 9), "0.0%"), LB_ERRSPACE);
    EXPECT_EQ(w.items(), levels);
}

} // namespace
