// edit_layout.cpp: character positions, hit testing and scrolling of the edit control.
#include "edit_layout.h"

#include <algorithm>
#include <cstdlib>

namespace user::edit {

int LineLayout::widthOf(int from, int to) const {
    from = std::clamp(from, 0, length());
    to = std::clamp(to, from, length());
    int width = 0;
    for (int i = from; i < to; ++i) width += advances[static_cast<size_t>(i)];
    return width;
}

int LineLayout::originX() const {
    // Scrolled text, and text too wide to align, starts at the left margin.
    const int shown = widthOf(firstVisible, length());
    if (firstVisible > 0 || shown > room()) return TextMargin;
    switch (align) {
    case Align::Center: return TextMargin + (room() - shown) / 2;
    case Align::Right: return TextMargin + room() - shown;
    default: return TextMargin;
    }
}

int LineLayout::xOf(int boundary) const {
    if (boundary >= firstVisible) return originX() + widthOf(firstVisible, boundary);
    return originX() - widthOf(boundary, firstVisible);
}

int LineLayout::top() const {
    return std::max(0, (clientHeight - cellHeight) / 2);
}

int LineLayout::boundaryAt(int x) const {
    int best = 0;
    int bestDistance = std::abs(x - xOf(0));
    int edge = xOf(0);
    for (int i = 1; i <= length(); ++i) {
        edge += advances[static_cast<size_t>(i - 1)];
        const int distance = std::abs(x - edge);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

int scrollToShow(const LineLayout& layout, int caret) {
    if (!layout.autoScroll) return 0;
    caret = std::clamp(caret, 0, layout.length());
    int first = std::clamp(layout.firstVisible, 0, caret);
    while (first < caret && layout.widthOf(first, caret) > layout.room()) ++first;
    // Text deleted at the end would leave a gap on the right: scroll back while the rest
    // of the text still fits.
    while (first > 0 && layout.widthOf(first - 1, layout.length()) <= layout.room()) --first;
    return first;
}

} // namespace user::edit
