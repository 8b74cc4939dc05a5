// chooser_modal_test.cpp: the chooser as a modal box: the record check, the owner, Help,
// WM_QUIT, and how it opens.
#include <gtest/gtest.h>

#include "chooser_harness.h"
#include "commdlg/basic_colors.h"
#include "commdlg/chooser_controls.h"
#include "commdlg/color_convert.h"

namespace {

using namespace commdlg;

RECT windowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

TEST(ChooserRecord, ABadRecordGivesZeroAndShowsNothing) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so each converts to this plain function pointer.
        void (*spoil)(CHOOSECOLOR&);
        DWORD error;
    };
    // Each case spoils one field of a record that is otherwise valid, so the error can only come
    // from that field. The second case shows that lStructSize must hold CHOOSECOLOR_SIZE16; the
    // sizeof of the structure as built here is refused.
    const Case cases[] = {
        {"size 0", [](CHOOSECOLOR& cc) { cc.lStructSize = 0; }, CDERR_STRUCTSIZE},
        {"size of the record in memory",
         [](CHOOSECOLOR& cc) { cc.lStructSize = sizeof(CHOOSECOLOR); }, CDERR_STRUCTSIZE},
        {"no custom colours", [](CHOOSECOLOR& cc) { cc.lpCustColors = nullptr; },
         CDERR_INITIALIZATION},
        {"a hook asked for but not given", [](CHOOSECOLOR& cc) { cc.Flags |= CC_ENABLEHOOK; },
         CDERR_NOHOOK},
        {"a template asked for but not named",
         [](CHOOSECOLOR& cc) { cc.Flags |= CC_ENABLETEMPLATE; }, CDERR_NOTEMPLATE},
        {"an owner that does not exist", [](CHOOSECOLOR& cc) { cc.hwndOwner = 0x7777; },
         CDERR_DIALOGFAILURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is declared before the desktop, so it is destroyed after it and outlives the
        // owner window that writes to it.
        MessageLog log;
        TestDesktop desk;
        const HWND owner = createLogWindow(log, WS_POPUP | WS_VISIBLE, RECT{50, 50, 300, 200});
        // Messages left from creating the owner are handled now, so that they do not disturb the
        // counts taken below.
        desk.pump();
        std::array<COLORREF, 16> custom{};
        custom.fill(RGB(255, 255, 255));
        CHOOSECOLOR cc{};
        cc.lStructSize = CHOOSECOLOR_SIZE16;
        cc.hwndOwner = owner;
        cc.rgbResult = RGB(4, 5, 6);
        cc.lpCustColors = custom.data();
        cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP;
        // This runs after the record is filled in; any earlier and the assignments above would
        // undo the damage.
        c.spoil(cc);
        const int windowsBefore = desk.display().windowCount();
        const int idleBefore = desk.display().idleCount();
        EXPECT_EQ(ChooseColor(&cc), 0);
        EXPECT_EQ(CommDlgExtendedError(), c.error);
        EXPECT_EQ(desk.display().windowCount(), windowsBefore);
        EXPECT_EQ(desk.display().idleCount(), idleBefore); // it never waited for the user
        EXPECT_EQ(rgbText(cc.rgbResult), rgbText(RGB(4, 5, 6)));
        // The real owner is checked even in the case that puts 0x7777 in the record: a refused
        // call must not leave any window disabled behind it.
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    // No TestDesktop is alive here, as each one ended with its pass of the loop. A null record
    // must therefore be refused before anything needs a desktop.
    EXPECT_EQ(ChooseColor(nullptr), 0);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_INITIALIZATION));
}

TEST(ChooserModal, TheOwnersTopLevelWindowIsDisabledWhileItIsOpen) {
    ChooserHarness h;
    // Input is given in one step and its effect checked in the next, after the modal loop has had
    // a chance to handle it. The lambdas capture by reference, so whatever they use has to live
    // until run() returns.
    h.step([&] {
        EXPECT_FALSE(IsWindowEnabled(h.owner));
        EXPECT_EQ(GetActiveWindow(), h.chooser());
        // The record names a child window, as the Help test below shows, but the chooser is owned
        // by that child's top-level window. This is also the window that is disabled.
        EXPECT_EQ(GetWindow(h.chooser(), GW_OWNER), h.owner);
        // A click on the owner does nothing while the chooser is open.
        h.ui.click(h.owner, POINT{300, 200});
    });
    h.step([&] {
        EXPECT_EQ(GetActiveWindow(), h.chooser());
        h.ui.click(h.item(IDCANCEL));
    });
    EXPECT_EQ(h.run(), 0);
    // The owner has to be enabled again by the time the chooser is gone, or it could not become
    // the active window checked next.
    EXPECT_TRUE(IsWindowEnabled(h.owner));
    EXPECT_EQ(GetActiveWindow(), h.owner);
}

TEST(ChooserModal, ItIsCentredOverItsOwnerAndKeptOnTheScreen) {
    struct Case {
        const char* name;
        RECT owner;
    };
    const Case cases[] = {
        {"in the middle", {120, 100, 520, 380}},
        {"near the right bottom corner", {500, 400, 640, 480}},
        {"no owner: the screen", {0, 0, 640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooserHarness h;
        // A left edge of 0 marks the case without an owner. Its rectangle is the whole 640 by 480
        // screen, so the same centring formula serves all three cases.
        if (c.owner.left == 0) {
            h.cc.hwndOwner = 0;
        } else {
            MoveWindow(h.owner, c.owner.left, c.owner.top,
                       static_cast<int16_t>(c.owner.right - c.owner.left),
                       static_cast<int16_t>(c.owner.bottom - c.owner.top), TRUE);
        }
        // The place is noted while the chooser is open, because its window no longer exists after
        // run().
        RECT placed{};
        h.step([&] {
            placed = windowRect(h.chooser());
            h.ui.pressKey(VK_ESCAPE);
        });
        h.run();
        const int width = placed.right - placed.left;
        const int height = placed.bottom - placed.top;
        // For the owner at 500 to 640 the centre is x = 570. A chooser wider than 140 pixels would
        // then cross the right edge, so its left is held at 640 - width. std::clamp needs its
        // lower bound not to exceed the upper one, so the chooser must fit on the screen.
        const int wantX = std::clamp((c.owner.left + c.owner.right - width) / 2, 0, 640 - width);
        const int wantY = std::clamp((c.owner.top + c.owner.bottom - height) / 2, 0, 480 - height);
        EXPECT_EQ(placed.left, wantX);
        EXPECT_EQ(placed.top, wantY);
    }
}

TEST(ChooserModal, RegisteredMessagesAreOnePerName) {
    TestDesktop desk;
    const UINT help = RegisterWindowMessage(HELPMSGSTRING);
    const UINT ok = RegisterWindowMessage(COLOROKSTRING);
    // Registered messages have numbers from 0xC000 up, clear of the system's messages and those
    // private to a window class.
    EXPECT_GE(help, 0xC000);
    EXPECT_GE(ok, 0xC000);
    EXPECT_NE(help, ok);
    EXPECT_EQ(RegisterWindowMessage("COMMDLG_HELP"), help); // names are not case-sensitive
    EXPECT_EQ(RegisterWindowMessage(COLOROKSTRING), ok);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0);
}

TEST(ChooserModal, HelpAsksTheOwnerAndDoesNothingElse) {
    ChooserHarness h;
    // One name gives one number for everybody, so registering it here yields the very message the
    // chooser sends.
    const UINT help = RegisterWindowMessage(HELPMSGSTRING);
    h.step([&] {
        EXPECT_TRUE(IsWindowVisible(h.item(pshHelp)));
        h.ui.click(h.item(pshHelp));
    });
    h.step([&] {
        EXPECT_NE(h.chooser(), 0); // still open
        const auto asked = h.log.last(h.ownerChild, help);
        ASSERT_TRUE(asked.has_value());
        EXPECT_EQ(asked->wParam, 0);
        // The owner receives the address of the caller's own record, not of a copy, and can tell
        // from it which call is asking.
        EXPECT_EQ(asked->lParam, reinterpret_cast<LPARAM>(&h.cc));
        EXPECT_EQ(h.log.count(h.owner, help), 0); // the owner named, not its top-level window
        h.ui.click(h.item(IDCANCEL));
    });
    EXPECT_EQ(h.run(), 0);
    // Counted again after the end, to show that Cancel did not send a second request.
    EXPECT_EQ(h.log.count(h.ownerChild, help), 1);
}

TEST(ChooserModal, WithoutShowHelpThereIsNoHelpButton) {
    // The Help test opens with the harness's default flags and sees the button; here CC_SHOWHELP
    // is left out of the flags.
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN);
    h.step([&] {
        EXPECT_FALSE(IsWindowVisible(h.item(pshHelp)));
        h.ui.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(h.run(), 0);
}

TEST(ChooserModal, AQuitRequestEndsItAndIsPassedOn) {
    ChooserHarness h;
    h.step([&] {
        // A box is picked first so that there is a choice to throw away. The result must still be
        // black afterwards.
        h.clickBox(IdBasicGrid, 3);
        PostQuitMessage(5);
    });
    EXPECT_EQ(h.run(), 0);
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(RGB(0, 0, 0)));
    EXPECT_EQ(FindWindow(nullptr, "Color"), 0);
    EXPECT_TRUE(IsWindowEnabled(h.owner));
    // The modal loop has taken WM_QUIT off the queue, so it must post it again for the program's
    // own loop. This pump plays that outer loop, and the exit code 5 has to arrive unchanged.
    h.desk.pump();
    EXPECT_TRUE(h.desk.quitReceived());
    EXPECT_EQ(h.desk.quitCode(), 5);
}

TEST(ChooserOpening, FullOpenShowsTheGivenColourEverywhere) {
    const COLORREF start = RGB(200, 100, 50);
    const Hsl hsl = hslFromRgb(start);
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP, start);
    h.step([&] {
        for (int16_t id : {IdSpectrum, IdLumBar, IdSample, IdHue, IdRed, IdAddCustom})
            EXPECT_TRUE(IsWindowVisible(h.item(id))) << id;
        EXPECT_FALSE(IsWindowEnabled(h.item(IdDefineCustom)));
        EXPECT_EQ(h.number(IdRed), 200);
        EXPECT_EQ(h.number(IdGreen), 100);
        EXPECT_EQ(h.number(IdBlue), 50);
        EXPECT_EQ(h.number(IdHue), hsl.hue);
        EXPECT_EQ(h.number(IdSat), hsl.sat);
        EXPECT_EQ(h.number(IdLum), hsl.lum);
        EXPECT_EQ(rgbText(h.pixel(IdSample, POINT{10, 10})), rgbText(start));
        EXPECT_EQ(rgbText(h.pixel(IdSample, POINT{45, 30})), rgbText(start)); // "Solid" too
        // The start colour is in neither grid, and -1 stands for no selection.
        EXPECT_EQ(SendMessage(h.item(IdBasicGrid), GridGetSel, 0, 0), -1);
        EXPECT_EQ(SendMessage(h.item(IdCustomGrid), GridGetSel, 0, 0), -1);
        h.ui.pressKey(VK_RETURN);
    });
    // OK without a change hands the colour back as it came.
    EXPECT_EQ(h.run(), 1);
    // The result must equal the start exactly. A choice rebuilt from the rounded hue, saturation
    // and luminosity could come back with a channel slightly off.
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(start));
}

TEST(ChooserOpening, TheStartColourIsSelectedWhereItIsFound) {
    struct Case {
        const char* name;
        DWORD flags;
        COLORREF start;
        COLORREF custom5;
        int basic;
        int custom;
        COLORREF shown;
    };
    // The basic grid is searched first, and a match there leaves the custom grid without a
    // selection. A colour found in neither is still the current one. Without CC_RGBINIT the
    // record's colour is ignored and black is used, which is basic box 40.
    const Case cases[] = {
        {"a basic colour", CC_RGBINIT, BasicColors[20], RGB(255, 255, 255), 20, -1,
         BasicColors[20]},
        {"a custom colour", CC_RGBINIT, RGB(7, 8, 9), RGB(7, 8, 9), -1, 5, RGB(7, 8, 9)},
        {"in both: the basic box", CC_RGBINIT, BasicColors[12], BasicColors[12], 12, -1,
         BasicColors[12]},
        {"in neither", CC_RGBINIT, RGB(7, 8, 9), RGB(255, 255, 255), -1, -1, RGB(7, 8, 9)},
        {"no CC_RGBINIT: black", 0, RGB(7, 8, 9), RGB(255, 255, 255), 40, -1, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooserHarness h(c.flags | CC_FULLOPEN, c.start);
        // The custom colours must be in place before run(), as the chooser looks for the start
        // colour in them when it opens.
        h.custom[5] = c.custom5;
        h.step([&] {
            EXPECT_EQ(SendMessage(h.item(IdBasicGrid), GridGetSel, 0, 0), c.basic);
            EXPECT_EQ(SendMessage(h.item(IdCustomGrid), GridGetSel, 0, 0), c.custom);
            // The focus goes to the custom grid only if the selection is there; with no selection
            // at all it goes to the basic grid.
            EXPECT_EQ(GetFocus(), h.item(c.custom >= 0 ? IdCustomGrid : IdBasicGrid));
            EXPECT_EQ(rgbText(h.pixel(IdSample, POINT{10, 10})), rgbText(c.shown));
            h.ui.click(h.item(IDOK));
        });
        EXPECT_EQ(h.run(), 1);
        EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(c.shown));
    }
}

TEST(ChooserOpening, DefineCustomColorsOpensTheFullPartOnce) {
    ChooserHarness h(CC_RGBINIT, RGB(0, 0, 255));
    // Written in the first step and read in the second, so it lives outside both lambdas.
    int closedWidth = 0;
    h.step([&] {
        closedWidth = windowRect(h.chooser()).right - windowRect(h.chooser()).left;
        EXPECT_FALSE(IsWindowVisible(h.item(IdSpectrum)));
        EXPECT_FALSE(IsWindowVisible(h.item(IdRed)));
        EXPECT_TRUE(IsWindowEnabled(h.item(IdDefineCustom)));
        // Tab passes over the hidden part.
        h.ui.click(h.item(IdDefineCustom));
    });
    h.step([&] {
        const RECT full = windowRect(h.chooser());
        EXPECT_GT(full.right - full.left, closedWidth);
        EXPECT_TRUE(IsWindowVisible(h.item(IdSpectrum)));
        EXPECT_TRUE(IsWindowVisible(h.item(IdLumBar)));
        EXPECT_TRUE(IsWindowVisible(h.item(IdBlue)));
        EXPECT_FALSE(IsWindowEnabled(h.item(IdDefineCustom)));
        // The button that was clicked is now disabled and cannot keep the focus, so the focus
        // moves into the part just opened.
        EXPECT_EQ(GetFocus(), h.item(IdSpectrum));
        EXPECT_EQ(h.number(IdBlue), 255);
        // Pure blue lies at 240 of 360 degrees, which is 160 on a circle of 240 steps.
        EXPECT_EQ(h.number(IdHue), 160);
        // The full part lies inside the grown chooser.
        const RECT add = windowRect(h.item(IdAddCustom));
        EXPECT_LE(add.right, full.right);
        h.ui.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(h.run(), 0);
}

TEST(ChooserOpening, PreventFullOpenKeepsItClosed) {
    ChooserHarness h(CC_RGBINIT | CC_PREVENTFULLOPEN, RGB(0, 0, 255));
    h.step([&] {
        EXPECT_FALSE(IsWindowEnabled(h.item(IdDefineCustom)));
        // The click goes to a disabled button and must have no effect, which the next step checks.
        h.ui.click(h.item(IdDefineCustom));
    });
    h.step([&] {
        EXPECT_FALSE(IsWindowVisible(h.item(IdSpectrum)));
        h.ui.pressKey(VK_ESCAPE);
    });
    EXPECT_EQ(h.run(), 0);
}

} // namespace
