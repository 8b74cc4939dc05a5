// Deleting a clip level: refused without a selection, asked before, and done only on Yes,
// the item going together with its colour; the edit box and the swatch never follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_steps.h"

namespace {

using namespace program_steps;

TEST(ProgramDelete, WithNothingSelectedIsRefused) {
    ProgramDriver program;
    program.waitForDialog().then([&] { program.clickItem(ID_DELETE); });
    program.waitForWindow("ERROR").then([&] { program.screenshot("program_refusal_box"); });
    expectRefusal(program, "No ClipLevel Selected").then([&] {
        EXPECT_EQ(viewOf(program), (DialogView{BuiltInTexts, BuiltInColors, "", White}));
        program.clickItem(IDOK);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

TEST(ProgramDelete, AsksFirstAndDeletesOnlyOnYes) {
    struct Case {
        const char* answer;
        DialogView after;
        ClipLevelTable written;
    };
    // Selecting 50.0% put its text into the edit box and its colour into the swatch; the
    // deletion leaves both. Entry 3 keeps its former contents past the new count.
    const Case cases[] = {
        {"No", {BuiltInTexts, BuiltInColors, "50.0%", Yellow}, ClipLevelTable::builtIn()},
        {"Yes",
         {{"60.7%", "36.8%", "13.5%"}, {Red, Green, Cyan}, "50.0%", Yellow},
         {3, {607, 368, 135, 135}, {Red, Green, Cyan, Cyan}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ProgramDriver program;
        program.waitForDialog();
        selectItem(program, "50.0%").then([&] { program.clickItem(ID_DELETE); });
        program.waitForWindow("DELETE CLIPLEVEL").then([&] {
            const ProgramDriver::Box box = program.activeBox();
            EXPECT_EQ(box.text, "Delete 50.0% ClipLevel");
            EXPECT_EQ(box.buttons, (std::vector<std::string>{"Yes", "No"}));
            EXPECT_EQ(box.iconColors, QuestionIcon);
            EXPECT_EQ(GetWindow(box.window, GW_OWNER), program.dialog());
            if (std::string(c.answer) == "Yes") program.screenshot("program_delete_question");
            program.answerBox(c.answer);
        });
        program.waitForDialog().then([&] {
            EXPECT_EQ(viewOf(program), c.after);
            // The row below the last item shows nothing: a deleted item's row is cleared.
            const int last = static_cast<int>(c.after.texts.size()) - 1;
            RECT row;
            SendMessage(program.item(program.dialog(), ID_COLORLIST), LB_GETITEMRECT,
                        static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&row));
            POINT below = program.itemSwatchPoint(last);
            below.y = static_cast<int16_t>(below.y + row.bottom - row.top);
            EXPECT_EQ(program.desk().pixel(program.item(program.dialog(), ID_COLORLIST), below),
                      White);
            program.clickItem(IDOK);
        });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.table(), c.written);
    }
}

} // namespace
