// x11_shm_requests.h: the MIT-SHM requests the presenter sends, put together here over the
// client library's request call. libxcb-shm, the generated code of the whole extension, would
// be one more library to load and map at every start for three fixed-size requests; only its
// header is used, for the requests' layout.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

namespace display::x11 {

// The extension as the client library looks it up ("MIT-SHM"): xcb_prefetch_extension_data
// and xcb_get_extension_data take it, and its major opcode tells its errors.
xcb_extension_t* shmExtension();

// ShmAttach, unchecked: a refusal comes back as an error event.
void shmAttach(xcb_connection_t* connection, uint32_t segment, uint32_t shmId, bool readOnly);
// ShmDetach.
void shmDetach(xcb_connection_t* connection, uint32_t segment);

// ShmPutImage of the source rectangle of an image totalWidth x totalHeight that starts offset
// bytes into the segment, to (dstX, dstY) of the drawable; no completion event.
struct ShmImage {
    uint32_t segment = 0;
    uint32_t offset = 0;
    uint16_t totalWidth = 0;
    uint16_t totalHeight = 0;
    uint8_t depth = 0;
    uint8_t format = XCB_IMAGE_FORMAT_Z_PIXMAP;
};
void shmPutImage(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                 const ShmImage& image, xcb_rectangle_t source, int16_t dstX, int16_t dstY);

} // namespace display::x11
