// posted_input.cpp: a click queued in the user's place, as the display's input would be.
#include "user/posted_input.h"

#include <new>

#include "window/internal.h"

namespace user {

bool postClick(HWND hwnd, POINT point) {
    WindowSystem* ws = system();
    const Window* w = windowOf(hwnd);
    const Window* top = w ? topLevelOf(hwnd) : nullptr;
    if (!ws || !top || !top->native) return false;
    const Point client = clientOrigin(*w);
    const Point origin = framebufferOrigin(*top);
    display::InputEvent press;
    press.type = display::EventType::MouseDown;
    press.window = top->native;
    press.x = client.x + point.x - origin.x;
    press.y = client.y + point.y - origin.y;
    press.time = ws->display().now();
    display::InputEvent release = press;
    release.type = display::EventType::MouseUp;
    // Both or neither: a press without its release would leave the button held.
    std::deque<display::InputEvent>& raw = ws->queue().rawInput;
    try {
        raw.push_back(press);
    } catch (const std::bad_alloc&) {
        return false;
    }
    try {
        raw.push_back(release);
    } catch (const std::bad_alloc&) {
        raw.pop_back();
        return false;
    }
    return true;
}

} // namespace user
