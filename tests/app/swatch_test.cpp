// The colours: the dialog's swatch chooses the colour of the next added level through the
// colour chooser, and an item's own swatch recolours that item through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commdlg/chooser_ids.h"
#include "program_steps.h"

namespace {

using namespace program_steps;

constexpr char ChooserTitle[] = "Color";

// The list and the table once 40.0% and 30.0% have been added in violet.
const std::vector<std::string> TextsWithViolets = {"60.7%", "50.0%", "40.0%",
                                                   "36.8%", "30.0%", "13.5%"};
const std::vector<COLORREF> ColorsWithViolets = {Red, Yellow, Violet, Green, Violet, Cyan};
const ClipLevelTable TableWithViolets = {
    6, {607, 500, 400, 368, 300, 135}, {Red, Yellow, Violet, Green, Violet, Cyan}};

// The step of a click on the middle of the dialog's swatch.
ProgramDriver& clickSwatch(ProgramDriver& program) {
    return program.then([&program] { program.click(program.item(program.dialog(), ID_SWATCH)); });
}

// The chooser opens on the swatch's colour, with 16 white custom colours; the colour picked
// becomes the swatch and the colour of every level added afterwards, one after another.
TEST(ProgramSwatch, TheColourPickedIsTheNextAddedLevelsColour) {
    struct Case {
        const char* selected; // the item selected first, nullptr for none
        COLORREF opensOn;
    };
    const Case cases[] = {{nullptr, White}, {"36.8%", Green}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected ? c.selected : "nothing selected");
        ProgramDriver program;
        program.waitForDialog();
        if (c.selected) selectItem(program, c.selected);
        const std::string edit = c.selected ? c.selected : "";
        clickSwatch(program).waitForWindow(ChooserTitle).then([&] {
            EXPECT_EQ(program.chooserColor(), c.opensOn);
            EXPECT_EQ(program.chooserCustomColors(), std::vector<COLORREF>(16, White));
            EXPECT_EQ(GetWindow(program.activeWindow(), GW_OWNER), program.dialog());
            if (c.selected) program.screenshot("program_chooser");
            program.chooseColor(Violet);
        });
        program.waitForDialog().then([&] {
            EXPECT_EQ(program.swatchColor(), Violet);
            EXPECT_EQ(program.editText(), edit);
            EXPECT_EQ(program.itemSwatchColors(), BuiltInColors);
        });
        typeAndAdd(program, "40");
        typeAndAdd(program, "30").then([&] {
            EXPECT_EQ(viewOf(program),
                      (DialogView{TextsWithViolets, ColorsWithViolets, "30", Violet}));
            program.clickItem(IDOK);
        });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.table(), TableWithViolets);
    }
}

TEST(ProgramSwatch, ACancelledChooserChangesNothing) {
    ProgramDriver program;
    program.waitForDialog();
    selectItem(program, "36.8%");
    clickSwatch(program).waitForWindow(ChooserTitle).then([&] {
        program.replaceText(program.item(program.activeWindow(), commdlg::IdRed), "128");
        program.cancelChooser();
    });
    program.waitForDialog().then([&] {
        EXPECT_EQ(viewOf(program), (DialogView{BuiltInTexts, BuiltInColors, "36.8%", Green}));
    });
    typeAndAdd(program, "40").then([&] {
        EXPECT_EQ(program.itemSwatchColors(),
                  (std::vector<COLORREF>{Red, Yellow, Green, Green, Cyan}));
        program.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(program.table(), ClipLevelTable::builtIn());
}

// Only the inside of the swatch's black frame opens the chooser: a click on the frame line,
// or on any other bare part of the dialog, does nothing.
TEST(ProgramSwatch, OnlyAClickInsideTheFrameOpensTheChooser) {
    // Points of the swatch's frame control, which lies where the swatch is painted.
    struct Case {
        const char* where;
        POINT (*at)(RECT client);
        COLORREF shows; // black on the frame line, white inside
        bool opens;
    };
    const Case cases[] = {
        {"top-left corner of the frame",
         [](RECT) {
             return POINT{0, 0};
         },
         Black, false},
        {"top edge",
         [](RECT r) {
             return POINT{int16_t(r.right / 2), 0};
         },
         Black, false},
        {"left edge",
         [](RECT r) {
             return POINT{0, int16_t(r.bottom / 2)};
         },
         Black, false},
        {"bottom-right corner",
         [](RECT r) {
             return POINT{int16_t(r.right - 1), int16_t(r.bottom - 1)};
         },
         Black, false},
        {"first pixel inside",
         [](RECT) {
             return POINT{1, 1};
         },
         White, true},
        {"last pixel inside",
         [](RECT r) {
             return POINT{int16_t(r.right - 2), int16_t(r.bottom - 2)};
         },
         White, true},
    };
    ProgramDriver program;
    program.waitForDialog();
    for (const Case& c : cases) {
        program.then([&] {
            const HWND frame = program.item(program.dialog(), ID_SWATCH);
            RECT client;
            GetClientRect(frame, &client);
            const POINT point = c.at(client);
            EXPECT_EQ(program.desk().pixel(frame, point), c.shows) << c.where;
            program.click(frame, point);
        });
        program.then([&] {
            const bool opened = program.title(program.activeWindow()) == ChooserTitle;
            EXPECT_EQ(opened, c.opens) << c.where;
            if (opened) program.cancelChooser();
        });
        program.waitForDialog();
    }
    program.then([&] { program.click(program.dialog(), POINT{4, 4}); });
    program.then([&] {
        EXPECT_EQ(program.activeWindow(), program.dialog()) << "a bare part of the dialog";
        EXPECT_EQ(program.swatchColor(), White);
        program.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(program.run(), 0);
}

// Each opening of the chooser has custom colours of its own: one added there is gone the
// next time.
TEST(ProgramSwatch, CustomColoursAreNotKeptBetweenOpenings) {
    ProgramDriver program;
    program.waitForDialog();
    clickSwatch(program).waitForWindow(ChooserTitle).then([&] {
        const HWND chooser = program.activeWindow();
        program.replaceText(program.item(chooser, commdlg::IdGreen), "0");
        program.click(program.item(chooser, commdlg::IdAddCustom));
    });
    program.then([&] {
        EXPECT_EQ(program.chooserCustomColors()[0], RGB(255, 0, 255));
        program.click(program.item(program.activeWindow(), IDOK));
    });
    program.waitForDialog().then([&] {
        EXPECT_EQ(program.swatchColor(), RGB(255, 0, 255));
        program.click(program.item(program.dialog(), ID_SWATCH));
    });
    program.waitForWindow(ChooserTitle).then([&] {
        EXPECT_EQ(program.chooserColor(), RGB(255, 0, 255));
        EXPECT_EQ(program.chooserCustomColors(), std::vector<COLORREF>(16, White));
        program.cancelChooser();
    });
    program.waitForDialog().then([&] { program.pressKey(VK_ESCAPE); });
    EXPECT_EQ(program.run(), 0);
}

// A click on an item's own swatch recolours that item through the chooser and selects it,
// without telling the dialog: the edit box and the swatch keep the earlier selection's.
TEST(ProgramItemSwatch, AClickRecoloursThatItemAlone) {
    struct Case {
        const char* what;
        bool pick; // picks violet, else cancels
        std::vector<COLORREF> colors;
        ClipLevelTable written;
    };
    const Case cases[] = {
        {"violet picked",
         true,
         {Red, Violet, Green, Cyan},
         {4, {607, 500, 368, 135}, {Red, Violet, Green, Cyan}}},
        {"cancelled", false, BuiltInColors, ClipLevelTable::builtIn()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramDriver program;
        program.waitForDialog();
        selectItem(program, "36.8%").then([&] {
            program.click(program.item(program.dialog(), ID_COLORLIST), program.itemSwatchPoint(1));
        });
        program.waitForWindow(ChooserTitle).then([&] {
            EXPECT_EQ(program.chooserColor(), Yellow);
            if (c.pick)
                program.chooseColor(Violet);
            else
                program.cancelChooser();
        });
        program.waitForDialog().then([&] {
            EXPECT_EQ(viewOf(program), (DialogView{BuiltInTexts, c.colors, "36.8%", Green}));
            EXPECT_EQ(program.selectedIndex(), 1);
            program.clickItem(IDOK);
        });
        EXPECT_EQ(program.run(), 0);
        EXPECT_EQ(program.table(), c.written);
    }
}

} // namespace
