// system_metrics.cpp: system metrics, the system colours and their brushes, the beep, the
// dialog base units.
#include <array>

#include "gdi/dc_seam.h"
#include "gdi/system_font.h"
#include "window/internal.h"
#include "wingdi.h"

namespace user {
namespace {

// The Windows 3.1 VGA look.
constexpr std::array<COLORREF, COLOR_BTNHIGHLIGHT + 1> kSysColors = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(192, 192, 192), // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(255, 255, 255), // COLOR_INACTIVECAPTION
    RGB(255, 255, 255), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(255, 255, 255), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
};

// 3.x applications see the scroll-bar sizes one more than the visible bar (the pixel shared
// with the border) and the caption one more than the caption bar.
constexpr int kScrollBarSize = 17;
constexpr int kCaption = 20;
constexpr int kBorder = 1;
constexpr int kDialogFrame = 4;
constexpr int kFrame = 4;
constexpr int kIcon = 32;
constexpr int kCursor = 32;
constexpr int kMenu = 18;
constexpr int kSizeBox = 18;
constexpr int kMinWidth = 100;
constexpr int kMinHeight = 27;
// A second press within this rectangle around the first makes a double click (4 pixels
// either way).
constexpr int kDoubleClickBox = 9;

} // namespace
} // namespace user

using namespace user;

int16_t GetSystemMetrics(int16_t nIndex) {
    WindowSystem* ws = system();
    const SIZE screen = ws ? ws->display().screenSize() : SIZE{0, 0};
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return screen.cx;
    case SM_CYSCREEN: return screen.cy;
    case SM_CYFULLSCREEN: return static_cast<int16_t>(screen.cy - kCaption);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return kScrollBarSize;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXICON:
    case SM_CYICON: return kIcon;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return kCursor;
    case SM_CYMENU: return kMenu;
    case SM_MOUSEPRESENT: return 1;
    case SM_CYKANJIWINDOW:
    case SM_DEBUG:
    case SM_SWAPBUTTON: return 0;
    case SM_CXMIN:
    case SM_CXMINTRACK: return kMinWidth;
    case SM_CYMIN:
    case SM_CYMINTRACK: return kMinHeight;
    case SM_CXSIZE:
    case SM_CYSIZE: return kSizeBox;
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return kDoubleClickBox;
    default: return 0;
    }
}

COLORREF GetSysColor(int16_t nIndex) {
    if (nIndex < 0 || nIndex > COLOR_BTNHIGHLIGHT) return 0;
    return kSysColors[static_cast<size_t>(nIndex)];
}

HBRUSH GetSysColorBrush(int16_t nIndex) {
    WindowSystem* ws = system();
    if (!ws || nIndex < 0 || nIndex > COLOR_BTNHIGHLIGHT) return 0;
    HBRUSH& brush = ws->sysColorBrush(nIndex);
    if (brush) return brush;
    brush = CreateSolidBrush(kSysColors[static_cast<size_t>(nIndex)]);
    // Without memory for the brush there is nothing to hold; the next call tries again.
    if (!brush) return 0;
    // Selected into a DC of its own, the brush cannot be deleted while the system lives.
    Window* desktop = windowOf(ws->windows().desktop);
    HDC& holder = ws->sysColorBrushHolder(nIndex);
    holder = gdi::createDC(desktop->surface.get(), POINT{0, 0}, RECT{0, 0, 0, 0}, 0);
    if (holder) SelectObject(holder, brush);
    return brush;
}

void MessageBeep(UINT /*uAlert*/) {
    if (WindowSystem* ws = system()) ws->display().beep();
}

LONG GetDialogBaseUnits(void) {
    const SIZE units = gdi::dialogBaseUnits();
    return MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy));
}
