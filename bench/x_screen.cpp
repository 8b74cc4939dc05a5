// x_screen.cpp: finding a window by its name and reading its pixels with Xlib.
#include "x_screen.h"
#include <algorithm>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace bench {

namespace {

Display* xDisplay(void* handle) {
    return static_cast<Display*>(handle);
}

// A window can go away between finding and reading it; its errors end nothing here.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

XScreen::~XScreen() {
    if (m_display != nullptr) XCloseDisplay(xDisplay(m_display));
}

bool XScreen::open(const std::string& displayName, std::string& error) {
    m_display = XOpenDisplay(displayName.c_str());
    if (m_display == nullptr) {
        error = "cannot connect to the X server " + displayName;
        return false;
    }
    XSetErrorHandler(ignoreXError);
    return true;
}

unsigned long XScreen::findIn(unsigned long parent, const std::string& title, int depth) {
    Display* display = xDisplay(m_display);
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (XFetchName(display, children[i], &name) && name != nullptr) {
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
            XFree(name);
        }
        // A desktop may wrap the program's window in a frame of its own.
        if (found == 0 && depth > 0) found = findIn(children[i], title, depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

unsigned long XScreen::shownWindowNamed(const std::string& title) {
    if (m_display == nullptr) return 0;
    return findIn(DefaultRootWindow(xDisplay(m_display)), title, 1);
}

bool XScreen::showsColour(unsigned long window, uint32_t rgb) {
    std::vector<uint32_t> pixels;
    int width = 0;
    return pixelsOf(window, pixels, width) &&
           std::find(pixels.begin(), pixels.end(), rgb) != pixels.end();
}

bool XScreen::pixelAt(unsigned long window, int x, int y, uint32_t& rgb) {
    Display* display = xDisplay(m_display);
    if (display == nullptr) return false;
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    rgb = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFFu);
    XDestroyImage(image);
    return true;
}

bool XScreen::pixelsOf(unsigned long window, std::vector<uint32_t>& pixels, int& width) {
    Display* display = xDisplay(m_display);
    XWindowAttributes attributes{};
    if (display == nullptr || !XGetWindowAttributes(display, window, &attributes) ||
        attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    width = image->width;
    pixels.resize(static_cast<size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            pixels[static_cast<size_t>(y) * image->width + x] =
                static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFu);
    XDestroyImage(image);
    return true;
}

} // namespace bench
