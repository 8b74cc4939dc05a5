// x11_presenter.h: putting a window's changed pixels on the screen.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "windef.h"

namespace display::x11 {

// Presents through one shared-memory segment of at most 128 KiB, in strips of whole rows,
// when the server can attach it (MIT-SHM on the same machine); otherwise through
// PutImage requests, split to fit the server's request size.
class Presenter {
public:
    // Checks that the screen takes our pixels as they are (24-bit true colour, 32 bits per
    // pixel, 0x00RRGGBB in the machine's byte order). False with a reason when not.
    bool init(xcb_connection_t* connection, const xcb_screen_t* screen, std::string& error);
    void close();

    // Shows dirty (surface pixels) of surface in the window, whose size on the screen is
    // deviceWidth x deviceHeight, each surface pixel as scale x scale device pixels.
    void present(xcb_window_t window, const gdi::Surface& surface, RECT dirty, int deviceWidth,
                 int deviceHeight, int scale);

    bool sharesMemory() const { return m_shm.usable; }

private:
    struct Segment {
        bool tried = false;  // the extension was asked once
        bool usable = false; // attached, or attachable when first needed
        uint32_t id = 0;     // the server's xcb_shm_seg_t
        int shmId = -1;
        uint8_t* memory = nullptr;
        size_t size = 0;
        // The server reads the segment after the request: the reply to this request, sent
        // after the PutImage, says it is done.
        std::optional<xcb_get_input_focus_cookie_t> inUse;
    };

    bool ensureSegment(size_t bytes);
    void releaseSegment();
    void waitUntilSegmentFree();
    void putThroughSegment(xcb_window_t window, const gdi::Surface& surface, RECT rect, int scale);
    void putInRequests(xcb_window_t window, const gdi::Surface& surface, RECT rect, int scale);

    xcb_connection_t* m_connection = nullptr;
    xcb_gcontext_t m_gc = 0;
    uint8_t m_depth = 24;
    Segment m_shm;
    std::vector<uint8_t> m_strip; // the PutImage fallback's pixels
};

} // namespace display::x11
