/* round_trip_counter.c: preloaded into the program (LD_PRELOAD), counts how often it waits
 * for the X server before its first frame, as the client library sees it.
 *
 * A wait is a round trip when it is for a request sent after the last counted wait began:
 * an answer to a request that went out before then was already on its way while that wait
 * lasted. So twenty atoms asked for together and then taken one by one are one round trip,
 * and an answer asked for only after another came back is one more. Every request's number
 * comes from libxcb's send functions; every wait goes through xcb_wait_for_reply (the
 * generated xcb_*_reply functions call it), its 64-bit form, or xcb_request_check.
 *
 * Once the first PutImage or ShmPutImage is made (by libxcb's function for it, or as a
 * request of the program's own making sent through xcb_send_request), the count goes to the
 * file that QV_ROUND_TRIP_LOG names: "round trips before the first frame: N", then one line
 * per counted wait saying which request it was for and where in which file it was called
 * from. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/uio.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#define MAX_NOTED 64

static uint64_t g_sent;      /* the highest request number sent */
static uint64_t g_flightEnd; /* the highest sent when the last counted wait began */
static int g_roundTrips;
static int g_reported;
static char g_noted[MAX_NOTED][160];

static void* next(const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        fprintf(stderr, "round_trip_counter: no %s\n", name);
        abort();
    }
    return found;
}

static uint64_t sent(uint64_t request) {
    if (request > g_sent) g_sent = request;
    return request;
}

static void waitingFor(uint64_t request, const void* caller) {
    if (g_reported || request <= g_flightEnd) return;
    if (g_roundTrips < MAX_NOTED) {
        Dl_info info;
        const int known = dladdr(caller, &info);
        snprintf(g_noted[g_roundTrips], sizeof g_noted[0], "request %llu from %s+0x%lx",
                 (unsigned long long)request, known && info.dli_fname ? info.dli_fname : "?",
                 known ? (unsigned long)((const char*)caller - (const char*)info.dli_fbase) : 0ul);
    }
    ++g_roundTrips;
    g_flightEnd = g_sent;
}

static void firstFrame(void) {
    if (g_reported) return;
    g_reported = 1;
    const char* path = getenv("QV_ROUND_TRIP_LOG");
    FILE* log = path ? fopen(path, "w") : NULL;
    if (!log) return;
    fprintf(log, "round trips before the first frame: %d\n", g_roundTrips);
    for (int i = 0; i < g_roundTrips && i < MAX_NOTED; ++i) fprintf(log, "%s\n", g_noted[i]);
    fclose(log);
}

/* A request that puts a frame: the program sends MIT-SHM's ShmPutImage as a request of its
 * own making. Noted once it is made: a wait inside it (for the extension's opcode) is still
 * before the first frame. */
static uint64_t made(uint64_t number, const xcb_protocol_request_t* request) {
    if (!request->ext && request->opcode == XCB_PUT_IMAGE) firstFrame();
    if (request->ext && request->ext->name && strcmp(request->ext->name, "MIT-SHM") == 0 &&
        request->opcode == XCB_SHM_PUT_IMAGE)
        firstFrame();
    return sent(number);
}

unsigned int xcb_send_request(xcb_connection_t* c, int flags, struct iovec* vector,
                              const xcb_protocol_request_t* request) {
    static unsigned int (*real)(xcb_connection_t*, int, struct iovec*,
                                const xcb_protocol_request_t*);
    if (!real) real = next("xcb_send_request");
    return (unsigned int)made(real(c, flags, vector, request), request);
}

uint64_t xcb_send_request64(xcb_connection_t* c, int flags, struct iovec* vector,
                            const xcb_protocol_request_t* request) {
    static uint64_t (*real)(xcb_connection_t*, int, struct iovec*, const xcb_protocol_request_t*);
    if (!real) real = next("xcb_send_request64");
    return made(real(c, flags, vector, request), request);
}

unsigned int xcb_send_request_with_fds(xcb_connection_t* c, int flags, struct iovec* vector,
                                       const xcb_protocol_request_t* request, unsigned int num_fds,
                                       int* fds) {
    static unsigned int (*real)(xcb_connection_t*, int, struct iovec*,
                                const xcb_protocol_request_t*, unsigned int, int*);
    if (!real) real = next("xcb_send_request_with_fds");
    return (unsigned int)made(real(c, flags, vector, request, num_fds, fds), request);
}

uint64_t xcb_send_request_with_fds64(xcb_connection_t* c, int flags, struct iovec* vector,
                                     const xcb_protocol_request_t* request, unsigned int num_fds,
                                     int* fds) {
    static uint64_t (*real)(xcb_connection_t*, int, struct iovec*, const xcb_protocol_request_t*,
                            unsigned int, int*);
    if (!real) real = next("xcb_send_request_with_fds64");
    return made(real(c, flags, vector, request, num_fds, fds), request);
}

void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e) {
    static void* (*real)(xcb_connection_t*, unsigned int, xcb_generic_error_t**);
    if (!real) real = next("xcb_wait_for_reply");
    waitingFor(request, __builtin_return_address(0));
    return real(c, request, e);
}

void* xcb_wait_for_reply64(xcb_connection_t* c, uint64_t request, xcb_generic_error_t** e) {
    static void* (*real)(xcb_connection_t*, uint64_t, xcb_generic_error_t**);
    if (!real) real = next("xcb_wait_for_reply64");
    waitingFor(request, __builtin_return_address(0));
    return real(c, request, e);
}

xcb_generic_error_t* xcb_request_check(xcb_connection_t* c, xcb_void_cookie_t cookie) {
    static xcb_generic_error_t* (*real)(xcb_connection_t*, xcb_void_cookie_t);
    if (!real) real = next("xcb_request_check");
    waitingFor(cookie.sequence, __builtin_return_address(0));
    return real(c, cookie);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dst_x,
                                int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t* data) {
    static xcb_void_cookie_t (*real)(xcb_connection_t*, uint8_t, xcb_drawable_t, xcb_gcontext_t,
                                     uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t,
                                     uint32_t, const uint8_t*);
    if (!real) real = next("xcb_put_image");
    const xcb_void_cookie_t cookie =
        real(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
    firstFrame();
    return cookie;
}

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, xcb_shm_seg_t shmseg, uint32_t offset) {
    static xcb_void_cookie_t (*real)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t,
                                     uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, int16_t,
                                     int16_t, uint8_t, uint8_t, uint8_t, xcb_shm_seg_t, uint32_t);
    if (!real) real = next("xcb_shm_put_image");
    /* Counted after the request is made: a wait inside it (for the extension's opcode) is
     * still before the first frame. */
    const xcb_void_cookie_t cookie =
        real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
             dst_y, depth, format, send_event, shmseg, offset);
    firstFrame();
    return cookie;
}
