// cliplevel_text_fuzzer.cpp: the clip-level text rules against arbitrary bytes.
//
// The bytes are what the user typed. The dialog reads at most five characters of the edit
// box, which ends at the first NUL, and runs NormalizeClipLevel on them; an accepted text is
// read back with ParseClipLevel and checked with CheckClipLevelRange. ParseClipLevel is also
// given the whole input, of any length and with NULs inside, and must agree with the C
// library's own reading of a decimal number. Any broken rule aborts, so libFuzzer keeps the
// input; UBSan and ASan watch the arithmetic and the memory.
#include "cliplevel/cliplevel.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* rule, std::string_view input) {
    std::fprintf(stderr, "clip-level text rule broken: %s\ninput (%zu bytes):", rule, input.size());
    for (unsigned char c : input) std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

void require(bool holds, const char* rule, std::string_view input) {
    if (!holds) fail(rule, input);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The edit box holds a NUL-terminated text and the dialog reads at most five characters.
std::string_view textTheDialogReads(std::string_view bytes) {
    const size_t end = bytes.find('\0');
    if (end != std::string_view::npos) bytes = bytes.substr(0, end);
    return bytes.substr(0, 5);
}

// The number of digits that directly follow the first ".".
size_t decimalsAfterPoint(std::string_view text) {
    const size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    size_t count = 0;
    for (size_t i = point + 1; i < text.size() && isDigit(text[i]); ++i) ++count;
    return count;
}

// The same reading by other means: drop the last character, remove the first ".", and let
// strtoll read what is left up to the first NUL (ParseClipLevel stops there too, since a NUL
// is neither white space, a sign nor a digit). The fuzzer never sets a locale, so strtoll
// sees the "C" locale's six white-space characters. Its result saturates at 64 bits; the
// clip-level reading saturates at 32.
int32_t referenceReading(std::string_view text) {
    if (text.empty()) return 0;
    std::string rest(text.substr(0, text.size() - 1));
    const size_t point = rest.find('.');
    if (point != std::string::npos) rest.erase(point, 1);
    const long long value = std::strtoll(rest.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void checkNormalize(std::string_view bytes) {
    const std::string_view typed = textTheDialogReads(bytes);
    const NormalizedClipLevel result = NormalizeClipLevel(typed);

    if (typed.size() < 2) {
        require(result.Refusal == NoClipLevelMessage, "fewer than two characters are refused",
                bytes);
        require(std::strcmp(result.Refusal, "No Clip Level") == 0, "the short-text message", bytes);
        return;
    }
    if (decimalsAfterPoint(typed) >= 2) {
        require(result.Refusal == TooManyDecimalsMessage, "two decimals are refused", bytes);
        require(std::strcmp(result.Refusal, "Too Many Decimal Places") == 0, "the decimals message",
                bytes);
        return;
    }
    require(result.Accepted(), "every other text is accepted", bytes);

    const std::string& text = result.Text;
    require(text.size() <= 8, "an accepted text has at most 8 characters", bytes);
    require(text.size() <= typed.size() + 3, "normalising adds at most 3 characters", bytes);
    require(text.find('.') != std::string::npos, "an accepted text contains a point", bytes);
    require(text.back() == '%', "an accepted text ends with a percent sign", bytes);
    // The typed text survives, except for a last character that gives way to the point.
    const std::string_view kept =
        typed.find('.') == std::string_view::npos && !isDigit(typed.back())
            ? typed.substr(0, typed.size() - 1)
            : typed;
    require(std::string_view(text).substr(0, kept.size()) == kept,
            "the typed text is kept at the front", bytes);

    const int32_t tenths = ParseClipLevel(text);
    require(tenths == referenceReading(text), "the accepted text reads back as strtoll reads it",
            bytes);
    // At most five typed characters: no accepted text reaches the saturation.
    require(tenths > -1000000 && tenths < 1000000, "an accepted text reads back unsaturated",
            bytes);

    const char* range = CheckClipLevelRange(text);
    const bool fits = tenths >= 0 && tenths <= 65535;
    require(fits ? range == nullptr : range == ClipLevelOutOfRangeMessage,
            "the range check follows the value read back", bytes);
    if (fits) {
        const std::string canonical = FormatClipLevel(static_cast<uint16_t>(tenths));
        require(ParseClipLevel(canonical) == tenths, "a level that fits survives formatting",
                bytes);
    }
}

void checkParse(std::string_view bytes) {
    require(ParseClipLevel(bytes) == referenceReading(bytes),
            "any text reads back as strtoll reads it", bytes);
}

// The first two bytes as a table entry.
void checkFormat(std::string_view bytes) {
    if (bytes.size() < 2) return;
    const uint16_t level = static_cast<uint16_t>(static_cast<unsigned char>(bytes[0]) |
                                                 static_cast<unsigned char>(bytes[1]) << 8);
    const std::string text = FormatClipLevel(level);
    require(text.size() >= 4 && text.size() <= 7, "a formatted level has 4 to 7 characters", bytes);
    require(text[text.size() - 3] == '.' && isDigit(text[text.size() - 2]) && text.back() == '%',
            "a formatted level ends with point, digit, percent", bytes);
    require(ParseClipLevel(text) == level, "a formatted level reads back", bytes);
    require(CheckClipLevelRange(text) == nullptr, "a formatted level is in range", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkNormalize(bytes);
    checkParse(bytes);
    checkFormat(bytes);
    return 0;
}
