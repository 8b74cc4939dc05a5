/* send_delete_window: asks an X window to close, the way a desktop's close button does.
 *
 * Usage: send_delete_window WINDOW_ID
 * WINDOW_ID is decimal or 0x-prefixed hex (as xdotool and xwininfo print it); the display is
 * the one in DISPLAY. Sends the WM_PROTOCOLS client message WM_DELETE_WINDOW, which a
 * window manager sends when the user closes a window; the program decides what to do.
 * Exits 0 once the X server has the message, 1 on a usage error or no display, 2 when there
 * is no such window or it does not take WM_DELETE_WINDOW.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

static int g_badWindow = 0;

static int rememberError(Display* display, XErrorEvent* error) {
    (void)display;
    if (error->error_code == BadWindow) g_badWindow = 1;
    return 0;
}

/* A window that does not list WM_DELETE_WINDOW in WM_PROTOCOLS would ignore the message. */
static int takesDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = NULL;
    int count = 0;
    int found = 0;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            if (protocols[i] == deleteWindow) found = 1;
        XFree(protocols);
    }
    return found;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: send_delete_window WINDOW_ID\n");
        return 1;
    }
    char* end = NULL;
    errno = 0;
    const unsigned long id = strtoul(argv[1], &end, 0);
    if (errno != 0 || end == argv[1] || *end != '\0' || id == 0) {
        fprintf(stderr, "send_delete_window: not a window id: %s\n", argv[1]);
        return 1;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "send_delete_window: cannot open display %s\n", XDisplayName(NULL));
        return 1;
    }
    XSetErrorHandler(rememberError);
    const Window window = (Window)id;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || g_badWindow) {
        fprintf(stderr, "send_delete_window: no window %s\n", argv[1]);
        XCloseDisplay(display);
        return 2;
    }
    if (!takesDeleteWindow(display, window, deleteWindow)) {
        fprintf(stderr, "send_delete_window: window %s does not take WM_DELETE_WINDOW\n", argv[1]);
        XCloseDisplay(display);
        return 2;
    }

    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)deleteWindow;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    const int status = g_badWindow ? 2 : 0;
    XCloseDisplay(display);
    return status;
}
