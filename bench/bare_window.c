/* bare_window.c: the least a program can do to show a window like the dialog: one Xlib
 * window of the dialog's size, filled with red on every Expose, reading its input until it
 * is asked to end. The whole-process benchmark measures it beside the real program in the
 * same run, as the floor the program's start and memory are compared with. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

static void endOnSignal(int number) {
    (void)number;
    _exit(0);
}

int main(void) {
    signal(SIGTERM, endOnSignal);
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 8, 30, 394, 262, 0, 0, 0);
    XStoreName(display, window, "Bare Xlib Window");
    XSelectInput(display, window,
                 ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                     ButtonReleaseMask | PointerMotionMask);
    const GC gc = XCreateGC(display, window, 0, NULL);
    XSetForeground(display, gc, 0xFF0000);
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            XFillRectangle(display, window, gc, 0, 0, 394, 262);
            XFlush(display);
        }
    }
}
