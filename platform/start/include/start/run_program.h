// run_program.h: the run time's start-up and exit around WinMain, on a given display.
//
// The program binary opens the desktop's display and calls this; tests call it with a
// HeadlessDisplay. WinMain (start/winmain.h) is the program's: whatever links the run time
// links a program that defines it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "display/display.h"
#include "user/dialog_template.h"

namespace start {

// Starts the window system on display, loads the program's module with its resources and
// calls WinMain once: no previous instance, an empty command line (the process's own command
// line and environment are not handed on) and the show state nCmdShow. Returns WinMain's
// status. A window system or a module that cannot be made (no memory for them, resources
// that cannot be loaded) gives -3, the status of a main window that was not made, with one
// line on standard error, before WinMain runs. connectionLost, when given, is called when
// the display loses the desktop (it is expected to end the process); without it the main
// window closes as when the process is asked to end. With accessibility, the program is
// shown to assistive technology when the session has it on (see access/modules.h); the
// desktop's program asks for it, tests on an in-memory display do not.
int runProgram(display::Display& display, std::span<const user::ResourceEntry> resources,
               int16_t nCmdShow, std::function<void()> connectionLost = {},
               bool accessibility = false);

// The exit status of the process for a status of WinMain: the system keeps the low 8 bits,
// so -3 ends the process with 253.
int exitStatusOf(int status);

} // namespace start
