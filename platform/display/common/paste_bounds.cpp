// paste_bounds.cpp: converting the start of another program's text for a paste.
#include "paste_bounds.h"

#include "cp1252.h"
#include "line_ends.h"

namespace display::common {

namespace {

// The length of utf8 without a multi-byte sequence that its end cuts short.
size_t wholeSequences(std::string_view utf8) {
    size_t end = utf8.size();
    // At most 3 continuation bytes can belong to a sequence still open at the end.
    for (size_t back = 1; back <= 4 && back <= utf8.size(); ++back) {
        const auto byte = static_cast<unsigned char>(utf8[utf8.size() - back]);
        if ((byte & 0xC0) == 0x80) continue; // a continuation byte
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back) end = utf8.size() - back;
        break;
    }
    return end;
}

std::string limited(std::string text, size_t maxBytes) {
    if (text.size() > maxBytes) text.resize(maxBytes);
    return text;
}

} // namespace

std::string pastedFromUtf8(std::string_view utf8, size_t maxBytes, bool cut) {
    if (cut) utf8 = utf8.substr(0, wholeSequences(utf8));
    return limited(withCrLf(cp1252FromUtf8(utf8)), maxBytes);
}

std::string pastedFromLatin1(std::string_view latin1, size_t maxBytes) {
    std::string text;
    text.reserve(latin1.size());
    // Latin-1 bytes are the code points of the same number.
    for (const char c : latin1)
        if (const auto byte = cp1252FromCodePoint(static_cast<unsigned char>(c)))
            text += static_cast<char>(*byte);
    return limited(withCrLf(text), maxBytes);
}

} // namespace display::common
