// The largest whole scale at which the program's windows still fit the screen's work area.
#include <gtest/gtest.h>

#include "display/scale_fit.h"

namespace {

// A scale fits when needed times scale is no larger than the work area on both axes; equality
// still fits. The result never drops below 1, even if 1 does not fit.
TEST(ScaleFit, TheLargestScaleUpToTheWantedOneAtWhichTheNeededAreaFits) {
    struct Case {
        const char* name;
        int wanted;
        SIZE needed;
        SIZE workArea;
        int scale;
    };
    // For a width of 1400, 462 * 3 = 1386 fits and 462 * 4 = 1848 does not, giving 3. A needed
    // size of 0 sets no limit on its axis, and an empty work area leaves the wish as it is.
    const Case cases[] = {
        {"fits as wanted", 2, {462, 302}, {3840, 2160}, 2},
        {"an absurd wish on a small screen", 99, {462, 302}, {1280, 1024}, 2},
        {"the width decides", 8, {462, 302}, {1400, 4000}, 3},
        {"the height decides", 8, {462, 302}, {4000, 700}, 2},
        {"exactly the work area", 3, {400, 300}, {1200, 900}, 3},
        {"one pixel short", 3, {400, 300}, {1199, 900}, 2},
        {"not even 1 fits: 1 all the same", 4, {462, 302}, {320, 200}, 1},
        {"no wish below 1", 0, {462, 302}, {3840, 2160}, 1},
        {"a negative wish", -3, {462, 302}, {3840, 2160}, 1},
        {"nothing needed", 5, {0, 0}, {800, 600}, 5},
        {"a desktop that tells no work area", 5, {462, 302}, {0, 0}, 5},
        {"an axis with nothing needed", 4, {0, 302}, {100, 1300}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(display::fittingScale(c.wanted, c.needed, c.workArea), c.scale);
    }
}

} // namespace
