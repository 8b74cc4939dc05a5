// desktop_scale.cpp: choosing the scale from what the desktop tells.
#include "desktop_scale.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace display::common {

namespace {

std::optional<int> wholeNumber(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < 1) return std::nullopt;
    return value > kMaxScale ? kMaxScale : static_cast<int>(value);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A component of a resource name matches by name or by class, "Xft"/"Xft" and "dpi"/"Dpi".
bool componentMatches(std::string_view component, size_t index) {
    static constexpr std::string_view kNames[] = {"Xft", "dpi"};
    static constexpr std::string_view kClasses[] = {"Xft", "Dpi"};
    return component == kNames[index] || component == kClasses[index] || component == "?";
}

// How well the binding matches Xft.dpi: 0 not at all, 2 exactly, 1 through a loose binding.
int matchOfXftDpi(std::string_view binding) {
    struct Part {
        bool loose;
        std::string_view name;
    };
    std::vector<Part> parts;
    bool loose = false;
    size_t start = 0;
    for (size_t i = 0; i <= binding.size(); ++i) {
        if (i < binding.size() && binding[i] != '.' && binding[i] != '*') continue;
        if (i > start) {
            parts.push_back({loose, binding.substr(start, i - start)});
            loose = false;
        }
        if (i < binding.size() && binding[i] == '*') loose = true;
        start = i + 1;
    }
    if (parts.empty()) return 0;
    // The last component must be dpi; what comes before it must be Xft or be skipped by a '*'.
    if (!componentMatches(parts.back().name, 1)) return 0;
    if (parts.size() == 1) return parts.back().loose ? 1 : 0;
    if (parts.size() == 2 && componentMatches(parts[0].name, 0))
        return (!parts[0].loose && !parts[1].loose) ? 2 : 1;
    return 0;
}

} // namespace

int desktopScale(const char* gdkScale, std::optional<double> xftDpi) {
    if (const auto chosen = wholeNumber(gdkScale)) return *chosen;
    if (!xftDpi || !std::isfinite(*xftDpi) || *xftDpi < 96.0) return 1;
    // Positive here, so the conversion's truncation rounds down.
    const double factor = *xftDpi / 96.0;
    return factor > kMaxScale ? kMaxScale : static_cast<int>(factor);
}

std::optional<double> xftDpiFromResources(const char* resources) {
    if (!resources) return std::nullopt;
    std::optional<double> dpi;
    int best = 0;
    std::string_view rest(resources);
    while (!rest.empty()) {
        const size_t newline = rest.find('\n');
        const std::string_view line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const int match = matchOfXftDpi(trimmed(line.substr(0, colon)));
        if (match == 0 || match < best) continue;
        const std::string value(trimmed(line.substr(colon + 1)));
        char* end = nullptr;
        const double parsed = std::strtod(value.c_str(), &end);
        if (end == value.c_str() || *end != '\0' || !(parsed > 0)) continue;
        dpi = parsed;
        best = match;
    }
    return dpi;
}

SIZE workAreaOnScreen(uint32_t left, uint32_t top, uint32_t width, uint32_t height, SIZE screen) {
    const auto farEdge = [](uint32_t start, uint32_t length, int16_t screenLength) {
        const uint64_t edge = uint64_t{start} + length;
        return static_cast<int16_t>(std::min<uint64_t>(edge, static_cast<uint64_t>(screenLength)));
    };
    if (width == 0 || height == 0 ||
        left >= static_cast<uint32_t>(std::max<int16_t>(screen.cx, 0)) ||
        top >= static_cast<uint32_t>(std::max<int16_t>(screen.cy, 0)))
        return screen;
    return SIZE{farEdge(left, width, screen.cx), farEdge(top, height, screen.cy)};
}

} // namespace display::common
