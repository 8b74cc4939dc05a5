// Where a window goes so that its frame lies on the work area, and which work area that is.
#include <gtest/gtest.h>

#include <iterator>

#include "x11_placement.h"

namespace {

using display::x11::clientOnWorkArea;
using display::x11::FrameExtents;
using display::x11::workAreaFrom;

TEST(ClientOnWorkArea, MovesTheClientSoThatItsWholeFrameFits) {
    const RECT area{0, 0, 800, 574}; // icewm's, its task bar at the bottom
    const FrameExtents icewm{5, 5, 24, 5};
    struct Case {
        const char* what;
        RECT client;
        POINT expected;
    };
    const Case cases[] = {
        // The chooser centred over the dialog: its caption above the screen, its left
        // border off the left edge.
        {"caption above the top, border off the left", {0, 10, 462, 312}, {5, 24}},
        {"already inside", {100, 100, 300, 200}, {100, 100}},
        {"off the right and the bottom", {700, 500, 800, 600}, {695, 469}},
        {"exactly touching every edge", {5, 24, 795, 569}, {5, 24}},
        // Larger than the work area: the caption and the left edge stay on it.
        {"too large", {-50, -50, 1000, 700}, {5, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const POINT at = clientOnWorkArea(c.client, icewm, area);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

TEST(ClientOnWorkArea, KeepsAwayFromAPanelAtTheTopLeft) {
    const RECT area{40, 30, 800, 600};
    const POINT at = clientOnWorkArea(RECT{0, 0, 100, 100}, FrameExtents{1, 1, 20, 1}, area);
    EXPECT_EQ(at.x, 41);
    EXPECT_EQ(at.y, 50);
}

TEST(WorkAreaFrom, TakesTheCurrentDesktopsEntryOrTheScreen) {
    const RECT screen{0, 0, 800, 600};
    const uint32_t areas[] = {0, 0, 800, 574, 10, 20, 700, 500};
    const uint32_t second[] = {1};
    const uint32_t beyond[] = {5};
    const auto expectRect = [](RECT r, RECT expected) {
        EXPECT_EQ(r.left, expected.left);
        EXPECT_EQ(r.top, expected.top);
        EXPECT_EQ(r.right, expected.right);
        EXPECT_EQ(r.bottom, expected.bottom);
    };
    expectRect(workAreaFrom(areas, std::size(areas), nullptr, 0, screen), {0, 0, 800, 574});
    expectRect(workAreaFrom(areas, std::size(areas), second, 1, screen), {10, 20, 710, 520});
    // A desktop number without an entry takes the first.
    expectRect(workAreaFrom(areas, std::size(areas), beyond, 1, screen), {0, 0, 800, 574});
    // No window manager, or an empty entry: the screen.
    expectRect(workAreaFrom(nullptr, 0, nullptr, 0, screen), screen);
    const uint32_t empty[] = {0, 0, 0, 0};
    expectRect(workAreaFrom(empty, std::size(empty), nullptr, 0, screen), screen);
    // A desktop that claims more than the screen: the part on the screen; one wholly off it:
    // the screen.
    const uint32_t huge[] = {0, 0, 0x7FFFFFFF, 0x7FFFFFFF};
    expectRect(workAreaFrom(huge, std::size(huge), nullptr, 0, screen), screen);
    const uint32_t off[] = {5000, 0, 100, 100};
    expectRect(workAreaFrom(off, std::size(off), nullptr, 0, screen), screen);
}

} // namespace
