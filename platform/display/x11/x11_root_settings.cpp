// x11_root_settings.cpp: the root window's resources and work area.
#include "x11_root_settings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "desktop_scale.h"

namespace display::x11 {

namespace {

// The CARDINAL values of a root window property; empty when it is not there.
std::vector<uint32_t> takeCardinals(xcb_connection_t* connection,
                                    xcb_get_property_cookie_t cookie) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return {};
    std::vector<uint32_t> values;
    if (reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_get_property_cookie_t requestCardinals(xcb_connection_t* connection, xcb_window_t root,
                                           xcb_atom_t property) {
    return xcb_get_property(connection, 0, root, property, XCB_ATOM_CARDINAL, 0, 1024);
}

} // namespace

xcb_get_property_cookie_t requestResources(xcb_connection_t* connection, xcb_window_t root) {
    return xcb_get_property(connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0,
                            16 * 1024 * 1024);
}

std::string takeResources(xcb_connection_t* connection, xcb_get_property_cookie_t cookie) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return {};
    std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                     static_cast<size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

WorkAreaCookies requestWorkArea(xcb_connection_t* connection, xcb_window_t root,
                                const Atoms& atoms) {
    return {requestCardinals(connection, root, atoms.netWorkarea),
            requestCardinals(connection, root, atoms.netCurrentDesktop)};
}

SIZE takeWorkArea(xcb_connection_t* connection, const xcb_screen_t& screen,
                  const WorkAreaCookies& cookies) {
    const auto clamp = [](uint32_t v) {
        return static_cast<int16_t>(std::min<uint32_t>(v, 0x7FFF));
    };
    const SIZE whole{clamp(screen.width_in_pixels), clamp(screen.height_in_pixels)};
    const std::vector<uint32_t> areas = takeCardinals(connection, cookies.areas);
    const std::vector<uint32_t> current = takeCardinals(connection, cookies.currentDesktop);
    size_t desktop = current.empty() ? 0 : current[0];
    if ((desktop + 1) * 4 > areas.size()) desktop = 0;
    if (areas.size() < 4) return whole;
    // A desktop may claim more than the screen: only the part on the screen holds windows.
    const uint32_t* area = &areas[desktop * 4];
    return common::workAreaOnScreen(area[0], area[1], area[2], area[3], whole);
}

} // namespace display::x11
