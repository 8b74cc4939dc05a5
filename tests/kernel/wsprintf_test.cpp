// wsprintf: the conversions as the 16-bit API formats them, and the bound it never passes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "winbase.h"

namespace {

// Besides returning the text, every call checks that the stored count matches it. The calls run
// while the table of cases is being built, before any SCOPED_TRACE is set, so a wrong count names
// its format string itself.
template <class... A> std::string format(const char* fmt, const A&... args) {
    char out[WSPRINTF_LIMIT];
    const int16_t stored = wsprintf(out, fmt, args...);
    EXPECT_EQ(stored, static_cast<int16_t>(std::strlen(out))) << fmt;
    return out;
}

// A scoped enum does not convert to int by itself, so passing one shows that the argument
// conversion takes it.
enum class Color : int { Red = 255 };

TEST(Wsprintf, FormatsEachConversion) {
    struct Case {
        // Only a label for the trace; the format under test sits in the call that fills actual, so
        // the label may carry extra words.
        const char* format;
        std::string actual;
        const char* expected;
    };
    // Literals and level arrive as char arrays, nullString as a typed pointer. nullptr and NULL
    // have types of their own, hence a case for each of the three.
    const char* const nullString = nullptr;
    char level[] = "60.7%";
    // Worked values: 40000 - 65536 = -25536, and 0x100000005 cut to 32 bits is 5. In "%6.3d" the
    // precision first makes -007, then the width pads it to six. A mismatched argument is still
    // used up: "%d" drops "x", so "%s" gets "y" and the last "%d" gets 3.
    const Case cases[] = {
        {"plain", format("plain text"), "plain text"},
        {"%d", format("%d", -5), "-5"},
        {"%i", format("%i", 42), "42"},
        {"%d of int16 min", format("%d", int16_t{-32768}), "-32768"},
        // %d reads a 16-bit int: wider values arrive cut to their low 16 bits.
        {"%d of 40000", format("%d", 40000), "-25536"},
        {"%d of 65536 + 7", format("%d", 65543), "7"},
        {"%u", format("%u", uint16_t{65535}), "65535"},
        {"%u of -1", format("%u", -1), "65535"},
        {"%x", format("%x", 0xBEEF), "beef"},
        {"%X", format("%X", 0xBEEF), "BEEF"},
        {"%x of a long value", format("%x", 0x12345678), "5678"},
        {"%lx", format("%lx", 0x12345678), "12345678"},
        {"%lX", format("%lX", 0x00FF00FFu), "FF00FF"},
        {"%ld", format("%ld", int32_t{-2000000000}), "-2000000000"},
        {"%li", format("%li", 70000), "70000"},
        {"%lu", format("%lu", 4000000000u), "4000000000"},
        {"%lu of -1", format("%lu", -1), "4294967295"},
        {"%ld of a 64-bit value", format("%ld", int64_t{0x100000005}), "5"},
        {"%c", format("%c%c", 'O', 'K'), "OK"},
        {"%s", format("%s", "Clip Level"), "Clip Level"},
        {"%s of a char array", format("[%s]", level), "[60.7%]"},
        {"%s null", format("%s", nullString), "(null)"},
        {"%s nullptr", format("%s", nullptr), "(null)"},
        {"%s NULL", format("%s", NULL), "(null)"},
        {"%%", format("100%%"), "100%"},
        {"%d with bool and enum", format("%d %d", true, Color::Red), "1 255"},
        // Width, flags and precision.
        {"%5d", format("%5d", 42), "   42"},
        {"%-5d|", format("%-5d|", 42), "42   |"},
        {"%05d", format("%05d", 42), "00042"},
        {"%05d negative", format("%05d", -42), "-0042"},
        {"%-05d", format("%-05d|", 42), "42   |"},
        {"%.3d", format("%.3d", 7), "007"},
        {"%6.3d", format("%6.3d", -7), "  -007"},
        {"%04x", format("%04x", 0xA), "000a"},
        {"%#x", format("%#x", 0xA), "0xa"},
        {"%#X", format("%#X", 0xA), "0XA"},
        {"%#x of 0", format("%#x", 0), "0"},
        {"%08lX", format("%08lX", 0xFFu), "000000FF"},
        {"%1d (narrower than the value)", format("%1d", 12345), "12345"},
        {"%8s", format("%8s", "60.7%"), "   60.7%"},
        {"%-8s|", format("%-8s|", "60.7%"), "60.7%   |"},
        {"%.2s", format("%.2s", "60.7%"), "60"},
        {"%5.2s", format("%5.2s|", "60.7%"), "   60|"},
        {"%.0s", format("[%.0s]", "abc"), "[]"},
        {"%3c", format("%3c", 'x'), "  x"},
        {"%-3c|", format("%-3c|", 'x'), "x  |"},
        {"%hd", format("%hd", -3), "-3"},
        // What the program formats: a clip level's whole part and tenth.
        {"%d.%d%%", format("%d.%d%%", 60, 7), "60.7%"},
        {"%u.%u%%", format("%u.%u%%", 6553, 5), "6553.5%"},
        // Unknown conversions are copied as is; missing or mismatched arguments print nothing.
        {"%q", format("a%qb"), "aqb"},
        {"%-5q", format("a%-5qb"), "aqb"},
        {"trailing %", format("50%"), "50"},
        {"missing argument", format("<%d>"), "<>"},
        {"a string for %d", format("<%d>", "text"), "<>"},
        {"a number for %s", format("<%s>", 12), "<>"},
        {"arguments stay in order after a mismatch", format("%d %s %d", "x", "y", 3), " y 3"},
        // Widths beyond the output are harmless.
        {"%99999d", format("%99999d", 1).substr(0, 3), "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(Wsprintf, CutsOutputAt1023CharactersPlusNul) {
    const std::string longText(1500, 'a');
    // Larger than the limit, so that the cut at 1023 comes from wsprintf's own bound and not from
    // the array's size.
    char out[2000];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(wsprintf(out, "%s", longText.c_str()), 1023);
    EXPECT_EQ(std::strlen(out), 1023u);
    EXPECT_EQ(out[1024], '#');

    std::memset(out, '#', sizeof out);
    // The full field would be 1999 spaces and then the 1, so here the cut falls inside the
    // padding.
    EXPECT_EQ(wsprintf(out, "%2000d", 1), 1023);
    EXPECT_EQ(out[1023], '\0');
    EXPECT_EQ(out[1024], '#');
}

// Every size of destination, every width of field: the NUL always lands inside, nothing
// lands outside, and what is stored is the start of the full output. The buffers are heap
// blocks of exactly that size, so the sanitizer sees a single byte too many.
TEST(WvsprintfBounded, NeverWritesPastItsBuffer) {
    const char* const longLevel = "12345.0% and then a great deal more text than fits";
    // longLevel has 50 characters, so widths up to 48 leave it unpadded and those from 51 pad it.
    // The full output grows from 60 characters at width 0 to 184 at width 60.
    for (size_t width = 0; width <= 60; width += 3) {
        const std::string fmt = "[%" + std::to_string(width) + "s|%-" + std::to_string(width) +
                                "d|%0" + std::to_string(width) + "lx]";
        const kernel::FormatArg args[] = {kernel::formatArg(longLevel), kernel::formatArg(-7),
                                          kernel::formatArg(0xABCDu)};
        char reference[WSPRINTF_LIMIT];
        const int16_t fullLength = wvsprintfBounded(reference, sizeof reference, fmt.c_str(), args);
        // A size of fullLength + 1 fits exactly and one more leaves a spare byte; size 0 has its
        // case in the next test.
        for (size_t size = 1; size <= static_cast<size_t>(fullLength) + 2; ++size) {
            SCOPED_TRACE(testing::Message() << fmt << " into " << size << " bytes");
            auto out = std::make_unique<char[]>(size);
            std::memset(out.get(), '#', size);
            const int16_t stored = wvsprintfBounded(out.get(), size, fmt.c_str(), args);
            // One byte always goes to the NUL: a size of 10 stores 9 characters and ends at
            // out[9].
            const size_t expected = std::min(size - 1, static_cast<size_t>(fullLength));
            ASSERT_EQ(static_cast<size_t>(stored), expected);
            // This must stop the test on failure, since the std::string below reads up to the NUL
            // and would run off the block without one.
            ASSERT_EQ(out[expected], '\0');
            EXPECT_EQ(std::string(out.get()), std::string(reference, expected));
        }
    }
}

TEST(WvsprintfBounded, RefusesAMissingBufferAndFormat) {
    EXPECT_EQ(wvsprintfBounded(nullptr, 10, "%d", {}), 0);
    char out[4] = "abc";
    // With size 0 there is no room even for the NUL, so "abc" has to survive. A null format with
    // room, tried afterwards, does write the NUL and leaves an empty string.
    EXPECT_EQ(wvsprintfBounded(out, 0, "%d", {}), 0);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(wvsprintfBounded(out, sizeof out, nullptr, {}), 0);
    EXPECT_STREQ(out, "");
}

// The array's own size is the bound of the template form.
template <size_t N> void expectCutToArray(const char* text) {
    auto storage = std::make_unique<char[]>(N);
    // Views the heap block as a char array of N, so that wsprintf deduces its bound from the type
    // while the block still ends exactly at N bytes.
    char(&out)[N] = *reinterpret_cast<char(*)[N]>(storage.get());
    const int16_t stored = wsprintf(out, "%s%5d", text, 12);
    // "%5d" turns 12 into three spaces and two digits, so "ClipLevel" gives 14 characters in full;
    // an array of 10 keeps just "ClipLevel".
    const std::string full = std::string(text) + "   12";
    const size_t expected = std::min(N - 1, full.size());
    EXPECT_EQ(static_cast<size_t>(stored), expected) << "array of " << N;
    EXPECT_EQ(std::string(out), full.substr(0, expected)) << "array of " << N;
}

// The sequence starts at 0 and an array cannot have zero elements, hence N + 1.
template <size_t... N> void expectCutToArrays(const char* text, std::index_sequence<N...>) {
    (expectCutToArray<N + 1>(text), ...);
}

TEST(Wsprintf, StopsAtTheEndOfTheArrayItWasGiven) {
    // Covers arrays of 1 to 20 bytes: 1 holds the NUL alone, 15 is the exact fit, and the larger
    // ones leave room.
    expectCutToArrays("ClipLevel", std::make_index_sequence<20>{});
}

} // namespace
