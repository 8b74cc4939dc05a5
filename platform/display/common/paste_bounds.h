// paste_bounds.h: how much of another program's text a paste reads, and for how long.
//
// A paste must not let the program that offers the text decide how long we wait or how much
// memory we take: whatever it sends, one deadline covers the whole transfer, and no more is
// read than the code page 1252 text the caller can keep needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace display::common {

// The whole transfer of a paste, from asking to the last piece: short enough that a user
// barely notices an owner that never finishes.
inline constexpr uint32_t kPasteDeadlineMs = 500;

// The bytes of UTF-8 (or Latin-1) to read for maxBytes of code page 1252 text: a character
// of the code page takes at most 3 bytes in UTF-8 (the euro sign), and one more sequence of
// up to 4 bytes may be cut at the end. Line ends only grow in the conversion.
constexpr size_t rawBytesFor(size_t maxBytes) {
    constexpr size_t kMost = SIZE_MAX / 8;
    return (maxBytes > kMost ? kMost : maxBytes) * 3 + 4;
}

// The desktop's UTF-8 text as code page 1252 with Windows line ends, at most maxBytes of it.
// cut says that utf8 is the start of a longer text: a sequence cut at its end is dropped.
std::string pastedFromUtf8(std::string_view utf8, size_t maxBytes, bool cut);
// The same for a Latin-1 text (the STRING type of X selections).
std::string pastedFromLatin1(std::string_view latin1, size_t maxBytes);

} // namespace display::common
