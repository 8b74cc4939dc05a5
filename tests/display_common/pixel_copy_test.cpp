// The copy from a framebuffer into window pixels, plain and scaled.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "pixel_copy.h"

namespace display::common {
namespace {

constexpr uint32_t kUntouched = 0xDEADBEEF;

// Every pixel different, with channels that differ from each other.
gdi::Surface numbered(int width, int height) {
    gdi::Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.row(y)[x] = 0x00102030u + (y << 12) + (x << 4) + 1;
    return s;
}

struct Device {
    int width;
    int height;
    int pitch; // bytes, with slack at the end of each row as real surfaces have
    std::vector<uint8_t> bytes;
    Device(int w, int h, int slack) : width(w), height(h), pitch(w * 4 + slack) {
        bytes.resize(static_cast<size_t>(pitch) * h);
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4) std::memcpy(&bytes[i], &kUntouched, 4);
    }
    uint32_t at(int x, int y) const {
        uint32_t p;
        std::memcpy(&p, &bytes[static_cast<size_t>(y) * pitch + x * 4], 4);
        return p;
    }
    void present(const gdi::Surface& s, RECT dirty, int scale) {
        const RECT r = clipToBoth(dirty, s, width, height, scale);
        if (r.left >= r.right) return;
        copyScaled(s, r, scale,
                   &bytes[static_cast<size_t>(r.top) * scale * pitch + r.left * scale * 4], pitch);
    }
};

bool inside(RECT r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST(PixelCopy, EachSourcePixelBecomesAScaleByScaleBlockInsideTheDirtyRectOnly) {
    struct Case {
        const char* name;
        int scale;
        RECT dirty;
        RECT shown; // what ends up copied, in source pixels
    };
    const Case cases[] = {
        {"whole surface", 1, {0, 0, 7, 5}, {0, 0, 7, 5}},
        {"inner rectangle", 1, {2, 1, 5, 4}, {2, 1, 5, 4}},
        {"scale 2", 2, {1, 1, 6, 3}, {1, 1, 6, 3}},
        {"scale 3, rect past the edges", 3, {-4, -2, 50, 50}, {0, 0, 7, 5}},
        {"empty", 2, {3, 3, 3, 4}, {0, 0, 0, 0}},
        {"wholly outside", 1, {10, 10, 20, 20}, {0, 0, 0, 0}},
    };
    const gdi::Surface source = numbered(7, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device device(7 * c.scale, 5 * c.scale, 12);
        device.present(source, c.dirty, c.scale);
        for (int y = 0; y < device.height; ++y)
            for (int x = 0; x < device.width; ++x) {
                const int sx = x / c.scale;
                const int sy = y / c.scale;
                const uint32_t expected = inside(c.shown, sx, sy) ? source.at(sx, sy) : kUntouched;
                ASSERT_EQ(device.at(x, y), expected) << "device pixel " << x << "," << y;
            }
        // Nothing is written into the slack at the end of the rows.
        for (int y = 0; y < device.height; ++y)
            for (int k = device.width * 4; k + 4 <= device.pitch; k += 4) {
                uint32_t p;
                std::memcpy(&p, &device.bytes[static_cast<size_t>(y) * device.pitch + k], 4);
                ASSERT_EQ(p, kUntouched) << "row " << y;
            }
    }
}

TEST(PixelCopy, ASmallerWindowClipsTheCopy) {
    // The desktop may hold a smaller window surface than the framebuffer for a moment.
    const gdi::Surface source = numbered(10, 10);
    const RECT r = clipToBoth({0, 0, 10, 10}, source, 9, 7, 2);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.bottom, 3);
}

} // namespace
} // namespace display::common
