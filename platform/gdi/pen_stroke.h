// pen_stroke.h: the pixels a pen lays down along a path.
#pragma once

#include "gdi_objects.h"

namespace gdi {

// Walks a path one pixel at a time. A one-pixel pen colours the pixel itself, a wider one
// a square of its width centred there; a dashed or dotted pen follows its pattern along the
// whole path (one LineTo, or the four sides of a Rectangle), drawing the gaps in the
// background colour in OPAQUE mode and leaving them untouched in TRANSPARENT mode.
// FIXME: Windows ends wide lines round; the squares here end them square.
class PenStroke {
public:
    PenStroke(const Canvas& canvas, const Pen& pen, const DcState& state);

    bool visible() const { return m_pen.style != PS_NULL; }
    void plot(int x, int y);
    // A line from (x0, y0) to (x1, y1), the end point excluded, as LineTo draws it.
    void line(int x0, int y0, int x1, int y1);

private:
    const Canvas& m_canvas;
    Pen m_pen;
    Pixel m_color;
    Pixel m_gapColor;
    bool m_fillGaps;
    const int* m_pattern = nullptr; // lengths: on, off, on, off ...; nullptr for solid
    int m_patternLength = 0;
    int m_segment = 0;  // index into m_pattern
    int m_position = 0; // pixels done in the current segment
};

} // namespace gdi
