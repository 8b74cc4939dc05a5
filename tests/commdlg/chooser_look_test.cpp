// chooser_look_test.cpp: what the user sees of the chooser: its title, its size, the
// swatches and the field as presented on the screen, and screenshots to look at.
#include <gtest/gtest.h>

#include "chooser_harness.h"
#include "commdlg/basic_colors.h"
#include "commdlg/chooser_layout.h"
#include "commdlg/color_convert.h"

namespace {

using namespace commdlg;

TEST(ChooserLook, FullChooserAsPresented) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP, RGB(0, 128, 128));
    h.step([&] {
        const auto* native = h.desk.nativeWindow(h.chooser());
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->title, "Color");
        EXPECT_FALSE(h.desk.screenshot(h.chooser(), "chooser_full").empty());
        // Every basic box shows its colour inside its frame.
        RECT client{};
        GetClientRect(h.item(IdBasicGrid), &client);
        const GridShape shape = gridShape(client.right, client.bottom);
        ASSERT_EQ(shape.count(), 48);
        for (int i = 0; i < shape.count(); ++i) {
            const RECT box = swatchRect(shape, i);
            EXPECT_EQ(rgbText(h.pixel(IdBasicGrid, POINT{static_cast<int16_t>(box.left + 3),
                                                         static_cast<int16_t>(box.top + 3)})),
                      rgbText(BasicColors[i]))
                << i;
            EXPECT_EQ(h.pixel(IdBasicGrid, POINT{box.left, box.top}), RGB(0, 0, 0)) << i;
        }
        GetClientRect(h.item(IdCustomGrid), &client);
        EXPECT_EQ(gridShape(client.right, client.bottom).count(), 16);
        // The field as the user sees it: red in its top-left corner, grey at its bottom.
        const RECT field = spectrumField();
        EXPECT_EQ(rgbText(h.pixel(IdSpectrum, POINT{field.left, field.top})),
                  rgbText(RGB(255, 0, 0)));
        EXPECT_EQ(
            rgbText(h.pixel(IdSpectrum, POINT{field.left, static_cast<int16_t>(field.bottom - 1)})),
            rgbText(RGB(128, 128, 128)));
        EXPECT_EQ(rgbText(h.pixel(IdSample, POINT{28, 20})), rgbText(RGB(0, 128, 128)));
        RECT spectrum{};
        GetClientRect(h.item(IdSpectrum), &spectrum);
        EXPECT_EQ(spectrum.right, SpectrumControlWidth);
        EXPECT_EQ(spectrum.bottom, SpectrumControlHeight);
        h.ui.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(h.run(), 0);
}

TEST(ChooserLook, ClosedChooserAsPresented) {
    ChooserHarness h(CC_RGBINIT | CC_SHOWHELP, RGB(255, 0, 0));
    h.custom[2] = RGB(0, 0, 255);
    h.step([&] {
        EXPECT_FALSE(h.desk.screenshot(h.chooser(), "chooser_closed").empty());
        RECT client{};
        GetClientRect(h.chooser(), &client);
        RECT define{};
        GetWindowRect(h.item(IdDefineCustom), &define);
        POINT right{define.right, 0};
        ScreenToClient(h.chooser(), &right);
        // The closed chooser ends a margin after its left part.
        EXPECT_EQ(client.right - right.x, 8);
        h.ui.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(h.run(), 0);
}

} // namespace
