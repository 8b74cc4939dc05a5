// desktop_scale.cpp: choosing the scale from what the desktop tells.
#include "desktop_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace display::sdl {

namespace {

// Picks a whole scale, at most kMaxScale, from two desktop settings. A scale text that is a whole
// number of at least 1 wins; otherwise the DPI, which the X resource functions below look up, is
// divided by 96. Texts such as "1.5", "0" or a number too large for long count as not given, while
// one merely above kMaxScale is capped.
std::optional<int> wholeNumber(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < 1) return std::nullopt;
    return value > kMaxScale ? kMaxScale : static_cast<int>(value);
}

} // namespace

int desktopScale(const char* gdkScale, std::optional<double> xftDpi) {
    if (const auto chosen = wholeNumber(gdkScale)) return *chosen;
    if (!xftDpi || !std::isfinite(*xftDpi) || *xftDpi < 96.0) return 1;
    // Rounds down, so 192 gives 2 but 144 gives 1; the cap is tested before the cast because a
    // double beyond int's range cannot be converted.
    const double factor = std::floor(*xftDpi / 96.0);
    return factor > kMaxScale ? kMaxScale : static_cast<int>(factor);
}

std::optional<double> xftDpiFromResources(const char* resources) {
    if (!resources) return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return std::nullopt;
    std::optional<double> dpi;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr && type &&
        std::strcmp(type, "String") == 0) {
        // value.addr points into the database, so the number is parsed before that is destroyed.
        char* end = nullptr;
        const double parsed = std::strtod(value.addr, &end);
        if (end != value.addr && parsed > 0) dpi = parsed;
    }
    XrmDestroyDatabase(database);
    return dpi;
}

std::optional<double> xftDpiOfDisplay() {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) return std::nullopt;
    // The resource string belongs to the connection, so it is parsed before closing.
    const std::optional<double> dpi = xftDpiFromResources(XResourceManagerString(x));
    XCloseDisplay(x);
    return dpi;
}

} // namespace display::sdl
