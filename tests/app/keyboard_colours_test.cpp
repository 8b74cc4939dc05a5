// The two colour actions from the keyboard alone: Tab to the swatch shows the focus inside it
// and Space there chooses the colour of the next added level; Space in the list recolours
// the selected item. Both are the same flows as the clicks (our addition to the program).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_steps.h"
#include "reference_frame.h"

namespace {

using namespace program_steps;

constexpr char ChooserTitle[] = "Color";

// The focus starts on OK; Cancel, Delete and Add come before the swatch in tab order.
ProgramDriver& tabToSwatch(ProgramDriver& program) {
    return program.then([&program] {
        for (int i = 0; i < 4; ++i) program.pressKey(VK_TAB);
    });
}

// How many of count pixels of the swatch's frame control (its client coordinates) are black,
// as the user sees them, from a point on in steps of (dx, dy): a row or a column.
int blackPixels(ProgramDriver& program, POINT from, int dx, int dy, int count) {
    const HWND swatch = program.item(program.dialog(), ID_SWATCH);
    int black = 0;
    for (int i = 0; i < count; ++i) {
        const POINT p = {int16_t(from.x + i * dx), int16_t(from.y + i * dy)};
        if (program.desk().pixel(swatch, p) == Black) ++black;
    }
    return black;
}

int blackPixelsOnRow(ProgramDriver& program, int y, int fromX, int toX) {
    return blackPixels(program, POINT{int16_t(fromX), int16_t(y)}, 1, 0, toX - fromX);
}

int blackPixelsOnColumn(ProgramDriver& program, int x, int fromY, int toY) {
    return blackPixels(program, POINT{int16_t(x), int16_t(fromY)}, 0, 1, toY - fromY);
}

// What the inside of the white swatch shows: the dotted focus rectangle two pixels in from
// the frame (every other pixel inverted to black), with one white pixel between it and the
// frame, or no black at all.
void expectFocusRectangle(ProgramDriver& program, bool shown) {
    const HWND swatch = program.item(program.dialog(), ID_SWATCH);
    RECT r;
    GetClientRect(swatch, &r);
    const int w = r.right, h = r.bottom; // 72 x 24
    const int dotsAcross = (w - 4) / 2, dotsDown = (h - 4) / 2;
    EXPECT_EQ(blackPixelsOnRow(program, 2, 2, w - 2), shown ? dotsAcross : 0) << "top edge";
    EXPECT_EQ(blackPixelsOnRow(program, h - 3, 2, w - 2), shown ? dotsAcross : 0) << "bottom";
    EXPECT_EQ(blackPixelsOnColumn(program, 2, 2, h - 2), shown ? dotsDown : 0) << "left edge";
    EXPECT_EQ(blackPixelsOnColumn(program, w - 3, 2, h - 2), shown ? dotsDown : 0) << "right";
    EXPECT_EQ(blackPixelsOnRow(program, 1, 1, w - 1), 0) << "the swatch's own ring";
    EXPECT_EQ(blackPixelsOnRow(program, h / 2, 3, w - 3), 0) << "the middle";
    EXPECT_EQ(blackPixelsOnRow(program, 0, 0, w), w) << "the frame";
}

TEST(ProgramKeyboardColours, TheFocusedSwatchShowsTheFocusAndNothingElseDoes) {
    ProgramDriver program;
    program.waitForDialog().then([&] { expectFocusRectangle(program, false); });
    tabToSwatch(program).then([&] {
        EXPECT_EQ(GetFocus(), program.item(program.dialog(), ID_SWATCH));
        expectFocusRectangle(program, true);
        EXPECT_TRUE(matchesReference(program.desk().frame(program.dialog()),
                                     "dialog_with_the_swatch_focused"));
        program.pressKey(VK_TAB); // on to the edit box
    });
    program.then([&] {
        EXPECT_EQ(GetFocus(), program.item(program.dialog(), ID_CLIPLEVEL));
        expectFocusRectangle(program, false);
        program.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(program.run(), 0);
}

// Space on the swatch opens the chooser on the swatch's colour; OK there makes the colour the
// next added level's, Cancel keeps the old one. The focus comes back to the swatch, Add is
// reached with the keyboard, and Enter on the swatch presses OK.
TEST(ProgramKeyboardColours, SpaceOnTheSwatchChoosesTheNextAddedLevelsColour) {
    struct Case {
        const char* name;
        bool choose; // OK on violet, or Cancel
        COLORREF added;
    };
    const Case cases[] = {{"chosen", true, Violet}, {"cancelled", false, White}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramDriver program;
        program.waitForDialog();
        tabToSwatch(program).then([&] { program.pressKey(VK_SPACE); });
        program.waitForWindow(ChooserTitle).then([&] {
            EXPECT_EQ(program.chooserColor(), White);
            EXPECT_EQ(GetWindow(program.activeWindow(), GW_OWNER), program.dialog());
            if (c.choose)
                program.chooseColor(Violet);
            else
                program.cancelChooser();
        });
        program.waitForDialog().then([&] {
            EXPECT_EQ(GetFocus(), program.item(program.dialog(), ID_SWATCH));
            EXPECT_EQ(program.swatchColor(), c.added);
            EXPECT_EQ(program.itemSwatchColors(), BuiltInColors);
            program.pressKey(VK_TAB); // the edit box
            program.type("40");
            program.pressKey(VK_TAB, display::ModShift); // the swatch
            program.pressKey(VK_TAB, display::ModShift); // Add
            program.pressKey(VK_SPACE);
        });
        program.then([&] {
            EXPECT_EQ(program.shownItemTexts(),
                      (std::vector<std::string>{"60.7%", "50.0%", "40.0%", "36.8%", "13.5%"}));
            EXPECT_EQ(program.itemSwatchColors(),
                      (std::vector<COLORREF>{Red, Yellow, c.added, Green, Cyan}));
            program.pressKey(VK_TAB); // the swatch again
            program.pressKey(VK_RETURN);
        });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(
            program.table(),
            (ClipLevelTable{5, {607, 500, 400, 368, 135}, {Red, Yellow, c.added, Green, Cyan}}));
    }
}

// Space in the list recolours the selected item through the chooser, which opens on the
// item's colour. It selects nothing new and reports no selection: the edit box keeps what
// the user typed since, and the swatch its colour.
TEST(ProgramKeyboardColours, SpaceInTheListRecoloursTheSelectedItem) {
    ProgramDriver program;
    program.waitForDialog().then([&] {
        program.pressKey(VK_TAB, display::ModShift); // the list, last in tab order
        program.pressKey(VK_DOWN);
        program.pressKey(VK_DOWN);
    });
    program.then([&] {
        EXPECT_EQ(program.selectedIndex(), 1);
        EXPECT_EQ(program.editText(), "50.0%");
        program.pressKey(VK_TAB, display::ModShift); // the edit box, its text selected
        program.type("7");
        program.pressKey(VK_TAB); // back to the list
        program.pressKey(VK_SPACE);
    });
    program.waitForWindow(ChooserTitle).then([&] {
        EXPECT_EQ(program.chooserColor(), Yellow);
        program.chooseColor(Violet);
    });
    program.waitForDialog().then([&] {
        EXPECT_EQ(GetFocus(), program.item(program.dialog(), ID_COLORLIST));
        EXPECT_EQ(viewOf(program),
                  (DialogView{BuiltInTexts, {Red, Violet, Green, Cyan}, "7", Yellow}));
        EXPECT_EQ(program.selectedIndex(), 1);
        program.pressKey(VK_RETURN);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.table(),
              (ClipLevelTable{4, {607, 500, 368, 135}, {Red, Violet, Green, Cyan}}));
}

// Without a selection Space in the list opens nothing and changes nothing.
TEST(ProgramKeyboardColours, SpaceInTheListWithoutASelectionDoesNothing) {
    ProgramDriver program;
    program.waitForDialog().then([&] {
        program.pressKey(VK_TAB, display::ModShift);
        program.pressKey(VK_SPACE);
    });
    program.then([&] {
        EXPECT_EQ(program.activeWindow(), program.dialog()) << "no chooser";
        EXPECT_EQ(program.selectedIndex(), LB_ERR);
        EXPECT_EQ(viewOf(program), (DialogView{BuiltInTexts, BuiltInColors, "", White}));
        program.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

} // namespace
