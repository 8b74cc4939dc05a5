// edit_text_test.cpp: the edit control's text model and line layout, without windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit_layout.h"
#include "edit_text.h"

namespace {

using user::edit::Align;
using user::edit::ChangeKind;
using user::edit::EditText;
using user::edit::LineLayout;

// Every character 8 pixels wide, room for five: the fit test of a control 44 pixels wide.
bool fitsFive(std::string_view text) {
    // Five characters come to 40 and pass, six come to 48 and fail. The test sees the whole text,
    // not only what is being inserted.
    return text.size() * 8 <= 40;
}

// Anchor and caret are boundaries between characters, from 0 to the length. The caret may lie
// before the anchor: 3 and 1 in "12.5" select "2." backwards.
struct Start {
    const char* text;
    int anchor;
    int caret;
};

// The text goes in first because setText puts anchor and caret back to 0 and would wipe out a
// selection made earlier. It also leaves modified() false, which the editing cases rely on.
EditText make(const Start& start) {
    EditText t;
    t.setText(start.text);
    t.setSelection(start.anchor, start.caret);
    return t;
}

// Equal anchor and caret mean that nothing is selected.
struct Outcome {
    std::string text;
    int anchor;
    int caret;
};

// The expectations do not stop the test, so one failure can show text, anchor and caret together.
// Failures are reported at these lines, so a caller looping over cases needs its SCOPED_TRACE to
// tell which case failed.
void expectState(const EditText& t, const Outcome& want) {
    EXPECT_EQ(t.text(), want.text);
    EXPECT_EQ(t.anchor(), want.anchor);
    EXPECT_EQ(t.caret(), want.caret);
}

TEST(EditText, EditingOperations) {
    struct Case {
        const char* name;
        Start start;
        // std::function lets the typing closures, the plain lambdas and the moves share one column
        // although each has its own type.
        std::function<bool(EditText&)> op; // returns whether the text changed
        Outcome want;
        bool changed;
    };
    // Returns a closure that keeps only the pointer, so the characters must outlive the case.
    // String literals do.
    auto type = [](const char* s) {
        return [s](EditText& t) {
            // True once a single character went in. Typing "567" into "1234" takes the 5 and
            // refuses 6 and 7, and the case still counts as changed.
            bool changed = false;
            // One call for each character, as keys would arrive: the first replaces the selection,
            // the following ones go in at the caret.
            for (const char* p = s; *p; ++p)
                changed |=
                    t.replaceSelection(std::string(1, *p), fitsFive, ChangeKind::Typing).changed;
            return changed;
        };
    };
    auto backspace = [](EditText& t) { return t.deleteBackward(); };
    auto del = [](EditText& t) { return t.deleteForward(); };
    // Positions outside the text are passed on purpose: in "12.5" a move to 9 must end at 4 and
    // one to -3 at 0. With extend the anchor stays where it was, without it the anchor goes along
    // with the caret.
    auto move = [](int pos, bool extend) {
        return [pos, extend](EditText& t) {
            t.moveCaret(pos, extend);
            return false;
        };
    };
    const Case cases[] = {
        {"typing into empty", {"", 0, 0}, type("12.5"), {"12.5", 4, 4}, true},
        {"typing in the middle", {"125", 2, 2}, type("."), {"12.5", 3, 3}, true},
        {"typing replaces the selection", {"12.5", 0, 4}, type("7"), {"7", 1, 1}, true},
        {"typing replaces a backward selection", {"12.5", 3, 1}, type("x"), {"1x5", 2, 2}, true},
        {"typing stops at the width", {"1234", 4, 4}, type("567"), {"12345", 5, 5}, true},
        {"a full box refuses", {"12345", 5, 5}, type("6"), {"12345", 5, 5}, false},
        {"a full box takes a replacement", {"12345", 1, 3}, type("x"), {"1x45", 2, 2}, true},
        {"backspace before the caret", {"12.5", 3, 3}, backspace, {"125", 2, 2}, true},
        {"backspace at the start", {"12.5", 0, 0}, backspace, {"12.5", 0, 0}, false},
        {"backspace takes the selection", {"12.5", 1, 3}, backspace, {"15", 1, 1}, true},
        {"delete after the caret", {"12.5", 2, 2}, del, {"125", 2, 2}, true},
        {"delete at the end", {"12.5", 4, 4}, del, {"12.5", 4, 4}, false},
        {"delete takes the selection", {"12.5", 3, 0}, del, {"5", 0, 0}, true},
        {"move drops the selection", {"12.5", 0, 4}, move(2, false), {"12.5", 2, 2}, false},
        {"shift extends from the anchor", {"12.5", 1, 1}, move(3, true), {"12.5", 1, 3}, false},
        {"shift shrinks past the anchor", {"12.5", 2, 4}, move(0, true), {"12.5", 2, 0}, false},
        {"moves stop at the ends", {"12.5", 2, 2}, move(9, false), {"12.5", 4, 4}, false},
        {"and at the start", {"12.5", 2, 2}, move(-3, true), {"12.5", 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditText t = make(c.start);
        // The operation has to run before the state is compared, and its result is checked apart
        // from the text, so a wrong answer shows up even when the text is right.
        EXPECT_EQ(c.op(t), c.changed);
        expectState(t, c.want);
        EXPECT_EQ(t.modified(), c.changed);
    }
}

// The width applies to the text as it would become: "1234" put before "45" keeps only "123",
// because "12345" is the longest result that passes. The limit counts the resulting length too.
TEST(EditText, InsertionIsCutToTheLimitAndTheWidth) {
    struct Case {
        const char* name;
        Start start;
        int limit;
        bool widthLimited;
        std::string insert;
        Outcome want;
        bool changed;
        // Separate from changed: a "6" offered to a full box changes nothing and yet is cut, while
        // an insert ended by a NUL is not reported as cut.
        bool cut;
    };
    const std::string tenThousand(10000, '8');
    // In "1\0002" the octal escape takes three digits, so the string is '1', NUL, '2'. Its length
    // 3 is given because the constructor would otherwise stop at the NUL and the case would test
    // nothing.
    const Case cases[] = {
        {"all fits", {"1", 1, 1}, 30000, true, "234", {"1234", 4, 4}, true, false},
        {"the width cuts", {"1", 1, 1}, 30000, true, tenThousand, {"18888", 5, 5}, true, true},
        {"the limit cuts", {"1", 1, 1}, 3, false, tenThousand, {"188", 3, 3}, true, true},
        {"limit before the width", {"", 0, 0}, 2, true, "12345", {"12", 2, 2}, true, true},
        {"inserted before text", {"45", 0, 0}, 30000, true, "1234", {"12345", 3, 3}, true, true},
        {"nothing fits", {"12345", 5, 5}, 30000, true, "6", {"12345", 5, 5}, false, true},
        {"at the limit already", {"12", 2, 2}, 2, false, "3", {"12", 2, 2}, false, true},
        {"a NUL ends the insert",
         {"", 0, 0},
         30000,
         false,
         std::string("1\0002", 3),
         {"1", 1, 1},
         true,
         false},
        {"no width without a width test",
         {"", 0, 0},
         30000,
         false,
         "12345678",
         {"12345678", 8, 8},
         true,
         false},
        {"an empty insert deletes", {"12.5", 1, 3}, 30000, true, "", {"15", 1, 1}, true, false},
        {"an empty insert without selection",
         {"12", 1, 1},
         30000,
         true,
         "",
         {"12", 1, 1},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditText t = make(c.start);
        // Set once the starting text is in place, so a case can begin exactly at its limit, as
        // "12" does with a limit of 2.
        t.setLimit(c.limit);
        const user::edit::InsertResult r =
            t.replaceSelection(c.insert, c.widthLimited ? fitsFive : nullptr, ChangeKind::Other);
        EXPECT_EQ(r.changed, c.changed);
        EXPECT_EQ(r.cut, c.cut);
        expectState(t, c.want);
    }
}

TEST(EditText, LimitZeroMeansTheMost) {
    struct Case {
        int given;
        int limit;
    };
    // Zero and negative values ask for the maximum, and 70000 is brought down to it. Values from 1
    // up to the maximum are kept as given.
    const Case cases[] = {{0, 65535}, {-1, 65535}, {1, 1}, {30000, 30000}, {70000, 65535}};
    for (const Case& c : cases) {
        EditText t;
        t.setLimit(c.given);
        EXPECT_EQ(t.limit(), c.limit) << "given " << c.given;
    }
    EXPECT_EQ(EditText{}.limit(), 30000) << "a new control's limit";
}

TEST(EditText, SetTextIsNotLimitedButResetsEverything) {
    EditText t;
    t.setLimit(3);
    // Leaves an undo step and a set modified flag behind. Without them the checks that setText
    // clears both would pass for no reason.
    t.replaceSelection("12", nullptr, ChangeKind::Typing);
    ASSERT_TRUE(t.canUndo());
    // Nine characters go in although the limit is 3: the limit holds for replaceSelection, not for
    // setText.
    EXPECT_TRUE(t.setText("123456789"));
    expectState(t, {"123456789", 0, 0});
    EXPECT_FALSE(t.canUndo());
    EXPECT_FALSE(t.modified());

    // The explicit length 5 carries the NUL and the "cd" behind it into setText, which must accept
    // the call and keep only what precedes the NUL.
    EXPECT_TRUE(t.setText(std::string("ab\0cd", 5)));
    EXPECT_EQ(t.text(), "ab") << "a NUL never enters the text";

    // The cast comes before the addition, so the sum is made in size_t. One character above the
    // maximum is refused, and the maximum itself is accepted below.
    const std::string tooLong(static_cast<size_t>(user::edit::MaxTextLength) + 1, 'x');
    EXPECT_FALSE(t.setText(tooLong));
    EXPECT_EQ(t.text(), "ab") << "refused whole";
    EXPECT_TRUE(t.setText(std::string(static_cast<size_t>(user::edit::MaxTextLength), 'x')));
}

// There is a single undo step that works as a swap: the first undo goes back, the second returns
// to the state before it. What counts as one change depends on the ChangeKind and on caret moves
// in between.
TEST(EditText, UndoTakesBackOneChangeAndRedoes) {
    struct Case {
        const char* name;
        std::function<void(EditText&)> steps;
        Outcome afterUndo;
    };
    auto type = [](EditText& t, const char* s) {
        for (const char* p = s; *p; ++p)
            t.replaceSelection(std::string(1, *p), nullptr, ChangeKind::Typing);
    };
    const Case cases[] = {
        {"a run of typing is one change", [&](EditText& t) { type(t, "12.5"); }, {"", 0, 0}},
        {"a move ends the run",
         [&](EditText& t) {
             type(t, "12");
             // The caret is at 2 already, so the move goes nowhere and still ends the run. Undo
             // then takes back only the "5".
             t.moveCaret(2, false);
             type(t, "5");
         },
         {"12", 2, 2}},
        {"backspaces in a row are one change",
         [&](EditText& t) {
             type(t, "125");
             // Ends the typing run, so the two backspaces form a change of their own. They turn
             // "125" into "1", and one undo brings both characters back with the caret at 3.
             t.moveCaret(3, false);
             t.deleteBackward();
             t.deleteBackward();
         },
         {"125", 3, 3}},
        {"typing after backspace is a new change",
         [&](EditText& t) {
             type(t, "125");
             t.moveCaret(3, false);
             t.deleteBackward();
             type(t, "9");
         },
         {"12", 2, 2}},
        {"a replaced selection comes back selected",
         [&](EditText& t) {
             // Selecting 1 to 3 and inserting "x" gives "1x5". Undo has to restore the selection
             // as well as the characters "2.".
             t.setText("12.5");
             t.setSelection(1, 3);
             t.replaceSelection("x", nullptr, ChangeKind::Other);
         },
         {"12.5", 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditText t;
        c.steps(t);
        // Copied before the first undo, since the second undo must arrive at exactly this text and
        // selection.
        const Outcome before{t.text(), t.anchor(), t.caret()};
        ASSERT_TRUE(t.canUndo());
        EXPECT_TRUE(t.undo());
        expectState(t, c.afterUndo);
        EXPECT_TRUE(t.undo()) << "undo again redoes";
        expectState(t, before);
    }
    EditText fresh;
    EXPECT_FALSE(fresh.canUndo());
    EXPECT_FALSE(fresh.undo());
}

// Layout.

LineLayout line(std::vector<int> advances, int clientWidth = 70, Align align = Align::Left,
                bool autoScroll = false, int firstVisible = 0) {
    // With a client width of 70 and a margin of 2 on each side the text has room for 66 pixels.
    // Each advance is the width of one character.
    LineLayout l;
    l.clientWidth = clientWidth;
    l.clientHeight = 22;
    l.cellHeight = 16;
    l.align = align;
    l.autoScroll = autoScroll;
    l.advances = std::move(advances);
    l.firstVisible = firstVisible;
    return l;
}

TEST(LineLayout, TextStartsAtTheMarginOrAsAligned) {
    struct Case {
        const char* name;
        LineLayout layout;
        int origin;
    };
    // The three characters are 20 wide, so centring gives 2 + 23 = 25 and right alignment 2 + 46 =
    // 48. Ten characters make 80, more than the room of 66, and fall back to the left margin.
    const Case cases[] = {
        {"left", line({8, 8, 4}), 2},
        {"centre", line({8, 8, 4}, 70, Align::Center), 2 + (66 - 20) / 2},
        {"right", line({8, 8, 4}, 70, Align::Right), 2 + 66 - 20},
        {"too wide to align", line(std::vector<int>(10, 8), 70, Align::Right), 2},
        {"scrolled", line(std::vector<int>(10, 8), 70, Align::Right, true, 3), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.layout.originX(), c.origin);
        EXPECT_EQ(c.layout.xOf(c.layout.firstVisible), c.origin);
    }
    EXPECT_EQ(line({8}).top(), 3) << "16 rows centred in 22";
    LineLayout tiny = line({8});
    tiny.clientHeight = 10;
    EXPECT_EQ(tiny.top(), 0) << "never above the client area";
}

TEST(LineLayout, PositionsOfBoundaries) {
    // Two characters of 8 are scrolled out, so boundary 2 sits at the margin and boundary 0 at
    // -14.
    const LineLayout scrolled = line({8, 8, 4, 8, 8}, 70, Align::Left, true, 2);
    EXPECT_EQ(scrolled.xOf(2), 2);
    EXPECT_EQ(scrolled.xOf(5), 2 + 4 + 8 + 8);
    EXPECT_EQ(scrolled.xOf(0), 2 - 16) << "scrolled out to the left";
}

TEST(LineLayout, AClickFindsTheNearestBoundary) {
    // Boundaries at x = 2, 10, 18, 22.
    const LineLayout l = line({8, 8, 4});
    struct Case {
        int x;
        int boundary;
    };
    // A click exactly halfway goes to the left boundary: 6 lies between 2 and 10 and gives 0, 7
    // gives 1. Points beyond either end give the first or the last boundary.
    const Case cases[] = {{-50, 0}, {2, 0},  {5, 0},  {6, 0},  {7, 1},  {10, 1},
                          {14, 1},  {15, 2}, {19, 2}, {20, 2}, {21, 3}, {200, 3}};
    for (const Case& c : cases) EXPECT_EQ(l.boundaryAt(c.x), c.boundary) << "x " << c.x;
    EXPECT_EQ(line({}).boundaryAt(30), 0) << "empty text";
}

TEST(LineLayout, ScrollingKeepsTheCaretInView) {
    struct Case {
        const char* name;
        LineLayout layout;
        int caret;
        int first;
    };
    // Room 66: eight characters of 8 fit.
    const std::vector<int> twenty(20, 8);
    // With caret 9 the first character must become 1, since 1 to 9 takes 64 of the 66 pixels. The
    // view also moves back when it shows less text than it could: nine characters scrolled to 5
    // return to 1.
    const Case cases[] = {
        {"no scrolling without ES_AUTOHSCROLL", line(twenty, 70, Align::Left, false, 5), 20, 0},
        {"in view stays", line(twenty, 70, Align::Left, true, 0), 8, 0},
        {"past the right edge", line(twenty, 70, Align::Left, true, 0), 9, 1},
        {"at the end", line(twenty, 70, Align::Left, true, 0), 20, 12},
        {"left of the view", line(twenty, 70, Align::Left, true, 10), 4, 4},
        {"within the view", line(twenty, 70, Align::Left, true, 10), 15, 10},
        {"no gap after the end", line(std::vector<int>(9, 8), 70, Align::Left, true, 5), 9, 1},
        {"short text scrolls back", line({8, 8}, 70, Align::Left, true, 1), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(user::edit::scrollToShow(c.layout, c.caret), c.first);
    }
}

} // namespace
