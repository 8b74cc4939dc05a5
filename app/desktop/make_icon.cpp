// make_icon.cpp: draws the program's icon, a small picture of its colour list, into a PNG.
//
// Usage: make_icon SIZE OUTPUT.png
// The picture is a white list with a black border holding four items, each a black-framed
// swatch in red, yellow, green and cyan beside a black bar that stands for its text, as the
// dialog shows its four built-in clip levels. It is laid out on a grid of 48 units and
// scaled to SIZE pixels; everything outside the list is transparent.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace icon {

struct Rgba {
    uint8_t r, g, b, a;
};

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
        : m_size(size), m_pixels(static_cast<size_t>(size) * size, Rgba{0, 0, 0, 0}) {}

    // Grid units to pixels: edges scale, so adjacent shapes stay adjacent at every size.
    int px(int units) const { return units * m_size / kGrid; }

    // Fills [left, right) x [top, bottom), in pixels.
    void fill(int left, int top, int right, int bottom, Rgba colour) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                m_pixels[static_cast<size_t>(y) * m_size + x] = colour;
    }

    // A rectangle of grid units filled with colour inside a black frame of the given width.
    void framed(int left, int top, int right, int bottom, int frame, Rgba colour) {
        fill(px(left), px(top), px(right), px(bottom), kBlack);
        fill(px(left) + frame, px(top) + frame, px(right) - frame, px(bottom) - frame, colour);
    }

    bool write(const std::string& path) const {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(m_size);
        image.height = static_cast<png_uint_32>(m_size);
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path.c_str(), 0, m_pixels.data(), 0, nullptr) != 0;
    }

    int size() const { return m_size; }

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

} // namespace icon

int main(int argc, char** argv) {
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    // Below 16 pixels the frames and rows would run into each other.
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: make_icon SIZE OUTPUT.png (SIZE from 16 to 1024)\n");
        return 1;
    }
    icon::Picture picture(size);
    icon::drawColourList(picture);
    if (!picture.write(argv[2])) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 2;
    }
    return 0;
}
