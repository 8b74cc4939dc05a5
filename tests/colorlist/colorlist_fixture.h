// colorlist_fixture.h: a colour list box in a small dialog of its own, on a fresh desktop,
// worked through real input.
//
// ListDesk makes a module with the dialog "COLORLISTTEST" and opens it modeless: a dialog
// object that owns a TColorListBox (id ID_COLORLIST, 160 x 132 pixels, so 8 rows of 16
// pixels show) and writes down every notification of the list that reaches it. Its Add and
// Delete refresh the dialog as the program's dialog does after its own Add and Delete.
//
// The colour chooser runs modally inside the list's click response; clickList answers it
// from a step of an IdleScript, through the chooser's own fields and buttons, and tells
// whether it opened and what it showed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classlib/classlib.h"
#include "colorlist/tcolorlistbox.h"
#include "test_desktop.h"
#include "ui.h"

// A text of the list with its colour.
struct ColoredText {
    std::string text;
    COLORREF color;
    bool operator==(const ColoredText&) const = default;
};
void PrintTo(const ColoredText& item, std::ostream* os);

class TListTestDialog : public TDialog {
public:
    // beforeList runs right before the list box object is made (to make its allocations
    // fail, say).
    TListTestDialog(TModule* AModule, const std::function<void()>& beforeList);

    void HandleList(TMessage& Msg) { Notifications.push_back(Msg.LP.Hi); }

    // The program's dialog invalidates itself without erasing after an Add, with erasing
    // after a Delete; so does this one.
    int16_t Add(COLORREF Color, LPCSTR Text);
    int16_t Delete(int16_t Index);

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

    TColorListBox* List;
    std::vector<WORD> Notifications; // codes of the list's commands, in order
};

// What the chooser showed, if it opened.
struct ChooserVisit {
    bool opened = false;
    COLORREF shown = CLR_INVALID; // its Red, Green and Blue fields on opening
    bool customWhite = false;     // all 16 custom boxes showed white
    bool fullWithHelp = false;    // opened full (the Red field shows) with a Help button
    HWND owner = 0;               // the top-level window it belongs to
    bool ownerEnabled = true;     // whether that window took input meanwhile
};

enum class ChooserReply { Cancel, Take };

// The client area of a window, pixel by pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    Picture() = default;
    Picture(int w, int h, COLORREF fill)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void set(int x, int y, COLORREF c) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<size_t>(y) * width + x] = c;
    }
};

class ListDesk {
public:
    // Opens the dialog at once, unless told not to (to be ready for a box that its making
    // shows, say).
    explicit ListDesk(bool openNow = true);
    ~ListDesk();
    ListDesk(const ListDesk&) = delete;
    ListDesk& operator=(const ListDesk&) = delete;

    TestDesktop desk;
    Ui ui{desk};

    // Makes the dialog and its window and lets the loop run until it is idle.
    void open(const std::function<void()>& beforeList = {});

    TListTestDialog& dialog() { return *m_dialog; }
    TColorListBox& list() { return *m_dialog->List; }
    HWND listWindow() { return m_dialog->List->HWindow; }

    // Adds every text with its colour through AddItem (no refresh), then lets the loop run.
    void fill(const std::vector<ColoredText>& items);
    // The items as the list holds them: the control's texts and the object's colours.
    std::vector<ColoredText> items();
    int16_t selection();
    int16_t top();

    // The stored swatch of an item by the paint rules, for the current top index: the
    // item's rectangle moved by the border, its left half.
    RECT expectedSwatch(int16_t index);
    // The list's client area as the rules paint it: every item from the top index whose
    // moved rectangle ends within the window, with a black-framed swatch of its colour and
    // its text at (swatch right + 9, swatch top + 1); white everywhere else.
    Picture expectedPicture();
    Picture shownPicture();

    // A real click at a point of the list's client area. A chooser that opens is answered as
    // told, through its own controls.
    ChooserVisit clickList(POINT client, ChooserReply reply = ChooserReply::Cancel,
                           COLORREF take = 0);

private:
    HINSTANCE m_instance = 0;
    TModule* m_module = nullptr;
    TListTestDialog* m_dialog = nullptr;
    Ui m_scriptUi{desk}; // for steps inside a modal loop, which takes the input itself
};

POINT centreOf(RECT r);

// Compares two pictures and names the first few pixels that differ.
testing::AssertionResult samePicture(const Picture& shown, const Picture& expected);

// Copies the pixels inside r from one picture into another.
void copyRect(Picture& to, const Picture& from, RECT r);

// n clip-level texts, all different, in the list's order (descending, as lstrcmpi compares),
// each with a colour of its own.
std::vector<ColoredText> distinctLevels(int n);
