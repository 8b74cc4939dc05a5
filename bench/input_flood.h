// input_flood.h: a flood of random keys, clicks and mouse moves, as the X server's own input
// (XTest), aimed at safe places of the dialog so that the program stays open throughout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct FloodPoint {
    int x;
    int y;
};

class InputFlood {
public:
    InputFlood() = default;
    ~InputFlood();
    InputFlood(const InputFlood&) = delete;
    InputFlood& operator=(const InputFlood&) = delete;

    bool open(const std::string& displayName, std::string& error);

    // Sends count input events (a press and a release count as two) spread evenly over
    // spanMs: mouse moves over the window, clicks at the given points of its client area,
    // and key presses of letters, '.', Backspace, Home and End, with the keyboard's focus
    // given to the window first. The same seed sends the same flood.
    bool send(unsigned long window, const std::vector<FloodPoint>& clickPoints, int count,
              int spanMs, uint32_t seed, std::string& error);
    // One click at a point of the window's client area.
    void click(unsigned long window, FloodPoint at);

private:
    void* m_display = nullptr; // Display*, kept out of this header
};

} // namespace bench
