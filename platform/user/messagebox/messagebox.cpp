// messagebox.cpp: MessageBox, a modal dialog of its own.
//
// The messagebox/ folder holds MessageBox: the box (here), its layout and its icons.
//
// The box is a dialog built at run time: its buttons (push buttons, the default one with
// BS_DEFPUSHBUTTON) and its text (a static that wraps the text as it was measured), in
// pixels; the icon is drawn by the box itself. It runs through the common modal loop, so it
// disables its owner, lets every other window paint, and gives a quit request back.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "dialog/dialog_create.h"
#include "messagebox/messagebox_icons.h"
#include "messagebox/messagebox_layout.h"
#include "user/dialog_template.h"
#include "user/modal_loop.h"
#include "window/internal.h"
#include "window/own_frame.h"
#include "wingdi.h"

namespace user {
namespace {

struct BoxButton {
    int16_t id;
    LPCSTR text;
};

constexpr BoxButton kOk{IDOK, "OK"};
constexpr BoxButton kCancel{IDCANCEL, "Cancel"};
constexpr BoxButton kAbort{IDABORT, "&Abort"};
constexpr BoxButton kRetry{IDRETRY, "&Retry"};
constexpr BoxButton kIgnore{IDIGNORE, "&Ignore"};
constexpr BoxButton kYes{IDYES, "&Yes"};
constexpr BoxButton kNo{IDNO, "&No"};

// The buttons of each MB_ type, left to right; false for a type that does not exist.
bool buttonsFor(UINT style, std::vector<BoxButton>& buttons) {
    switch (style & MB_TYPEMASK) {
    case MB_OK: buttons = {kOk}; return true;
    case MB_OKCANCEL: buttons = {kOk, kCancel}; return true;
    case MB_ABORTRETRYIGNORE: buttons = {kAbort, kRetry, kIgnore}; return true;
    case MB_YESNOCANCEL: buttons = {kYes, kNo, kCancel}; return true;
    case MB_YESNO: buttons = {kYes, kNo}; return true;
    case MB_RETRYCANCEL: buttons = {kRetry, kCancel}; return true;
    default: return false;
    }
}

// MB_DEFBUTTONn, the first button when the box has fewer.
size_t defaultIndexFor(UINT style, size_t count) {
    const size_t index = (style & MB_DEFMASK) >> 8;
    return index < count ? index : 0;
}

// What the box's procedure needs; it lives on MessageBox's stack while the box is open.
struct BoxState {
    BoxIcon icon = BoxIcon::None;
    RECT iconRect{};
    std::vector<BoxButton> buttons;
    int16_t defaultId = IDOK;
    LPCSTR text = "";
};

bool hasButton(const BoxState& state, WPARAM id) {
    for (const BoxButton& b : state.buttons)
        if (b.id == static_cast<int16_t>(id)) return true;
    return false;
}

BOOL answer(HWND hDlg, LRESULT result) {
    SetWindowLongPtr(hDlg, DWL_MSGRESULT, result);
    return TRUE;
}

BOOL onCommand(HWND hDlg, const BoxState& state, WPARAM id) {
    if (hasButton(state, id)) {
        EndDialog(hDlg, static_cast<int16_t>(id));
    } else if (id == IDCANCEL && state.buttons.size() == 1 && state.buttons[0].id == IDOK) {
        // Esc and Close answer an OK-only box with OK; a box without a way out other than
        // its answers (Yes/No) ignores them.
        EndDialog(hDlg, IDOK);
    }
    return TRUE;
}

const char* iconKind(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Stop: return "error";
    case BoxIcon::Question: return "question";
    case BoxIcon::Exclamation: return "warning";
    case BoxIcon::Information: return "information";
    case BoxIcon::None: return "";
    }
    return "";
}

// A screen reader asks (WM_DESCRIBEITEM, our addition) what the box says and what its icon
// warns of: the box is read as an alert with its message.
BOOL onDescribe(HWND hDlg, const BoxState& state, const DESCRIBEITEMSTRUCT* question) {
    if (!question || question->hwndItem != hDlg || !question->lpszText || question->cchMax <= 0)
        return answer(hDlg, 0);
    const char* said = question->itemAction == DIA_TEXT   ? state.text
                       : question->itemAction == DIA_ICON ? iconKind(state.icon)
                                                          : "";
    const size_t size = static_cast<size_t>(question->cchMax);
    const size_t length = std::min(std::strlen(said), size - 1);
    std::memcpy(question->lpszText, said, length);
    question->lpszText[length] = '\0';
    return answer(hDlg, static_cast<LRESULT>(length));
}

BOOL onPaint(HWND hDlg, const BoxState& state) {
    PAINTSTRUCT ps;
    if (const HDC hdc = BeginPaint(hDlg, &ps)) {
        drawBoxIcon(hdc, state.iconRect.left, state.iconRect.top, state.icon);
        EndPaint(hDlg, &ps);
    }
    return answer(hDlg, 0);
}

BOOL onEraseBackground(HWND hDlg, HDC hdc) {
    // A message box asks for its background as CTLCOLOR_MSGBOX.
    auto brush =
        static_cast<HBRUSH>(SendMessage(hDlg, WM_CTLCOLOR, hdc, MAKELPARAM(hDlg, CTLCOLOR_MSGBOX)));
    if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
    RECT rc;
    GetClientRect(hDlg, &rc);
    FillRect(hdc, &rc, brush);
    return answer(hDlg, TRUE);
}

BOOL CALLBACK messageBoxProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtr(hDlg, DWL_USER, lParam);
        const auto* state = reinterpret_cast<const BoxState*>(lParam);
        // The default button takes the focus, with the heavy border.
        SendMessage(hDlg, WM_NEXTDLGCTL, GetDlgItem(hDlg, state->defaultId), TRUE);
        return FALSE;
    }
    const auto* state = reinterpret_cast<const BoxState*>(GetWindowLongPtr(hDlg, DWL_USER));
    if (!state) return FALSE;
    switch (msg) {
    case WM_COMMAND: return onCommand(hDlg, *state, wParam);
    case WM_PAINT: return onPaint(hDlg, *state);
    case WM_ERASEBKGND: return onEraseBackground(hDlg, static_cast<HDC>(wParam));
    case WM_DESCRIBEITEM:
        return onDescribe(hDlg, *state, reinterpret_cast<const DESCRIBEITEMSTRUCT*>(lParam));
    default: return FALSE;
    }
}

// The size of the text wrapped at word breaks within the widest a box allows; false when
// there was no memory to measure it.
bool measureText(LPCSTR text, SIZE& size) {
    RECT rc{0, 0, kBoxTextMaxWidth, 0};
    const HDC hdc = GetDC(0);
    const int16_t height =
        hdc ? DrawText(hdc, text, -1, &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX) : 0;
    if (hdc) ReleaseDC(0, hdc);
    size = {static_cast<int16_t>(rc.right - rc.left), static_cast<int16_t>(rc.bottom - rc.top)};
    return height > 0 || text[0] == '\0';
}

RECT ownerArea(HWND owner) {
    const Window* top = owner ? topLevelOf(owner) : nullptr;
    RECT rc{};
    if (top && top->handle != GetDesktopWindow()) {
        GetWindowRect(top->handle, &rc);
    } else {
        rc = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    return rc;
}

} // namespace
} // namespace user

using namespace user;

int16_t MessageBox(HWND hwndParent, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle) {
    if (!system() || (hwndParent && !IsWindow(hwndParent))) return 0;
    BoxState state;
    const LPCSTR text = lpszText ? lpszText : "";
    state.text = text;
    const bool task = (fuStyle & MB_MODEMASK) != MB_APPLMODAL;
    std::vector<DialogItemTemplate> items;
    DialogTemplate box{};
    // Without the memory to lay the box out it is not shown, and MessageBox answers 0.
    try {
        if (!buttonsFor(fuStyle, state.buttons)) return 0;
        state.icon = boxIconFor(fuStyle);
        const size_t defaultIndex = defaultIndexFor(fuStyle, state.buttons.size());
        state.defaultId = state.buttons[defaultIndex].id;

        const DWORD boxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN |
                               (task ? DS_SYSMODAL : 0);
        const LPCSTR caption = lpszTitle ? lpszTitle : "Error";
        SIZE textSize{};
        if (!measureText(text, textSize)) return 0;
        // As wide as the caption needs to show the whole title.
        const MessageBoxLayout layout = layoutMessageBox(textSize, state.icon != BoxIcon::None,
                                                         static_cast<int>(state.buttons.size()),
                                                         captionClientWidth(boxStyle, caption));
        state.iconRect = layout.icon;

        for (size_t i = 0; i < state.buttons.size(); ++i) {
            const RECT& r = layout.buttons[i];
            DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
            if (i == 0) style |= WS_GROUP; // the buttons are one group: the arrows go round them
            style |= i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            items.push_back({r.left, r.top, static_cast<int16_t>(r.right - r.left),
                             static_cast<int16_t>(r.bottom - r.top), state.buttons[i].id, style,
                             "BUTTON", state.buttons[i].text});
        }
        const RECT& t = layout.text;
        items.push_back({t.left, t.top, static_cast<int16_t>(t.right - t.left),
                         static_cast<int16_t>(t.bottom - t.top), -1,
                         WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, "STATIC", text});

        // The whole window is centred, its frame and caption with it where the window system
        // draws them; the template places the client area inside.
        const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const RECT window = dialogWindowRect(boxStyle, {0, 0, layout.client.cx, layout.client.cy});
        const SIZE windowSize{static_cast<int16_t>(window.right - window.left),
                              static_cast<int16_t>(window.bottom - window.top)};
        const POINT at = centreBox(windowSize, ownerArea(hwndParent), screen);
        box.style = boxStyle;
        box.x = static_cast<int16_t>(at.x - window.left);
        box.y = static_cast<int16_t>(at.y - window.top);
        box.cx = layout.client.cx;
        box.cy = layout.client.cy;
        box.caption = caption;
        box.items = items;
        box.pixelUnits = true;
    } catch (const std::bad_alloc&) {
        return 0;
    }

    const HWND hDlg =
        createDialogIndirect(0, box, hwndParent, messageBoxProc, reinterpret_cast<LPARAM>(&state));
    if (!hDlg) return 0;
    MessageBeep(fuStyle & MB_ICONMASK);
    const ModalOutcome outcome =
        runModal(hDlg, hwndParent, task ? ModalScope::Task : ModalScope::Owner);
    return outcome.destroyed ? 0 : outcome.result;
}
