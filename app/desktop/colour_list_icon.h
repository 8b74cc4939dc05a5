// colour_list_icon.h: the program's icon, a small picture of its colour list.
//
// The picture is a white list with a black border holding four items, each a black-framed
// swatch in red, yellow, green and cyan beside a black bar that stands for its text, as the
// dialog shows its four built-in clip levels. It is laid out on a grid of 48 units and
// scaled to the size asked for; everything outside the list is transparent. The icon files
// of the desktop entry and the icon the program gives its windows are drawn by it.
#pragma once

#include <cstdint>
#include <vector>

namespace icon {

struct Rgba {
    uint8_t r, g, b, a;
};

constexpr int kSmallestSize = 16; // below it the frames and rows run into each other
constexpr int kLargestSize = 1024;

// size x size pixels, row by row; empty for a size outside [kSmallestSize, kLargestSize].
std::vector<Rgba> drawColourListIcon(int size);

// The pixels as 0xAARRGGBB, as a desktop's window icon property holds them.
std::vector<uint32_t> argbOf(const std::vector<Rgba>& pixels);

} // namespace icon
