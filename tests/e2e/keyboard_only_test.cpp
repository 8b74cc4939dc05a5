// The colour actions with the keyboard alone, on the real desktop: Tab to the swatch shows a
// dotted focus rectangle inside it, Space there opens the chooser for the next level's colour,
// and Space in the list recolours the selected item (our addition to the program).
#include <gtest/gtest.h>

#include "program_desktop.h"

namespace e2e_test {
namespace {

// The chooser's basic colours as the arrows reach them from where it opens: two rows above
// white (128, 0, 255), and one row above red (255, 128, 128).
constexpr uint32_t kVioletTwoRowsAboveWhite = 0x8000FF;
constexpr uint32_t kPinkAboveRed = 0xFF8080;

// The focus rectangle lies two pixels inside the swatch's frame, every other pixel inverted:
// black over the white swatch.
constexpr Point kFocusTopLeft{294, 86};
constexpr Point kFocusGapOnTop{295, 86};
constexpr Point kFocusLeftEdge{294, 88};
constexpr Point kFocusBottomRight{361, 105};
constexpr Point kSwatchRing{293, 86}; // between the frame and the focus rectangle

TEST_F(ProgramOnDesktop, ChoosesBothColoursWithTheKeyboardAlone) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    expectPixels(m_dialog, "at start, no focus on the swatch",
                 {{"no focus rectangle", kFocusTopLeft, kWhite}});

    // OK has the focus at start; Cancel, Delete and Add come before the swatch.
    pressKeys(m_dialog, "Tab Tab Tab Tab");
    expectPixels(m_dialog, "the swatch focused",
                 {
                     {"the focus rectangle's corner", kFocusTopLeft, kBlack},
                     {"its gap", kFocusGapOnTop, kWhite},
                     {"its left edge", kFocusLeftEdge, kBlack},
                     {"its far corner", kFocusBottomRight, kBlack},
                     {"the swatch between it and the frame", kSwatchRing, kWhite},
                     {"the frame", kSwatchFrameTop, kBlack},
                 });

    pressKeys(m_dialog, "space");
    const unsigned long chooser = waitForWindow("Color");
    ASSERT_NE(chooser, 0u) << "Space on the swatch opened no chooser";
    pressKeys(chooser, "Up Up Return");
    ASSERT_TRUE(waitUntilGone("Color")) << "Enter did not close the chooser";
    expectPixels(m_dialog, "the next level's colour chosen",
                 {
                     {"the swatch in the chosen colour", kSwatchInside, kVioletTwoRowsAboveWhite},
                     {"the focus back on the swatch", kFocusTopLeft, 0x7FFF00},
                 });

    // On to the edit box, a level, back over the swatch to Add, and Space presses it.
    pressKeys(m_dialog, "Tab");
    typeText(m_dialog, "40");
    pressKeys(m_dialog, "shift+Tab shift+Tab space");
    expectPixels(m_dialog, "40.0% added in the chosen colour",
                 {
                     {"60.7% red", itemSwatch(0), kRed},
                     {"50.0% yellow", itemSwatch(1), kYellow},
                     {"40.0% violet", itemSwatch(2), kVioletTwoRowsAboveWhite},
                     {"36.8% green", itemSwatch(3), kGreen},
                 });

    // From Add over the swatch and the edit box to the list; Down selects 60.7%.
    pressKeys(m_dialog, "Tab Tab Tab Down");
    expectPixels(m_dialog, "60.7% selected", {{"the swatch takes its red", kSwatchInside, kRed}});
    pressKeys(m_dialog, "space");
    const unsigned long itemChooser = waitForWindow("Color");
    ASSERT_NE(itemChooser, 0u) << "Space in the list opened no chooser";
    pressKeys(itemChooser, "Up Return");
    ASSERT_TRUE(waitUntilGone("Color")) << "Enter did not close the chooser";
    expectPixels(m_dialog, "60.7% recoloured",
                 {
                     {"60.7% in the chosen colour", itemSwatch(0), kPinkAboveRed},
                     {"the next level's colour stays", kSwatchInside, kRed},
                     {"40.0% stays violet", itemSwatch(2), kVioletTwoRowsAboveWhite},
                 });

    // Enter in the list presses OK.
    pressKeys(m_dialog, "Return");
    expectExitStatus(0);
}

} // namespace
} // namespace e2e_test
