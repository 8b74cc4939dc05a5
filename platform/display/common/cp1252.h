// cp1252.h: conversion between the window system's code page 1252 text and UTF-8 of the desktop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace display::common {

// The code page 1252 byte of a Unicode code point, or none when the code page lacks it.
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for
// the C1 code points of the same number, so every byte survives a round trip.
std::optional<uint8_t> cp1252FromCodePoint(char32_t codePoint);

// The Unicode code point of a code page 1252 byte.
char32_t codePointFromCp1252(uint8_t byte);

// Decodes UTF-8 into code points; a malformed sequence is skipped byte by byte.
std::u32string decodeUtf8(std::string_view utf8);

// Characters outside code page 1252 are dropped.
std::string cp1252FromUtf8(std::string_view utf8);
std::string utf8FromCp1252(std::string_view text);

} // namespace display::common
