/*
 * Checks lstrlen, lstrcpy and lstrcat on short literals and on null pointers. A null counts as
 * length 0, and a copy or append with a null on either side returns null and leaves the
 * destination as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "winbase.h"

namespace {

TEST(Lstrlen, CountsBytesWithoutTheNul) {
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen("60.7%"), 5);
    EXPECT_EQ(lstrlen("\xE9t\xE9"), 3);
    EXPECT_EQ(lstrlen(nullptr), 0);
}

TEST(Lstrlen, SaturatesBeyondA16BitInt) {
    const std::string longText(40000, 'x');
    // Kept in 16 signed bits, 40000 would wrap to -25536; the count stops at 32767 instead.
    EXPECT_EQ(lstrlen(longText.c_str()), INT16_MAX);
}

TEST(Lstrcpy, CopiesAndAppendsWithTheTerminator) {
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(lstrcpy(buffer, "60.7"), buffer);
    EXPECT_STREQ(buffer, "60.7");
    EXPECT_EQ(lstrcat(buffer, "%"), buffer);
    EXPECT_STREQ(buffer, "60.7%");
    EXPECT_EQ(buffer[6], '#'); // nothing beyond the terminator is touched
    EXPECT_EQ(lstrcat(buffer, ""), buffer);
    EXPECT_STREQ(buffer, "60.7%");
}

TEST(Lstrcpy, RefusesNullPointersWithoutWriting) {
    char buffer[4] = "abc";
    EXPECT_EQ(lstrcpy(buffer, nullptr), nullptr);
    EXPECT_EQ(lstrcat(buffer, nullptr), nullptr);
    EXPECT_EQ(lstrcpy(nullptr, "x"), nullptr);
    EXPECT_EQ(lstrcat(nullptr, "x"), nullptr);
    EXPECT_STREQ(buffer, "abc");
}

} // namespace
