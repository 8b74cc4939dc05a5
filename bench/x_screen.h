// x_screen.h: what an X server shows, looked at directly through Xlib, quickly enough to
// poll every millisecond.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class XScreen {
public:
    XScreen() = default;
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool open(const std::string& displayName, std::string& error);

    // A viewable window whose name is exactly title, 0 when there is none.
    unsigned long shownWindowNamed(const std::string& title);
    // Whether the window's pixels, as the screen shows them, contain this 0x00RRGGBB colour.
    bool showsColour(unsigned long window, uint32_t rgb);
    // The 0x00RRGGBB colour of one pixel of the window; false when it cannot be read.
    bool pixelAt(unsigned long window, int x, int y, uint32_t& rgb);
    // All the window's pixels as 0x00RRGGBB, row by row; false when they cannot be read.
    bool pixelsOf(unsigned long window, std::vector<uint32_t>& pixels, int& width);

private:
    unsigned long findIn(unsigned long parent, const std::string& title, int depth);

    void* m_display = nullptr; // Display*, kept out of this header
};

} // namespace bench
