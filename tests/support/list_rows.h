// list_rows.h: whether a row of the colour list shows what it should, read from the screen.
//
// The list reports its texts through LB_GETTEXT, but the user reads the rows it paints. A
// row is drawn here as the list paints it (a black-framed swatch of the item's colour in
// the left half of the row, one pixel up and left with the list's border, and the text in
// the system font ten pixels right of the swatch's inside) into a scratch surface, and
// compared pixel for pixel with the row as presented.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "test_desktop.h"
#include "windows.h"

// Success when row index of the list is in view and shows text beside a swatch of colour;
// the failure says which pixel first differs.
::testing::AssertionResult rowShows(const TestDesktop& desk, HWND list, int index,
                                    std::string_view text, COLORREF swatch);

// Whether row index lies wholly in the list's client area, so that the list paints it.
bool rowInView(HWND list, int index);
