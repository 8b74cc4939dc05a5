// edit_layout.h: where the characters of a single-line edit control lie, without any window.
//
// The text starts TextMargin pixels right of the client area's left edge and must end at
// least TextMargin pixels before its right edge; that is the room a control without
// ES_AUTOHSCROLL accepts typing into. A control with ES_AUTOHSCROLL instead scrolls by whole
// characters: firstVisible is the first character shown, drawn at the left margin.
#pragma once

#include <vector>

namespace user::edit {

inline constexpr int TextMargin = 2;

enum class Align { Left, Center, Right };

struct LineLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    int cellHeight = 0;
    Align align = Align::Left;
    bool autoScroll = false;
    std::vector<int> advances; // of the characters as shown (a password shows its own)
    int firstVisible = 0;

    int length() const { return static_cast<int>(advances.size()); }
    // The width of the characters from..to (boundaries, from <= to).
    int widthOf(int from, int to) const;
    int textWidth() const { return widthOf(0, length()); }
    // The room for text between the margins.
    int room() const { return clientWidth - 2 * TextMargin; }
    // The client x of boundary firstVisible.
    int originX() const;
    // The client x of a boundary; left of originX for a boundary scrolled out of view.
    int xOf(int boundary) const;
    // The top of the text cell: vertically centred, never above the client area.
    int top() const;
    // The boundary nearest to client x, ties going to the left one.
    int boundaryAt(int x) const;
};

// The firstVisible that shows boundary caret (with ES_AUTOHSCROLL; 0 without): the least
// scrolling from the current one, and no more scrolled than the end of the text needs.
int scrollToShow(const LineLayout& layout, int caret);

} // namespace user::edit
