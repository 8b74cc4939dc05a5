// colour_list_icon.cpp: drawing the icon on its grid.
#include "colour_list_icon.h"

#include <cstddef>
#include <utility>

namespace icon {

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
// The colours of the built-in clip levels, top to bottom.
constexpr Rgba kItemColours[] = {
    {255, 0, 0, 255}, {255, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 255, 255}};
// Lengths of the text bars in grid units, so the rows do not look all alike.
constexpr int kTextLengths[] = {14, 14, 14, 12};

constexpr int kGrid = 48;
constexpr int kListEdge = 3; // the list spans [3, 45) both ways
constexpr int kFirstRow = 6; // top of the first item
constexpr int kRowPitch = 9; // items are 8 units high with 1 unit between them
constexpr int kRowHeight = 8;
constexpr int kSwatchLeft = 6; // the swatch takes the left half of the list's inside
constexpr int kSwatchRight = 24;
constexpr int kTextLeft = 27;
constexpr int kTextHeight = 2;

class Picture {
public:
    explicit Picture(int size)
        : m_size(size), m_pixels(static_cast<std::size_t>(size) * size, Rgba{0, 0, 0, 0}) {}

    // Grid units to pixels: edges scale, so adjacent shapes stay adjacent at every size.
    int px(int units) const { return units * m_size / kGrid; }

    // Fills [left, right) x [top, bottom), in pixels.
    void fill(int left, int top, int right, int bottom, Rgba colour) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                m_pixels[static_cast<std::size_t>(y) * m_size + x] = colour;
    }

    // A rectangle of grid units filled with colour inside a black frame of the given width.
    void framed(int left, int top, int right, int bottom, int frame, Rgba colour) {
        fill(px(left), px(top), px(right), px(bottom), kBlack);
        fill(px(left) + frame, px(top) + frame, px(right) - frame, px(bottom) - frame, colour);
    }

    int size() const { return m_size; }
    std::vector<Rgba> take() { return std::move(m_pixels); }

private:
    int m_size;
    std::vector<Rgba> m_pixels;
};

void drawColourList(Picture& picture) {
    // One pixel of frame per 48 pixels of icon keeps the lines visible but thin when scaled.
    const int frame = picture.size() / kGrid > 1 ? picture.size() / kGrid : 1;
    picture.framed(kListEdge, kListEdge, kGrid - kListEdge, kGrid - kListEdge, frame, kWhite);
    for (int i = 0; i < 4; ++i) {
        const int top = kFirstRow + i * kRowPitch;
        picture.framed(kSwatchLeft, top, kSwatchRight, top + kRowHeight, frame, kItemColours[i]);
        const int textTop = top + (kRowHeight - kTextHeight) / 2;
        picture.fill(picture.px(kTextLeft), picture.px(textTop),
                     picture.px(kTextLeft + kTextLengths[i]), picture.px(textTop + kTextHeight),
                     kBlack);
    }
}

} // namespace

std::vector<Rgba> drawColourListIcon(int size) {
    if (size < kSmallestSize || size > kLargestSize) return {};
    Picture picture(size);
    drawColourList(picture);
    return picture.take();
}

std::vector<uint32_t> argbOf(const std::vector<Rgba>& pixels) {
    std::vector<uint32_t> argb;
    argb.reserve(pixels.size());
    for (const Rgba& p : pixels)
        argb.push_back((uint32_t{p.a} << 24) | (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b);
    return argb;
}

} // namespace icon
