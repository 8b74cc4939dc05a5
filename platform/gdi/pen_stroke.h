// pen_stroke.h: the pixels a pen lays down along a path.
#pragma once

#include "gdi_objects.h"

namespace gdi {

// Walks a path one pixel at a time. A one-pixel pen colours the pixel itself; a wider one
// lays its nib centred there, so that the path is as wide as the pen. The round nib, for
// lines, is a disc as wide as the pen: it ends lines round and joins them round where one
// LineTo goes on from another. The square nib, for the frame of a rectangle, keeps its
// corners square. A dashed or dotted pen follows its pattern along the whole path (one
// LineTo, or the four sides of a Rectangle), drawing the gaps in the background colour in
// OPAQUE mode and leaving them untouched in TRANSPARENT mode.
class PenStroke {
public:
    enum class Nib { Round, Square };

    PenStroke(const Canvas& canvas, const Pen& pen, const DcState& state, Nib nib);

    bool visible() const { return m_pen.style != PS_NULL; }
    void plot(int x, int y);
    // A line from (x0, y0) to (x1, y1), the end point excluded, as LineTo draws it.
    void line(int x0, int y0, int x1, int y1);

private:
    void plotDisc(int x, int y);

    const Canvas& m_canvas;
    Nib m_nib;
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
