// Selecting an item, with the mouse on its text or with the arrow keys: the edit box takes
// its text and the swatch its colour, which the next added level then receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_steps.h"

namespace {

using namespace program_steps;

TEST(ProgramSelect, EditBoxAndSwatchFollowTheClickAndTheArrowKeys) {
    struct Move {
        const char* what;
        uint16_t key; // 0: a click on the text of item 2
        int selected;
        const char* text;
        COLORREF color;
    };
    const Move moves[] = {
        {"click on 36.8%", 0, 2, "36.8%", Green},
        {"Down", VK_DOWN, 3, "13.5%", Cyan},
        {"Down at the end", VK_DOWN, 3, "13.5%", Cyan},
        {"Up", VK_UP, 2, "36.8%", Green},
        {"Up", VK_UP, 1, "50.0%", Yellow},
        {"Home", VK_HOME, 0, "60.7%", Red},
        {"Down", VK_DOWN, 1, "50.0%", Yellow},
    };
    ProgramDriver program;
    program.waitForDialog();
    for (const Move& m : moves) {
        program.then([&] {
            if (m.key == 0)
                program.click(program.item(program.dialog(), ID_COLORLIST),
                              program.itemTextPoint(2));
            else
                program.pressKey(m.key);
        });
        program.then([&] {
            SCOPED_TRACE(m.what);
            EXPECT_EQ(program.selectedIndex(), m.selected);
            EXPECT_EQ(program.editText(), m.text);
            EXPECT_EQ(program.swatchColor(), m.color);
        });
    }
    // The last selection, 50.0%, left its yellow in the swatch: the new level takes it.
    typeAndAdd(program, "40").then([&] {
        EXPECT_EQ(viewOf(program), (DialogView{{"60.7%", "50.0%", "40.0%", "36.8%", "13.5%"},
                                               {Red, Yellow, Yellow, Green, Cyan},
                                               "40",
                                               Yellow}));
        program.screenshot("program_after_edits");
        program.clickItem(IDOK);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.table(),
              (ClipLevelTable{5, {607, 500, 400, 368, 135}, {Red, Yellow, Yellow, Green, Cyan}}));
}

// A click on the empty part of the list below the last item names no item: it changes
// nothing but the focus, so the arrow keys work in the list from the selection it had.
TEST(ProgramSelect, AClickBelowTheItemsOnlyTakesTheFocus) {
    struct Case {
        const char* selectedBefore; // nullptr: nothing selected
        int selected;
        const char* text;
        COLORREF color;
        int afterDown;
        const char* textAfterDown;
        COLORREF colorAfterDown;
    };
    const Case cases[] = {
        {nullptr, -1, "", White, 0, "60.7%", Red},
        {"50.0%", 1, "50.0%", Yellow, 2, "36.8%", Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectedBefore ? c.selectedBefore : "nothing selected");
        ProgramDriver program;
        program.waitForDialog();
        if (c.selectedBefore) selectItem(program, c.selectedBefore);
        program.then([&] {
            const HWND list = program.item(program.dialog(), ID_COLORLIST);
            RECT client;
            GetClientRect(list, &client);
            program.click(
                list, POINT{program.itemTextPoint(0).x, static_cast<int16_t>(client.bottom - 4)});
        });
        program.then([&] {
            EXPECT_EQ(GetFocus(), program.item(program.dialog(), ID_COLORLIST));
            EXPECT_EQ(program.selectedIndex(), c.selected);
            EXPECT_EQ(program.editText(), c.text);
            EXPECT_EQ(program.swatchColor(), c.color);
            program.pressKey(VK_DOWN);
        });
        program.then([&] {
            EXPECT_EQ(program.selectedIndex(), c.afterDown);
            EXPECT_EQ(program.editText(), c.textAfterDown);
            EXPECT_EQ(program.swatchColor(), c.colorAfterDown);
            program.pressKey(VK_ESCAPE);
        });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
    }
}

} // namespace
