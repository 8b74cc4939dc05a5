// chooser_dialog.cpp: the chooser's dialog procedure: setting the dialog up from the
// record, the full part, and the buttons.
#include <algorithm>

#include "chooser_state.h"
#include "chooser_template.h" // isFullPartControl
#include "commdlg/chooser_controls.h"
#include "commdlg/chooser_ids.h"
#include "windows.h"

namespace commdlg {
namespace {

HWND item(const ChooserState& s, int16_t id) {
    return GetDlgItem(s.dialog, id);
}

RECT windowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// The width of the chooser's window whose client area is clientWidth wide: the frame the
// window system draws round it, where it draws one, comes on top.
int windowWidthFor(const ChooserState& s, int clientWidth) {
    const RECT self = windowRectOf(s.dialog);
    RECT client{};
    GetClientRect(s.dialog, &client);
    return clientWidth + (self.right - self.left) - client.right;
}

// Keeps a window of that size wholly on the screen where it can.
int16_t onScreen(int pos, int size, int screen) {
    return static_cast<int16_t>(std::max(0, std::min(pos, screen - size)));
}

// The closed chooser ends where the hue/saturation field's frame begins, which leaves the
// left part the same margin on its right as on its left; a chooser made from a template
// without the field has no part to open and keeps its whole width.
int closedWidth(const ChooserState& s) {
    const HWND field = item(s, IdSpectrum);
    RECT client{};
    GetClientRect(s.dialog, &client);
    if (!field) return client.right;
    POINT corner{windowRectOf(field).left, 0};
    ScreenToClient(s.dialog, &corner);
    return std::clamp<int>(corner.x + 2, 0, client.right);
}

// Over the owner's window, centred, or centred on the screen without one.
void placeOverOwner(const ChooserState& s, HWND owner, int clientWidth) {
    const int width = windowWidthFor(s, clientWidth);
    const RECT self = windowRectOf(s.dialog);
    const int height = self.bottom - self.top;
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    RECT over{0, 0, static_cast<int16_t>(screenW), static_cast<int16_t>(screenH)};
    if (owner) over = windowRectOf(owner);
    const int x = (over.left + over.right - width) / 2;
    const int y = (over.top + over.bottom - height) / 2;
    MoveWindow(s.dialog, onScreen(x, width, screenW), onScreen(y, height, screenH),
               static_cast<int16_t>(width), static_cast<int16_t>(height), FALSE);
}

void showFullPart(const ChooserState& s) {
    for (HWND child = GetWindow(s.dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (isFullPartControl(GetDlgCtrlID(child))) ShowWindow(child, SW_SHOWNA);
}

// The record's colour, selected in the basic grid if it is one of them, else in the custom
// grid, else nowhere; the focus goes to the grid that holds it.
HWND selectStartColor(ChooserState& s) {
    const DWORD flags = s.record->Flags;
    s.rgb = (flags & CC_RGBINIT) ? (s.record->rgbResult & 0x00FFFFFF) : RGB(0, 0, 0);
    s.hsl = hslFromRgb(s.rgb);
    for (size_t i = 0; i < BasicColors.size(); ++i) {
        if (BasicColors[i] != s.rgb) continue;
        SendDlgItemMessage(s.dialog, IdBasicGrid, GridSetSel, static_cast<WPARAM>(i), 0);
        return item(s, IdBasicGrid);
    }
    for (size_t i = 0; i < s.custom.size(); ++i) {
        if (s.custom[i] != s.rgb) continue;
        SendDlgItemMessage(s.dialog, IdCustomGrid, GridSetSel, static_cast<WPARAM>(i), 0);
        return item(s, IdCustomGrid);
    }
    return item(s, IdBasicGrid);
}

BOOL onInitDialog(HWND hDlg, ChooserState& s) {
    s.dialog = hDlg;
    SetWindowLongPtr(hDlg, DWL_USER, reinterpret_cast<LONG_PTR>(&s));
    for (size_t i = 0; i < BasicColors.size(); ++i)
        SendDlgItemMessage(hDlg, IdBasicGrid, GridSetColor, static_cast<WPARAM>(i),
                           static_cast<LPARAM>(BasicColors[i]));
    for (size_t i = 0; i < s.custom.size(); ++i)
        SendDlgItemMessage(hDlg, IdCustomGrid, GridSetColor, static_cast<WPARAM>(i),
                           static_cast<LPARAM>(s.custom[i]));
    for (int16_t id : {IdHue, IdSat, IdLum, IdRed, IdGreen, IdBlue}) acceptDigitsOnly(item(s, id));
    if (s.record->Flags & CC_SHOWHELP) ShowWindow(item(s, IdHelp), SW_SHOWNA);
    const DWORD flags = s.record->Flags;
    s.full = (flags & CC_FULLOPEN) != 0;
    if (s.full) showFullPart(s);
    if (s.full || (flags & CC_PREVENTFULLOPEN)) EnableWindow(item(s, IdDefineCustom), FALSE);
    RECT client{};
    GetClientRect(hDlg, &client);
    s.fullWidth = client.right;
    placeOverOwner(s, GetWindow(hDlg, GW_OWNER), s.full ? s.fullWidth : closedWidth(s));
    const HWND focus = selectStartColor(s);
    showColor(s, ColorSource::Start);
    if (!focus) return TRUE;
    SendMessage(hDlg, WM_NEXTDLGCTL, static_cast<WPARAM>(focus), TRUE);
    return FALSE;
}

// The OK button: a hook may refuse the colour (it answers the COLOROKSTRING message with
// nonzero); otherwise the choice and the custom colours go back into the record.
void onOk(ChooserState& s) {
    CHOOSECOLOR& cc = *s.record;
    const COLORREF previous = cc.rgbResult;
    cc.rgbResult = s.rgb;
    if ((cc.Flags & CC_ENABLEHOOK) && cc.lpfnHook && s.colorOkMessage &&
        cc.lpfnHook(s.dialog, s.colorOkMessage, 0, reinterpret_cast<LPARAM>(&cc))) {
        cc.rgbResult = previous;
        return;
    }
    std::copy(s.custom.begin(), s.custom.end(), cc.lpCustColors);
    EndDialog(s.dialog, 1);
}

// Help asks the owner the caller named, and does nothing else.
void onHelp(const ChooserState& s) {
    const HWND owner = s.record->hwndOwner;
    if (owner && s.helpMessage)
        SendMessage(owner, s.helpMessage, 0, reinterpret_cast<LPARAM>(s.record));
}

BOOL onCommand(ChooserState& s, int16_t id, WORD code) {
    switch (id) {
    case IDOK: onOk(s); return TRUE;
    case IDCANCEL: EndDialog(s.dialog, 0); return TRUE;
    case IdHelp: onHelp(s); return TRUE;
    case IdDefineCustom: openFull(s); return TRUE;
    case IdAddCustom: onAddCustom(s); return TRUE;
    case IdBasicGrid:
    case IdCustomGrid:
        if (code == ChooserChanged) onSwatchPicked(s, id);
        return TRUE;
    case IdSpectrum:
        if (code == ChooserChanged) onSpectrumChanged(s);
        return TRUE;
    case IdLumBar:
        if (code == ChooserChanged) onLumChanged(s);
        return TRUE;
    case IdHue:
    case IdSat:
    case IdLum:
    case IdRed:
    case IdGreen:
    case IdBlue:
        if (code == EN_CHANGE) onNumberChanged(s, id);
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

ChooserState* chooserStateOf(HWND hDlg) {
    return reinterpret_cast<ChooserState*>(GetWindowLongPtr(hDlg, DWL_USER));
}

// The right-hand part appears and the chooser grows to the right, moved back onto the
// screen if it would leave it; the button that opened it can do no more.
void openFull(ChooserState& s) {
    if (s.full) return;
    s.full = true;
    showFullPart(s);
    const HWND define = item(s, IdDefineCustom);
    if (GetFocus() == define)
        SendMessage(s.dialog, WM_NEXTDLGCTL, static_cast<WPARAM>(item(s, IdSpectrum)), TRUE);
    EnableWindow(define, FALSE);
    const RECT self = windowRectOf(s.dialog);
    const int width = windowWidthFor(s, s.fullWidth);
    const int height = self.bottom - self.top;
    MoveWindow(s.dialog, onScreen(self.left, width, GetSystemMetrics(SM_CXSCREEN)), self.top,
               static_cast<int16_t>(width), static_cast<int16_t>(height), TRUE);
}

BOOL CALLBACK ChooserDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* s = reinterpret_cast<ChooserState*>(lParam);
        if (!s || !s->record) return TRUE;
        const BOOL ours = onInitDialog(hDlg, *s);
        CHOOSECOLOR& cc = *s->record;
        if ((cc.Flags & CC_ENABLEHOOK) && cc.lpfnHook)
            return static_cast<BOOL>(cc.lpfnHook(hDlg, msg, wParam, reinterpret_cast<LPARAM>(&cc)));
        return ours;
    }
    ChooserState* s = chooserStateOf(hDlg);
    if (!s) return FALSE;
    // A hook sees every message first and keeps those it answers with nonzero.
    const CHOOSECOLOR& cc = *s->record;
    if ((cc.Flags & CC_ENABLEHOOK) && cc.lpfnHook && cc.lpfnHook(hDlg, msg, wParam, lParam))
        return TRUE;
    if (msg == WM_COMMAND) return onCommand(*s, static_cast<int16_t>(wParam), HIWORD(lParam));
    return FALSE;
}

} // namespace commdlg
