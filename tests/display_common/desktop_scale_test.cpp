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

} // namespace
} // namespace display::common
