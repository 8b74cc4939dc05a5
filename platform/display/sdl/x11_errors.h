// x11_errors.h: the one X protocol error that must not end the program.
#pragma once

struct _XDisplay;

namespace display::sdl {

// SDL ends its event wait early by sending a client message to one of our windows on an X
// connection of its own. When the program destroys that window just before the server
// handles the message, the server answers BadWindow, and Xlib's default handler ends the
// process with status 1, typically when SDL closes its connections at exit. The handler
// installed here lets that error pass and hands every other error to the handler that was
// there before. It must be installed before SDL_Init: SDL keeps the handler it finds, passes
// errors on to it, and puts it back before it closes its connections.
void tolerateWakeupsOfDestroyedWindows();

// Puts back the handler from before; after SDL_Quit.
void restoreXErrorHandler();

// When the X connection breaks, Xlib calls its I/O error handler, which by default prints
// several lines and ends the process with exit(). Installed here, a handler notes the loss
// silently and lets Xlib go on (every later call on the connection returns at once), so
// that the display can report ConnectionLost and the run time end the program its own way.
void reportLostConnections();
// Whether the connection of SDL's display broke.
bool connectionLost();
// Lets Xlib go on after the connection of this display (SDL's, known once it made a window)
// broke, rather than exit.
void goOnAfterLossOf(_XDisplay* display);

} // namespace display::sdl
