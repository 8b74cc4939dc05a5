// chooser_hook_test.cpp: a hook procedure and a template of the caller's own.
#include <gtest/gtest.h>

#include <array>

#include "chooser_harness.h"
#include "commdlg/basic_colors.h"
#include "commdlg/chooser_controls.h"
#include "user/dialog_template.h"

namespace {

using namespace commdlg;

// What the hook saw; a hook has no context of its own but the record's lCustData.
struct HookLog {
    int initDialogs = 0;
    LPARAM initParam = 0;
    int colorOks = 0;
    // True for the first OK only; the hook clears it as it refuses.
    bool refuseFirstOk = true;
};

// WM_INITDIALOG brings the record, whose lCustData holds the address of the HookLog. The hook
// stores that address in the dialog's user data, from where later messages fetch it.
UINT CALLBACK recordingHook(HWND hDlg, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* cc = reinterpret_cast<CHOOSECOLOR*>(lParam);
        auto* log = reinterpret_cast<HookLog*>(cc->lCustData);
        ++log->initDialogs;
        log->initParam = lParam;
        SetWindowLongPtr(hDlg, GWLP_USERDATA, cc->lCustData);
        return TRUE;
    }
    // Null for a message that arrives before WM_INITDIALOG, hence the test of log below.
    auto* log = reinterpret_cast<HookLog*>(GetWindowLongPtr(hDlg, GWLP_USERDATA));
    // The message number is assigned at run time, but registering the same string again returns
    // the same number.
    if (log && msg == RegisterWindowMessage(COLOROKSTRING)) {
        ++log->colorOks;
        if (log->refuseFirstOk) {
            // Without this the second OK would be refused too and the chooser would stay open.
            log->refuseFirstOk = false;
            return TRUE; // the colour is refused: the chooser stays open
        }
    }
    return FALSE;
}

TEST(ChooserHook, SeesTheRecordAndMayRefuseTheColour) {
    ChooserHarness h(CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK, RGB(0, 0, 0));
    // Has to live until run() returns, since the hook writes to it through the record for as long
    // as the chooser is open.
    HookLog log;
    h.cc.lpfnHook = recordingHook;
    h.cc.lCustData = reinterpret_cast<LPARAM>(&log);
    h.step([&] {
        EXPECT_EQ(log.initDialogs, 1);
        EXPECT_EQ(log.initParam, reinterpret_cast<LPARAM>(&h.cc));
        h.clickBox(IdBasicGrid, 4);
        h.ui.click(h.item(IDOK));
    });
    h.step([&] {
        EXPECT_NE(h.chooser(), 0); // refused: still open, the record untouched
        EXPECT_EQ(log.colorOks, 1);
        // The box was clicked and OK pressed, but a refused colour may not reach the record; it
        // still holds the starting black.
        EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(RGB(0, 0, 0)));
        h.ui.click(h.item(IDOK));
    });
    EXPECT_EQ(h.run(), 1);
    // One message for the refused OK and one for the accepted OK.
    EXPECT_EQ(log.colorOks, 2);
    EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(BasicColors[4]));
}

// A caller's own layout: only the basic colours and the two buttons, in dialog units.
constexpr std::array<user::DialogItemTemplate, 3> SmallItems = {{
    {4, 4, 100, 62, IdBasicGrid, WS_CHILD | WS_VISIBLE | WS_TABSTOP, SwatchGridClass, ""},
    {4, 70, 32, 14, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "OK"},
    {40, 70, 32, 14, IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, "BUTTON", "Cancel"},
}};
// The title has to be "Color", because the harness finds the chooser by it.
const user::DialogTemplate SmallChooser = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 108, 88, "Color", SmallItems};

TEST(ChooserTemplate, ACallersTemplateIsUsedWithWhatItHas) {
    const user::ResourceEntry entries[] = {{"SMALLCOLOR", &SmallChooser}};
    const HINSTANCE module = user::createModule("CALLER", entries);
    ASSERT_NE(module, 0);
    {
        ChooserHarness h(CC_RGBINIT | CC_ENABLETEMPLATE, RGB(0, 0, 0));
        h.cc.hInstance = module;
        // Written in lower case while the entry is in capitals, so the lookup also has to ignore
        // letter case.
        h.cc.lpTemplateName = "smallcolor";
        h.step([&] {
            RECT client{};
            GetClientRect(h.chooser(), &client);
            EXPECT_EQ(client.right, 216); // 108 dialog units
            // The template has no spectrum, and the chooser has to work without it.
            EXPECT_EQ(h.item(IdSpectrum), 0);
            h.clickBox(IdBasicGrid, 13);
            // Enter presses the default button, which the template makes OK.
            h.ui.pressKey(VK_RETURN);
        });
        EXPECT_EQ(h.run(), 1);
        EXPECT_EQ(rgbText(h.cc.rgbResult), rgbText(BasicColors[13]));
    }
    {
        ChooserHarness h(CC_RGBINIT | CC_ENABLETEMPLATE, RGB(0, 0, 0));
        h.cc.hInstance = module;
        h.cc.lpTemplateName = "NOSUCHDIALOG";
        // Called directly and not through run(), which expects its script to finish; here no
        // chooser opens, so the script would wait in vain.
        EXPECT_EQ(ChooseColor(&h.cc), 0);
        EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
    }
    // Comes after both blocks, whose records name this module as the source of their templates.
    user::destroyModule(module);
}

} // namespace
