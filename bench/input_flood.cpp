// input_flood.cpp: XTest input at a steady rate.
#include "input_flood.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <random>
#include <thread>

namespace bench {

namespace {

Display* xDisplay(void* handle) {
    return static_cast<Display*>(handle);
}

// Where the window's client area lies on the screen.
bool originOf(Display* display, unsigned long window, int& x, int& y) {
    Window child = 0;
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y,
                                 &child) != 0;
}

} // namespace

InputFlood::~InputFlood() {
    if (m_display) XCloseDisplay(xDisplay(m_display));
}

bool InputFlood::open(const std::string& displayName, std::string& error) {
    m_display = XOpenDisplay(displayName.c_str());
    int event = 0, errorBase = 0, major = 0, minor = 0;
    if (!m_display ||
        !XTestQueryExtension(xDisplay(m_display), &event, &errorBase, &major, &minor)) {
        error = "no X server with XTest at " + displayName;
        return false;
    }
    return true;
}

void InputFlood::click(unsigned long window, FloodPoint at) {
    Display* display = xDisplay(m_display);
    int left = 0, top = 0;
    if (!originOf(display, window, left, top)) return;
    XTestFakeMotionEvent(display, -1, left + at.x, top + at.y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

bool InputFlood::send(unsigned long window, const std::vector<FloodPoint>& clickPoints, int count,
                      int spanMs, uint32_t seed, std::string& error) {
    Display* display = xDisplay(m_display);
    int left = 0, top = 0;
    XWindowAttributes attributes{};
    if (!originOf(display, window, left, top) ||
        !XGetWindowAttributes(display, window, &attributes) || clickPoints.empty()) {
        error = "the window to flood is not there";
        return false;
    }
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    std::vector<KeyCode> keys;
    for (KeySym sym = XK_a; sym <= XK_z; ++sym) keys.push_back(XKeysymToKeycode(display, sym));
    for (const KeySym sym : {XK_period, XK_BackSpace, XK_Home, XK_End})
        keys.push_back(XKeysymToKeycode(display, sym));

    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return static_cast<int>(random() % n); };
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int sent = 0;
    while (sent < count) {
        // Half the events are moves, a quarter clicks and a quarter keys, as pairs.
        const int kind = pick(4);
        if (kind < 2) {
            XTestFakeMotionEvent(display, -1, left + pick(attributes.width),
                                 top + pick(attributes.height), CurrentTime);
            sent += 1;
        } else if (kind == 2) {
            const FloodPoint at = clickPoints[pick(static_cast<int>(clickPoints.size()))];
            XTestFakeMotionEvent(display, -1, left + at.x, top + at.y, CurrentTime);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            sent += 3;
        } else {
            const KeyCode key = keys[pick(static_cast<int>(keys.size()))];
            XTestFakeKeyEvent(display, key, True, CurrentTime);
            XTestFakeKeyEvent(display, key, False, CurrentTime);
            sent += 2;
        }
        // Keeps to the rate: the events of each millisecond go out together.
        const auto due =
            start + std::chrono::microseconds(static_cast<int64_t>(spanMs) * 1000 * sent / count);
        if (Clock::now() < due) {
            XFlush(display);
            std::this_thread::sleep_until(due);
        }
    }
    XSync(display, False);
    return true;
}

} // namespace bench
