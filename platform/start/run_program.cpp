// run_program.cpp: the window system, the program's module and one call of WinMain.
#include "start/run_program.h"

#include <cstdio>
#include <memory>
#include <new>

#include "access_support.h"
#include "start/winmain.h"
#include "user/window_system.h"
#include "windows.h"

namespace start {

namespace {

// The status of a main window that was not made.
constexpr int kNoMainWindow = -3;

} // namespace

// The window system and the module are made before any window can exist; without the
// memory for them the start ends with the status of a main window that was not made, and
// one line on standard error says why, since no box can.
int runProgram(display::Display& display, std::span<const user::ResourceEntry> resources,
               int16_t nCmdShow, std::function<void()> connectionLost, bool accessibility) {
    std::unique_ptr<user::WindowSystem> system;
    HINSTANCE instance = 0;
    try {
        system = std::make_unique<user::WindowSystem>(display);
        system->setConnectionLostHandler(std::move(connectionLost));
        instance = user::createModule("QUORVALENT", resources);
    } catch (const std::bad_alloc&) {
        std::fputs("quorvalent: out of memory before the program could start\n", stderr);
        return kNoMainWindow;
    }
    if (instance == 0) {
        std::fputs("quorvalent: the program's resources could not be loaded\n", stderr);
        return kNoMainWindow;
    }
    // Made after the window system and gone before it: the bridge hears it to the end.
    std::unique_ptr<accessibility::AccessSupport> access;
    if (accessibility) {
        try {
            access = std::make_unique<accessibility::AccessSupport>(*system, "quorvalent");
        } catch (const std::bad_alloc&) {
            // Without the memory for it the program runs as without assistive technology.
        }
    }
    char commandLine[] = "";
    const int16_t status = WinMain(instance, 0, commandLine, nCmdShow);
    access.reset();
    user::destroyModule(instance);
    return status;
}

int exitStatusOf(int status) {
    return status & 0xFF;
}

} // namespace start
