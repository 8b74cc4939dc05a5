// x11_shm_requests.cpp: ShmAttach, ShmDetach and ShmPutImage as the MIT-SHM protocol lays
// them out, each one request of fixed size that the client library numbers and sends.
#include "x11_shm_requests.h"

#include <sys/uio.h>
#include <xcb/shm.h>
#include <xcb/xcbext.h>

namespace display::x11 {

namespace {

// The client library fills in its number on the first look-up.
xcb_extension_t g_shm = {"MIT-SHM", 0};

// Sends one request of the extension; the library fills in its major opcode and length.
template <class Request> void send(xcb_connection_t* connection, uint8_t opcode, Request& request) {
    static_assert(sizeof(Request) % 4 == 0, "a request is a whole number of 4-byte units");
    const xcb_protocol_request_t kind = {1, &g_shm, opcode, 1};
    // The library's own use takes the two entries before the request.
    iovec parts[3];
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    xcb_send_request(connection, 0, parts + 2, &kind);
}

} // namespace

xcb_extension_t* shmExtension() {
    return &g_shm;
}

void shmAttach(xcb_connection_t* connection, uint32_t segment, uint32_t shmId, bool readOnly) {
    xcb_shm_attach_request_t request{};
    request.shmseg = segment;
    request.shmid = shmId;
    request.read_only = readOnly ? 1 : 0;
    send(connection, XCB_SHM_ATTACH, request);
}

void shmDetach(xcb_connection_t* connection, uint32_t segment) {
    xcb_shm_detach_request_t request{};
    request.shmseg = segment;
    send(connection, XCB_SHM_DETACH, request);
}

void shmPutImage(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                 const ShmImage& image, xcb_rectangle_t source, int16_t dstX, int16_t dstY) {
    xcb_shm_put_image_request_t request{};
    request.drawable = drawable;
    request.gc = gc;
    request.total_width = image.totalWidth;
    request.total_height = image.totalHeight;
    request.src_x = static_cast<uint16_t>(source.x);
    request.src_y = static_cast<uint16_t>(source.y);
    request.src_width = source.width;
    request.src_height = source.height;
    request.dst_x = dstX;
    request.dst_y = dstY;
    request.depth = image.depth;
    request.format = image.format;
    request.send_event = 0;
    request.shmseg = image.segment;
    request.offset = image.offset;
    send(connection, XCB_SHM_PUT_IMAGE, request);
}

} // namespace display::x11
