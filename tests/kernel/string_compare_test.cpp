// The sort order of lstrcmp and lstrcmpi, which decides where the list box puts a clip level.
#include <gtest/gtest.h>

#include "winbase.h"

namespace {

struct Case {
    const char* a;
    const char* b;
    int expected; // sign of lstrcmpi(a, b)
};

TEST(Lstrcmpi, OrdersClipLevelTexts) {
    const Case cases[] = {
        // A '.' meets a digit: punctuation sorts first.
        {"5.0%", "50.0%", -1},
        {"5.0%", "36.8%", 1},
        {"100.0%", "13.5%", -1},
        {"60.7%", "50.0%", 1},
        {"12345.0%", "1234.5%", 1},
        {"13.5%", "13.5%", 0},
        // Letter case does not count.
        {"ab.0%", "AB.0%", 0},
        {"Cancel", "cANCEL", 0},
        // A prefix sorts first.
        {"50", "50.0%", -1},
        {"", "0", -1},
        {"", "", 0},
        // Punctuation, then digits, then letters, whatever the byte values say.
        {"%", "0", -1},
        {"~", "0", -1},
        {"9", "A", -1},
        {"9", "a", -1},
        {"Z", "a", 1},
        {"_", "a", -1},
        // Among the symbols the byte order holds.
        {"!", "#", -1},
        {"-", ".", -1},
        {".", "%", 1},
        // Code page 1252 letters fold too and follow the ASCII letters.
        {"\xC9t\xE9", "\xE9T\xC9", 0},
        {"z", "\xE9", -1},
        {"\xE9", "~", 1},
        {"\x8A", "\x9A", 0},
        // A null pointer is the empty string.
        {nullptr, "", 0},
        {nullptr, "a", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << (c.a ? c.a : "NULL") << "\" vs \"" << (c.b ? c.b : "NULL") << '"');
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.expected);
        EXPECT_EQ(lstrcmpi(c.b, c.a), -c.expected);
    }
}

TEST(Lstrcmp, OrdersLikeLstrcmpiThenLowerCaseFirst) {
    const Case cases[] = {
        {"ab.0%", "AB.0%", -1}, {"Ab", "aB", 1},      {"abc", "abc", 0}, {"B", "a", 1},
        {"5.0%", "50.0%", -1},  {"\xE9", "\xC9", -1}, {"a", "ab", -1},   {nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << (c.a ? c.a : "NULL") << "\" vs \"" << (c.b ? c.b : "NULL") << '"');
        EXPECT_EQ(lstrcmp(c.a, c.b), c.expected);
        EXPECT_EQ(lstrcmp(c.b, c.a), -c.expected);
    }
}

TEST(Lstrcmpi, SortsTheBuiltInLevelsDescendingAsTheListShowsThem) {
    // Descending text order is the list box's order; a clip level added as "5.0%" lands
    // between "50.0%" and "36.8%", and "100.0%" below "13.5%".
    const char* const descending[] = {"60.7%", "50.0%", "5.0%", "36.8%", "13.5%", "100.0%"};
    for (size_t i = 0; i + 1 < std::size(descending); ++i) {
        for (size_t j = i + 1; j < std::size(descending); ++j) {
            SCOPED_TRACE(testing::Message() << descending[i] << " before " << descending[j]);
            EXPECT_GT(lstrcmpi(descending[i], descending[j]), 0);
        }
    }
}

} // namespace
