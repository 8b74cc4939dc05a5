// Adding clip levels as the user does it: typing into the edit box and clicking Add. Every
// typed text either becomes an item in its place in the list, in the swatch's colour, or is
// refused with a box that changes nothing; OK then shows what each item reads back as.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program_steps.h"

namespace {

using namespace program_steps;

struct Typed {
    const char* typed;
    const char* item;    // the item it becomes, or nullptr when refused
    int index;           // where the item stands in the list
    uint16_t tenths;     // what OK writes for it
    const char* refusal; // the box's message when refused
};

// Each text is typed alone into the list as the program starts with it.
const Typed WorkedExamples[] = {
    {"", nullptr, 0, 0, "No Clip Level"},
    {"5", nullptr, 0, 0, "No Clip Level"},
    {"5%", "5.0%", 2, 50, nullptr},
    {"05", "05.0%", 4, 50, nullptr},
    {"50", nullptr, 0, 0, "Duplicate ClipLevel Not Allowed"},
    {"50%", nullptr, 0, 0, "Duplicate ClipLevel Not Allowed"},
    {"50.", nullptr, 0, 0, "Duplicate ClipLevel Not Allowed"},
    {"12.5", "12.5%", 4, 125, nullptr},
    {"12.5%", "12.5%", 4, 125, nullptr},
    {"12.34", nullptr, 0, 0, "Too Many Decimal Places"},
    {"9.90", nullptr, 0, 0, "Too Many Decimal Places"},
    {"100.0", "100.0%", 4, 1000, nullptr},
    {".5", ".5%", 4, 5, nullptr},
    {"5.%", "5.%0%", 2, 5, nullptr},
    {"abc", "ab.0%", 0, 0, nullptr},
    {"5a", "5.0%", 2, 50, nullptr},
    {" 5.5", " 5.5%", 4, 55, nullptr},
    // Compared as texts, not values: it stands beside 50.0%, and both are written as 500.
    {"050", "050.0%", 4, 500, nullptr},
    {"1.2.3", "1.2.3%", 4, 12, nullptr},
    {"+5", "+5.0%", 4, 50, nullptr},
    // Only the first five characters count.
    {"1234.5", "1234.0%", 4, 12340, nullptr},
    {"123456", nullptr, 0, 0, "Clip Level Out Of Range"},
    {"7000", nullptr, 0, 0, "Clip Level Out Of Range"},
    {"-5", nullptr, 0, 0, "Clip Level Out Of Range"},
    // The range of a table entry, 0 to 65535 tenths, at its ends.
    {"6553.", "6553.0%", 0, 65530, nullptr},
    {"6554", nullptr, 0, 0, "Clip Level Out Of Range"},
    {"0.0", "0.0%", 4, 0, nullptr},
};

template <typename T> std::vector<T> inserted(std::vector<T> list, int index, T value) {
    list.insert(list.begin() + index, value);
    return list;
}

TEST(ProgramAdd, TypedTextBecomesAnItemInItsPlaceOrIsRefusedWithABox) {
    for (const Typed& c : WorkedExamples) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        ProgramDriver program;
        DialogView expected{BuiltInTexts, BuiltInColors, c.typed, White};
        ClipLevelTable table = ClipLevelTable::builtIn();
        if (c.item != nullptr) {
            expected.texts = inserted(BuiltInTexts, c.index, std::string(c.item));
            expected.colors = inserted(BuiltInColors, c.index, White);
            // OK writes the five items in the list's order.
            const std::vector<uint16_t> levels =
                inserted(std::vector<uint16_t>{607, 500, 368, 135}, c.index, c.tenths);
            table.Count = 5;
            std::copy(levels.begin(), levels.end(), table.Levels.begin());
            std::copy(expected.colors.begin(), expected.colors.end(), table.Colors.begin());
        }

        program.waitForDialog();
        typeAndAdd(program, c.typed);
        if (c.refusal != nullptr) expectRefusal(program, c.refusal);
        program.then([&] {
            EXPECT_EQ(viewOf(program), expected);
            program.clickItem(IDOK);
        });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.table(), table);
    }
}

TEST(ProgramAdd, TextsThatDifferOnlyInCaseAreDeclinedByTheListWithoutABox) {
    ProgramDriver program;
    program.waitForDialog();
    typeAndAdd(program, "abc");
    typeAndAdd(program, "ABc");
    program.then([&] {
        EXPECT_EQ(program.activeWindow(), program.dialog()) << "no box";
        EXPECT_EQ(program.shownItemTexts(), inserted(BuiltInTexts, 0, std::string("ab.0%")));
        EXPECT_EQ(program.editText(), "ABc");
        program.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

// A selected item puts its text into the edit box; added again it is the same text, even
// for a six-character item, whose "%" is cut off when read and appended again.
TEST(ProgramAdd, ASelectedItemAddedAgainIsADuplicate) {
    for (const char* level : {"60.7%", "100.0%"}) {
        SCOPED_TRACE(level);
        ProgramDriver program;
        program.waitForDialog();
        typeAndAdd(program, "100.0");
        selectItem(program, level);
        program.then([&] {
            EXPECT_EQ(program.editText(), level);
            program.clickItem(ID_ADD);
        });
        expectRefusal(program, "Duplicate ClipLevel Not Allowed");
        program.then([&] {
            EXPECT_EQ(program.shownItemTexts().size(), 5u);
            program.pressKey(VK_ESCAPE);
        });
        EXPECT_EQ(program.run(), 0);
    }
}

// The list holds at most 64 items. With 64, a 65th is refused; the checks before it still
// come first, each with its own message.
TEST(ProgramAdd, ASixtyFifthItemIsRefused) {
    ProgramDriver program;
    program.waitForDialog();
    std::vector<std::string> typed;
    for (int i = 0; i < 60; ++i) typed.push_back(std::to_string(200 + i));
    for (const std::string& text : typed) typeAndAdd(program, text);
    std::vector<std::string> full;
    program.then([&] {
        full = program.shownItemTexts();
        EXPECT_EQ(full.size(), 64u);
        program.screenshot("program_full_list");
    });
    struct Refusal {
        const char* typed;
        const char* message;
    };
    const Refusal refusals[] = {
        {"300", "Too Many ClipLevels"},
        {"5", "No Clip Level"},
        {"1.25", "Too Many Decimal Places"},
        {"7000", "Clip Level Out Of Range"},
        {"250", "Duplicate ClipLevel Not Allowed"},
    };
    for (const Refusal& r : refusals) {
        typeAndAdd(program, r.typed);
        expectRefusal(program, r.message);
        program.then([&] { EXPECT_EQ(program.shownItemTexts(), full) << r.typed; });
    }
    program.then([&] { program.clickItem(IDOK); });
    EXPECT_EQ(program.run(), 0);

    const ClipLevelTable& table = program.table();
    ASSERT_EQ(table.Count, 64);
    ASSERT_EQ(full.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        // Every item is "ddd.0%" or one of the built-in levels: its tenths are its digits.
        std::string digits;
        for (char ch : full[i])
            if (ch >= '0' && ch <= '9') digits += ch;
        EXPECT_EQ(table.Levels[i], std::stoi(digits)) << full[i];
    }
}

// Enter in the edit box presses the default button, OK, not Add: the typed text is not
// added, the list as edited before is written back and the program ends.
TEST(ProgramAdd, EnterInTheEditBoxPressesOkNotAdd) {
    ProgramDriver program;
    program.waitForDialog();
    typeAndAdd(program, "20").then([&] {
        program.enterClipLevel("40");
        program.pressKey(VK_RETURN);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.dialog(), 0);
    EXPECT_EQ(program.table(),
              (ClipLevelTable{5, {607, 500, 368, 200, 135}, {Red, Yellow, Green, White, Cyan}}));
}

} // namespace
