// x11_errors.h: the one X protocol error that must not end the program.
#pragma once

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

} // namespace display::sdl
