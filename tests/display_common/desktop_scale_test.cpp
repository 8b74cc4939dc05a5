// The choice of the HiDPI scale from the desktop's settings.
#include <gtest/gtest.h>

#include "desktop_scale.h"

namespace display::common {
namespace {

TEST(DesktopScale, FollowsGdkScaleThenXftDpiRoundedDown) {
    struct Case {
        const char* name;
        const char* gdkScale;
        std::optional<double> xftDpi;
        int scale;
    };
    const Case cases[] = {
        {"nothing set", nullptr, std::nullopt, 1},
        {"96 dpi", nullptr, 96.0, 1},
        {"fractional 1.5 stays crisp at 1", nullptr, 144.0, 1},
        {"192 dpi", nullptr, 192.0, 2},
        {"just under 3", nullptr, 287.9, 2},
        {"288 dpi", nullptr, 288.0, 3},
        {"below 96", nullptr, 72.0, 1},
        {"absurd dpi is capped", nullptr, 96000.0, kMaxScale},
        {"GDK_SCALE wins over Xft.dpi", "1", 192.0, 1},
        {"GDK_SCALE alone", "2", std::nullopt, 2},
        {"GDK_SCALE not a whole number", "1.5", 192.0, 2},
        {"GDK_SCALE zero", "0", std::nullopt, 1},
        {"GDK_SCALE empty", "", 192.0, 2},
        {"GDK_SCALE with junk", "2x", std::nullopt, 1},
        {"GDK_SCALE huge", "64", std::nullopt, kMaxScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(desktopScale(c.gdkScale, c.xftDpi), c.scale);
    }
}

TEST(DesktopScale, ReadsXftDpiFromTheResourceDatabase) {
    struct Case {
        const char* name;
        const char* resources;
        std::optional<double> dpi;
    };
    const Case cases[] = {
        {"none", nullptr, std::nullopt},
        {"empty", "", std::nullopt},
        {"as desktops write it", "Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192.0},
        {"a wildcard binding", "*dpi: 144\n", 144.0},
        {"other resources only", "Xcursor.size: 48\n", std::nullopt},
        {"not a number", "Xft.dpi: large\n", std::nullopt},
        {"the exact binding wins over a looser one", "Xft.dpi: 192\n*dpi: 96\n", 192.0},
        {"a later exact line wins", "Xft.dpi: 96\nXft.dpi: 192\n", 192.0},
        {"a loose binding through Xft", "Xft*dpi: 120\n", 120.0},
        {"another program's dpi", "Emacs.dpi: 300\n", std::nullopt},
        {"no line end after the last", "Xft.dpi:\t144", 144.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(xftDpiFromResources(c.resources), c.dpi);
    }
}

TEST(DesktopScale, TheWorkAreaIsCutToTheScreen) {
    struct Case {
        const char* name;
        uint32_t left, top, width, height;
        int16_t right, bottom; // the far edges that count
    };
    const SIZE screen{1024, 768};
    const Case cases[] = {
        {"a panel at the bottom", 0, 0, 1024, 740, 1024, 740},
        {"a panel at the left", 48, 0, 976, 768, 1024, 768},
        {"the whole screen", 0, 0, 1024, 768, 1024, 768},
        {"far beyond the screen", 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 1024, 768},
        {"so far the sum wraps 32 bits", 100, 100, 0xFFFFFFFF, 0xFFFFFFFF, 1024, 768},
        {"wider than the screen only", 0, 0, 4000, 700, 1024, 700},
        {"wholly off the screen: the screen", 5000, 5000, 100, 100, 1024, 768},
        {"empty: the screen", 0, 0, 0, 0, 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SIZE got = workAreaOnScreen(c.left, c.top, c.width, c.height, screen);
        EXPECT_EQ(got.cx, c.right);
        EXPECT_EQ(got.cy, c.bottom);
    }
}

} // namespace
} // namespace display::common
