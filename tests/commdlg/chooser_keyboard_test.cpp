// chooser_keyboard_test.cpp: the chooser worked with the keyboard alone.
#include <gtest/gtest.h>

#include "chooser_harness.h"
#include "commdlg/basic_colors.h"
#include "commdlg/chooser_controls.h"
#include "commdlg/chooser_layout.h"
#include "commdlg/color_convert.h"

namespace {

using namespace commdlg;

// Drives the chooser with key presses, apart from one click that places the mark in the spectrum,
// and checks focus, selection, number fields and the returned colour. Keys are pressed in one step
// and their effect is read in a later one, because the chooser's own loop has to take the input in
// between. Each test ends with Enter, which returns 1 and the colour, or Escape, which returns 0.
TEST(ChooserKeyboard, ArrowsMoveThroughAGridAndPickAsTheyGo) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN, BasicColors[9]);
    h.step([&] {
        EXPECT_EQ(GetFocus(), h.item(IdBasicGrid));
        h.ui.pressKey(VK_RIGHT);
    });
    h.step([&] {
        EXPECT_EQ(SendMessage(h.item(IdBasicGrid), GridGetSel, 0, 0), 10);
        EXPECT_EQ(h.number(IdRed), GetRValue(BasicColors[10]));
        h.ui.pressKey(VK_DOWN);
        h.ui.pressKey(VK_DOWN);
        h.ui.pressKey(VK_LEFT);
    });
    h.step([&] {
        // A row holds 8 boxes: two rows down from 10 is 26, and one box left is 25.
        EXPECT_EQ(SendMessage(h.item(IdBasicGrid), GridGetSel, 0, 0), 25);
        // At the top edge Up stays.
        h.ui.pressKey(VK_UP);
        h.ui.pressKey(VK_UP);
        h.ui.pressKey(VK_UP);
    });
    h.step([&] {
        // Three rows up from 25, by way of 17 and 9.
        EXPECT_EQ(SendMessage(h.item(IdBasicGrid), GridGetSel, 0, 0), 1);
        h.ui.pressKey(VK_RETURN);
    });
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(BasicColors[1]));
}

TEST(ChooserKeyboard, EveryTabStopInTurn) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP, RGB(0, 0, 0));
    // Starts after the basic grid, which has the focus when the chooser opens, and ends with it,
    // so the list makes one full round.
    const int16_t order[] = {IdCustomGrid, IdSpectrum, IdLumBar, IdHue,      IdSat,
                             IdLum,        IdRed,      IdGreen,  IdBlue,     IdAddCustom,
                             IDOK,         IDCANCEL,   pshHelp,  IdBasicGrid};
    for (int16_t id : order) {
        h.step([&h] { h.ui.pressKey(VK_TAB); });
        // The id is captured by value because the step runs inside run(), long after the loop
        // variable is gone.
        h.step([&h, id] { EXPECT_EQ(GetFocus(), h.item(id)) << id; });
    }
    // And back with Shift+Tab.
    h.step([&h] { h.ui.pressKey(VK_TAB, display::ModShift); });
    h.step([&h] { EXPECT_EQ(GetFocus(), h.item(pshHelp)); });
    h.step([&] { h.ui.pressKey(VK_ESCAPE); });
    EXPECT_EQ(h.run(), 0);
}

TEST(ChooserKeyboard, TheFieldAndTheBarMoveAPixelAKey) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN, rgbFromHsl({120, 120, 120}));
    // Declared outside the steps because the first one sets them and the second one needs them.
    int x0 = 0;
    int y0 = 0;
    h.step([&] {
        x0 = xOfHue(h.number(IdHue));
        y0 = yOfSat(h.number(IdSat));
        // The offsets count from the field's corner, while the click wants client coordinates of
        // the whole control, so the corner is added.
        h.ui.click(h.item(IdSpectrum), POINT{static_cast<int16_t>(spectrumField().left + x0),
                                             static_cast<int16_t>(spectrumField().top + y0)});
        h.ui.pressKey(VK_RIGHT);
        h.ui.pressKey(VK_RIGHT);
        h.ui.pressKey(VK_UP);
    });
    h.step([&] {
        // Two presses of Right are two pixels. Comparing with hueAtX of that pixel, not with hue
        // plus 2, allows for pixels and hue units of different size.
        EXPECT_EQ(h.number(IdHue), hueAtX(x0 + 2));
        // Up lowers y by one.
        EXPECT_EQ(h.number(IdSat), satAtY(y0 - 1));
        h.ui.pressKey(VK_TAB); // to the bar
        h.ui.pressKey(VK_HOME);
    });
    h.step([&] {
        EXPECT_EQ(GetFocus(), h.item(IdLumBar));
        // Home goes to the top of the bar, where the luminosity is 240 and any hue gives white.
        EXPECT_EQ(h.number(IdLum), 240);
        EXPECT_EQ(h.text(IdRed) + h.text(IdGreen) + h.text(IdBlue), "255255255");
        h.ui.pressKey(VK_DOWN);
    });
    h.step([&] {
        // One pixel below the top, which is y = 0.
        EXPECT_EQ(h.number(IdLum), lumAtY(1));
        h.ui.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(h.run(), 0);
}

TEST(ChooserKeyboard, SpaceInTheCustomGridPicksTheMarkedBox) {
    ChooserHarness h(CC_RGBINIT, RGB(1, 2, 3));
    // Takes effect although the record is already filled, because the record points to this array.
    h.custom[0] = RGB(90, 80, 70);
    h.step([&] {
        h.ui.pressKey(VK_TAB); // from the basic grid to the custom grid
        h.ui.pressKey(VK_SPACE);
    });
    h.step([&] {
        EXPECT_EQ(GetFocus(), h.item(IdCustomGrid));
        // Nothing has moved the mark in the custom grid, so Space picks its first box, the one
        // coloured above.
        EXPECT_EQ(SendMessage(h.item(IdCustomGrid), GridGetSel, 0, 0), 0);
        h.ui.pressKey(VK_RETURN);
    });
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(RGB(90, 80, 70)));
}

} // namespace
