// Editing the list as a user does: typing a level and adding it, a refusal in a message box,
// selecting an item and deleting it after the question, each checked on the screen.
#include <gtest/gtest.h>

#include "program_desktop.h"

namespace e2e_test {
namespace {

// The message box's buttons are 64 x 28 pixels, 16 apart, their row centred and 16 pixels
// above the box's bottom edge; Yes is the first of Yes and No.
Point yesButtonOf(const x11_test::XGeometry& box) {
    const int rowWidth = 64 + 16 + 64;
    return {(box.width - rowWidth) / 2 + 32, box.height - 16 - 14};
}

TEST_F(ProgramOnDesktop, AddsRefusesSelectsAndDeletesLevels) {
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // A click puts the caret into the edit box. Shift+Tab twice goes back over the swatch's
    // frame to Add, and Space presses it.
    click(m_dialog, kEditBox);
    typeText(m_dialog, "20");
    pressKeys(m_dialog, "shift+Tab shift+Tab space");
    auto shot = expectPixels(m_dialog, "20 added",
                             {
                                 {"60.7% red", itemSwatch(0), kRed},
                                 {"50.0% yellow", itemSwatch(1), kYellow},
                                 {"36.8% green", itemSwatch(2), kGreen},
                                 {"20.0% in the current colour, white", itemSwatch(3), kWhite},
                                 {"20.0%'s frame", itemFrameTop(3), kBlack},
                                 {"13.5% cyan, one row down", itemSwatch(4), kCyan},
                                 {"the frame between 20.0% and 13.5%", itemFrameTop(4), kBlack},
                                 {"the current colour stays white", kSwatchInside, kWhite},
                             });
    EXPECT_GT(inkIn(shot, itemTextTopLeft(3), itemTextBottomRight(3)), 0) << "no text for 20.0%";
    EXPECT_GT(inkIn(shot, itemTextTopLeft(4), itemTextBottomRight(4)), 0) << "no text for 13.5%";

    // One character is too short for a clip level: the program says so and adds nothing.
    click(m_dialog, kEditBox);
    pressKeys(m_dialog, "Home shift+End");
    typeText(m_dialog, "5");
    click(m_dialog, kAddButton);
    const unsigned long error = waitForWindow("ERROR");
    ASSERT_NE(error, 0u) << "no message box titled ERROR after adding \"5\"";
    pressKeys(error, "Return");
    EXPECT_TRUE(waitUntilGone("ERROR")) << "Enter did not close the ERROR box";
    shot = expectPixels(m_dialog, "5 refused",
                        {
                            {"60.7% red", itemSwatch(0), kRed},
                            {"50.0% yellow", itemSwatch(1), kYellow},
                            {"36.8% green", itemSwatch(2), kGreen},
                            {"20.0% white", itemSwatch(3), kWhite},
                            {"13.5% cyan", itemSwatch(4), kCyan},
                            {"nothing added", itemSwatch(5), kWhite},
                        });
    EXPECT_EQ(inkIn(shot, itemTextTopLeft(5), itemTextBottomRight(5)), 0) << "a sixth item";

    // A click on an item's text selects it: the swatch takes its colour.
    click(m_dialog, itemText(1));
    expectPixels(m_dialog, "50.0% selected",
                 {{"the current colour, 50.0%'s yellow", kSwatchInside, kYellow}});

    // Delete asks first; Y answers Yes.
    click(m_dialog, kDeleteButton);
    const unsigned long question = waitForWindow("DELETE CLIPLEVEL");
    ASSERT_NE(question, 0u) << "no question titled DELETE CLIPLEVEL";
    pressKeys(question, "y");
    EXPECT_TRUE(waitUntilGone("DELETE CLIPLEVEL")) << "Y did not answer the question";
    expectPixels(m_dialog, "50.0% deleted",
                 {
                     {"60.7% red", itemSwatch(0), kRed},
                     {"36.8% green, one row up", itemSwatch(1), kGreen},
                     {"20.0% white", itemSwatch(2), kWhite},
                     {"20.0%'s frame", itemFrameTop(2), kBlack},
                     {"13.5% cyan", itemSwatch(3), kCyan},
                     {"no fifth item", itemSwatch(4), kWhite},
                     {"no fifth item's frame", itemFrameTop(4), kWhite},
                     {"deleting leaves the current colour", kSwatchInside, kYellow},
                 });

    // Another, answered with a click on Yes.
    click(m_dialog, itemText(2));
    expectPixels(m_dialog, "20.0% selected",
                 {{"the current colour, 20.0%'s white", kSwatchInside, kWhite}});
    click(m_dialog, kDeleteButton);
    const unsigned long again = waitForWindow("DELETE CLIPLEVEL");
    ASSERT_NE(again, 0u) << "no question titled DELETE CLIPLEVEL";
    click(again, yesButtonOf(x11_test::geometryOf(again)));
    EXPECT_TRUE(waitUntilGone("DELETE CLIPLEVEL")) << "a click on Yes did not answer the question";
    expectPixels(m_dialog, "20.0% deleted",
                 {
                     {"60.7% red", itemSwatch(0), kRed},
                     {"36.8% green", itemSwatch(1), kGreen},
                     {"13.5% cyan, one row up", itemSwatch(2), kCyan},
                     {"no fourth item", itemSwatch(3), kWhite},
                 });

    // OK writes the three levels back and ends the program.
    click(m_dialog, kOkButton);
    expectExitStatus(0);
}

} // namespace
} // namespace e2e_test
