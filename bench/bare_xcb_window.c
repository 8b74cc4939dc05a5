/* bare_xcb_window.c: the least an xcb program does to show a frame like the dialog's: one
 * window of the dialog's size whose pixels it keeps in memory (all red) and puts with core
 * PutImage requests on every Expose, reading its input until it is asked to end. It waits
 * for the server not once. The whole-process benchmark measures it beside the real program
 * in the same run, locally and over a slow connection, as the floor of start and memory. */
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xcb/xcb.h>

enum { Width = 394, Height = 262 };

static void endOnSignal(int number) {
    (void)number;
    _exit(0);
}

/* The whole frame in as few requests as the connection's set-up allows. */
static void putFrame(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc,
                     uint8_t depth, const uint32_t* frame) {
    const size_t maxBytes = (size_t)xcb_get_setup(connection)->maximum_request_length * 4;
    const int rowsPerRequest = (int)((maxBytes - 24) / (Width * 4));
    for (int top = 0; top < Height; top += rowsPerRequest) {
        const int rows = top + rowsPerRequest > Height ? Height - top : rowsPerRequest;
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, Width, (uint16_t)rows, 0,
                      (int16_t)top, 0, depth, (uint32_t)(rows * Width * 4),
                      (const uint8_t*)(frame + (size_t)top * Width));
    }
    xcb_flush(connection);
}

int main(void) {
    signal(SIGTERM, endOnSignal);
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    uint32_t* frame = malloc((size_t)Width * Height * 4);
    if (!frame) return 1;
    for (size_t i = 0; i < (size_t)Width * Height; ++i) frame[i] = 0xFF0000;

    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                            XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                            XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 8, 30, Width, Height,
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    static const char title[] = "Bare xcb Window";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, sizeof title - 1, title);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, window, 0, NULL);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    for (;;) {
        xcb_generic_event_t* event = xcb_wait_for_event(connection);
        if (!event) return 0;
        if ((event->response_type & 0x7F) == XCB_EXPOSE && ((xcb_expose_event_t*)event)->count == 0)
            putFrame(connection, window, gc, screen->root_depth, frame);
        free(event);
    }
}
