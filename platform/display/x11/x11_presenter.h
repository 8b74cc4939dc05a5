// x11_presenter.h: putting a window's changed pixels on the screen.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi/surface.h"
#include "windef.h"
#include "x11_shared_frames.h"

namespace display::x11 {

// Presents without ever waiting for the server. Where the server shares memory with us (a
// local connection and MIT-SHM), the window's framebuffer is itself shared and the server
// reads the changed rectangle from it in place; a framebuffer elsewhere (scaled windows, a
// test's own surface) is copied into a shared frame of the window's own first. Elsewhere the
// pixels go in PutImage requests, each within the server's request size.
//
// A present is not waited for: the window system may draw the next changes into the frame
// before the server has read the last ones, and the server then shows them a moment early;
// every change is presented in its turn, so the screen ends with exactly what was drawn.
class Presenter {
public:
    // Checks that the screen takes our pixels as they are (24-bit true colour, 32 bits per
    // pixel, 0x00RRGGBB in the machine's byte order). False with a reason when not.
    // local: the connection is on this machine, so the server can map our memory. The
    // MIT-SHM extension's data must have been asked for at connect.
    bool init(xcb_connection_t* connection, const xcb_screen_t* screen, bool local,
              std::string& error);
    void close();

    // Where framebuffers drawn at scale 1 should live to be presented in place; null when
    // no memory is shared with the server.
    std::pmr::memory_resource* frameMemory();

    // Shows dirty (surface pixels) of surface in the window, whose size on the screen is
    // deviceWidth x deviceHeight, each surface pixel as scale x scale device pixels.
    void present(xcb_window_t window, const gdi::Surface& surface, RECT dirty, int deviceWidth,
                 int deviceHeight, int scale);
    // The window is gone: its copy goes with it.
    void forget(xcb_window_t window);

    // An error of a request no one waited for. True when it says the server cannot attach
    // our memory: shared memory is then given up, and every window must be presented again.
    bool refusedBy(const xcb_generic_error_t& error);

    bool sharesMemory() const { return m_frames.usable(); }

private:
    struct Copy {
        explicit Copy(std::pmr::memory_resource* memory) : pixels(memory) {}
        std::pmr::vector<uint8_t> pixels; // the window's device pixels, row by row
    };

    void putShared(xcb_window_t window, const SharedFrames::Segment& segment, size_t offset,
                   int totalWidth, int totalHeight, RECT deviceRect);
    void putInRequests(xcb_window_t window, const gdi::Surface& surface, RECT rect, int scale);

    xcb_connection_t* m_connection = nullptr;
    xcb_gcontext_t m_gc = 0;
    uint8_t m_depth = 24;
    uint8_t m_shmOpcode = 0;
    SharedFrames m_frames;
    // Scaled or foreign framebuffers, copied per window into a shared frame of its own.
    std::unordered_map<xcb_window_t, Copy> m_copies;
    std::vector<uint8_t> m_strip; // the PutImage requests' pixels
};

} // namespace display::x11
