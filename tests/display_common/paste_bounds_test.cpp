// How much of another program's text a paste keeps, converted to code page 1252 with Windows
// line ends, and how many of its bytes are read for it.
#include <gtest/gtest.h>

#include "paste_bounds.h"

namespace display::common {
namespace {

TEST(PasteBounds, KeepsAtMostWhatWasAskedForAfterConverting) {
    struct Case {
        const char* name;
        std::string utf8;
        size_t maxBytes;
        bool cut; // the text is the start of a longer one
        std::string kept;
    };
    const Case cases[] = {
        {"fits", "12.5", 10, false, "12.5"},
        {"cut to the limit", "12.5%", 3, false, "12."},
        {"nothing asked for", "12.5", 0, false, ""},
        {"LF becomes CR LF, counted", "1\n2", 3, false, "1\r\n"},
        {"the euro sign is one byte",
         "\xE2\x82\xAC"
         "5",
         2, false,
         "\x80"
         "5"},
        {"outside the code page: dropped",
         "a\xC5\x82"
         "b",
         5, false, "ab"},
        {"a sequence cut at the end is dropped", "ab\xE2\x82", 5, true, "ab"},
        {"a whole one at the end is kept", "ab\xC3\xA9", 5, true, "ab\xE9"},
        {"a malformed end of a whole text is skipped", "ab\xE2\x82", 5, false, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pastedFromUtf8(c.utf8, c.maxBytes, c.cut), c.kept);
    }
    EXPECT_EQ(pastedFromLatin1("caf\xE9\n", 10), "caf\xE9\r\n");
    EXPECT_EQ(pastedFromLatin1("caf\xE9\n", 4), "caf\xE9");
}

// What is read covers the most UTF-8 that maxBytes of code page 1252 can come from: three
// bytes a character (the euro sign), and a sequence cut at the end.
TEST(PasteBounds, ReadsEnoughForTheLongestEncoding) {
    const size_t maxBytes = 6;
    std::string euros;
    for (size_t i = 0; i < maxBytes + 3; ++i) euros += "\xE2\x82\xAC";
    const std::string read = euros.substr(0, rawBytesFor(maxBytes));
    EXPECT_EQ(pastedFromUtf8(read, maxBytes, true), std::string(maxBytes, '\x80'));
    EXPECT_LT(rawBytesFor(maxBytes), 8 * maxBytes) << "far more read than needed";
    EXPECT_GT(rawBytesFor(SIZE_MAX), SIZE_MAX / 8) << "no overflow for a huge limit";
}

} // namespace
} // namespace display::common
