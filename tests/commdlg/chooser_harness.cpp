// chooser_harness.cpp: the owner, the record and the chooser's controls for the tests.
#include "chooser_harness.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "commdlg/chooser_layout.h"

// Sets up an owner window with a child, fills a CHOOSECOLOR record that names the child as owner,
// and makes the script wait for a visible chooser. Tests then queue steps and call run(), which
// blocks in ChooseColor while the steps act on the chooser's controls. The log is cleared after
// the windows are created, so it starts with what follows. The record points into the harness's
// own colour array, so the harness has to stay in place while the record is used.
ChooserHarness::ChooserHarness(DWORD flags, COLORREF start) {
    ui.setAutoPump(false);
    owner = createLogWindow(log, WS_POPUP | WS_VISIBLE | WS_CAPTION, RECT{120, 100, 520, 380}, 0, 0,
                            "Owner");
    ownerChild = createLogWindow(log, WS_CHILD | WS_VISIBLE, RECT{20, 20, 180, 120}, owner, 7);
    desk.pump();
    log.clear();
    custom.fill(RGB(255, 255, 255));
    cc.lStructSize = CHOOSECOLOR_SIZE16;
    cc.hwndOwner = ownerChild;
    cc.rgbResult = start;
    cc.lpCustColors = custom.data();
    cc.Flags = flags;
    // The steps begin once the chooser is on the screen.
    script.waitFor([this] { return chooser() != 0; });
}

BOOL ChooserHarness::run() {
    const BOOL result = ChooseColor(&cc);
    // A chooser that closed before the last step, or never opened, fails here.
    EXPECT_TRUE(script.finished()) << "the chooser closed with steps left";
    return result;
}

// Found by its title, so another visible window called "Color" could be taken for it.
HWND ChooserHarness::chooser() const {
    const HWND hwnd = FindWindow(nullptr, "Color");
    return hwnd && IsWindowVisible(hwnd) ? hwnd : 0;
}

std::string ChooserHarness::text(int16_t id) const {
    char buffer[64] = {};
    GetDlgItemText(chooser(), id, buffer, sizeof buffer);
    return buffer;
}

// Uses the grid's own layout functions on its current client size, so the point follows the box if
// the layout changes.
POINT ChooserHarness::boxCentre(int16_t gridId, int index) const {
    RECT client{};
    GetClientRect(item(gridId), &client);
    const RECT box = commdlg::swatchRect(commdlg::gridShape(client.right, client.bottom), index);
    return POINT{static_cast<int16_t>((box.left + box.right) / 2),
                 static_cast<int16_t>((box.top + box.bottom) / 2)};
}

void ChooserHarness::clickBox(int16_t gridId, int index) {
    ui.click(item(gridId), boxCentre(gridId, index));
}

// The click gives the field the focus and End puts the caret behind the text. Four Backspaces then
// empty a field of up to four characters; a longer one would keep its start.
void ChooserHarness::typeInto(int16_t id, const std::string& value) {
    ui.click(item(id));
    ui.pressKey(VK_END);
    for (int i = 0; i < 4; ++i) ui.pressKey(VK_BACK);
    ui.typeText(value);
}

COLORREF ChooserHarness::pixel(int16_t id, POINT client) const {
    return desk.pixel(item(id), client);
}

// Lets a failed comparison print the three channels instead of one packed number.
std::string rgbText(COLORREF c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d)", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}
