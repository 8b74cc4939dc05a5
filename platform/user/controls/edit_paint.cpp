// edit_paint.cpp: drawing the edit control: background, text, and the selection.
//
// The parent picks the background brush and the text colours with WM_CTLCOLOR
// (CTLCOLOR_EDIT), as for every control. The selection shows in the highlight colours while
// the control has the focus (always with ES_NOHIDESEL). Text is clipped to the room between
// the margins, so text wider than the control (set by the program) is cut at the right
// margin rather than drawn up to the border.
#include <algorithm>
#include <new>

#include "control_support.h"
#include "edit_state.h"
#include "gdi/dc_seam.h"
#include "window/internal.h"

namespace user::edit {
namespace {

HBRUSH backgroundBrush(HWND hwnd, HDC hdc) {
    return controlBrush(hwnd, hdc, CTLCOLOR_EDIT);
}

// Narrows the DC's clip to the text's room, a rectangle in client coordinates.
void clipToRoom(HWND hwnd, HDC hdc, const LineLayout& layout) {
    const Window* w = windowOf(hwnd);
    if (!w) return;
    const Point client = clientOrigin(*w);
    const Point fb = framebufferOrigin(*w);
    const Rect room{TextMargin, 0, layout.clientWidth - TextMargin, layout.clientHeight};
    gdi::intersectClip(hdc, toRECT(room.offset(client.x - fb.x, client.y - fb.y)));
}

// The boundary after the last character that shows, even partly: a long text is drawn only
// as far as it can be seen.
int visibleEnd(const LineLayout& layout) {
    int end = layout.firstVisible;
    for (int x = layout.originX(); end < layout.length() && x < layout.clientWidth; ++end)
        x += layout.advances[static_cast<size_t>(end)];
    return end;
}

void drawRun(HDC hdc, const LineLayout& layout, const std::string& shown, int from, int to) {
    from = std::max(from, layout.firstVisible);
    to = std::min(to, visibleEnd(layout));
    if (to <= from) return;
    TextOut(hdc, static_cast<int16_t>(layout.xOf(from)), static_cast<int16_t>(layout.top()),
            shown.data() + from, static_cast<int16_t>(std::min(to - from, 32767)));
}

} // namespace

LRESULT onPaint(HWND hwnd, EditState& s) {
    PAINTSTRUCT ps{};
    const HDC hdc = BeginPaint(hwnd, &ps);
    if (!hdc) return 0;
    if (s.font) SelectObject(hdc, s.font);
    RECT client{};
    GetClientRect(hwnd, &client);
    const HBRUSH brush = backgroundBrush(hwnd, hdc);
    // The answer to WM_CTLCOLOR may have destroyed us.
    EditState* alive = stateOf(hwnd);
    if (alive != &s) {
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (!FillRect(hdc, &client, brush)) FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(hdc, OPAQUE);

    // Without memory to lay the text out the box shows its background only, and the paint
    // still ends.
    LineLayout layout;
    std::string shown;
    try {
        layout = layoutOf(hwnd, s);
        shown = shownText(s);
    } catch (const std::bad_alloc&) {
        EndPaint(hwnd, &ps);
        return 0;
    }
    layout.firstVisible = s.firstVisible;
    const int length = static_cast<int>(shown.size());
    const bool showSelection =
        s.text.hasSelection() && (s.focused || (GetWindowLong(hwnd, GWL_STYLE) & ES_NOHIDESEL));
    const int selStart = showSelection ? s.text.selectionStart() : length;
    const int selEnd = showSelection ? s.text.selectionEnd() : length;

    clipToRoom(hwnd, hdc, layout);
    drawRun(hdc, layout, shown, 0, selStart);
    if (showSelection) {
        const COLORREF text = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const COLORREF back = SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
        drawRun(hdc, layout, shown, selStart, selEnd);
        SetTextColor(hdc, text);
        SetBkColor(hdc, back);
    }
    drawRun(hdc, layout, shown, selEnd, length);
    EndPaint(hwnd, &ps);
    return 0;
}

} // namespace user::edit
