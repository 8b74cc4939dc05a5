// program_driver.h: the whole program, from WinMain to its exit, worked by a user's steps.
//
// ProgramDriver runs WinMain on a fresh HeadlessDisplay with the program's module, after
// putting the clip-level table back to its built-in entries. The test gives the user's
// steps first; each step runs when the program next waits for input (inside whatever loop
// is running then: the application's, a message box's or the colour chooser's), does one
// thing a user does or checks what the user sees, and the program takes the input itself.
//
// The run fails the test when the program waits for input while the user has nothing left
// to do, when a step that waits for something is still waiting after the idle limit, or
// when the program is still running after it; the program is then asked to quit so the
// test ends either way. run() hands back the exit status and the clip-level table as the
// program left them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "test_desktop.h"
#include "ui.h"
#include "user/dialog_template.h"

struct ClipLevelTable {
    int16_t Count = 0;
    std::array<uint16_t, 64> Levels{};
    std::array<uint32_t, 64> Colors{};

    static ClipLevelTable current();
    static ClipLevelTable builtIn();
    bool operator==(const ClipLevelTable&) const = default;
};

// For failure messages: the count, then every entry up to the last one that is not zero, as
// level/colour.
void PrintTo(const ClipLevelTable& table, std::ostream* os);

// Puts the program's table back to its four built-in entries and 60 zeros.
void restoreBuiltInClipLevels();

class ProgramDriver {
public:
    explicit ProgramDriver(int maxIdleRounds = 400);
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // A step done at once, at the next wait.
    ProgramDriver& then(std::function<void()> action);
    // A step that waits until the condition holds (a box appearing, say).
    ProgramDriver& waitFor(std::string what, std::function<bool()> condition);
    // Waits for the active window to be a top-level window with this title.
    ProgramDriver& waitForWindow(std::string title);
    // Waits for the colour list dialog to be the active window (again, after a box closed).
    ProgramDriver& waitForDialog();

    // Runs WinMain once with the given show state; returns its status.
    int16_t run(int16_t nCmdShow = 1 /* SW_SHOWNORMAL */);
    // Runs with other resources in the program's module (a module without "COLORLIST").
    int16_t run(std::span<const user::ResourceEntry> resources, int16_t nCmdShow);

    int16_t exitStatus() const { return m_exitStatus; }
    const ClipLevelTable& table() const { return m_table; }

    // What the steps use.
    TestDesktop& desk() { return *m_desk; }
    Ui& ui() { return *m_ui; }

    HWND dialog() const;       // the colour list dialog, 0 when it is gone
    HWND activeWindow() const; // GetActiveWindow
    std::string title(HWND window) const;
    HWND item(int id) const; // a control of the active window
    HWND item(HWND window, int id) const;
    // The push button of window whose text, without its "&", is text; 0 when none.
    HWND button(HWND window, std::string_view text) const;

    // The user's actions.
    void click(HWND window);               // the centre of a window's client area
    void click(HWND window, POINT client); // a point of its client area
    void clickItem(int id) { click(item(id)); }
    // Turns the mouse wheel by notches (positive away from the user) over a window's centre.
    void wheel(HWND window, int notches);
    void pressKey(uint16_t vk, uint8_t modifiers = 0);
    void type(std::string_view text);
    // Replaces what an edit box holds, as a user does: clicks it, selects all its text
    // (Home, then Shift+End) and types the new text over it (Delete when that is empty).
    void replaceText(HWND edit, std::string_view text);
    // The same in the dialog's edit box for the clip level.
    void enterClipLevel(std::string_view text);
    // The desktop's close button on the native window of a top-level window.
    void closeFromDesktop(HWND window);
    // Clicks the button of the active message box whose text is text ("Yes", "OK", ...).
    void answerBox(std::string_view buttonText);

    // A message box as the user sees it: the active window's caption, text, buttons, icon.
    struct Box {
        HWND window = 0;
        std::string caption;
        std::string text;
        std::vector<std::string> buttons; // in order, without "&"
        COLORREF iconColor = 0;           // the disc of the icon, as painted
        std::set<COLORREF> iconColors;    // every colour painted in the icon's square
    };
    Box activeBox() const;

    // The colour chooser, answered through its own fields and buttons.
    COLORREF chooserColor() const;    // what its Red, Green and Blue fields show
    void chooseColor(COLORREF color); // types red, green and blue, then clicks OK
    void cancelChooser();             // clicks Cancel
    // The 16 boxes of its custom colours, as painted, row by row.
    std::vector<COLORREF> chooserCustomColors() const;

    // The colour list: every item's text as the list reports it (LB_GETTEXT).
    std::vector<std::string> itemTexts() const;
    // The same as the user reads it: a row in view that does not paint its text beside its
    // swatch reads "(row i does not show <text>)" instead.
    std::vector<std::string> shownItemTexts() const;
    std::vector<COLORREF> itemSwatchColors() const; // the painted swatch of each visible item
    COLORREF swatchColor() const;                   // the dialog's swatch below the edit box
    std::string editText() const;
    int selectedIndex() const;
    // How the desktop shows the native window of a top-level window.
    display::ShowState showState(HWND window) const;
    // The client point of the list box at the middle of item i's swatch or text half.
    POINT itemSwatchPoint(int index) const;
    POINT itemTextPoint(int index) const;

    std::string screenshot(const std::string& name) const;

private:
    struct Step {
        std::string what;
        std::function<bool()> done;
    };
    void onIdle();

    std::unique_ptr<TestDesktop> m_desk;
    std::unique_ptr<Ui> m_ui;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_maxIdleRounds;
    int m_roundsOnStep = 0;
    bool m_gaveUp = false;
    int16_t m_exitStatus = 0;
    ClipLevelTable m_table;
};
