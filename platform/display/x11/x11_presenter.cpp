// x11_presenter.cpp: MIT-SHM from the framebuffer itself, with PutImage as the fallback.
#include "x11_presenter.h"

#include <xcb/shm.h> // the requests' numbers, for the errors

#include <algorithm>
#include <bit>

#include "pixel_copy.h"
#include "x11_shm_requests.h"

namespace display::x11 {

namespace {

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

RECT scaled(RECT rect, int scale) {
    return RECT{static_cast<int16_t>(rect.left * scale), static_cast<int16_t>(rect.top * scale),
                static_cast<int16_t>(rect.right * scale),
                static_cast<int16_t>(rect.bottom * scale)};
}

} // namespace

bool Presenter::init(xcb_connection_t* connection, const xcb_screen_t* screen, bool local,
                     std::string& error) {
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
    // Asked for at connect, so its answer came with the first round.
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, shmExtension());
    const bool offered = local && shm && shm->present;
    if (offered) m_shmOpcode = shm->major_opcode;
    m_frames.init(connection, offered);
    return true;
}

void Presenter::close() {
    if (!m_connection) return;
    m_copies.clear();
    m_frames.close();
    if (m_gc) xcb_free_gc(m_connection, m_gc);
    m_gc = 0;
    m_connection = nullptr;
}

std::pmr::memory_resource* Presenter::frameMemory() {
    return m_frames.usable() ? &m_frames : nullptr;
}

void Presenter::forget(xcb_window_t window) {
    m_copies.erase(window);
}

bool Presenter::refusedBy(const xcb_generic_error_t& error) {
    if (m_shmOpcode == 0 || error.major_code != m_shmOpcode || error.minor_code != XCB_SHM_ATTACH ||
        !m_frames.usable())
        return false;
    m_frames.refuse();
    m_copies.clear();
    return true;
}

void Presenter::present(xcb_window_t window, const gdi::Surface& surface, RECT dirty,
                        int deviceWidth, int deviceHeight, int scale) {
    const size_t count = static_cast<size_t>(surface.width) * surface.height;
    if (!m_connection || surface.width <= 0 || surface.height <= 0 || surface.pixels.size() < count)
        return;
    const RECT rect = common::clipToBoth(dirty, surface, deviceWidth, deviceHeight, scale);
    if (rect.left >= rect.right) return;
    const size_t bytes = count * sizeof(gdi::Pixel);
    const SharedFrames::Segment* segment =
        scale == 1 ? m_frames.holding(surface.pixels.data(), bytes) : nullptr;
    if (segment) {
        // Drawn where it is presented: the server reads the framebuffer itself.
        const auto* first = reinterpret_cast<const uint8_t*>(surface.pixels.data());
        putShared(window, *segment, static_cast<size_t>(first - segment->memory), surface.width,
                  surface.height, rect);
    } else if (m_frames.usable()) {
        Copy& copy = m_copies.try_emplace(window, &m_frames).first->second;
        const size_t deviceBytes = static_cast<size_t>(deviceWidth) * deviceHeight * 4;
        if (copy.pixels.size() != deviceBytes) {
            copy.pixels.clear();
            copy.pixels.shrink_to_fit();
            copy.pixels.resize(deviceBytes);
        }
        const RECT device = scaled(rect, scale);
        const size_t pitch = static_cast<size_t>(deviceWidth) * 4;
        common::copyScaled(surface, rect, scale,
                           copy.pixels.data() + device.top * pitch + device.left * 4,
                           static_cast<int>(pitch));
        segment = m_frames.holding(copy.pixels.data(), deviceBytes);
        if (segment)
            putShared(window, *segment, 0, deviceWidth, deviceHeight, device);
        else
            putInRequests(window, surface, rect, scale);
    } else {
        putInRequests(window, surface, rect, scale);
    }
    xcb_flush(m_connection);
}

void Presenter::putShared(xcb_window_t window, const SharedFrames::Segment& segment, size_t offset,
                          int totalWidth, int totalHeight, RECT deviceRect) {
    const auto width = static_cast<uint16_t>(deviceRect.right - deviceRect.left);
    const auto height = static_cast<uint16_t>(deviceRect.bottom - deviceRect.top);
    const ShmImage image{segment.id,
                         static_cast<uint32_t>(offset),
                         static_cast<uint16_t>(totalWidth),
                         static_cast<uint16_t>(totalHeight),
                         m_depth,
                         XCB_IMAGE_FORMAT_Z_PIXMAP};
    shmPutImage(m_connection, window, m_gc, image, {deviceRect.left, deviceRect.top, width, height},
                deviceRect.left, deviceRect.top);
}

void Presenter::putInRequests(xcb_window_t window, const gdi::Surface& surface, RECT rect,
                              int scale) {
    const int width = (rect.right - rect.left) * scale;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // The request's own fields take 24 bytes; the rest of the largest request is pixels. The
    // size of the connection's set-up, never a larger one that would have to be asked for.
    const size_t maxBytes =
        static_cast<size_t>(xcb_get_setup(m_connection)->maximum_request_length) * 4;
    const int rowsPerRequest = std::max<int>(1, static_cast<int>((maxBytes - 24) / rowBytes));
    // Whole source rows per request, so that each request's rows are copied once.
    const int sourceRows = std::max(1, rowsPerRequest / scale);
    // Rows as wide as the framebuffer lie one after another in it: sent from where they are.
    const bool inPlace = scale == 1 && rect.left == 0 && rect.right == surface.width;
    for (int top = rect.top; top < rect.bottom; top += sourceRows) {
        const RECT strip{rect.left, static_cast<int16_t>(top), rect.right,
                         static_cast<int16_t>(std::min<int>(top + sourceRows, rect.bottom))};
        const int height = (strip.bottom - strip.top) * scale;
        const uint8_t* data = reinterpret_cast<const uint8_t*>(surface.row(top));
        if (!inPlace) {
            m_strip.resize(rowBytes * height);
            common::copyScaled(surface, strip, scale, m_strip.data(), static_cast<int>(rowBytes));
            data = m_strip.data();
        }
        xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, m_gc,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                      static_cast<int16_t>(rect.left * scale), static_cast<int16_t>(top * scale), 0,
                      m_depth, static_cast<uint32_t>(rowBytes * height), data);
    }
}

} // namespace display::x11
