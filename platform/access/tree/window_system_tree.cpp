// window_system_tree.cpp: the accessibility bridge's view of the current window system.
#include "window_system_tree.h"

#include <algorithm>
#include <utility>

#include "commdlg/chooser_controls.h"
#include "user/posted_input.h"
#include "windows.h"

namespace accessibility {

namespace {

// Enough for every text a control of the window system holds (an edit control's limit is
// 30 000 characters).
constexpr int16_t kTextMax = 32767;

std::string textOf(HWND window) {
    const int16_t length = GetWindowTextLength(window);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(
        static_cast<size_t>(std::max<int16_t>(0, GetWindowText(window, text.data(), length + 1))));
    return text;
}

bool isClass(HWND window, const char* name) {
    char className[32] = {};
    GetClassName(window, className, sizeof className);
    return lstrcmpi(className, name) == 0;
}

std::string ask(HWND window, HWND about, int item, UINT what) {
    char answer[512] = {};
    DESCRIBEITEMSTRUCT question{};
    question.hwndItem = about;
    question.itemID = static_cast<int16_t>(item);
    question.itemAction = what;
    question.lpszText = answer;
    question.cchMax = sizeof answer;
    const LRESULT length =
        SendMessage(window, WM_DESCRIBEITEM, 0, reinterpret_cast<LPARAM>(&question));
    answer[sizeof answer - 1] = '\0';
    return length > 0 ? std::string(answer) : std::string();
}

// The chooser's grids and bars are read through their own messages, as the list box is
// through its LB_ ones.
bool isGrid(HWND window) {
    return isClass(window, commdlg::SwatchGridClass);
}

// The chooser's scale of hue, saturation and luminosity.
constexpr int kHslMax = 240;

} // namespace

WindowSystemTree::WindowSystemTree(std::string name, display::Display& display)
    : m_name(std::move(name)), m_display(display) {}

RECT WindowSystemTree::onDesktop(RECT screen) const {
    const int scale = std::max(1, m_display.scale());
    return {static_cast<int16_t>(screen.left * scale), static_cast<int16_t>(screen.top * scale),
            static_cast<int16_t>(screen.right * scale),
            static_cast<int16_t>(screen.bottom * scale)};
}

std::vector<HWND> WindowSystemTree::topLevelWindows() {
    std::vector<HWND> windows;
    for (HWND w = GetTopWindow(0); w; w = GetWindow(w, GW_HWNDNEXT)) windows.push_back(w);
    return windows;
}

std::vector<HWND> WindowSystemTree::children(HWND window) {
    std::vector<HWND> windows;
    for (HWND w = GetWindow(window, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        windows.push_back(w);
    return windows;
}

bool WindowSystemTree::facts(HWND window, WindowFacts& facts) {
    if (!IsWindow(window)) return false;
    char className[64] = {};
    GetClassName(window, className, sizeof className);
    facts.className = className;
    facts.style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    facts.id = GetDlgCtrlID(window);
    facts.text = textOf(window);
    const bool child = (facts.style & WS_CHILD) != 0;
    facts.parent = child ? GetParent(window) : 0;
    RECT rc{};
    GetWindowRect(window, &rc);
    facts.extents = onDesktop(rc);
    facts.enabled = IsWindowEnabled(window) != FALSE;
    facts.visible = IsWindowVisible(window) != FALSE;
    facts.focused = GetFocus() == window;
    facts.active = !child && GetActiveWindow() == window;
    const HWND owner = child ? 0 : GetWindow(window, GW_OWNER);
    facts.modal = owner != 0 && !IsWindowEnabled(owner);
    return true;
}

// The window answers first; what it leaves unsaid its parent may know, since a parent
// paints what its controls do not (an owner-drawn list's items, a frame it fills).
std::string WindowSystemTree::described(HWND window, int item, UINT what) {
    if (!IsWindow(window)) return {};
    std::string answer = ask(window, window, item, what);
    const HWND parent = (GetWindowLong(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : 0;
    if (answer.empty() && parent && IsWindow(window)) answer = ask(parent, window, item, what);
    return answer;
}

HWND WindowSystemTree::focus() {
    return GetFocus();
}

int WindowSystemTree::itemCount(HWND list) {
    const LRESULT count =
        SendMessage(list, isGrid(list) ? commdlg::GridGetCount : LB_GETCOUNT, 0, 0);
    return count > 0 ? static_cast<int>(count) : 0;
}

std::string WindowSystemTree::itemText(HWND list, int index) {
    if (isGrid(list)) {
        const auto color = static_cast<COLORREF>(
            SendMessage(list, commdlg::GridGetColor, static_cast<WPARAM>(index), 0));
        if (color == CLR_INVALID) return {};
        char words[48];
        wsprintf(words, "red %d green %d blue %d", GetRValue(color), GetGValue(color),
                 GetBValue(color));
        return words;
    }
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length <= 0 || length >= kTextMax) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got = SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index),
                                    reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 ? static_cast<size_t>(std::min(got, length)) : 0);
    return text;
}

RECT WindowSystemTree::itemExtents(HWND list, int index) {
    // A grid's boxes are not told apart on the screen: each is where the grid is.
    if (isGrid(list)) {
        RECT grid{};
        if (index < 0 || index >= itemCount(list) || !GetWindowRect(list, &grid)) return {};
        return onDesktop(grid);
    }
    RECT item{};
    if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return {};
    RECT client{};
    GetClientRect(list, &client);
    RECT shown{};
    if (!IntersectRect(&shown, &item, &client)) return {};
    POINT topLeft{shown.left, shown.top};
    POINT bottomRight{shown.right, shown.bottom};
    ClientToScreen(list, &topLeft);
    ClientToScreen(list, &bottomRight);
    return onDesktop({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

int WindowSystemTree::selectedItem(HWND list) {
    if (isGrid(list)) return static_cast<int>(SendMessage(list, commdlg::GridGetSel, 0, 0));
    const LRESULT selected = SendMessage(list, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

void WindowSystemTree::textSelection(HWND edit, int& start, int& end) {
    const LRESULT selection = SendMessage(edit, EM_GETSEL, 0, 0);
    start = LOWORD(selection);
    end = HIWORD(selection);
    if (end < start) std::swap(start, end);
}

bool WindowSystemTree::value(HWND window, int& min, int& max, int& pos, std::string& text) {
    text.clear();
    if (isClass(window, commdlg::LumBarClass)) {
        min = 0;
        max = kHslMax;
        pos = static_cast<int>(SendMessage(window, commdlg::LumGetLum, 0, 0));
        return true;
    }
    if (isClass(window, commdlg::HueSatFieldClass)) {
        const auto hueSat = static_cast<DWORD>(SendMessage(window, commdlg::FieldGetHueSat, 0, 0));
        min = 0;
        max = kHslMax - 1;
        pos = LOWORD(hueSat);
        char words[48];
        wsprintf(words, "hue %d saturation %d", LOWORD(hueSat), HIWORD(hueSat));
        text = words;
        return true;
    }
    int16_t low = 0;
    int16_t high = 0;
    if (!GetScrollRange(window, SB_VERT, &low, &high)) return false;
    min = low;
    max = high;
    pos = GetScrollPos(window, SB_VERT);
    return true;
}

bool WindowSystemTree::click(HWND window) {
    RECT client{};
    if (!GetClientRect(window, &client)) return false;
    const POINT middle{static_cast<int16_t>((client.left + client.right) / 2),
                       static_cast<int16_t>((client.top + client.bottom) / 2)};
    return user::postClick(window, middle);
}

// In a dialog the dialog manager moves the focus, so that the default button's border
// follows it and an edit control's text is selected as Tab selects it.
bool WindowSystemTree::focusOn(HWND window) {
    if (!IsWindow(window) || !IsWindowEnabled(window) || !IsWindowVisible(window)) return false;
    const HWND parent = (GetWindowLong(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : 0;
    if (parent && isClass(parent, WC_DIALOG))
        return PostMessage(parent, WM_NEXTDLGCTL, window, TRUE) != FALSE;
    SetFocus(window);
    return GetFocus() == window;
}

bool WindowSystemTree::replaceText(HWND edit, int start, int end, std::string_view text) {
    if (!isClass(edit, "EDIT") || !IsWindowEnabled(edit)) return false;
    if (!selectText(edit, start, end)) return false;
    const std::string insert(text);
    SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(insert.c_str()));
    return IsWindow(edit) != FALSE;
}

bool WindowSystemTree::selectText(HWND edit, int start, int end) {
    if (!isClass(edit, "EDIT")) return false;
    const int length = GetWindowTextLength(edit);
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, 0, length);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(start, end));
    return true;
}

bool WindowSystemTree::editCommand(HWND edit, UINT message) {
    if (!isClass(edit, "EDIT")) return false;
    if (message != WM_COPY && message != WM_CUT && message != WM_PASTE) return false;
    SendMessage(edit, message, 0, 0);
    return true;
}

bool WindowSystemTree::selectItem(HWND list, int index) {
    if (!IsWindowEnabled(list) || index < 0 || index >= itemCount(list)) return false;
    // A box picked in a grid is selected, and the chooser hears of it as of the user's pick.
    if (isGrid(list)) {
        if (!PostMessage(list, commdlg::GridSetSel, static_cast<WPARAM>(index), 0)) return false;
        PostMessage(GetParent(list), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(list)),
                    MAKELPARAM(list, commdlg::ChooserChanged));
        return true;
    }
    if (!PostMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0)) return false;
    const HWND parent = GetParent(list);
    if (parent && (GetWindowLong(list, GWL_STYLE) & LBS_NOTIFY))
        PostMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(list)),
                    MAKELPARAM(list, LBN_SELCHANGE));
    return true;
}

} // namespace accessibility
