// chooser_harness.h: a desktop with an owner window, a CHOOSECOLOR record as the program
// fills it, and a script of user steps that runs inside the chooser's own modal loop.
//
// The chooser runs modally inside ChooseColor, so every step is queued beforehand and done
// by the display's idle hook whenever the chooser waits for input. Steps find the chooser
// and its controls by title and id and act through real input (Ui without auto-pump: the
// chooser's loop takes the input itself).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "commdlg.h"
#include "commdlg/chooser_ids.h"
#include "message_log.h"
#include "test_desktop.h"
#include "ui.h"

class ChooserHarness {
public:
    // The record as the program makes it: 32 bytes, the owner a child control of a
    // top-level window, 16 white custom colours.
    explicit ChooserHarness(DWORD flags = CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP,
                            COLORREF start = RGB(0, 0, 0));

    MessageLog log; // of the owner and its child; outlives the desktop's windows
    TestDesktop desk;
    Ui ui{desk};
    IdleScript script{desk};
    HWND owner = 0;      // top-level
    HWND ownerChild = 0; // hwndOwner of the record
    std::array<COLORREF, 16> custom{};
    CHOOSECOLOR cc{};

    // ChooseColor with the record; the steps begin once the chooser is on the screen.
    BOOL run();
    void step(std::function<void()> action) { script.then(std::move(action)); }

    // Within steps.
    HWND chooser() const; // the open chooser, or 0
    HWND item(int16_t id) const { return GetDlgItem(chooser(), id); }
    std::string text(int16_t id) const;
    int number(int16_t id) const { return std::stoi("0" + text(id)); }
    POINT boxCentre(int16_t gridId, int index) const; // in the grid's client coordinates
    // A click on the box, on its grid.
    void clickBox(int16_t gridId, int index);
    // Clears a number field with the keyboard and types text into it.
    void typeInto(int16_t id, const std::string& text);
    // The presented colour at a point of a control's client area.
    COLORREF pixel(int16_t id, POINT client) const;
};

std::string rgbText(COLORREF c);
