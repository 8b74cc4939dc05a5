// x11_presenter.cpp: MIT-SHM with a PutImage fallback.
#include "x11_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "pixel_copy.h"

namespace display::x11 {

namespace {

// The segment holds at most this much; a larger rectangle goes through it in strips. A
// whole window's worth would stay resident for the life of the program for the sake of the
// first frame and the rare full repaint, which take a few strips more.
constexpr size_t kSegmentBytes = 128 * 1024;

const xcb_visualtype_t* rootVisual(const xcb_screen_t* screen) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
         xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
             xcb_visualtype_next(&visuals))
            if (visuals.data->visual_id == screen->root_visual) return visuals.data;
    }
    return nullptr;
}

uint8_t bitsPerPixelOfDepth(const xcb_setup_t* setup, uint8_t depth) {
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
         xcb_format_next(&formats))
        if (formats.data->depth == depth) return formats.data->bits_per_pixel;
    return 0;
}

} // namespace

bool Presenter::init(xcb_connection_t* connection, const xcb_screen_t* screen, std::string& error) {
    m_connection = connection;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_visualtype_t* visual = rootVisual(screen);
    const bool ourByteOrder = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) ==
                              (std::endian::native == std::endian::little);
    if (!visual || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || screen->root_depth != 24 ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF ||
        bitsPerPixelOfDepth(setup, 24) != 32 || !ourByteOrder) {
        error = "the X screen is not 24-bit true colour with 32-bit pixels";
        return false;
    }
    m_depth = screen->root_depth;
    m_gc = xcb_generate_id(connection);
    const uint32_t noExposures = 0;
    xcb_create_gc(connection, m_gc, screen->root, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return true;
}

void Presenter::close() {
    if (!m_connection) return;
    releaseSegment();
    if (m_gc) xcb_free_gc(m_connection, m_gc);
    m_gc = 0;
    m_connection = nullptr;
}

void Presenter::present(xcb_window_t window, const gdi::Surface& surface, RECT dirty,
                        int deviceWidth, int deviceHeight, int scale) {
    if (!m_connection || surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < static_cast<size_t>(surface.width) * surface.height)
        return;
    const RECT rect = common::clipToBoth(dirty, surface, deviceWidth, deviceHeight, scale);
    if (rect.left >= rect.right) return;
    // Whole source rows per strip, at least one.
    const size_t rowBytes = static_cast<size_t>(rect.right - rect.left) * scale * scale * 4;
    const int rowsPerStrip = static_cast<int>(std::max<size_t>(1, kSegmentBytes / rowBytes));
    const int rows = rect.bottom - rect.top;
    if (ensureSegment(rowBytes * std::min(rows, rowsPerStrip))) {
        for (int top = rect.top; top < rect.bottom; top += rowsPerStrip) {
            const RECT strip{rect.left, static_cast<int16_t>(top), rect.right,
                             static_cast<int16_t>(std::min<int>(top + rowsPerStrip, rect.bottom))};
            putThroughSegment(window, surface, strip, scale);
        }
    } else {
        putInRequests(window, surface, rect, scale);
    }
    xcb_flush(m_connection);
}

bool Presenter::ensureSegment(size_t bytes) {
    if (!m_shm.tried) {
        m_shm.tried = true;
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(m_connection, &xcb_shm_id);
        m_shm.usable = extension && extension->present;
    }
    if (!m_shm.usable) return false;
    if (m_shm.memory && m_shm.size >= bytes) return true;
    releaseSegment();
    // Rounded up to whole 16 KiB, so that a few slightly larger rectangles grow it once.
    const size_t size = (bytes + 0x3FFF) & ~size_t{0x3FFF};
    const int shmId = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (shmId < 0) {
        m_shm.usable = false;
        return false;
    }
    void* memory = shmat(shmId, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(shmId, IPC_RMID, nullptr);
        m_shm.usable = false;
        return false;
    }
    const xcb_shm_seg_t id = xcb_generate_id(m_connection);
    xcb_generic_error_t* failure =
        xcb_request_check(m_connection, xcb_shm_attach_checked(m_connection, id, shmId, 0));
    // Attached or not, the segment goes away with the last detach: nothing is left behind
    // when the process dies.
    shmctl(shmId, IPC_RMID, nullptr);
    if (failure) {
        // A server on another machine cannot reach our memory.
        std::free(failure);
        shmdt(memory);
        m_shm.usable = false;
        return false;
    }
    m_shm.id = id;
    m_shm.shmId = shmId;
    m_shm.memory = static_cast<uint8_t*>(memory);
    m_shm.size = size;
    return true;
}

void Presenter::waitUntilSegmentFree() {
    if (!m_shm.inUse) return;
    std::free(xcb_get_input_focus_reply(m_connection, *m_shm.inUse, nullptr));
    m_shm.inUse.reset();
}

void Presenter::releaseSegment() {
    if (!m_shm.memory) return;
    waitUntilSegmentFree();
    xcb_shm_detach(m_connection, m_shm.id);
    // The server must be done with it before our mapping goes.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    shmdt(m_shm.memory);
    m_shm.memory = nullptr;
    m_shm.size = 0;
}

void Presenter::putThroughSegment(xcb_window_t window, const gdi::Surface& surface, RECT rect,
                                  int scale) {
    waitUntilSegmentFree();
    const int width = (rect.right - rect.left) * scale;
    const int height = (rect.bottom - rect.top) * scale;
    common::copyScaled(surface, rect, scale, m_shm.memory, width * 4);
    xcb_shm_put_image(m_connection, window, m_gc, static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), 0, 0, static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), static_cast<int16_t>(rect.left * scale),
                      static_cast<int16_t>(rect.top * scale), m_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                      m_shm.id, 0);
    m_shm.inUse = xcb_get_input_focus(m_connection);
}

void Presenter::putInRequests(xcb_window_t window, const gdi::Surface& surface, RECT rect,
                              int scale) {
    const int width = (rect.right - rect.left) * scale;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // The request's own fields take 24 bytes; the rest of the largest request is pixels.
    const size_t maxBytes = static_cast<size_t>(xcb_get_maximum_request_length(m_connection)) * 4;
    const int rowsPerRequest = std::max<int>(1, static_cast<int>((maxBytes - 24) / rowBytes));
    // Whole source rows per request, so that each request's rows are copied once.
    const int sourceRows = std::max(1, rowsPerRequest / scale);
    for (int top = rect.top; top < rect.bottom; top += sourceRows) {
        const RECT strip{rect.left, static_cast<int16_t>(top), rect.right,
                         static_cast<int16_t>(std::min<int>(top + sourceRows, rect.bottom))};
        const int height = (strip.bottom - strip.top) * scale;
        m_strip.resize(rowBytes * height);
        common::copyScaled(surface, strip, scale, m_strip.data(), static_cast<int>(rowBytes));
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, m_gc,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                      static_cast<int16_t>(rect.left * scale), static_cast<int16_t>(top * scale), 0,
                      m_depth, static_cast<uint32_t>(m_strip.size()), m_strip.data());
    }
}

} // namespace display::x11
