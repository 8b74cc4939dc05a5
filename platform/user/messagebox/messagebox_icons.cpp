// messagebox_icons.cpp: discs with a sign, each with a one-pixel black outline.
//
// stop: a red disc with a white bar; question: a white disc with a blue "?"; exclamation: a
// yellow disc with a black "!"; information: a white disc with a blue "i". The signs are
// pixel art with four-pixel strokes, centred on the disc, so that they read at 32 x 32.
#include "messagebox/messagebox_icons.h"

#include <span>
#include <string_view>

#include "wingdi.h"
#include "winuser.h"

namespace user {
namespace {

constexpr int kSize = 32;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A sign: rows of '#' (inked) and '.', placed with its top-left at (left, top).
struct Sign {
    int left;
    int top;
    std::span<const std::string_view> rows;
};

constexpr std::string_view kQuestionRows[] = {
    "...######...", //
    ".##########.", //
    "####....####", //
    "####....####", //
    "........####", //
    ".......####.", //
    "......####..", //
    ".....####...", //
    "....####....", //
    "....####....", //
    "....####....", //
    "............", //
    "............", //
    "....####....", //
    "....####....", //
    "....####....", //
    "....####....", //
};

constexpr std::string_view kExclamationRows[] = {
    ".####.", ".####.", ".####.", ".####.", ".####.", ".####.", ".####.", //
    ".####.", "..##..", "..##..", "..##..", "......", "......", ".####.", //
    ".####.", ".####.", ".####.",                                         //
};

constexpr std::string_view kInformationRows[] = {
    "..####..", "..####..", "..####..", "..####..", "........", "........", //
    "######..", "######..", "..####..", "..####..", "..####..", "..####..", //
    "..####..", "..####..", "..####..", "..####..", "########", "########", //
};

constexpr std::string_view kBarRows[] = {
    "##################", "##################", "##################",
    "##################", "##################", "##################",
};

bool insideDisc(int x, int y) {
    // Pixel centres within a circle of radius 16 around the icon's centre.
    const int dx = 2 * x + 1 - kSize;
    const int dy = 2 * y + 1 - kSize;
    return dx * dx + dy * dy <= kSize * kSize;
}

bool onOutline(int x, int y) {
    return insideDisc(x, y) && (!insideDisc(x - 1, y) || !insideDisc(x + 1, y) ||
                                !insideDisc(x, y - 1) || !insideDisc(x, y + 1));
}

bool inked(const Sign& sign, int x, int y) {
    const int row = y - sign.top;
    const int column = x - sign.left;
    if (row < 0 || row >= static_cast<int>(sign.rows.size()) || column < 0) return false;
    const std::string_view line = sign.rows[static_cast<size_t>(row)];
    return column < static_cast<int>(line.size()) && line[static_cast<size_t>(column)] == '#';
}

struct Look {
    COLORREF disc;
    COLORREF ink;
    Sign sign;
};

bool lookOf(BoxIcon icon, Look& look) {
    switch (icon) {
    case BoxIcon::Stop: look = {kRed, kWhite, {7, 13, kBarRows}}; return true;
    case BoxIcon::Question: look = {kWhite, kBlue, {10, 8, kQuestionRows}}; return true;
    case BoxIcon::Exclamation: look = {kYellow, kBlack, {13, 7, kExclamationRows}}; return true;
    case BoxIcon::Information: look = {kWhite, kBlue, {12, 7, kInformationRows}}; return true;
    case BoxIcon::None: return false;
    }
    return false;
}

} // namespace

BoxIcon boxIconFor(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return BoxIcon::Stop;
    case MB_ICONQUESTION: return BoxIcon::Question;
    case MB_ICONEXCLAMATION: return BoxIcon::Exclamation;
    case MB_ICONASTERISK: return BoxIcon::Information;
    default: return BoxIcon::None;
    }
}

bool boxIconPixel(BoxIcon icon, int x, int y, COLORREF& color) {
    Look look;
    if (!lookOf(icon, look) || x < 0 || y < 0 || x >= kSize || y >= kSize || !insideDisc(x, y))
        return false;
    if (onOutline(x, y)) {
        color = kBlack;
    } else {
        color = inked(look.sign, x, y) ? look.ink : look.disc;
    }
    return true;
}

void drawBoxIcon(HDC hdc, int x, int y, BoxIcon icon) {
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            COLORREF color;
            if (boxIconPixel(icon, column, row, color))
                SetPixel(hdc, static_cast<int16_t>(x + column), static_cast<int16_t>(y + row),
                         color);
        }
    }
}

} // namespace user
