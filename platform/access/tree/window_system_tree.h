// window_system_tree.h: the accessibility bridge's view of the current window system.
#pragma once

#include <string>

#include "access/window_tree.h"
#include "display/display.h"

namespace accessibility {

// Reads the window system through its own calls (GetWindow, GetClassName, GetWindowRect,
// the controls' messages), as a screen reader's helper on Windows reads standard controls,
// so that what the bridge shows is what the window system holds and nothing of the program.
class WindowSystemTree final : public WindowTree {
public:
    // name: the application's name; display: whose scale turns rectangles into the
    // desktop's pixels.
    WindowSystemTree(std::string name, display::Display& display);

    std::string applicationName() override { return m_name; }
    std::vector<HWND> topLevelWindows() override;
    std::vector<HWND> children(HWND window) override;
    bool facts(HWND window, WindowFacts& facts) override;
    std::string described(HWND window, int item, UINT what) override;
    HWND focus() override;

    int itemCount(HWND list) override;
    std::string itemText(HWND list, int index) override;
    RECT itemExtents(HWND list, int index) override;
    int selectedItem(HWND list) override;

    void textSelection(HWND edit, int& start, int& end) override;
    bool value(HWND window, int& min, int& max, int& pos, std::string& text) override;

    bool click(HWND window) override;
    bool focusOn(HWND window) override;
    bool replaceText(HWND edit, int start, int end, std::string_view text) override;
    bool selectText(HWND edit, int start, int end) override;
    bool editCommand(HWND edit, UINT message) override;
    bool selectItem(HWND list, int index) override;

private:
    RECT onDesktop(RECT screen) const;

    std::string m_name;
    display::Display& m_display;
};

} // namespace accessibility
