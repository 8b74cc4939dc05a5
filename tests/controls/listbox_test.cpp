// listbox_test.cpp: the list box as its parent and its user meet it: the LB_ messages and
// their results, the owner-draw requests, the height it cuts itself to, keyboard and mouse
// selection with their notifications, what it repaints, and its pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "listbox_items.h"
#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"
#include "windows.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Given to CreateWindow as the child's id, and expected back in the wParam of WM_COMMAND and in
// the CtlID of the owner-draw records.
constexpr WORD kListId = 101;

// The style our program's colour list box is created with.
constexpr DWORD kProgramStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_GROUP |
                                WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                LBS_DISABLENOSCROLL;
// Ties the named flags to the number, so a wrong style constant stops the build here instead of
// quietly changing what the tests create.
static_assert(kProgramStyle == 0x50A31051);
// Without an owner-draw flag the list box keeps strings and paints them itself.
constexpr DWORD kPlainStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

// Only the address travels in the LPARAM, so the string must live until SendMessage returns. A
// null pointer becomes 0, which the deleting steps make use of.
LPARAM text(const char* s) {
    return reinterpret_cast<LPARAM>(s);
}

// A top-level window with one list box, 160 x 132 as our dialog places it. The parent
// writes down every message and keeps a copy of each owner-draw record it is handed.
struct ListScene {
    // The records outlive the desktop, whose windows write to them until they are gone.
    MessageLog log;
    // Members are destroyed in reverse order of declaration, so the log and these vectors have to
    // stay above desk. Moving desk up would let messages sent during its destruction reach vectors
    // that are gone.
    std::vector<DRAWITEMSTRUCT> draws;
    std::vector<MEASUREITEMSTRUCT> measures;
    std::vector<DELETEITEMSTRUCT> deletions;
    std::optional<UINT> measureAnswer; // what the parent writes into itemHeight, if anything
    TestDesktop desk;
    Ui ui{desk};
    HWND top = 0;
    HWND list = 0;

    // The answer is stored and the handler installed before any window exists, because
    // WM_MEASUREITEM arrives while the list box is being created. The default size gives eight
    // rows of 16.
    explicit ListScene(DWORD style, std::optional<UINT> answer = std::nullopt,
                       SIZE size = {160, 132})
        : measureAnswer(answer) {
        // The handler keeps this, so a scene must stay where it was built and not be copied or
        // moved. Messages it has no answer for yield nullopt.
        log.setHandler([this](HWND, UINT msg, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
            if (msg == WM_DRAWITEM) {
                // Copied whole, since the record behind lParam is only good while the message is
                // handled. The hDC in the copy must not be drawn with later.
                draws.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
                return TRUE;
            }
            if (msg == WM_DELETEITEM) {
                deletions.push_back(*reinterpret_cast<const DELETEITEMSTRUCT*>(lp));
                return TRUE;
            }
            if (msg == WM_MEASUREITEM) {
                auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
                // Copied before the answer is written, so measures shows the height the list box
                // proposed and not the one the parent chose.
                measures.push_back(*mis);
                // An empty optional leaves the proposal alone, while an answer of 0 really is
                // written. The two are separate cases in the measure test.
                if (measureAnswer) mis->itemHeight = *measureAnswer;
                return TRUE;
            }
            return std::nullopt;
        });
        top = createLogWindow(log, WS_POPUP | WS_VISIBLE, {8, 30, 402, 292});
        list =
            CreateWindow("ListBox", "", style, 76, 40, size.cx, size.cy, top, kListId, 0, nullptr);
        desk.pump();
    }

    LRESULT send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessage(list, msg, wp, lp); }
    void add(std::initializer_list<const char*> items) {
        for (const char* item : items) send(LB_ADDSTRING, 0, text(item));
    }
    void addNumbered(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string item = "item " + std::to_string(i);
            // The string dies at the end of each round, so this relies on the list box keeping a
            // copy of the text. A list without strings would store a dangling address instead.
            send(LB_ADDSTRING, 0, text(item.c_str()));
        }
    }
    // LB_GETTEXT is not told the size of the buffer, so the length is asked first, and 255
    // characters plus the NUL are the most that fit. A bad index gives -1 there, passes that check
    // and is caught by the second one.
    std::string itemText(int index) {
        char buffer[256] = {};
        if (send(LB_GETTEXTLEN, static_cast<WPARAM>(index)) >= 256) return "(too long)";
        return send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)) < 0
                   ? "(error)"
                   : buffer;
    }
    std::vector<std::string> items() {
        std::vector<std::string> all;
        for (int i = 0; i < send(LB_GETCOUNT); ++i) all.push_back(itemText(i));
        return all;
    }
    // Indices are compared as 16-bit values, and LB_ERR stays -1 when narrowed.
    int16_t selection() { return static_cast<int16_t>(send(LB_GETCURSEL)); }
    int16_t topIndex() { return static_cast<int16_t>(send(LB_GETTOPINDEX)); }
    // The WM_COMMAND notifications with this code that the list box sent.
    int notifications(WORD code) const {
        int n = 0;
        // The id is compared with all of wParam; lParam holds the window in its low word and the
        // code in its high word. The count runs from the start of the scene, so tests compare
        // running totals.
        for (const LoggedMessage& m : log.only({WM_COMMAND}))
            if (m.wParam == kListId && LOWORD(m.lParam) == list && HIWORD(m.lParam) == code) ++n;
        return n;
    }
    // Rows count from the top of the view and not from item 0, so after scrolling row 0 is the top
    // item. The point is the middle of a 16 pixel row: row 2 gives y = 40.
    POINT rowPoint(int row, int x = 40) const {
        return POINT{static_cast<int16_t>(x), static_cast<int16_t>(row * 16 + 8)};
    }
    COLORREF at(int x, int y) const {
        return desk.pixel(list, POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
    // The default end of 142 is the client width: 160 less one pixel of border on each side and 16
    // for the scroll bar. It is exclusive, and a narrower range tells long texts from short ones.
    bool rowHasColor(int row, COLORREF color, int from = 0, int to = 142) const {
        for (int y = row * 16; y < row * 16 + 16; ++y)
            for (int x = from; x < to; ++x)
                if (at(x, y) == color) return true;
        return false;
    }
};

RECT itemRect(ListScene& s, int index, LRESULT* result = nullptr) {
    // Filled with an unlikely value, so a message that writes nothing is not mistaken for a
    // rectangle at 0, 0.
    RECT rc{-9, -9, -9, -9};
    const LRESULT r =
        s.send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    if (result) *result = r;
    return rc;
}

// Turns a rectangle into text for failure messages, since a failed EXPECT_TRUE on EqualRect says
// only that the two differ.
std::string describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

} // namespace

// The item model on its own.

TEST(ListBoxItems, SelectionCaretAndTopFollowTheirItemsThroughInsertAndRemove) {
    user::ListBoxItems items;
    items.setViewHeight(64); // four rows of 16
    for (int i = 0; i < 10; ++i) ASSERT_EQ(items.insert(i, {std::to_string(i), 0}), i);
    ASSERT_TRUE(items.select(5));
    // Ten items in four rows allow a top of up to 6, so 4 is taken as it is and shows items 4 to
    // 7, the selected one among them.
    ASSERT_TRUE(items.setTop(4));
    // Inserting above the selection moves selection and caret from 5 to 6, because they belong to
    // the item. The top is an index into the view and keeps its value.
    EXPECT_EQ(items.insert(2, {"new", 0}), 2);
    EXPECT_EQ(items.selection(), 6) << "the selected item moved down one place";
    EXPECT_EQ(items.caret(), 6);
    EXPECT_EQ(items.top(), 4) << "the view stays at its index";
    EXPECT_TRUE(items.remove(6));
    EXPECT_EQ(items.selection(), user::ListBoxItems::NoItem) << "the selected item went";
    EXPECT_EQ(items.caret(), 6) << "the caret stays on the row, now the next item";
    // Ten items are left, so 10 is one past the last.
    EXPECT_FALSE(items.remove(10));
    EXPECT_FALSE(items.remove(-1));
    // At this level 10 would append and 11 is refused. A -1 is refused too; that it means append
    // belongs to LB_INSERTSTRING and is tested with the messages.
    EXPECT_EQ(items.insert(11, {"x", 0}), LB_ERR);
    EXPECT_EQ(items.insert(-1, {"x", 0}), LB_ERR);
    // Four of the ten items remain and fill the four rows, so the only top that leaves no empty
    // row is 0.
    for (int i = 0; i < 6; ++i) items.remove(0);
    EXPECT_EQ(items.count(), 4);
    EXPECT_EQ(items.top(), 0) << "no empty rows at the bottom while items lie above the view";
    items.clear();
    EXPECT_EQ(items.caret(), user::ListBoxItems::NoItem);
}

TEST(ListBoxItems, ViewGeometry) {
    user::ListBoxItems items;
    // Eight rows of 16. Twenty items then give a highest top of 20 - 8 = 12, and a page is one row
    // less than the view, so a row stays in sight across a page move.
    items.setViewHeight(128);
    for (int i = 0; i < 20; ++i) items.insert(i, {"i", 0});
    EXPECT_EQ(items.visibleRows(), 8);
    EXPECT_EQ(items.maxTop(), 12);
    EXPECT_EQ(items.pageSize(), 7);
    // The result says whether the top changed, not whether the index was good: -3 is held at 0,
    // where the top already is, while 99 is held at 12 and counts as a change.
    EXPECT_FALSE(items.setTop(-3)) << "already at 0";
    EXPECT_TRUE(items.setTop(99));
    EXPECT_EQ(items.top(), 12);
    // Offsets are relative to the view, so an item above it gets a negative one: (10 - 12) * 16 =
    // -32.
    EXPECT_EQ(items.itemTop(10), -32);
    EXPECT_EQ(items.itemAtY(0), 12);
    EXPECT_EQ(items.itemAtY(127), 19);
    EXPECT_EQ(items.itemAtY(-1), user::ListBoxItems::NoItem);
    // Scrolls no further than needed. An item above the view lands on the first row and one below
    // it on the last: 15 - 7 = 8.
    EXPECT_TRUE(items.scrollIntoView(3));
    EXPECT_EQ(items.top(), 3);
    EXPECT_TRUE(items.scrollIntoView(15));
    EXPECT_EQ(items.top(), 8) << "the item lands on the last row";
    EXPECT_FALSE(items.scrollIntoView(10)) << "already in view";
    // Ten pixels hold no whole row, and the count is still kept at 1, so paging and the highest
    // top always have a row to work with.
    items.setViewHeight(10);
    EXPECT_EQ(items.visibleRows(), 1) << "a view shorter than a row still shows one";
}

// The messages and their results.

TEST(ListBoxMessages, QueriesAndRefusalsLeaveTheItemsAlone) {
    ListScene s(kPlainStyle);
    s.add({"alpha", "beta", "gamma"});
    char buffer[16];
    RECT rc;
    struct Case {
        const char* name;
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        LRESULT expected;
    };
    // The cases share one scene and run in order, so each must leave items and selection as they
    // were for the next. Searches begin at the item after the given one: -1 starts at item 0, and
    // 2 wraps round to 0.
    const Case cases[] = {
        {"count", LB_GETCOUNT, 0, 0, 3},
        {"text length", LB_GETTEXTLEN, 1, 0, 4},
        {"text length past the end", LB_GETTEXTLEN, 3, 0, LB_ERR},
        {"text length of -1", LB_GETTEXTLEN, static_cast<WPARAM>(-1), 0, LB_ERR},
        {"text into a null buffer", LB_GETTEXT, 0, 0, LB_ERR},
        {"text past the end", LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer), LB_ERR},
        {"no selection yet", LB_GETCURSEL, 0, 0, LB_ERR},
        {"select past the end", LB_SETCURSEL, 3, 0, LB_ERR},
        {"delete past the end", LB_DELETESTRING, 3, 0, LB_ERR},
        {"delete -1", LB_DELETESTRING, static_cast<WPARAM>(-1), 0, LB_ERR},
        {"insert past the end", LB_INSERTSTRING, 4, text("x"), LB_ERR},
        {"insert at -2", LB_INSERTSTRING, static_cast<WPARAM>(-2), text("x"), LB_ERR},
        {"insert a null text", LB_INSERTSTRING, 0, 0, LB_ERR},
        {"add a null text", LB_ADDSTRING, 0, 0, LB_ERR},
        {"top index past the end", LB_SETTOPINDEX, 3, 0, LB_ERR},
        {"item rect past the end", LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rc), LB_ERR},
        {"item rect into null", LB_GETITEMRECT, 0, 0, LB_ERR},
        {"item data past the end", LB_GETITEMDATA, 3, 0, LB_ERR},
        {"set item data past the end", LB_SETITEMDATA, 3, 7, LB_ERR},
        {"item data starts as 0", LB_GETITEMDATA, 2, 0, 0},
        {"item height", LB_GETITEMHEIGHT, 0, 0, 16},
        {"item height 0", LB_SETITEMHEIGHT, 0, 0, LB_ERR},
        {"item height 256", LB_SETITEMHEIGHT, 0, 256, LB_ERR},
        {"prefix, case ignored", LB_FINDSTRING, static_cast<WPARAM>(-1), text("BE"), 1},
        {"prefix after the start, wrapping", LB_FINDSTRING, 2, text("a"), 0},
        {"empty prefix: the item after the start", LB_FINDSTRING, 0, text(""), 1},
        {"prefix nowhere", LB_FINDSTRING, static_cast<WPARAM>(-1), text("delta"), LB_ERR},
        {"prefix longer than the item", LB_FINDSTRING, static_cast<WPARAM>(-1), text("betas"),
         LB_ERR},
        {"prefix null", LB_FINDSTRING, static_cast<WPARAM>(-1), 0, LB_ERR},
        {"exact, case ignored", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text("GAMMA"), 2},
        {"exact is not a prefix", LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text("gam"), LB_ERR},
        {"select a string nowhere", LB_SELECTSTRING, static_cast<WPARAM>(-1), text("z"), LB_ERR},
        {"selection state past the end", LB_GETSEL, 3, 0, LB_ERR},
        {"selection state", LB_GETSEL, 0, 0, 0},
        {"caret past the end", LB_SETCARETINDEX, 3, 0, LB_ERR},
        {"caret", LB_GETCARETINDEX, 0, 0, 0},
        {"multiple selection: set", LB_SETSEL, TRUE, 0, LB_ERR},
        {"multiple selection: count", LB_GETSELCOUNT, 0, 0, LB_ERR},
        {"top index", LB_GETTOPINDEX, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.send(c.msg, c.wp, c.lp), c.expected);
    }
    // Checked after the loop, so a refusal that answered correctly but still altered the list is
    // noticed too. The searches must not have selected anything either.
    EXPECT_EQ(s.items(), (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(s.selection(), LB_ERR);
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 0);
}

// Each step works on the list the step before it left, so the order of the table is part of the
// test. Inserting and adding answer the new index, deleting answers how many items remain.
TEST(ListBoxMessages, AddInsertDeleteAndReset) {
    ListScene s(kPlainStyle);
    struct Step {
        const char* name;
        UINT msg;
        int16_t index;
        const char* item;
        LRESULT expected;
        std::vector<std::string> after;
    };
    const Step steps[] = {
        {"add to an empty list", LB_ADDSTRING, 0, "b", 0, {"b"}},
        {"add appends without LBS_SORT", LB_ADDSTRING, 0, "a", 1, {"b", "a"}},
        {"insert -1 appends", LB_INSERTSTRING, -1, "c", 2, {"b", "a", "c"}},
        {"insert at the count appends", LB_INSERTSTRING, 3, "d", 3, {"b", "a", "c", "d"}},
        {"insert before the first", LB_INSERTSTRING, 0, "z", 0, {"z", "b", "a", "c", "d"}},
        {"delete answers the items left", LB_DELETESTRING, 1, nullptr, 4, {"z", "a", "c", "d"}},
        {"delete the last", LB_DELETESTRING, 3, nullptr, 3, {"z", "a", "c"}},
        {"reset", LB_RESETCONTENT, 0, nullptr, LB_OKAY, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The -1 goes through int16_t into WPARAM as an insert-at-end request. Deleting and
        // resetting have a null item, which is passed as 0.
        EXPECT_EQ(s.send(step.msg, static_cast<WPARAM>(step.index), text(step.item)),
                  step.expected);
        EXPECT_EQ(s.items(), step.after);
    }
}

TEST(ListBoxMessages, GetTextCopiesTheTextAndItsNulAndNothingMore) {
    ListScene s(kPlainStyle);
    // Ten characters, so the NUL lands at index 10 and index 11 is the first byte that must stay
    // untouched.
    s.add({"clip 60.7%"});
    char buffer[16];
    // A known filler is needed to see a write past the NUL. The returned length of 10 does not
    // count the NUL.
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(s.send(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 10);
    EXPECT_STREQ(buffer, "clip 60.7%");
    EXPECT_EQ(buffer[11], 'X');
}

// Each expected index is the place at the moment of adding, and later items may push it down.
// Digits compare as text, so "10" comes before "9", and an equal text goes behind the one already
// there: "ALPHA" follows "Alpha" at 3.
TEST(ListBoxMessages, SortedListsInsertInCaseInsensitiveOrder) {
    ListScene s(kPlainStyle | LBS_SORT);
    struct Step {
        const char* item;
        LRESULT index;
    };
    const Step steps[] = {{"beta", 0}, {"Alpha", 0}, {"gamma", 2}, {"alpha2", 1},
                          {"10", 0},   {"9", 1},     {"ALPHA", 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.item);
        EXPECT_EQ(s.send(LB_ADDSTRING, 0, text(step.item)), step.index);
    }
    EXPECT_EQ(s.items(),
              (std::vector<std::string>{"10", "9", "Alpha", "ALPHA", "alpha2", "beta", "gamma"}));
    // After this the list is out of order, which is why it comes last: a sorted add expects the
    // items before it to be in order.
    EXPECT_EQ(s.send(LB_INSERTSTRING, 0, text("zulu")), 0) << "an insertion never sorts";
    EXPECT_EQ(s.itemText(0), "zulu");
}

TEST(ListBoxMessages, WhatIsNotImplementedIsRefusedAndTheHorizontalExtentIsKept) {
    ListScene s(kPlainStyle);
    s.add({"a", "b"});
    // An array and not a literal, because the message receives a pointer to characters that may be
    // written to.
    char spec[] = "*.*";
    EXPECT_EQ(s.send(LB_DIR, 0, reinterpret_cast<LPARAM>(spec)), LB_ERR);
    int16_t stops[] = {16, 32};
    EXPECT_EQ(s.send(LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)), FALSE);
    EXPECT_EQ(s.items(), (std::vector<std::string>{"a", "b"})) << "nothing was added";
    EXPECT_EQ(s.send(LB_GETHORIZONTALEXTENT), 0);
    s.send(LB_SETHORIZONTALEXTENT, 300);
    EXPECT_EQ(s.send(LB_GETHORIZONTALEXTENT), 300);
}

TEST(ListBoxMessages, WithoutStringsAnOwnerDrawnListKeepsThe32BitValue) {
    // With owner draw and no LBS_HASSTRINGS the lParam is the item itself and is never followed as
    // a pointer. That is why 0 is accepted here, while a list of strings refuses a null text.
    ListScene s(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED);
    EXPECT_EQ(s.send(LB_ADDSTRING, 0, 0x12345678), 0);
    EXPECT_EQ(s.send(LB_ADDSTRING, 0, 0), 1) << "0 is an item like any other";
    EXPECT_EQ(s.send(LB_GETITEMDATA, 0), 0x12345678);
    // The length is the size of the value in bytes, and LB_GETTEXT writes those four bytes into
    // the buffer without a NUL to end them.
    EXPECT_EQ(s.send(LB_GETTEXTLEN, 0), 4);
    DWORD value = 0;
    EXPECT_EQ(s.send(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(&value)), 4);
    EXPECT_EQ(value, 0x12345678u);
    EXPECT_EQ(s.send(LB_FINDSTRING, static_cast<WPARAM>(-1), 0x12345678), 0);
    // The search begins at item 1, whose value is 0, and finds the match only after wrapping back
    // to item 0.
    EXPECT_EQ(s.send(LB_FINDSTRING, 0, 0x12345678), 0) << "wraps round to the start";
    // The item data and the item are one and the same value here, so setting the data also changes
    // what a search finds.
    EXPECT_EQ(s.send(LB_SETITEMDATA, 1, 77), LB_OKAY);
    EXPECT_EQ(s.send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 77), 1);

    ListScene strings(kProgramStyle);
    strings.add({"50.0%"});
    EXPECT_EQ(strings.send(LB_GETITEMDATA, 0), 0) << "with LBS_HASSTRINGS the data starts as 0";
    EXPECT_EQ(strings.itemText(0), "50.0%");
}

TEST(ListBoxMessages, AFullListRefusesWithErrSpaceAndTellsItsParent) {
    ListScene s(WS_CHILD | WS_VSCROLL | LBS_NOTIFY); // hidden: nothing to repaint
    // The assertion ends the test at the first wrong index, so a broken list does not print a
    // failure for every remaining item.
    for (int i = 0; i < user::ListBoxItems::MaxItems; ++i)
        ASSERT_EQ(s.send(LB_ADDSTRING, 0, text("x")), i);
    EXPECT_EQ(s.send(LB_ADDSTRING, 0, text("one more")), LB_ERRSPACE);
    EXPECT_EQ(s.send(LB_INSERTSTRING, 0, text("one more")), LB_ERRSPACE);
    // The code is negative, so it is cast to the WORD that the high half of lParam carries. Both
    // refusals must have notified the parent.
    EXPECT_EQ(s.notifications(static_cast<WORD>(LBN_ERRSPACE)), 2);
    EXPECT_EQ(s.send(LB_GETCOUNT), user::ListBoxItems::MaxItems);
    // Deleting makes room for exactly one item. It answers the count left, which is also the index
    // the next added item receives.
    EXPECT_EQ(s.send(LB_DELETESTRING, 0), user::ListBoxItems::MaxItems - 1);
    EXPECT_EQ(s.send(LB_ADDSTRING, 0, text("fits again")), user::ListBoxItems::MaxItems - 1);
}

TEST(ListBoxMessages, SetCurSelSelectsWithoutNotifyingAndScrollsIntoView) {
    ListScene s(kProgramStyle);
    s.addNumbered(20);
    struct Step {
        int16_t index;
        LRESULT result;
        int16_t selection;
        int16_t top;
    };
    // Eight rows are in view. Selecting 15 brings the top to 15 - 7 = 8, 10 is then visible and
    // moves nothing, and 2 becomes the top itself. An index of 20 keeps the old selection, while
    // -1 clears it and answers LB_ERR although it did its work.
    const Step steps[] = {{15, 15, 15, 8},
                          {10, 10, 10, 8},
                          {2, 2, 2, 2},
                          {20, LB_ERR, 2, 2},
                          {-1, LB_ERR, LB_ERR, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.index);
        EXPECT_EQ(s.send(LB_SETCURSEL, static_cast<WPARAM>(step.index)), step.result);
        EXPECT_EQ(s.selection(), step.selection);
        EXPECT_EQ(s.topIndex(), step.top);
    }
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 0);
    // Several items start with "item 1". The search from the beginning stops at index 1, before it
    // gets to "item 10".
    EXPECT_EQ(s.send(LB_SELECTSTRING, static_cast<WPARAM>(-1), text("ITEM 1")), 1);
    EXPECT_EQ(s.selection(), 1);
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 0);
}

TEST(ListBoxMessages, ItemRectsAreLaidOutFromTheTopIndexAlsoOutOfView) {
    ListScene s(kProgramStyle);
    s.addNumbered(20);
    struct Case {
        int16_t top;
        int16_t index;
        RECT expected;
    };
    // The top edge is (index - top) * 16, also outside the view: item 2 with top 5 gives -48, and
    // item 19 gives 224, below the 128 pixels of the client area.
    const Case cases[] = {{0, 0, {0, 0, 142, 16}},     {0, 7, {0, 112, 142, 128}},
                          {0, 10, {0, 160, 142, 176}}, {5, 10, {0, 80, 142, 96}},
                          {5, 2, {0, -48, 142, -32}},  {5, 19, {0, 224, 142, 240}},
                          {12, 19, {0, 112, 142, 128}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("top " + std::to_string(c.top) + ", item " + std::to_string(c.index));
        s.send(LB_SETTOPINDEX, static_cast<WPARAM>(c.top));
        ASSERT_EQ(s.topIndex(), c.top);
        LRESULT result = 0;
        const RECT rc = itemRect(s, c.index, &result);
        EXPECT_EQ(result, LB_OKAY);
        EXPECT_TRUE(EqualRect(&rc, &c.expected)) << describe(rc);
    }
    s.send(LB_SETTOPINDEX, 15);
    EXPECT_EQ(s.topIndex(), 12) << "the top index stops where the last item fills the last row";
}

// Owner draw.

TEST(ListBoxOwnerDraw, MeasureItemGoesOnceAtCreationWithTheFontHeight) {
    struct Case {
        const char* name;
        std::optional<UINT> answer;
        LRESULT height;
    };
    // The parent's answer is taken within bounds: 0 leaves the proposed 16, and 300 is held at
    // 255.
    const Case cases[] = {{"unanswered", std::nullopt, 16},
                          {"0 keeps the proposal", 0u, 16},
                          {"a taller row", 20u, 20},
                          {"above 255", 300u, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListScene s(kProgramStyle, c.answer);
        // An assertion, because the next checks read the first record and must not run on an empty
        // vector.
        ASSERT_EQ(s.measures.size(), 1u);
        EXPECT_EQ(s.measures[0].CtlType, ODT_LISTBOX);
        EXPECT_EQ(s.measures[0].CtlID, kListId);
        EXPECT_EQ(s.measures[0].itemHeight, 16u) << "the proposal is the system font's height";
        EXPECT_EQ(s.send(LB_GETITEMHEIGHT), c.height);
        s.addNumbered(3);
        // Item 1 begins where item 0 ends, so its top edge shows that the layout uses the measured
        // height and not only that the query reports it.
        EXPECT_EQ(itemRect(s, 1).top, c.height);
        EXPECT_EQ(s.measures.size(), 1u) << "nothing else asks again";
    }
    ListScene plain(kPlainStyle, 30u);
    EXPECT_TRUE(plain.measures.empty()) << "only an owner-drawn list asks";
}

TEST(ListBoxOwnerDraw, APaintAsksForEveryVisibleItemAndDrawsNothingItself) {
    ListScene s(kProgramStyle);
    s.addNumbered(10);
    // A value on one item alone shows that each draw request carries the data of its own item.
    // LB_SETCURSEL marks the same item.
    SendMessage(s.list, LB_SETITEMDATA, 1, 0xABCD);
    s.send(LB_SETCURSEL, 1);
    // The draw requests caused by filling and selecting are let through and then dropped, so the
    // count below belongs to the one full repaint.
    s.desk.pump();
    s.draws.clear();
    InvalidateRect(s.list, nullptr, TRUE);
    s.desk.pump();
    ASSERT_EQ(s.draws.size(), 8u) << "the eight rows in view, not the two below";
    for (size_t i = 0; i < s.draws.size(); ++i) {
        SCOPED_TRACE(i);
        const DRAWITEMSTRUCT& d = s.draws[i];
        EXPECT_EQ(d.CtlType, ODT_LISTBOX);
        EXPECT_EQ(d.CtlID, kListId);
        EXPECT_EQ(d.itemID, i);
        EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
        // The list does not have the focus, so the selected item carries no ODS_FOCUS. The braces
        // make both sides unsigned for the comparison.
        EXPECT_EQ(d.itemState, i == 1 ? UINT{ODS_SELECTED} : UINT{0});
        EXPECT_EQ(d.hwndItem, s.list);
        EXPECT_NE(d.hDC, 0);
        const RECT row{0, static_cast<int16_t>(i * 16), 142, static_cast<int16_t>(i * 16 + 16)};
        EXPECT_TRUE(EqualRect(&d.rcItem, &row)) << describe(d.rcItem);
        EXPECT_EQ(d.itemData, i == 1 ? 0xABCDu : 0u);
    }
    // The parent drew nothing: no text, no highlight, only the white background.
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        // The scene's handler only records the request, so any highlight or black pixel here would
        // have been drawn by the list box itself.
        EXPECT_FALSE(s.rowHasColor(row, GetSysColor(COLOR_HIGHLIGHT)));
        EXPECT_FALSE(s.rowHasColor(row, kBlack));
    }

    s.draws.clear();
    // The strip from 40 to 44 lies wholly within row 2, which covers 32 to 48. A row touched only
    // in part is still requested whole.
    const RECT third{0, 40, 142, 44};
    InvalidateRect(s.list, &third, TRUE);
    s.desk.pump();
    ASSERT_EQ(s.draws.size(), 1u) << "only the row the update meets";
    EXPECT_EQ(s.draws[0].itemID, 2u);
}

TEST(ListBoxOwnerDraw, SelectionMovesAndFocusChangesAskForThoseItemsAtOnce) {
    ListScene s(kProgramStyle);
    s.addNumbered(10);
    s.send(LB_SETCURSEL, 3);
    // Paints still waiting from the setup are done first. From here on nothing pumps, so the
    // records that appear must have been sent within SetFocus or the key press.
    s.desk.pump();

    s.draws.clear();
    SetFocus(s.list);
    ASSERT_EQ(s.draws.size(), 1u);
    EXPECT_EQ(s.draws[0].itemAction, ODA_FOCUS);
    EXPECT_EQ(s.draws[0].itemID, 3u);
    EXPECT_EQ(s.draws[0].itemState, UINT{ODS_SELECTED | ODS_FOCUS});
    EXPECT_EQ(s.notifications(LBN_SETFOCUS), 1);

    s.draws.clear();
    s.ui.pressKey(VK_DOWN);
    // The item losing the selection is asked for first and the one gaining it second, so an owner
    // never has to draw two selected rows at once.
    const std::vector<DRAWITEMSTRUCT> move = s.draws;
    ASSERT_EQ(move.size(), 2u);
    EXPECT_EQ(move[0].itemAction, ODA_SELECT);
    EXPECT_EQ(move[0].itemID, 3u);
    EXPECT_EQ(move[0].itemState, 0u) << "losing the selection and the caret";
    EXPECT_EQ(move[1].itemAction, ODA_SELECT);
    EXPECT_EQ(move[1].itemID, 4u);
    EXPECT_EQ(move[1].itemState, UINT{ODS_SELECTED | ODS_FOCUS});
    const RECT row4{0, 64, 142, 80};
    EXPECT_TRUE(EqualRect(&move[1].rcItem, &row4)) << describe(move[1].rcItem);
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 1);

    s.draws.clear();
    // The item stays selected when the focus leaves, so it is asked for once more with
    // ODS_SELECTED alone.
    SetFocus(s.top);
    ASSERT_EQ(s.draws.size(), 1u);
    EXPECT_EQ(s.draws[0].itemAction, ODA_FOCUS);
    EXPECT_EQ(s.draws[0].itemID, 4u);
    EXPECT_EQ(s.draws[0].itemState, UINT{ODS_SELECTED});
    EXPECT_EQ(s.notifications(LBN_KILLFOCUS), 1);
}

TEST(ListBoxOwnerDraw, AnEmptyListShowsItsFocusAsItemFFFF) {
    ListScene s(kProgramStyle);
    s.draws.clear();
    SetFocus(s.list);
    ASSERT_EQ(s.draws.size(), 1u);
    EXPECT_EQ(s.draws[0].itemAction, ODA_FOCUS);
    // No item has the focus, so the id is -1 in 16 bits. An owner must test for it before it uses
    // itemID as an index.
    EXPECT_EQ(s.draws[0].itemID, 0xFFFFu);
    EXPECT_EQ(s.draws[0].itemState, UINT{ODS_FOCUS});
}

TEST(ListBoxNotifications, FocusIsReportedWhateverTheStyleASelectionOnlyWithLbsNotify) {
    ListScene s(WS_CHILD | WS_VISIBLE | WS_BORDER);
    s.add({"a"});
    SetFocus(s.list);
    SetFocus(s.top);
    // Counted before the click below, because a press gives the list the focus again and would
    // raise the number.
    EXPECT_EQ(s.notifications(LBN_SETFOCUS), 1);
    EXPECT_EQ(s.notifications(LBN_KILLFOCUS), 1);
    s.ui.click(s.list, s.rowPoint(0));
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 0) << "a selection is reported only with LBS_NOTIFY";
    EXPECT_EQ(s.selection(), 0);
}

TEST(ListBoxOwnerDraw, TheOwnerHearsOfEveryItemThatGoes) {
    ListScene s(kProgramStyle);
    s.add({"a", "b", "c", "d"});
    s.send(LB_SETITEMDATA, 2, 0xC0FFEE);
    // The record must still hold the data set on the item, since this is the owner's chance to
    // free what the value refers to.
    s.send(LB_DELETESTRING, 2);
    ASSERT_EQ(s.deletions.size(), 1u);
    EXPECT_EQ(s.deletions[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(s.deletions[0].CtlID, kListId);
    EXPECT_EQ(s.deletions[0].itemID, 2u);
    EXPECT_EQ(s.deletions[0].hwndItem, s.list);
    EXPECT_EQ(s.deletions[0].itemData, 0xC0FFEEu);
    // The three remaining items add three records to the first. The last of them has id 2, so the
    // items are reported with the ids they had before the reset.
    s.send(LB_RESETCONTENT);
    ASSERT_EQ(s.deletions.size(), 4u);
    EXPECT_EQ(s.deletions[3].itemID, 2u);
    s.add({"x", "y"});
    DestroyWindow(s.list);
    EXPECT_EQ(s.deletions.size(), 6u) << "the window takes its items with it";

    ListScene plain(kPlainStyle);
    plain.add({"a"});
    plain.send(LB_DELETESTRING, 0);
    EXPECT_TRUE(plain.deletions.empty()) << "only an owner-drawn list tells";
}

// Geometry.

TEST(ListBoxGeometry, TheHeightIsCutToWholeRows) {
    struct Case {
        const char* name;
        DWORD style;
        SIZE created;
        std::optional<SIZE> movedTo;
        int windowHeight;
        int visibleRows;
    };
    // The border takes 2 pixels, so 132 leaves 130 inside, which is eight rows of 16 and 2 to
    // spare: the window becomes 128 + 2 = 130. A height of 10 holds no row and grows to 16 + 2 =
    // 18. The width is never cut.
    const Case cases[] = {
        {"created 160 x 132", kProgramStyle, {160, 132}, std::nullopt, 130, 8},
        {"moved onto its frame as our dialog does",
         kProgramStyle,
         {50, 100},
         SIZE{160, 132},
         130,
         8},
        {"a plain list", kPlainStyle, {160, 132}, std::nullopt, 130, 8},
        {"exact already", kProgramStyle, {160, 130}, std::nullopt, 130, 8},
        {"shorter than a row grows to one", kProgramStyle, {160, 10}, std::nullopt, 18, 1},
        {"without integral height",
         kProgramStyle | LBS_NOINTEGRALHEIGHT,
         {160, 132},
         std::nullopt,
         132,
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListScene s(c.style, std::nullopt, c.created);
        // A later move has to cut the height as well, not only the creation, while a list created
        // at 50 x 100 must end the same as one created at full size.
        if (c.movedTo) MoveWindow(s.list, 76, 40, c.movedTo->cx, c.movedTo->cy, TRUE);
        RECT wr;
        GetWindowRect(s.list, &wr);
        EXPECT_EQ(wr.bottom - wr.top, c.windowHeight);
        EXPECT_EQ(wr.right - wr.left, c.movedTo ? c.movedTo->cx : c.created.cx);
        s.addNumbered(30);
        // Asking for the last item makes the top stop at 30 less the number of whole rows, so the
        // answer reveals how many rows the list box counts.
        s.send(LB_SETTOPINDEX, 29);
        EXPECT_EQ(s.topIndex(), 30 - c.visibleRows);
    }
}

// Keyboard.

TEST(ListBoxKeyboard, KeysMoveTheSelectionAndReportEachMove) {
    struct Case {
        const char* name;
        int16_t start; // LB_SETCURSEL first; -1 for none
        std::vector<uint16_t> keys;
        int16_t selection;
        int16_t top;
        int reports;
    };
    // With nothing selected every key but End goes to item 0. Three page-ups from 14 pass 7 and 0
    // and then stay, so only two are reported: a key that does not move the selection sends
    // nothing.
    const Case cases[] = {
        {"Down from nothing", -1, {VK_DOWN}, 0, 0, 1},
        {"Up from nothing", -1, {VK_UP}, 0, 0, 1},
        {"PgDn from nothing", -1, {VK_NEXT}, 0, 0, 1},
        {"Home from nothing", -1, {VK_HOME}, 0, 0, 1},
        {"End from nothing", -1, {VK_END}, 19, 12, 1},
        {"Down, Down", 0, {VK_DOWN, VK_DOWN}, 2, 0, 2},
        {"pages of seven", 0, {VK_NEXT, VK_NEXT}, 14, 7, 2},
        {"page up to the top", 14, {VK_PRIOR, VK_PRIOR, VK_PRIOR}, 0, 0, 2},
        {"Down past the last row scrolls", 7, {VK_DOWN}, 8, 1, 1},
        {"Up at the first item stays", 0, {VK_UP}, 0, 0, 0},
        {"Down at the last item stays", 19, {VK_DOWN}, 19, 12, 0},
        {"Home", 13, {VK_HOME}, 0, 0, 1},
        {"End", 3, {VK_END}, 19, 12, 1},
        {"keys that do not move", 4, {VK_LEFT, VK_RIGHT, VK_SPACE}, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListScene s(kProgramStyle);
        s.addNumbered(20);
        // Selecting by message sends no LBN_SELCHANGE, so the number checked below comes from the
        // keys alone. A start of -1 clears the selection.
        s.send(LB_SETCURSEL, static_cast<WPARAM>(c.start));
        SetFocus(s.list);
        for (uint16_t key : c.keys) s.ui.pressKey(key);
        EXPECT_EQ(s.selection(), c.selection);
        EXPECT_EQ(s.topIndex(), c.top);
        EXPECT_EQ(s.notifications(LBN_SELCHANGE), c.reports);
        int16_t lo = 0;
        int16_t hi = 0;
        GetScrollRange(s.list, SB_VERT, &lo, &hi);
        // The range ends at the highest top index, 20 - 8 = 12, and not at the number of items.
        EXPECT_EQ(hi, 12);
        EXPECT_EQ(GetScrollPos(s.list, SB_VERT), c.top) << "the thumb follows the top index";
    }
}

TEST(ListBoxKeyboard, ACharacterSelectsTheNextItemStartingWithIt) {
    ListScene s(kPlainStyle);
    s.add({"apple", "banana", "Blueberry", "cherry", "bean"});
    SetFocus(s.list);
    struct Step {
        const char* keys;
        int16_t selection;
    };
    // Each search starts behind the selected item and wraps: "b" goes to 1, 2, 4 and back to 1.
    // "z" matches nothing and leaves 3 selected.
    const Step steps[] = {{"b", 1}, {"b", 2}, {"B", 4}, {"b", 1}, {"c", 3}, {"z", 3}, {"A", 0}};
    int reports = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        const int16_t before = s.selection();
        s.ui.typeText(step.keys);
        EXPECT_EQ(s.selection(), step.selection);
        // A character that leaves the selection where it is must not be reported, so the expected
        // total rises only when the step moves it.
        if (step.selection != before) ++reports;
        EXPECT_EQ(s.notifications(LBN_SELCHANGE), reports);
    }
}

TEST(ListBoxKeyboard, TheDialogManagerLetsArrowsAndCharactersThrough) {
    ListScene s(kProgramStyle);
    EXPECT_EQ(s.send(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// Mouse.

TEST(ListBoxMouse, TheSelectionFollowsThePointerAndIsReportedOnceOnRelease) {
    ListScene s(kProgramStyle);
    s.addNumbered(10);
    // The press alone selects the row and takes the focus. The notification waits for the release,
    // so a drag over several rows is reported once with its final item.
    s.ui.press(s.list, s.rowPoint(2));
    EXPECT_EQ(GetFocus(), s.list);
    EXPECT_EQ(s.notifications(LBN_SETFOCUS), 1);
    EXPECT_EQ(s.selection(), 2);
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 0) << "not while the button is held";
    s.ui.move(s.list, s.rowPoint(5));
    s.ui.move(s.list, s.rowPoint(4));
    EXPECT_EQ(s.selection(), 4);
    // The capture keeps mouse messages coming when the pointer leaves the list, which dragging
    // past an edge depends on. The release has to give it back.
    EXPECT_EQ(GetCapture(), s.list);
    s.ui.release(s.list, s.rowPoint(4));
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 1);
    EXPECT_EQ(GetCapture(), 0);

    s.ui.click(s.list, s.rowPoint(4));
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 1) << "clicking the selected item changes nothing";
    // Selects 6 and returns to 4. The selection at the release is compared with the one before the
    // press, not with the rows passed on the way.
    s.ui.press(s.list, s.rowPoint(6));
    s.ui.move(s.list, s.rowPoint(4));
    s.ui.release(s.list, s.rowPoint(4));
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 1) << "it ended where it began";
}

TEST(ListBoxMouse, APressBelowTheLastItemOnlyTakesTheFocus) {
    ListScene s(kProgramStyle);
    s.add({"60.7%", "50.0%", "36.8%"});
    s.send(LB_SETCURSEL, 1);
    // The focus is moved away first, so that finding it on the list afterwards is the work of the
    // click.
    SetFocus(s.top);
    // Row 5 is inside the client area but below the three items, so there is nothing to select and
    // item 1 keeps the selection.
    s.ui.click(s.list, s.rowPoint(5));
    EXPECT_EQ(GetFocus(), s.list);
    EXPECT_EQ(s.selection(), 1);
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 0);
}

TEST(ListBoxMouse, DraggingPastTheBottomScrollsOnTheTimer) {
    ListScene s(kProgramStyle);
    s.addNumbered(20);
    s.ui.press(s.list, s.rowPoint(6));
    // The client area ends at 128. Leaving it selects the last row in view at once, but the view
    // itself moves only with the timer.
    s.ui.move(s.list, {40, 140}); // below the client area
    EXPECT_EQ(s.selection(), 7) << "the last row in view";
    EXPECT_EQ(s.topIndex(), 0);
    // Pins the interval to 100 milliseconds: 99 do nothing, and the hundredth scrolls one row and
    // selects the item that came into view.
    s.desk.advance(99);
    EXPECT_EQ(s.topIndex(), 0);
    s.desk.advance(1);
    EXPECT_EQ(s.selection(), 8);
    EXPECT_EQ(s.topIndex(), 1);
    // Two more ticks move selection and top by two each, from 8 and 1 to 10 and 3.
    s.desk.advance(200);
    EXPECT_EQ(s.selection(), 10);
    EXPECT_EQ(s.topIndex(), 3);
    s.ui.move(s.list, s.rowPoint(0));
    EXPECT_EQ(s.selection(), 3) << "back inside, the row under the pointer";
    s.desk.advance(300);
    EXPECT_EQ(s.topIndex(), 3) << "no scrolling while the pointer is inside";
    // Above the client area the drag scrolls the other way. From top 3 two ticks lead to 1, and
    // the selection stays on the first row in view.
    s.ui.move(s.list, {40, -5});
    s.desk.advance(200);
    EXPECT_EQ(s.topIndex(), 1);
    EXPECT_EQ(s.selection(), 1);
    s.ui.release(s.list, {40, -5});
    // The whole drag, with its scrolling in both directions, counts as one change.
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 1);
    s.desk.advance(300);
    EXPECT_EQ(s.topIndex(), 1) << "the release stops the timer";
}

TEST(ListBoxMouse, ADoubleClickOnAnItemIsReported) {
    ListScene s(kProgramStyle);
    s.addNumbered(5);
    s.ui.doubleClick(s.list, s.rowPoint(3));
    EXPECT_EQ(s.selection(), 3);
    // The double click contains an ordinary click that selects the item, so one selection change
    // is reported in addition to the LBN_DBLCLK.
    EXPECT_EQ(s.notifications(LBN_SELCHANGE), 1);
    EXPECT_EQ(s.notifications(LBN_DBLCLK), 1);
    s.ui.doubleClick(s.list, s.rowPoint(7));
    EXPECT_EQ(s.notifications(LBN_DBLCLK), 1) << "not below the last item";
}

// Repainting.

namespace {

// Paints the items' texts itself, as our program's colour list box does: its own WM_PAINT,
// the DC's default opaque text, no background of its own.
WNDPROC g_listProc = nullptr;

// Handles WM_PAINT alone and passes the rest to the list box's previous procedure, which
// g_listProc must hold before the first message arrives here. The texts are read back through
// messages sent to the same window.
LRESULT CALLBACK textPaintingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return CallWindowProc(g_listProc, hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    // BeginPaint has the background erased where that was asked for and limits drawing to the
    // update region. Old pixels to the right of a shorter new text vanish only if the list box
    // invalidated that row with erasing.
    const HDC hdc = BeginPaint(hwnd, &ps);
    const auto top = static_cast<int16_t>(SendMessage(hwnd, LB_GETTOPINDEX, 0, 0));
    // Runs on to the last item, also past the bottom of the view, and leaves it to the device
    // context to clip what does not show.
    for (int16_t i = top; i < SendMessage(hwnd, LB_GETCOUNT, 0, 0); ++i) {
        RECT r;
        SendMessage(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        char item[64] = {};
        SendMessage(hwnd, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        TextOut(hdc, 2, r.top, item, lstrlen(item));
    }
    EndPaint(hwnd, &ps);
    return 0;
}

} // namespace

TEST(ListBoxRepaint, InsertAndDeleteEraseTheRowsFromTheChangeDown) {
    ListScene s(kProgramStyle);
    // SetWindowLongPtr returns the procedure it replaces, which the new one needs for everything
    // it does not paint.
    g_listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(s.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(textPaintingProc)));
    // The wide text reaches beyond x = 80 and the "i" does not, so black in the columns 80 to 142
    // tells which of the two a row shows, or whether an old text was left standing.
    s.add({"WWWWWWWWWWWW", "i", "WWWWWWWWWWWW"});
    s.desk.pump();
    ASSERT_TRUE(s.rowHasColor(0, kBlack, 80, 142)) << "the long text reaches the right";
    ASSERT_TRUE(s.rowHasColor(2, kBlack, 80, 142));

    s.send(LB_INSERTSTRING, 1, text("i"));
    RECT update;
    // Read before the pump, since painting empties the update region. FALSE asks for the rectangle
    // without erasing anything. Row 0 must not be in it, as it lies above the insertion.
    ASSERT_TRUE(GetUpdateRect(s.list, &update, FALSE));
    const RECT fromRow1{0, 16, 142, 128};
    EXPECT_TRUE(EqualRect(&update, &fromRow1)) << describe(update);
    s.desk.pump();
    EXPECT_TRUE(s.rowHasColor(0, kBlack, 80, 142)) << "row 0 did not change";
    EXPECT_FALSE(s.rowHasColor(2, kBlack, 80, 142)) << "the short text's row was erased";
    EXPECT_TRUE(s.rowHasColor(3, kBlack, 80, 142)) << "the long text moved down a row";

    // The rows were long, short, short, long. Without the first, the long text moves up from row 3
    // to row 2, and row 3 has no item left to paint over it.
    s.send(LB_DELETESTRING, 0);
    s.desk.pump();
    EXPECT_FALSE(s.rowHasColor(0, kBlack, 80, 142));
    EXPECT_TRUE(s.rowHasColor(2, kBlack, 80, 142));
    EXPECT_FALSE(s.rowHasColor(3, kBlack)) << "the row the last item left is white";
    // A point in row 3, which covers 48 to 64, near the right edge: the erased row must be white
    // and not merely free of black.
    EXPECT_EQ(s.at(140, 60), kWhite);

    s.send(LB_RESETCONTENT);
    s.desk.pump();
    for (int row = 0; row < 8; ++row) EXPECT_FALSE(s.rowHasColor(row, kBlack)) << row;
}

TEST(ListBoxLook, APlainListDrawsItsTextsTheSelectionAndTheFocus) {
    // LBS_DISABLENOSCROLL keeps the scroll bar in place although four items fit, so the client
    // width is 142 here as well.
    ListScene s(kPlainStyle | LBS_DISABLENOSCROLL);
    s.add({"60.7%", "50.0%", "36.8%", "13.5%"});
    s.send(LB_SETCURSEL, 1);
    SetFocus(s.list);
    s.desk.pump();
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_TRUE(s.rowHasColor(0, kBlack, 0, 60)) << "black text";
    // At x = 100 the short texts have ended, so these points show the background of a row: white
    // on row 0, highlight on row 1.
    EXPECT_EQ(s.at(100, 8), kWhite);
    EXPECT_EQ(s.at(100, 24), highlight) << "the selected row is highlighted across";
    EXPECT_TRUE(s.rowHasColor(1, GetSysColor(COLOR_HIGHLIGHTTEXT), 2, 60))
        << "in the highlight text colour";
    EXPECT_FALSE(s.rowHasColor(1, kBlack, 2, 60));
    EXPECT_FALSE(s.rowHasColor(4, kBlack));
    // The focus rectangle's dots lie along the border of the selected row.
    auto dotsOnTopEdge = [&] {
        // Counts along y = 16, the first pixel line of the selected row, what is not plain
        // highlight. The exact number of dots depends on the pattern, so with the focus only a
        // lower bound is asked for, and without it none at all.
        int dots = 0;
        for (int x = 0; x < 142; ++x) dots += s.at(x, 16) != highlight ? 1 : 0;
        return dots;
    };
    EXPECT_GT(dotsOnTopEdge(), 20);
    EXPECT_EQ(s.at(100, 8), kWhite) << "no dots on the row above";
    // Taken while the list still has the focus. The next step removes it and the dots with it.
    EXPECT_FALSE(s.desk.screenshot(s.top, "listbox_plain_focus").empty());
    SetFocus(s.top);
    s.desk.pump();
    EXPECT_EQ(dotsOnTopEdge(), 0) << "without the focus the row is plain highlight";
    EXPECT_FALSE(s.desk.screenshot(s.top, "listbox_plain_selection").empty());

    // More items than rows: the bar comes alive and the selection scrolls into view.
    for (const char* item : {"10.0%", "9.0%", "8.0%", "7.0%", "6.0%", "5.0%", "4.0%"})
        s.send(LB_ADDSTRING, 0, text(item));
    // There are now eleven items in eight rows, so showing item 9 on the last row needs a top of 9
    // - 7 = 2.
    s.send(LB_SETCURSEL, 9);
    SetFocus(s.list);
    s.desk.pump();
    EXPECT_EQ(s.topIndex(), 2);
    EXPECT_EQ(s.at(100, 7 * 16 + 8), highlight) << "item 9 on the last row";
    EXPECT_FALSE(s.desk.screenshot(s.top, "listbox_plain_scrolled").empty());
}
