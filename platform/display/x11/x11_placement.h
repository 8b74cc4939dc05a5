// x11_placement.h: keeping every window's frame on the work area, once the frame is known.
//
// The window system places a window by its client area; a window manager then puts its
// frame (a caption, borders) around it, with static gravity outside the client area. A box
// centred over the dialog near the screen's top would have its caption above the screen.
// So each window is placed again when its frame is known, and later windows are placed
// with the frame of the earlier ones from the start:
// - a window manager that follows EWMH says how wide the frame is in _NET_FRAME_EXTENTS on
//   the window; asking with _NET_REQUEST_FRAME_EXTENTS before mapping makes it say so early;
// - one that does not (twm) reparents the window into its frame: the frame's geometry and
//   where the window sits in it give the same four widths.
// No answer is waited for: the requests go out with the others, and their replies are taken
// as they come, between events. The work area is read the same way.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>

#include "windef.h"
#include "x11_atoms.h"

namespace display::x11 {

// How far a frame reaches out of its client area on each side, in device pixels.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The client area's position that puts its frame wholly on the work area where it fits
// (the top-left corner first where it does not), device pixels.
POINT clientOnWorkArea(RECT client, const FrameExtents& frame, RECT workArea);

// The current desktop's work area from _NET_WORKAREA's values (x, y, width, height for each
// desktop) and _NET_CURRENT_DESKTOP's; the screen where there is none.
RECT workAreaFrom(const uint32_t* areas, size_t areaValues, const uint32_t* current,
                  size_t currentValues, RECT screen);

class Placement {
public:
    void init(xcb_connection_t* connection, const xcb_screen_t* screen, const Atoms& atoms);

    // Where a window whose client area the window system wants at client (device pixels)
    // goes now, with the frame known for its kind of window; remembered for when its own
    // frame becomes known.
    POINT place(xcb_window_t window, RECT client, bool owned);
    // Asks the window manager for the frame's widths; before the window is mapped.
    void beforeMap(xcb_window_t window);
    void forget(xcb_window_t window);

    // Events about our windows that tell of their frame.
    void onPropertyNotify(const xcb_property_notify_event_t& event);
    void onReparentNotify(const xcb_reparent_notify_event_t& event);
    // Takes the replies that have come and moves each window whose frame became known so
    // that the frame lies on the work area.
    void takeReplies();

private:
    struct Free {
        void operator()(void* reply) const { std::free(reply); }
    };
    struct Framed {
        RECT client{};  // where the window system wants the client area, device pixels
        POINT placed{}; // where it was put
        bool owned = false;
        std::optional<FrameExtents> extents;
        bool fromEwmh = false; // the window manager said so itself
        // Replies still to come: the frame-extents property, and the frame's geometry and
        // place in the tree after a reparenting.
        std::optional<xcb_get_property_cookie_t> extentsReply;
        std::optional<xcb_get_geometry_cookie_t> frameGeometry;
        std::optional<xcb_query_tree_cookie_t> frameTree;
        POINT inFrame{}; // the window's place in its new parent
        // The replies about the frame as they come, until both are there.
        std::unique_ptr<xcb_get_geometry_reply_t, Free> geometry;
        std::unique_ptr<xcb_query_tree_reply_t, Free> tree;
    };

    RECT workArea();
    bool managerTellsFrames();
    void settle(xcb_window_t window, Framed& framed, const FrameExtents& extents);
    void takeFrameGeometry(xcb_window_t window, Framed& framed);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    Atoms m_atoms;
    RECT m_screen{};
    std::optional<xcb_get_property_cookie_t> m_areasReply;
    std::optional<xcb_get_property_cookie_t> m_currentReply;
    std::optional<xcb_get_property_cookie_t> m_supportedReply;
    std::optional<bool> m_managerTellsFrames;
    std::optional<RECT> m_workArea;
    // The frame last seen on a window without an owner and on one with (a dialog's frame
    // may differ): what a new window of that kind is placed with.
    std::optional<FrameExtents> m_lastFrame[2];
    std::unordered_map<xcb_window_t, Framed> m_windows;
};

} // namespace display::x11
