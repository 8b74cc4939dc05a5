// chooser_test.cpp: the colour chooser as the user meets it: picking, typing, dragging,
// OK and the ways out, driven by real clicks and keys inside its modal loop.
#include <gtest/gtest.h>

#include "chooser_harness.h"
#include "commdlg/basic_colors.h"
#include "commdlg/chooser_controls.h"
#include "commdlg/chooser_layout.h"
#include "commdlg/color_convert.h"

namespace {

using namespace commdlg;

TEST(Chooser, PickingABasicColourAndOkHandsItBack) {
    struct Case {
        const char* name;
        DWORD flags;
        int box;
    };
    const Case cases[] = {
        {"closed, first box", 0, 0},
        {"closed, red", 0, 8},
        {"full, white", CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP, 47},
        {"full, navy", CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start colour differs from what any case expects, so a result that was merely left
        // alone would fail.
        ChooserHarness h(c.flags, RGB(1, 2, 3));
        h.step([&] { h.clickBox(IdBasicGrid, c.box); });
        h.step([&] { h.ui.click(h.item(IDOK)); });
        EXPECT_EQ(h.run(), 1);
        EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(BasicColors[c.box]));
        // An error of 0 goes with success and with a cancelled chooser alike; the return value
        // tells those two apart.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_FALSE(h.script.gaveUp());
    }
}

TEST(Chooser, TypedRedGreenAndBlueAreTheChoice) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP, RGB(255, 255, 255));
    h.step([&] {
        h.typeInto(IdRed, "12");
        h.typeInto(IdGreen, "200");
        h.typeInto(IdBlue, "7");
    });
    // Computed from the finished colour. The choice passes through other colours while the three
    // numbers are typed, and none of them may leave a trace.
    const Hsl expected = hslFromRgb(RGB(12, 200, 7));
    h.step([&] {
        // The HSL fields, the cross-hair, the marker and the sample follow the typing.
        EXPECT_EQ(h.number(IdHue), expected.hue);
        EXPECT_EQ(h.number(IdSat), expected.sat);
        EXPECT_EQ(h.number(IdLum), expected.lum);
        // One message returns both values, hue in the low word and saturation in the high word.
        const auto both = static_cast<DWORD>(SendMessage(h.item(IdSpectrum), FieldGetHueSat, 0, 0));
        EXPECT_EQ(LOWORD(both), expected.hue);
        EXPECT_EQ(HIWORD(both), expected.sat);
        EXPECT_EQ(SendMessage(h.item(IdLumBar), LumGetLum, 0, 0), expected.lum);
        EXPECT_EQ(rgbText(h.pixel(IdSample, POINT{20, 20})), rgbText(RGB(12, 200, 7)));
        h.ui.click(h.item(IDOK));
    });
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(RGB(12, 200, 7)));
}

TEST(Chooser, TypedHueSatAndLumGiveTheirRgb) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN, RGB(0, 0, 0));
    // The luminosity is typed last, so the colour stays black while hue and saturation go in.
    // Black has neither of its own, so both must be remembered as typed; deriving them again from
    // the RGB value would lose them.
    h.step([&] {
        h.typeInto(IdHue, "40");
        h.typeInto(IdSat, "240");
        h.typeInto(IdLum, "60");
    });
    h.step([&] {
        // Hue 40 of 240 is 60 degrees, yellow, so red and green are equal. With full saturation
        // and a quarter of the luminosity they reach half of 255, 127.5, which rounds to 128.
        EXPECT_EQ(h.number(IdRed), 128);
        EXPECT_EQ(h.number(IdGreen), 128);
        EXPECT_EQ(h.number(IdBlue), 0);
        h.ui.pressKey(VK_RETURN); // Enter in a field is OK
    });
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(RGB(128, 128, 0)));
}

TEST(Chooser, NumbersAreClampedAndOtherCharactersRefused) {
    struct Case {
        const char* name;
        int16_t field;
        const char* typed;
        const char* shown;
        bool beeps;
    };
    // A number over the limit is replaced by the limit without a beep. A character that is not a
    // digit is dropped with a beep and the digits around it stay: "1a2" leaves 12 and "-5" leaves
    // 5.
    const Case cases[] = {
        {"red above 255", IdRed, "300", "255", false},
        {"hue above 239", IdHue, "240", "239", false},
        {"saturation above 240", IdSat, "999", "240", false},
        {"letters", IdGreen, "1a2", "12", true},
        {"a minus sign", IdLum, "-5", "5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooserHarness h(CC_FULLOPEN, RGB(0, 0, 0));
        int beepsBefore = 0;
        h.step([&] {
            // Read just before the typing, so that a beep from opening the chooser would not be
            // counted.
            beepsBefore = h.desk.display().beeps();
            h.typeInto(c.field, c.typed);
        });
        h.step([&] {
            EXPECT_EQ(h.text(c.field), c.shown);
            EXPECT_EQ(h.desk.display().beeps() > beepsBefore, c.beeps);
            h.ui.pressKey(VK_ESCAPE);
        });
        EXPECT_EQ(h.run(), 0);
    }
}

TEST(Chooser, AClickInTheFieldSetsHueAndSaturation) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN, RGB(0, 0, 0));
    const RECT field = spectrumField();
    const int fx = 44;
    const int fy = 100;
    h.step([&] {
        h.ui.click(h.item(IdSpectrum), POINT{static_cast<int16_t>(field.left + fx),
                                             static_cast<int16_t>(field.top + fy)});
    });
    // The click changes hue and saturation only. The RGB value remains black, yet the two number
    // fields must show the picked values.
    const Hsl picked{hueAtX(fx), satAtY(fy), 0}; // black stays at luminosity 0
    h.step([&] {
        EXPECT_EQ(h.number(IdHue), picked.hue);
        EXPECT_EQ(h.number(IdSat), picked.sat);
        EXPECT_EQ(h.number(IdLum), 0);
        EXPECT_EQ(h.text(IdRed), "0");
        // Then the bar: a click half-way down gives the middle luminosity.
        h.ui.click(h.item(IdLumBar), POINT{8, static_cast<int16_t>(lumBar().top + 81)});
    });
    h.step([&] {
        const int lum = lumAtY(81);
        EXPECT_EQ(h.number(IdLum), lum);
        // The click on the bar has to use the hue and saturation picked while the colour was
        // black. Had they been lost, the result would be a different colour.
        const COLORREF rgb = rgbFromHsl({picked.hue, picked.sat, lum});
        EXPECT_EQ(h.number(IdRed), GetRValue(rgb));
        EXPECT_EQ(h.number(IdGreen), GetGValue(rgb));
        EXPECT_EQ(h.number(IdBlue), GetBValue(rgb));
        EXPECT_EQ(rgbText(h.pixel(IdSample, POINT{20, 20})), rgbText(rgb));
        h.ui.click(h.item(IDOK));
    });
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(rgbFromHsl({picked.hue, picked.sat, lumAtY(81)})));
}

TEST(Chooser, DraggingFollowsThePointerAndStopsAtTheEdges) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN, RGB(128, 128, 128));
    const RECT field = spectrumField();
    h.step([&] {
        const HWND spectrum = h.item(IdSpectrum);
        // The button goes down here and stays down over the next two steps, so each move in
        // between belongs to one drag.
        h.ui.press(spectrum, POINT{static_cast<int16_t>(field.left + 10),
                                   static_cast<int16_t>(field.top + 10)});
        h.ui.move(spectrum, POINT{static_cast<int16_t>(field.left + 60),
                                  static_cast<int16_t>(field.top + 30)});
    });
    h.step([&] {
        EXPECT_EQ(h.number(IdHue), hueAtX(60));
        EXPECT_EQ(h.number(IdSat), satAtY(30));
        // Far past the right and the top of the field: held to its corner.
        h.ui.move(h.item(IdSpectrum), POINT{400, -80});
    });
    h.step([&] {
        // The pointer is outside the control by now, but the drag goes on and both values are held
        // at the field's top-right corner.
        EXPECT_EQ(h.number(IdHue), HueMax);
        EXPECT_EQ(h.number(IdSat), HslMax);
        // The first drag has to end before the bar is pressed, or the moves that follow would
        // still belong to the field.
        h.ui.release();
        // The bar dragged below its bottom: luminosity 0, black.
        const HWND bar = h.item(IdLumBar);
        h.ui.press(bar, POINT{8, 40});
        h.ui.move(bar, POINT{8, 600});
        h.ui.release();
    });
    h.step([&] {
        EXPECT_EQ(h.number(IdLum), 0);
        // Each field is read as text, so three zeros joined give "000"; an empty field would make
        // the string shorter.
        EXPECT_EQ(h.text(IdRed) + h.text(IdGreen) + h.text(IdBlue), "000");
        // After the release, moving the mouse changes nothing.
        h.ui.move(h.item(IdLumBar), POINT{8, 20});
    });
    h.step([&] {
        EXPECT_EQ(h.number(IdLum), 0);
        h.ui.click(h.item(IDOK));
    });
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(RGB(0, 0, 0)));
}

TEST(Chooser, CancelEscAndClosingLeaveTheRecordAsItWas) {
    enum class Way { Cancel, Esc, Close, CloseKey };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {
        {"Cancel", Way::Cancel},
        {"Esc", Way::Esc},
        {"the desktop's close button", Way::Close},
        {"Alt+F4", Way::CloseKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooserHarness h(CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP, RGB(10, 20, 30));
        // One box differs from the white ones, so a custom array that was reset instead of left
        // alone would be noticed.
        h.custom[3] = RGB(1, 1, 1);
        h.step([&] {
            h.clickBox(IdBasicGrid, 9);
            h.ui.click(h.item(IdAddCustom));
        });
        h.step([&] {
            // The added colour is in the first custom box on the screen, which proves that there
            // is a change for the four ways out to discard.
            EXPECT_EQ(SendMessage(h.item(IdCustomGrid), GridGetColor, 0, 0),
                      static_cast<LRESULT>(BasicColors[9]));
            switch (c.way) {
            case Way::Cancel: h.ui.click(h.item(IDCANCEL)); break;
            case Way::Esc: h.ui.pressKey(VK_ESCAPE); break;
            // This closes the native window through the display by its id, as the desktop does,
            // instead of sending the chooser a message.
            case Way::Close: h.desk.display().close(h.desk.nativeWindow(h.chooser())->id); break;
            case Way::CloseKey: h.ui.pressKey(VK_F4, display::ModAlt); break;
            }
        });
        EXPECT_EQ(h.run(), 0);
        // Leaving the chooser is not a failure. A caller that gets 0 from the call relies on this
        // 0 to tell a cancel from an error.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(RGB(10, 20, 30)));
        for (size_t i = 0; i < h.custom.size(); ++i)
            EXPECT_EQ(rgbText(h.custom[i]), rgbText(i == 3 ? RGB(1, 1, 1) : RGB(255, 255, 255)))
                << i;
        EXPECT_EQ(FindWindow(nullptr, "Color"), 0);
    }
}

TEST(Chooser, AddToCustomColorsFillsBoxesInTurnAndIsKeptOnOk) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN, RGB(0, 0, 0));
    h.step([&] {
        // Adding stores the colour and moves the custom selection one box on: red goes to box 0
        // and the next colour to box 1, which leaves box 2 selected.
        h.clickBox(IdBasicGrid, 8); // red: no custom box selected, so the first one
        h.ui.click(h.item(IdAddCustom));
        h.clickBox(IdBasicGrid, 9);
        h.ui.click(h.item(IdAddCustom)); // then the next
    });
    h.step([&] {
        // Each grid keeps its own selection.
        EXPECT_EQ(SendMessage(h.item(IdCustomGrid), GridGetSel, 0, 0), 2);
        EXPECT_EQ(SendMessage(h.item(IdBasicGrid), GridGetSel, 0, 0), 9);
        // The last box is followed by the first.
        h.clickBox(IdCustomGrid, 15);
        // Box 15 was white, so typing 99 for blue gives (255, 255, 99). The button then stores
        // this in box 15, still the selected one, and the selection wraps round to box 0.
        h.typeInto(IdBlue, "99");
        h.ui.click(h.item(IdAddCustom));
    });
    h.step([&] {
        EXPECT_EQ(SendMessage(h.item(IdCustomGrid), GridGetSel, 0, 0), 0);
        // The record is not written before OK.
        EXPECT_EQ(rgbText(h.custom[0]), rgbText(RGB(255, 255, 255)));
        h.ui.click(h.item(IDOK));
    });
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(rgbText(h.custom[0]), rgbText(BasicColors[8]));
    EXPECT_EQ(rgbText(h.custom[1]), rgbText(BasicColors[9]));
    EXPECT_EQ(rgbText(h.custom[15]), rgbText(RGB(255, 255, 99)));
    for (size_t i = 2; i < 15; ++i) EXPECT_EQ(rgbText(h.custom[i]), rgbText(RGB(255, 255, 255)));
    // The selection has moved on to box 0, which holds red, but moving it does not change the
    // current colour. OK returns the colour last made.
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(RGB(255, 255, 99)));
}

TEST(Chooser, ACustomBoxPickedGivesItsColour) {
    ChooserHarness h(CC_RGBINIT, RGB(0, 0, 0));
    // Set before run(), so the chooser opens with this colour in the box clicked below. The closed
    // chooser is enough, as the custom grid belongs to its left part.
    h.custom[5] = RGB(33, 66, 99);
    h.step([&] { h.clickBox(IdCustomGrid, 5); });
    h.step([&] { h.ui.click(h.item(IDOK)); });
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(RGB(33, 66, 99)));
}

} // namespace
