// run_program.cpp: the window system, the program's module and one call of WinMain.
#include "start/run_program.h"

#include "app/winmain.h"
#include "user/window_system.h"
#include "windows.h"

namespace start {

int runProgram(display::Display& display, std::span<const user::ResourceEntry> resources,
               int16_t nCmdShow) {
    user::WindowSystem system(display);
    const HINSTANCE instance = user::createModule("QUORVALENT", resources);
    if (instance == 0) return 1;
    char commandLine[] = "";
    const int16_t status = WinMain(instance, 0, commandLine, nCmdShow);
    user::destroyModule(instance);
    return status;
}

int exitStatusOf(int status) {
    return status & 0xFF;
}

} // namespace start
