// The mouse wheel over the list scrolls it three rows a notch, repainting the rows and their
// swatches from the new top.
#include <gtest/gtest.h>

#include "program_desktop.h"

namespace e2e_test {
namespace {

TEST_F(ProgramOnDesktop, TheWheelScrollsTheListThreeRowsANotch) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Eight white levels beside the four built-in ones: twelve, of which eight fit. In the
    // list's descending text order 5.0% comes between 50.0% and 40.0%.
    for (const char* level : {"90", "80", "70", "40", "30", "20", "10", "5.0"}) {
        click(m_dialog, kEditBox);
        pressKeys(m_dialog, "Home shift+End");
        typeText(m_dialog, level);
        click(m_dialog, kAddButton);
    }
    expectPixels(m_dialog, "twelve levels",
                 {
                     {"90.0% white at the top", itemSwatch(0), kWhite},
                     {"60.7% red", itemSwatch(3), kRed},
                     {"50.0% yellow", itemSwatch(4), kYellow},
                     {"36.8% green", itemSwatch(7), kGreen},
                 });

    wheel(m_dialog, itemText(2), -1);
    expectPixels(m_dialog, "a notch toward the user",
                 {
                     {"60.7% red at the top", itemSwatch(0), kRed},
                     {"50.0% yellow", itemSwatch(1), kYellow},
                     {"5.0% white", itemSwatch(2), kWhite},
                     {"36.8% green", itemSwatch(4), kGreen},
                     {"13.5% cyan", itemSwatch(7), kCyan},
                 });

    wheel(m_dialog, itemText(2), 1);
    expectPixels(m_dialog, "a notch back",
                 {
                     {"90.0% white at the top", itemSwatch(0), kWhite},
                     {"60.7% red", itemSwatch(3), kRed},
                     {"36.8% green", itemSwatch(7), kGreen},
                 });

    pressKeys(m_dialog, "Escape");
    expectExitStatus(0);
}

} // namespace
} // namespace e2e_test
