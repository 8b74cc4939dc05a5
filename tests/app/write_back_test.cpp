// OK writes the list back into the clip-level table, in the list's order, and ends the
// program; entries past the new count keep what they held, and an empty list writes nothing
// and does not close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_steps.h"

namespace {

using namespace program_steps;

// Levels added out of order stand, and are written, in the list's descending text order,
// in which "5.0%" comes before "45.0%".
TEST(ProgramWriteBack, OkWritesTheListInItsOrder) {
    ProgramDriver program;
    program.waitForDialog();
    for (const char* typed : {"20", "70", "5%", "45"}) typeAndAdd(program, typed);
    program.then([&] {
        EXPECT_EQ(program.shownItemTexts(),
                  (std::vector<std::string>{"70.0%", "60.7%", "50.0%", "5.0%", "45.0%", "36.8%",
                                            "20.0%", "13.5%"}));
        EXPECT_EQ(ClipLevelTable::current(), ClipLevelTable::builtIn()) << "not before OK";
        program.clickItem(IDOK);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.dialog(), 0);
    EXPECT_EQ(program.table(),
              (ClipLevelTable{8,
                              {700, 607, 500, 50, 450, 368, 200, 135},
                              {White, Red, Yellow, White, White, Green, White, Cyan}}));
}

TEST(ProgramWriteBack, EntriesPastTheNewCountKeepTheirContents) {
    struct Case {
        const char* what;
        std::vector<std::string> deleted;
        ClipLevelTable written;
    };
    const Case cases[] = {
        {"50.0% and 36.8% deleted",
         {"50.0%", "36.8%"},
         {2, {607, 135, 368, 135}, {Red, Cyan, Green, Cyan}}},
        {"all but 13.5% deleted",
         {"60.7%", "50.0%", "36.8%"},
         {1, {135, 500, 368, 135}, {Cyan, Yellow, Green, Cyan}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramDriver program;
        program.waitForDialog();
        for (const std::string& text : c.deleted) deleteItem(program, text);
        program.then([&] { program.clickItem(IDOK); });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.table(), c.written);
    }
}

TEST(ProgramWriteBack, OkWithAnEmptyListDoesNothing) {
    ProgramDriver program;
    program.waitForDialog();
    for (const std::string& text : BuiltInTexts) deleteItem(program, text);
    program.then([&] { program.clickItem(IDOK); });
    program.then([&] {
        EXPECT_EQ(program.activeWindow(), program.dialog()) << "no box, still open";
        EXPECT_EQ(program.shownItemTexts(), std::vector<std::string>{});
        EXPECT_EQ(ClipLevelTable::current(), ClipLevelTable::builtIn());
        program.screenshot("program_empty_list");
        program.clickItem(IDCANCEL);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.dialog(), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

} // namespace
