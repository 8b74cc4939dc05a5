// scrollbar_paint.cpp: the look of a window's scroll bar.
//
// Arrow buttons and the thumb share the push button's bevel: a black outline, a white line
// along the top and left, a two-pixel shadow along the bottom and right, a light grey face.
// A pressed arrow is flat with a shadow line at its top and left and its triangle one pixel
// down and right. Lit page areas (pressed) show inverted.
#include <array>

#include "gdi/edges.h"
#include "user/window_scrollbar.h"
#include "window/internal.h"
#include "wingdi.h"

namespace user {
namespace {

// The triangle: four rows of 1, 3, 5 and 7 pixels, its point towards where the arrow leads.
constexpr int kTriangleRows = 4;

void fill(HDC hdc, RECT r, int colorIndex) {
    FillRect(hdc, &r, GetSysColorBrush(static_cast<int16_t>(colorIndex)));
}

void drawBevelBox(HDC hdc, RECT box, bool pressed) {
    FrameRect(hdc, &box, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT inner = box;
    InflateRect(&inner, -1, -1);
    if (IsRectEmpty(&inner)) return;
    if (pressed) {
        fill(hdc, inner, COLOR_BTNFACE);
        fill(hdc, {inner.left, inner.top, inner.right, static_cast<int16_t>(inner.top + 1)},
             COLOR_BTNSHADOW);
        fill(hdc, {inner.left, inner.top, static_cast<int16_t>(inner.left + 1), inner.bottom},
             COLOR_BTNSHADOW);
        return;
    }
    const std::array<gdi::Ring, 2> rings = {
        gdi::Ring{GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)},
        gdi::Ring{GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW)},
    };
    gdi::drawRings(hdc, inner, rings);
    InflateRect(&inner, -2, -2);
    if (!IsRectEmpty(&inner)) fill(hdc, inner, COLOR_BTNFACE);
}

void drawArrow(HDC hdc, RECT box, bool up, bool pressed, bool enabled) {
    drawBevelBox(hdc, box, pressed);
    const int shift = pressed ? 1 : 0;
    const int centre = (box.left + box.right - 1) / 2 + shift;
    const int height = box.bottom - box.top;
    const int first = box.top + (height - kTriangleRows) / 2 + shift;
    const int color = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    for (int row = 0; row < kTriangleRows; ++row) {
        const int half = up ? row : kTriangleRows - 1 - row;
        const int y = first + row;
        fill(hdc,
             {static_cast<int16_t>(centre - half), static_cast<int16_t>(y),
              static_cast<int16_t>(centre + half + 1), static_cast<int16_t>(y + 1)},
             color);
    }
}

} // namespace

void paintScrollBar(HDC hdc, const ScrollBarLayout& layout, const ScrollBarState& state) {
    FrameRect(hdc, &layout.bar, GetSysColorBrush(COLOR_WINDOWFRAME));
    const bool upEnabled = (state.disabledArrows & ESB_DISABLE_UP) == 0;
    const bool downEnabled = (state.disabledArrows & ESB_DISABLE_DOWN) == 0;
    fill(hdc, layout.shaft, COLOR_SCROLLBAR);
    drawArrow(hdc, layout.upArrow, true, state.pressed == ScrollPart::UpArrow, upEnabled);
    drawArrow(hdc, layout.downArrow, false, state.pressed == ScrollPart::DownArrow, downEnabled);
    if (!upEnabled && !downEnabled) return;

    RECT thumb = scrollThumbRect(layout, state.pos, state.min, state.max);
    if (thumb.bottom <= thumb.top) return;
    if (state.trackedThumbTop >= 0) {
        const int top = std::clamp(state.trackedThumbTop, layout.thumbFirstTop,
                                   layout.thumbFirstTop + layout.thumbTravel);
        OffsetRect(&thumb, 0, static_cast<int16_t>(top - thumb.top));
    }
    if (state.pressed == ScrollPart::PageUp) {
        RECT lit{layout.shaft.left, layout.shaft.top, layout.shaft.right, thumb.top};
        InvertRect(hdc, &lit);
    } else if (state.pressed == ScrollPart::PageDown) {
        RECT lit{layout.shaft.left, thumb.bottom, layout.shaft.right, layout.shaft.bottom};
        InvertRect(hdc, &lit);
    }
    drawBevelBox(hdc, thumb, false);
}

} // namespace user
