// list_rows.cpp: the expected row, drawn with the platform's own DC into a scratch surface.
#include "list_rows.h"

#include <algorithm>
#include <iomanip>

#include "gdi/color.h"
#include "gdi/dc_seam.h"

namespace {

// The list's items are laid out in client coordinates, but painted moved by the offset of
// the list's window from its client area (the border), so a row's swatch frame starts one
// pixel above and left of its item rectangle.
RECT paintedRow(HWND list, int index) {
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    RECT window{};
    GetWindowRect(list, &window);
    POINT origin{window.left, window.top};
    ScreenToClient(list, &origin);
    OffsetRect(&item, origin.x, origin.y);
    return item;
}

int16_t listBottom(HWND list) {
    RECT window{};
    GetWindowRect(list, &window);
    POINT bottomRight{window.right, window.bottom};
    ScreenToClient(list, &bottomRight);
    return bottomRight.y;
}

} // namespace

bool rowInView(HWND list, int index) {
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    const int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    if (index < top || index >= count) return false;
    return paintedRow(list, index).bottom <= listBottom(list);
}

::testing::AssertionResult rowShows(const TestDesktop& desk, HWND list, int index,
                                    std::string_view text, COLORREF swatch) {
    if (!rowInView(list, index))
        return ::testing::AssertionFailure() << "row " << index << " is not in view";
    RECT client{};
    GetClientRect(list, &client);
    const RECT row = paintedRow(list, index);

    gdi::Surface expected(client.right, client.bottom);
    const HDC dc = gdi::createDC(&expected, POINT{0, 0}, client, 0);
    RECT frame = row;
    frame.right = static_cast<int16_t>((row.left + row.right) / 2);
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&frame, -1, -1);
    const HBRUSH brush = CreateSolidBrush(swatch);
    FillRect(dc, &frame, brush);
    DeleteObject(brush);
    TextOut(dc, static_cast<int16_t>(frame.right + 10), frame.top, text.data(),
            static_cast<int16_t>(text.size()));
    gdi::deleteDC(dc);

    // The pixels this row paints last: in the swatch's half its frame, whose bottom line
    // the next row's frame top follows; in the text's half the text's cell, which starts a
    // line lower, under the line that the text cell of the row above ends on.
    const int textHalf = frame.right + 1;
    for (int x = 0; x < client.right; ++x) {
        const int top = x < textHalf ? row.top : row.top + 1;
        const int bottom = x < textHalf ? row.bottom : row.bottom + 1;
        for (int y = std::max(top, 0); y < std::min<int>(bottom, client.bottom); ++y) {
            const COLORREF want = gdi::colorFromPixel(expected.at(x, y));
            const COLORREF shown =
                desk.pixel(list, POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
            if (shown != want)
                return ::testing::AssertionFailure()
                       << "row " << index << " does not show \"" << text << "\" beside a swatch of "
                       << std::hex << std::setw(6) << std::setfill('0') << swatch << ": at ("
                       << std::dec << x << ", " << y << ") of the list it shows " << std::hex
                       << shown << ", not " << want;
        }
    }
    return ::testing::AssertionSuccess();
}
