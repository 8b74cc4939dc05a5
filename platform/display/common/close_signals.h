// close_signals.h: SIGINT and SIGTERM as a request to end, seen by a desktop backend's event
// wait.
#pragma once

namespace display::common {

// Catches SIGINT and SIGTERM where their disposition is the default one (a shell starts
// background jobs with SIGINT ignored, and that stays so). Each caught signal writes a byte
// into a pipe that the event wait watches beside the desktop's connection.
bool catchCloseSignals();
// Puts the dispositions from before back.
void releaseCloseSignals();

// The pipe's end to poll; -1 when the signals are not caught.
int closeSignalFd();
// Empties the pipe; true when a signal came since the last call.
bool takeCloseSignal();

} // namespace display::common
