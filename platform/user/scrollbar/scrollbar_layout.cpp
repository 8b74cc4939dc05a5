// scrollbar_layout.cpp: where the parts of a window's scroll bar lie.
#include <algorithm>

#include "user/window_scrollbar.h"
#include "window/internal.h"

namespace user {

ScrollBarLayout scrollBarLayout(RECT bar) {
    ScrollBarLayout layout;
    layout.bar = bar;
    const int height = bar.bottom - bar.top;
    // Two arrows fit when they may share the row between them; a shorter bar halves them.
    const int arrow = std::min(ScrollArrowHeight, (height + 1) / 2);
    layout.upArrow = {bar.left, bar.top, bar.right, static_cast<int16_t>(bar.top + arrow)};
    layout.downArrow = {bar.left, static_cast<int16_t>(bar.bottom - arrow), bar.right, bar.bottom};
    layout.shaft = {static_cast<int16_t>(bar.left + 1), layout.upArrow.bottom,
                    static_cast<int16_t>(bar.right - 1), layout.downArrow.top};
    // The thumb's outline rows lie on the arrows' inner outline rows at either end.
    layout.thumbFirstTop = layout.upArrow.bottom - 1;
    layout.thumbTravel = (layout.downArrow.top + 1 - ScrollThumbHeight) - layout.thumbFirstTop;
    return layout;
}

bool windowScrollBarLayout(HWND hwnd, ScrollBarLayout& layout) {
    const Window* w = windowOf(hwnd);
    if (!w) return false;
    const Rect bar = vscrollBarRect(*w);
    if (bar.empty()) return false;
    layout = scrollBarLayout(toRECT(bar));
    return true;
}

RECT scrollThumbRect(const ScrollBarLayout& layout, int pos, int min, int max) {
    if (layout.thumbTravel < 0) return RECT{};
    const int lo = std::min(min, max);
    const int hi = std::max(min, max);
    const int span = hi - lo;
    const int p = std::clamp(pos, lo, hi) - lo;
    // Rounded to the nearest pixel, so both ends of the range reach both ends of the shaft.
    const int offset = span == 0 ? 0 : (p * layout.thumbTravel * 2 + span) / (span * 2);
    const int top = layout.thumbFirstTop + offset;
    return {layout.bar.left, static_cast<int16_t>(top), layout.bar.right,
            static_cast<int16_t>(top + ScrollThumbHeight)};
}

int scrollPosFromThumbTop(const ScrollBarLayout& layout, int thumbTop, int min, int max) {
    const int lo = std::min(min, max);
    const int hi = std::max(min, max);
    if (layout.thumbTravel <= 0) return lo;
    const int offset = std::clamp(thumbTop - layout.thumbFirstTop, 0, layout.thumbTravel);
    return lo + (offset * (hi - lo) * 2 + layout.thumbTravel) / (layout.thumbTravel * 2);
}

ScrollPart scrollPartAt(const ScrollBarLayout& layout, POINT point, int pos, int min, int max) {
    const Rect bar = fromRECT(layout.bar);
    if (!bar.contains(fromPOINT(point))) return ScrollPart::None;
    if (point.y < layout.upArrow.bottom) return ScrollPart::UpArrow;
    if (point.y >= layout.downArrow.top) return ScrollPart::DownArrow;
    const RECT thumb = scrollThumbRect(layout, pos, min, max);
    if (thumb.bottom <= thumb.top) {
        const int middle = (layout.shaft.top + layout.shaft.bottom) / 2;
        return point.y < middle ? ScrollPart::PageUp : ScrollPart::PageDown;
    }
    if (point.y < thumb.top) return ScrollPart::PageUp;
    if (point.y < thumb.bottom) return ScrollPart::Thumb;
    return ScrollPart::PageDown;
}

ScrollBarState* windowScrollBarState(HWND hwnd) {
    Window* w = windowOf(hwnd);
    return w ? &w->vscroll : nullptr;
}

void redrawWindowScrollBar(HWND hwnd) {
    redrawScrollBar(hwnd);
}

} // namespace user
