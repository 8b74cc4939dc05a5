// cliplevel_text.cpp: making, normalising, checking and reading clip-level texts.
#include "cliplevel/cliplevel.h"

#include <limits>

const char* const NoClipLevelMessage = "No Clip Level";
const char* const TooManyDecimalsMessage = "Too Many Decimal Places";
const char* const ClipLevelOutOfRangeMessage = "Clip Level Out Of Range";
const char* const DuplicateClipLevelMessage = "Duplicate ClipLevel Not Allowed";
const char* const TooManyClipLevelsMessage = "Too Many ClipLevels";

namespace {

// Only the ten characters '0' to '9' count as digits, whatever the locale or the byte value.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The same six characters as isspace in the C locale, fixed here so that the locale has no say.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

// Integer division splits the tenths: 65535 gives 6553 and 5, so the longest result is "6553.5%".
std::string FormatClipLevel(uint16_t level) {
    const unsigned whole = level / 10u;
    const unsigned tenth = level % 10u;
    return std::to_string(whole) + "." + static_cast<char>('0' + tenth) + "%";
}

NormalizedClipLevel NormalizeClipLevel(std::string_view typed) {
    NormalizedClipLevel result;
    // A single character is refused too, even a digit: "5" counts as no level, while "50" passes.
    if (typed.size() < 2) {
        result.Refusal = NoClipLevelMessage;
        return result;
    }
    std::string text(typed);
    const char last = text.back();
    const size_t point = text.find('.');
    if (point == std::string::npos) {
        // A trailing non-digit (typically the "%" typed by the user) gives way to the point.
        if (isDigit(last)) {
            text += ".0%";
        } else {
            // "50%" becomes "50." here and "50.0%" after the next line.
            text.back() = '.';
            text += "0%";
        }
        result.Text = std::move(text);
        return result;
    }
    size_t decimals = 0;
    // Counts the digits directly after the first point and stops at any other character: "60.75"
    // gives 2 and is refused, "60.7%" gives 1.
    for (size_t i = point + 1; i < text.size() && isDigit(text[i]); ++i) ++decimals;
    if (decimals >= 2) {
        result.Refusal = TooManyDecimalsMessage;
        return result;
    }
    if (decimals == 0)
        text += "0%";
    else if (last != '%')
        text += '%';
    result.Text = std::move(text);
    return result;
}

int32_t ParseClipLevel(std::string_view text) {
    if (text.empty()) return 0;
    // The last character goes unread, whatever it is, so a text must carry its "%": "60.7%" leaves
    // "60.7", then "607" without the point.
    std::string rest(text.substr(0, text.size() - 1));
    const size_t point = rest.find('.');
    if (point != std::string::npos) rest.erase(point, 1);

    size_t i = 0;
    while (i < rest.size() && isSpace(rest[i])) ++i;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
        negative = rest[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so that INT32_MIN is reachable, saturating beyond.
    constexpr int32_t minimum = std::numeric_limits<int32_t>::min();
    int32_t value = 0;
    bool saturated = false;
    for (; i < rest.size() && isDigit(rest[i]); ++i) {
        const int digit = rest[i] - '0';
        if (saturated) continue;
        // Tests before multiplying, so value * 10 - digit cannot overflow. At -214748364 a digit 8
        // still fits and gives INT32_MIN; for a 9 the bound is -214748363, so the value saturates.
        if (value < (minimum + digit) / 10) {
            saturated = true;
            value = minimum;
        } else {
            value = value * 10 - digit;
        }
    }
    if (negative) return value;
    // INT32_MIN has no positive counterpart, so negating it would overflow; 2147483648 and
    // anything larger end as INT32_MAX.
    if (value == minimum) return std::numeric_limits<int32_t>::max();
    return -value;
}

const char* CheckClipLevelRange(std::string_view normalized) {
    const int32_t value = ParseClipLevel(normalized);
    // The 32-bit result leaves room to see values too large for the table: "6553.5%" reads as
    // 65535 and fits, "6553.6%" as 65536 and is refused, as are saturated values.
    return value < 0 || value > 65535 ? ClipLevelOutOfRangeMessage : nullptr;
}

int FindDuplicateClipLevel(std::string_view text, std::span<const std::string> itemTexts) {
    // Compares texts, not values, so "060.7%" does not match "60.7%". An empty list gives -1.
    for (size_t i = 0; i < itemTexts.size(); ++i)
        if (itemTexts[i] == text) return static_cast<int>(i);
    return -1;
}
