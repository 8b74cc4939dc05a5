// main.cpp: the program binary: the desktop's display, then the program on it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "colorlist/colorlist_resource.h"
#include "start/desktop_display.h"
#include "start/no_display_message.h"
#include "start/run_program.h"
#include "start/screen_need.h"
#include "windows.h"

namespace {

// The exit status when there is no display to start on, or it goes away.
constexpr int kNoDisplay = 1;

int runOnDesktop() {
    std::string error;
    start::DesktopServer server = start::DesktopServer::X;
    const std::unique_ptr<display::Display> display =
        start::openDesktopDisplay(error, start::screenNeededBy(ColorListResources), &server);
    if (!display) {
        std::fputs(start::openingFailure(error, start::displaySettingsOfEnvironment()).c_str(),
                   stderr);
        return kNoDisplay;
    }
    // With the desktop gone nothing can be shown or asked any more: the process ends at once,
    // with the status of a start without a display, and the table is not written.
    const auto connectionLost = [server] {
        std::fputs(start::lostDisplayMessage(start::displaySettingsOfEnvironment(), server).c_str(),
                   stderr);
        std::_Exit(kNoDisplay);
    };
    return start::exitStatusOf(
        start::runProgram(*display, ColorListResources, SW_SHOWNORMAL, connectionLost));
}

} // namespace

// What neither the window system nor the program could meet ends the process as a main
// window that could not be made, with one line saying why, never with an abort.
int main() {
    try {
        return runOnDesktop();
    } catch (const std::bad_alloc&) {
        std::fputs("quorvalent: out of memory\n", stderr);
    } catch (...) {
        std::fputs("quorvalent: stopped by an unexpected error\n", stderr);
    }
    return start::exitStatusOf(-3);
}
