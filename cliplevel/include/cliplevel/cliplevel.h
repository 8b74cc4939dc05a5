// cliplevel.h: the program's table of clip levels and the rules of the clip-level text.
//
// A clip level counts tenths of a percent in an unsigned 16-bit number (607 is 60.7 %).
// The list box holds clip levels as texts such as "60.7%"; these rules make such a text
// from a table entry, check and normalise what the user types, and read a text back.
// Nothing here touches the window system: showing a refusal is the dialog's part.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr int16_t MaxClipLevels = 64;

// Room for a clip-level text: at most 8 characters ("12345.0%") and a terminator.
constexpr int ClipLevelTextSize = 9;

// The table: entries 0 .. ClipLevelCount - 1 are valid; the arrays are parallel.
extern int16_t ClipLevelCount;
extern uint16_t ClipLevels[MaxClipLevels];
extern uint32_t ClipLevelColors[MaxClipLevels]; // COLORREF 0x00BBGGRR

// The messages of the refusals, exactly as the user sees them.
extern const char* const NoClipLevelMessage;         // "No Clip Level"
extern const char* const TooManyDecimalsMessage;     // "Too Many Decimal Places"
extern const char* const ClipLevelOutOfRangeMessage; // "Clip Level Out Of Range"
extern const char* const DuplicateClipLevelMessage;  // "Duplicate ClipLevel Not Allowed"
extern const char* const TooManyClipLevelsMessage;   // "Too Many ClipLevels"

// The whole part, ".", the tenth, "%": 607 gives "60.7%", 0 gives "0.0%".
std::string FormatClipLevel(uint16_t level);

// Either the normalised text or the message of the refusal.
struct NormalizedClipLevel {
    std::string Text;              // the normalised text when accepted
    const char* Refusal = nullptr; // nullptr when accepted
    bool Accepted() const { return Refusal == nullptr; }
};

// Checks and normalises the text read from the edit box (the dialog reads at most five
// characters). Accepted texts always contain a "." and end with "%".
NormalizedClipLevel NormalizeClipLevel(std::string_view typed);

// Reads a clip-level text back into tenths: the last character is dropped, the first "."
// removed, and a decimal number read from the start (white space, one sign, digits).
// A text without digits gives 0. Values beyond 32 bits saturate.
int32_t ParseClipLevel(std::string_view text);

// A normalised text whose value does not fit a table entry (0 to 65535) is refused with
// ClipLevelOutOfRangeMessage; nullptr when it fits.
const char* CheckClipLevelRange(std::string_view normalized);

// The duplicate rule: the index of the first item whose whole text equals the text byte
// for byte, letter case included; -1 when there is none.
int FindDuplicateClipLevel(std::string_view text, std::span<const std::string> itemTexts);
