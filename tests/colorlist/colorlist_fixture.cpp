// colorlist_fixture.cpp: the test dialog with its colour list box, the desktop it runs on,
// answering the colour chooser, and the list's pixels as they are and as they should be.
#include "colorlist_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "commdlg/chooser_ids.h"
#include "commdlg/chooser_layout.h"
#include "gdi/color.h"
#include "gdi/dc_seam.h"
#include "gdi/surface.h"
#include "user/dialog_template.h"
#include "windows.h"

namespace {

// Builds a small dialog around a colour list box, drives it with simulated input and works out the
// pixels it should show. The template holds just the OK button; the list is created in code by the
// dialog's constructor. ListDesk sets up the module first, then the dialog, and takes them down in
// the opposite order. Drawing is compared through two Pictures, one computed from the list's items
// and rectangles and one read from the desktop. A click that opens the colour chooser is answered
// by a script step queued before the click, because the chooser runs its own modal loop.
const user::DialogItemTemplate TestDialogItems[] = {
    {100, 10, 32, 14, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, "BUTTON", "OK"},
};

// 240 x 180 pixels: room for the list at (10, 10), 160 x 132, beside the button.
const user::DialogTemplate TestDialog = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    10,
    10,
    140,
    90,
    "Colour List Test",
    TestDialogItems,
};

const user::ResourceEntry TestResources[] = {
    {"COLORLISTTEST", &TestDialog},
};

// Commands from the list's control id go to HandleList, which records the notification code from
// the high word of LP.
const TResponseEntry ListTestDialogResponses[] = {
    {ID_FIRST + ID_COLORLIST, Response(&TListTestDialog::HandleList)},
};

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// The chooser while it is on the screen.
HWND openChooser() {
    // The chooser is found by its window title, and a hidden one counts as closed.
    const HWND chooser = FindWindow(nullptr, "Color");
    return chooser != 0 && IsWindowVisible(chooser) ? chooser : 0;
}

COLORREF chooserColor(HWND chooser) {
    // Reads one number field of the chooser; a field without a number counts as 0.
    auto field = [chooser](int16_t id) {
        char text[8] = "";
        GetDlgItemText(chooser, id, text, sizeof text);
        return std::atoi(text);
    };
    return RGB(field(commdlg::IdRed), field(commdlg::IdGreen), field(commdlg::IdBlue));
}

bool customBoxesWhite(TestDesktop& desk, HWND chooser) {
    const HWND grid = GetDlgItem(chooser, commdlg::IdCustomGrid);
    RECT client{};
    GetClientRect(grid, &client);
    const commdlg::GridShape shape = commdlg::gridShape(client.right, client.bottom);
    // Any other number of boxes fails the check before a pixel is read. After that, one pixel at
    // the centre stands for each box.
    if (shape.count() != 16) return false;
    for (int i = 0; i < shape.count(); ++i)
        if (desk.pixel(grid, centreOf(commdlg::swatchRect(shape, i))) != White) return false;
    return true;
}

// Types the colour into the Red, Green and Blue fields, then presses OK.
void chooseColor(Ui& ui, HWND chooser, COLORREF color) {
    const int values[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    const int16_t ids[] = {commdlg::IdRed, commdlg::IdGreen, commdlg::IdBlue};
    for (int i = 0; i < 3; ++i) {
        // The click gives the field the focus, then Home and Shift+End select its old number so
        // that typing replaces it. Without the selection the new digits would be added to the old
        // ones.
        ui.click(GetDlgItem(chooser, ids[i]));
        ui.pressKey(VK_HOME);
        ui.pressKey(VK_END, display::ModShift);
        ui.typeText(std::to_string(values[i]));
    }
    ui.click(GetDlgItem(chooser, IDOK));
}

// A window's rectangle in its own client coordinates.
RECT windowRectInClient(HWND hwnd) {
    // The window includes its border, so the result starts at or above and left of the client
    // origin: a border of 1 pixel gives a left and top of -1.
    RECT r{};
    GetWindowRect(hwnd, &r);
    POINT topLeft = {r.left, r.top};
    POINT bottomRight = {r.right, r.bottom};
    ScreenToClient(hwnd, &topLeft);
    ScreenToClient(hwnd, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

RECT itemRect(HWND list, int16_t index) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

} // namespace

void PrintTo(const ColoredText& item, std::ostream* os) {
    char color[16];
    // The number is the raw COLORREF with blue first, so RGB(12, 200, 77) prints as 0x4DC80C.
    std::snprintf(color, sizeof color, "%06X", static_cast<unsigned>(item.color));
    *os << '"' << item.text << "\" 0x" << color;
}

// Chained to TDialog's table, so that messages without an entry here still find the base class's
// responses.
const TResponseTable TListTestDialog::ResponseTable{&TDialog::ResponseTable,
                                                    ListTestDialogResponses};

TListTestDialog::TListTestDialog(TModule* AModule, const std::function<void()>& beforeList)
    : TDialog(nullptr, "COLORLISTTEST", AModule) {
    // The base class is already constructed here, but List has no value yet, so the callback must
    // not use it.
    if (beforeList) beforeList();
    List = new TColorListBox(this, ID_COLORLIST, 10, 10, 160, 132);
}

int16_t TListTestDialog::Add(COLORREF Color, LPCSTR Text) {
    const int16_t Result = List->AddItem(Color, Text);
    // This only marks the dialog as needing paint; the pixels change once the message loop runs.
    InvalidateRect(HWindow, nullptr, FALSE);
    return Result;
}

int16_t TListTestDialog::Delete(int16_t Index) {
    const int16_t Result = List->DeleteItem(Index);
    // Erasing matters here because the rows below move up and the last one would otherwise leave
    // its old pixels behind.
    InvalidateRect(HWindow, nullptr, TRUE);
    return Result;
}

ListDesk::ListDesk(bool openNow) {
    // Steps that use this Ui run inside the chooser's modal loop, which takes the input itself, so
    // it must not pump as well.
    m_scriptUi.setAutoPump(false);
    m_instance = user::createModule("COLORLISTTEST", TestResources);
    m_module = new TModule("COLORLISTTEST", m_instance, "");
    if (openNow) open();
}

void ListDesk::open(const std::function<void()>& beforeList) {
    // Needs the module made by the constructor, because the dialog finds its template through it.
    m_dialog = new TListTestDialog(m_module, beforeList);
    EXPECT_TRUE(m_dialog->Create());
    EXPECT_NE(m_dialog->List->HWindow, 0);
    desk.pump();
}

ListDesk::~ListDesk() {
    // The dialog is null if open was never called. It has to close, and the loop has to run, while
    // the module still exists; the module in turn goes before the instance it was built on.
    if (m_dialog != nullptr) m_dialog->ShutDownWindow();
    desk.pump();
    delete m_module;
    user::destroyModule(m_instance);
}

void ListDesk::fill(const std::vector<ColoredText>& items) {
    for (const ColoredText& item : items) list().AddItem(item.color, item.text.c_str());
    desk.pump();
}

std::vector<ColoredText> ListDesk::items() {
    std::vector<ColoredText> items;
    const int16_t count = list().GetCount();
    for (int16_t i = 0; i < count; ++i) {
        char text[32] = "";
        // A text must fit with its terminator, so at most 31 characters are fetched. A longer one
        // comes back empty and shows up as a mismatch instead of overrunning the buffer.
        if (list().GetStringLen(i) < static_cast<int16_t>(sizeof text)) list().GetString(text, i);
        items.push_back({text, list().GetItemColor(i)});
    }
    return items;
}

int16_t ListDesk::selection() {
    // With nothing selected the control answers LB_ERR, which stays -1 after the cast.
    return static_cast<int16_t>(SendMessage(listWindow(), LB_GETCURSEL, 0, 0));
}

int16_t ListDesk::top() {
    return static_cast<int16_t>(SendMessage(listWindow(), LB_GETTOPINDEX, 0, 0));
}

RECT ListDesk::expectedSwatch(int16_t index) {
    const RECT border = windowRectInClient(listWindow());
    RECT r = itemRect(listWindow(), index);
    // The border's left and top are negative, so the swatch moves up and left. With a border of 1
    // pixel, an item at (0, 16)-(158, 32) becomes (-1, 15)-(157, 31), and halving gives a right
    // edge of 78.
    OffsetRect(&r, border.left, border.top);
    r.right = static_cast<int16_t>((r.left + r.right) / 2);
    return r;
}

// Swatches go straight into the picture, while texts are drawn on a separate white surface and
// laid over it at the end. The texts and colours come from the list itself, so a wrong item has to
// be caught by comparing items(), not by this picture.
Picture ListDesk::expectedPicture() {
    const HWND hwnd = listWindow();
    RECT client{};
    GetClientRect(hwnd, &client);
    const RECT window = windowRectInClient(hwnd);
    Picture picture(client.right, client.bottom, White);

    // The texts come from the system font as TextOut draws it with a fresh DC's defaults.
    gdi::Surface textSurface(client.right, client.bottom, gdi::pixelFromColor(White));
    const HDC textDC = gdi::createDC(&textSurface, POINT{0, 0}, client, 0);

    const std::vector<ColoredText> all = items();
    for (int16_t i = top(); i < static_cast<int16_t>(all.size()); ++i) {
        const RECT swatch = expectedSwatch(i);
        // Rows run downwards, so the first one that passes the window's lower edge ends the list;
        // it is left out whole rather than cut. The limit is the window's edge with its border,
        // not the client's.
        if (swatch.bottom > window.bottom) break;
        TextOut(textDC, static_cast<int16_t>(swatch.right + 9),
                static_cast<int16_t>(swatch.top + 1), all[i].text.c_str(),
                static_cast<int16_t>(all[i].text.size()));
        // Parts of a swatch can lie at negative coordinates, such as the top line of the first
        // row. Picture::set ignores those points.
        for (int y = swatch.top; y < swatch.bottom; ++y)
            for (int x = swatch.left; x < swatch.right; ++x) {
                // Right and bottom are exclusive, so the last frame column and row are one less.
                const bool frame = x == swatch.left || x == swatch.right - 1 || y == swatch.top ||
                                   y == swatch.bottom - 1;
                picture.set(x, y, frame ? Black : all[i].color);
            }
    }
    gdi::deleteDC(textDC);
    // Only pixels that are not white are copied, so the white ground of the text surface does not
    // wipe out the swatches.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (textSurface.at(x, y) != gdi::pixelFromColor(White))
                picture.set(x, y, gdi::colorFromPixel(textSurface.at(x, y)));
    return picture;
}

// Reads the desktop's pixels through the list's client coordinates, so the result can be compared
// with expectedPicture point by point.
Picture ListDesk::shownPicture() {
    RECT client{};
    GetClientRect(listWindow(), &client);
    Picture picture(client.right, client.bottom, White);
    for (int16_t y = 0; y < client.bottom; ++y)
        for (int16_t x = 0; x < client.right; ++x)
            picture.set(x, y, desk.pixel(listWindow(), POINT{x, y}));
    return picture;
}

ChooserVisit ListDesk::clickList(POINT client, ChooserReply reply, COLORREF take) {
    ChooserVisit visit;
    {
        // The first wait after the click is inside the chooser's loop if the click opened it.
        IdleScript script(desk);
        script.then([&] {
            const HWND chooser = openChooser();
            // No chooser means the click was the control's own, and visit keeps its defaults:
            // opened false and ownerEnabled true.
            if (chooser == 0) return;
            visit.opened = true;
            // Everything is read before the reply, since typing a colour changes the fields and
            // either button closes the chooser.
            visit.shown = chooserColor(chooser);
            visit.customWhite = customBoxesWhite(desk, chooser);
            visit.fullWithHelp = IsWindowVisible(GetDlgItem(chooser, commdlg::IdRed)) &&
                                 IsWindowVisible(GetDlgItem(chooser, commdlg::IdHelp));
            visit.owner = GetWindow(chooser, GW_OWNER);
            visit.ownerEnabled = IsWindowEnabled(visit.owner) != FALSE;
            // Each branch must end the chooser, because the click does not return while its modal
            // loop is running.
            if (reply == ChooserReply::Take)
                chooseColor(m_scriptUi, chooser, take);
            else
                m_scriptUi.click(GetDlgItem(chooser, IDCANCEL));
        });
        ui.click(listWindow(), client);
        EXPECT_TRUE(script.finished());
    }
    EXPECT_EQ(openChooser(), 0) << "the chooser is still open";
    return visit;
}

POINT centreOf(RECT r) {
    return POINT{static_cast<int16_t>((r.left + r.right) / 2),
                 static_cast<int16_t>((r.top + r.bottom) / 2)};
}

testing::AssertionResult samePicture(const Picture& shown, const Picture& expected) {
    // Sizes are compared first because Picture::at does not check its bounds.
    if (shown.width != expected.width || shown.height != expected.height)
        return testing::AssertionFailure()
               << "the picture is " << shown.width << " x " << shown.height << ", not "
               << expected.width << " x " << expected.height;
    int differences = 0;
    testing::AssertionResult result = testing::AssertionFailure();
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            if (shown.at(x, y) == expected.at(x, y)) continue;
            // Every difference is counted, but only the first eight are written out, to keep the
            // message readable.
            if (++differences <= 8) {
                char line[80];
                std::snprintf(line, sizeof line, "\n  (%d, %d): 0x%06X, expected 0x%06X", x, y,
                              static_cast<unsigned>(shown.at(x, y)),
                              static_cast<unsigned>(expected.at(x, y)));
                result << line;
            }
        }
    if (differences == 0) return testing::AssertionSuccess();
    return result << "\n  " << differences << " pixels differ";
}

void copyRect(Picture& to, const Picture& from, RECT r) {
    // The rectangle is clipped to the source because Picture::at has no bounds check: a swatch
    // with a left of -1 would read a pixel of another row. The target needs no clipping, as set
    // ignores points outside.
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, from.height); ++y)
        for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, from.width); ++x)
            to.set(x, y, from.at(x, y));
}

std::vector<ColoredText> distinctLevels(int n) {
    std::vector<ColoredText> levels;
    for (int i = 0; i < n; ++i) {
        // Steps of 37 keep the levels apart: 1000 gives "100.0%" and 1037 gives "103.7%". The
        // value fits a uint16_t up to i = 1744, which gives 65528; beyond that it wraps.
        const auto level = static_cast<uint16_t>(1000 + 37 * i);
        levels.push_back({FormatClipLevel(level),
                          RGB((i * 53) & 0xFF, 255 - ((i * 29) & 0xFF), (i * 97 + 11) & 0xFF)});
    }
    // Each colour is already paired with its text, so the two move together. The order is that of
    // the characters, not the numbers: "999.1%" comes before "1002.8%", because '9' is greater
    // than '1'.
    std::sort(levels.begin(), levels.end(), [](const ColoredText& a, const ColoredText& b) {
        return lstrcmpi(a.text.c_str(), b.text.c_str()) > 0;
    });
    return levels;
}
