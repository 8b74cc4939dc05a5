// The clip-level table and the rules of its text, as the dialog relies on them.
#include "cliplevel/cliplevel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the table of clip levels and the functions that turn levels into text and back. A level
// is stored in tenths of a percent, so 607 reads "60.7%". Typed text is taken through
// NormalizeClipLevel and then ParseClipLevel, while the range and duplicate rules are tried on
// texts of their own. The table test expects the global arrays in their starting state, so a test
// that changed them earlier in the same process would break it.
TEST(ClipLevelTable, StartsWithTheFourBuiltInEntries) {
    EXPECT_EQ(ClipLevelCount, 4);
    const uint16_t levels[] = {607, 500, 368, 135};
    // A COLORREF keeps red in its low byte, so these are red, yellow, green and cyan, in that
    // order.
    const uint32_t colors[] = {0x000000FF, 0x0000FFFF, 0x0000FF00, 0x00FFFF00};
    const char* texts[] = {"60.7%", "50.0%", "36.8%", "13.5%"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ClipLevels[i], levels[i]);
        EXPECT_EQ(ClipLevelColors[i], colors[i]);
        EXPECT_EQ(FormatClipLevel(ClipLevels[i]), texts[i]);
    }
    // The slots past the built-in entries must be zero in both arrays, up to the table's full
    // capacity.
    for (int i = 4; i < MaxClipLevels; ++i) {
        EXPECT_EQ(ClipLevels[i], 0) << i;
        EXPECT_EQ(ClipLevelColors[i], 0u) << i;
    }
}

TEST(ClipLevelText, FormatGivesWholePartPointTenthPercent) {
    struct Case {
        uint16_t level;
        const char* text;
    };
    // The last digit is always the tenth, so 5 needs a zero put before the point, and 65535 is the
    // largest value a uint16_t level can hold.
    const Case cases[] = {{0, "0.0%"},      {5, "0.5%"},        {607, "60.7%"},
                          {1000, "100.0%"}, {12345, "1234.5%"}, {65535, "6553.5%"}};
    for (const Case& c : cases) EXPECT_EQ(FormatClipLevel(c.level), c.text) << c.level;
}

TEST(ClipLevelText, ParseReadsBackEveryFormattedLevel) {
    // The counter is wider than a level on purpose: a uint16_t would wrap from 65535 to 0 and the
    // loop would never end.
    for (uint32_t level = 0; level <= 65535; ++level) {
        const std::string text = FormatClipLevel(static_cast<uint16_t>(level));
        ASSERT_EQ(ParseClipLevel(text), static_cast<int32_t>(level)) << text;
        ASSERT_LE(text.size(), 7u);
    }
}

// Each row: what the user typed, what the dialog reads of it (at most five characters),
// the normalised text or the refusal, and the tenths that OK writes back.
TEST(ClipLevelText, WorkedExamples) {
    struct Case {
        const char* typed;
        const char* normalized; // nullptr when refused
        const char* refusal;
        std::optional<int32_t> tenths;
    };
    // A single character is refused even when it is a digit. Without a point, a last character
    // that is no digit gives way to ".0%", so "5a" becomes "5.0%" and "abc" becomes "ab.0%". Two
    // digits after the point are refused, even when the second is a zero.
    const Case cases[] = {
        {"", nullptr, "No Clip Level", {}},
        {"5", nullptr, "No Clip Level", {}},
        {"5%", "5.0%", nullptr, 50},
        {"05", "05.0%", nullptr, 50},
        {"50", "50.0%", nullptr, 500},
        {"50%", "50.0%", nullptr, 500},
        {"50.", "50.0%", nullptr, 500},
        {"12.5", "12.5%", nullptr, 125},
        {"12.5%", "12.5%", nullptr, 125},
        {"12.34", nullptr, "Too Many Decimal Places", {}},
        {"9.90", nullptr, "Too Many Decimal Places", {}},
        {".25", nullptr, "Too Many Decimal Places", {}},
        {"100.0", "100.0%", nullptr, 1000},
        {".5", ".5%", nullptr, 5},
        {"5.%", "5.%0%", nullptr, 5},
        {"abc", "ab.0%", nullptr, 0},
        {"5a", "5.0%", nullptr, 50},
        {" 5.5", " 5.5%", nullptr, 55},
        {"050", "050.0%", nullptr, 500},
        {"1.2.3", "1.2.3%", nullptr, 12},
        {"+5", "+5.0%", nullptr, 50},
        {"1234.5", "1234.0%", nullptr, 12340},
        {"123456", "12345.0%", nullptr, 123450},
        {"-5", "-5.0%", nullptr, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // The cut comes before normalising and can change the value: "1234.5" is read as "1234.",
        // which becomes "1234.0%" and 12340 tenths.
        const std::string read = std::string(c.typed).substr(0, 5);
        const NormalizedClipLevel n = NormalizeClipLevel(read);
        // A refused row has no tenths, so it must leave the loop before the optional is
        // dereferenced below.
        if (c.normalized == nullptr) {
            ASSERT_FALSE(n.Accepted());
            EXPECT_STREQ(n.Refusal, c.refusal);
            continue;
        }
        ASSERT_TRUE(n.Accepted()) << n.Refusal;
        EXPECT_EQ(n.Text, c.normalized);
        EXPECT_EQ(ParseClipLevel(n.Text), *c.tenths);
        // Five characters read plus ".0%" make eight, as in "12345.0%".
        EXPECT_LE(n.Text.size(), 8u);
    }
}

TEST(ClipLevelText, RangeCheckAtItsEdges) {
    struct Case {
        const char* text;
        bool refused;
    };
    // The limit is the uint16_t range in tenths: 6553.5 is 65535 and passes, while 6553.6 is 65536
    // and would wrap to 0 if stored. "-0.0%" passes because its value is zero, and so does
    // "ab.0%", which parses as 0.
    const Case cases[] = {{"0.0%", false},   {"6553.5%", false}, {"6553.6%", true},
                          {"-0.1%", true},   {"-0.0%", false},   {"12345.0%", true},
                          {"7000.0%", true}, {"ab.0%", false}};
    for (const Case& c : cases) {
        const char* refusal = CheckClipLevelRange(c.text);
        if (c.refused)
            EXPECT_STREQ(refusal, "Clip Level Out Of Range") << c.text;
        else
            EXPECT_EQ(refusal, nullptr) << c.text;
    }
}

TEST(ClipLevelText, ParseSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(ParseClipLevel("99999999999%"), INT32_MAX);
    EXPECT_EQ(ParseClipLevel("-99999999999%"), INT32_MIN);
    // This is exactly INT32_MIN in tenths, and the next line is exactly INT32_MAX, so both ends
    // are also reached by texts that fit.
    EXPECT_EQ(ParseClipLevel("-214748364.8%"), INT32_MIN);
    EXPECT_EQ(ParseClipLevel("214748364.7%"), INT32_MAX);
    EXPECT_EQ(ParseClipLevel(""), 0);
    EXPECT_EQ(ParseClipLevel("%"), 0);
    // Without a point the digits count as tenths, so this is 5.0 percent and not 50. Text has to
    // be normalised to "50.0%" first to give 500.
    EXPECT_EQ(ParseClipLevel("50%"), 50);
}

TEST(ClipLevelText, DuplicateRuleComparesWholeTextsByteForByte) {
    const std::vector<std::string> items = {"60.7%", "50.0%", "ab.0%", "13.5%"};
    EXPECT_EQ(FindDuplicateClipLevel("50.0%", items), 1);
    EXPECT_EQ(FindDuplicateClipLevel("13.5%", items), 3);   // the last item counts too
    EXPECT_EQ(FindDuplicateClipLevel("050.0%", items), -1); // same value, other text
    EXPECT_EQ(FindDuplicateClipLevel("AB.0%", items), -1);  // letter case matters
    EXPECT_EQ(FindDuplicateClipLevel("50.0", items), -1);   // the whole text, not a prefix
    EXPECT_EQ(FindDuplicateClipLevel("50.0%", {}), -1);
}

} // namespace
