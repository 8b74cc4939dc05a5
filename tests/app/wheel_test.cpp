// The mouse wheel over the colour list: three lines a notch, the rows and their swatches
// painted from the new top exactly as the scroll bar's down arrow paints them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_steps.h"

namespace {

using namespace program_steps;

// With eight white levels added to the four built-in ones the list holds twelve, eight of
// which fit: the built-in colours fall among the white rows.
const char* const AddedLevels[] = {"90", "80", "70", "40", "30", "20", "10", "5.0"};
// In descending text order 5.0% sorts between 50.0% and 40.0%: 90.0 80.0 70.0 60.7 50.0 5.0
// 40.0 36.8 30.0 20.0 13.5 10.0.
const std::vector<COLORREF> ColorsFromTop = {White, White, White, Red,   Yellow, White,
                                             White, Green, White, White, Cyan,   White};

std::vector<COLORREF> visibleFrom(int top) {
    return {ColorsFromTop.begin() + top, ColorsFromTop.begin() + top + 8};
}

// Every pixel of the list's client area as the user sees it.
std::vector<COLORREF> listPixels(ProgramDriver& program) {
    const HWND list = program.item(program.dialog(), ID_COLORLIST);
    RECT client{};
    GetClientRect(list, &client);
    std::vector<COLORREF> pixels;
    for (int16_t y = 0; y < client.bottom; ++y)
        for (int16_t x = 0; x < client.right; ++x)
            pixels.push_back(program.desk().pixel(list, POINT{x, y}));
    return pixels;
}

// The list's down arrow, at the bottom of its window's right edge, in client coordinates.
POINT downArrow(HWND list) {
    RECT window{};
    GetWindowRect(list, &window);
    POINT arrow = {static_cast<int16_t>(window.right - 4), static_cast<int16_t>(window.bottom - 4)};
    ScreenToClient(list, &arrow);
    return arrow;
}

int16_t topIndex(ProgramDriver& program) {
    return static_cast<int16_t>(
        SendDlgItemMessage(program.dialog(), ID_COLORLIST, LB_GETTOPINDEX, 0, 0));
}

TEST(ProgramWheel, ANotchScrollsThreeRowsAndPaintsThemAsTheArrowDoes) {
    ProgramDriver program;
    program.waitForDialog();
    for (const char* level : AddedLevels) typeAndAdd(program, level);
    std::vector<COLORREF> afterWheel;
    program.then([&] {
        ASSERT_EQ(program.itemSwatchColors(), visibleFrom(0));
        program.wheel(program.item(program.dialog(), ID_COLORLIST), -1);
    });
    program.then([&] {
        EXPECT_EQ(topIndex(program), 3);
        EXPECT_EQ(program.itemSwatchColors(), visibleFrom(3));
        afterWheel = listPixels(program);
        program.screenshot("program_wheel_down");
        // Turned away from the user, the wheel scrolls back up; at the top it does nothing.
        program.wheel(program.item(program.dialog(), ID_COLORLIST), 2);
    });
    program.then([&] {
        EXPECT_EQ(topIndex(program), 0);
        EXPECT_EQ(program.itemSwatchColors(), visibleFrom(0));
        const HWND list = program.item(program.dialog(), ID_COLORLIST);
        for (int i = 0; i < 3; ++i) program.click(list, downArrow(list));
    });
    program.then([&] {
        EXPECT_EQ(topIndex(program), 3);
        EXPECT_EQ(listPixels(program), afterWheel) << "the arrow paints what the wheel painted";
        // Far down, the wheel stops at the last row as the arrow does.
        program.wheel(program.item(program.dialog(), ID_COLORLIST), -5);
    });
    program.then([&] {
        EXPECT_EQ(topIndex(program), 4);
        EXPECT_EQ(program.itemSwatchColors(), visibleFrom(4));
        program.clickItem(IDCANCEL);
    });
    EXPECT_EQ(program.run(), 0);
}

} // namespace
