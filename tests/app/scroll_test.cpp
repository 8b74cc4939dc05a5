// scroll_test.cpp: the colour list of 64 levels scrolled a line at a time: what each way of
// scrolling repaints, and that the list then looks exactly as a repaint of it makes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "program_steps.h"

namespace {

using namespace program_steps;

// What the list box is asked to repaint, recorded by a window procedure put in front of
// the list's own while the test watches.
std::vector<RECT> g_painted;
WNDPROC g_listProc = nullptr;

LRESULT CALLBACK recordingListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        RECT update{};
        if (GetUpdateRect(hwnd, &update, FALSE)) g_painted.push_back(update);
    }
    return CallWindowProc(g_listProc, hwnd, msg, wp, lp);
}

// Every pixel of a window's client area, as presented.
std::vector<COLORREF> clientPixels(ProgramDriver& program, HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    std::vector<COLORREF> pixels;
    for (int16_t y = 0; y < rc.bottom; ++y)
        for (int16_t x = 0; x < rc.right; ++x) pixels.push_back(program.desk().pixel(hwnd, {x, y}));
    return pixels;
}

// Each way of scrolling a line, in turn, with what the list is then asked to repaint: the
// list box itself repaints the row that comes into view; the program's own responses to
// its scroll bar and to a change of selection repaint the whole list, as they always did.
TEST(ProgramScroll, ALineRepaintsTheRowThatComesInAndLooksAsAFullRepaint) {
    struct Way {
        const char* name;
        std::function<void(ProgramDriver&, HWND list, int rows)> scroll;
        bool wholeList; // else the row scrolled in, with the part row below it
    };
    const Way ways[] = {
        {"the top index set one on",
         [](ProgramDriver&, HWND list, int) {
             const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
             SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top + 1), 0);
         },
         false},
        {"the down arrow of the bar clicked",
         [](ProgramDriver& program, HWND list, int) {
             RECT rc{};
             GetClientRect(list, &rc);
             const int16_t bar = GetSystemMetrics(SM_CXVSCROLL);
             program.click(list, POINT{static_cast<int16_t>(rc.right + bar / 2),
                                       static_cast<int16_t>(rc.bottom - bar / 2)});
         },
         true},
        {"Down pressed on the last row",
         [](ProgramDriver& program, HWND list, int rows) {
             const LRESULT top = SendMessage(list, LB_GETTOPINDEX, 0, 0);
             SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(top + rows - 1), 0);
             SetFocus(list);
             program.pressKey(VK_DOWN);
         },
         true},
    };
    ProgramDriver program;
    program.waitForDialog();
    for (int i = 0; i < 60; ++i) typeAndAdd(program, std::to_string(200 + i));
    HWND list = 0;
    int rows = 0;
    int rowHeight = 0;
    RECT client{};
    program.then([&] {
        list = program.item(program.dialog(), ID_COLORLIST);
        ASSERT_EQ(program.itemTexts().size(), 64u);
        rowHeight = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        GetClientRect(list, &client);
        rows = client.bottom / rowHeight;
        ASSERT_GT(rows, 2);
        g_listProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordingListProc)));
    });
    // The first lines scroll the coloured built-in levels out at the top.
    std::vector<COLORREF> scrolled;
    std::vector<COLORREF> swatches;
    int line = 0;
    for (const Way& way : ways) {
        program.then([&] {
            g_painted.clear();
            way.scroll(program, list, rows);
        });
        program.then([&] {
            SCOPED_TRACE(way.name);
            EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), ++line);
            ASSERT_FALSE(g_painted.empty());
            const int top = way.wholeList ? 0 : (rows - 1) * rowHeight;
            for (const RECT& r : g_painted) {
                EXPECT_GE(r.top, top);
                EXPECT_EQ(r.bottom, client.bottom);
            }
            EXPECT_EQ(g_painted.front().top, top);
            scrolled = clientPixels(program, list);
            swatches = program.itemSwatchColors();
            InvalidateRect(list, nullptr, TRUE);
        });
        program.then([&] {
            EXPECT_EQ(program.itemSwatchColors(), swatches) << way.name;
            // The program frames each swatch one pixel above its item's rectangle, so the
            // frame's top line of the row scrolled in lies in the row above it, which the list
            // box does not repaint; the program's own responses repaint the whole list. All
            // else is as a repaint of the whole list leaves it.
            const std::vector<COLORREF> full = clientPixels(program, list);
            const int frameLine = (rows - 1) * rowHeight - 1;
            int differ = 0;
            for (size_t i = 0; i < full.size(); ++i) {
                const int y = static_cast<int>(i) / client.right;
                if (full[i] != scrolled[i] && (way.wholeList || y != frameLine)) ++differ;
            }
            EXPECT_EQ(differ, 0) << way.name << ": pixels that differ from a full repaint";
        });
    }
    program.then([&] {
        SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
        const std::vector<COLORREF> shown = program.itemSwatchColors();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), White) << "the coloured levels have scrolled out";
        program.screenshot("program_list_scrolled_by_lines");
        program.clickItem(IDOK);
    });
    EXPECT_EQ(program.run(), 0);
}

} // namespace
