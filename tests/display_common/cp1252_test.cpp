// Conversion between code page 1252 and UTF-8.
#include <gtest/gtest.h>

#include "cp1252.h"

namespace display::common {
namespace {

// Code page 1252 leaves five byte values unassigned, such as 0x81. They are in the loop too, so
// the conversion may not drop them or merge them with others. The zero byte is not covered.
TEST(Cp1252, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(cp1252FromUtf8(utf8FromCp1252(all)), all);
}

TEST(Cp1252, TextConvertsBothWays) {
    struct Case {
        const char* name;
        std::string cp1252;
        std::string utf8;
    };
    // Bytes from 0xA0 up equal their Unicode code points and take two UTF-8 bytes: 0xE9 becomes C3
    // A9. Those from 0x80 to 0x9F need the table: 0x80 is U+20AC, three bytes long.
    const Case cases[] = {
        {"ASCII", "20.5%", "20.5%"},
        {"Latin-1 letters", "caf\xE9 \xFC\xDF", "caf\xC3\xA9 \xC3\xBC\xC3\x9F"},
        {"euro sign", "\x80", "\xE2\x82\xAC"},
        {"quotes and dashes", "\x93x\x94\x96\x97",
         "\xE2\x80\x9Cx\xE2\x80\x9D\xE2\x80\x93\xE2\x80\x94"},
        {"trade mark and S caron", "\x99\x8A", "\xE2\x84\xA2\xC5\xA0"},
        {"Y diaeresis, last of the table", "\x9F", "\xC5\xB8"},
        {"non-breaking space", "\xA0", "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8FromCp1252(c.cp1252), c.utf8);
        EXPECT_EQ(cp1252FromUtf8(c.utf8), c.cp1252);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageAreDropped) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp1252;
    };
    // Malformed input vanishes like unmapped characters, with no replacement sign, and the text
    // around it stays. Some literals are split because a hex escape takes every hex digit that
    // follows, so a directly attached b would become part of it.
    const Case cases[] = {
        {"Polish l with stroke",
         "a\xC5\x82"
         "b",
         "ab"},
        {"CJK", "\xE4\xB8\xAD", ""},
        {"emoji (4 bytes)", "x\xF0\x9F\x98\x80y", "xy"},
        {"a C1 control the code page uses for a letter", "\xC2\x80", ""},
        {"truncated sequence", "a\xE2\x82", "a"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "ab"},
        {"overlong slash", "\xC0\xAF", ""},
        {"surrogate", "\xED\xA0\x80", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp1252FromUtf8(c.utf8), c.cp1252);
    }
}

} // namespace
} // namespace display::common
