// main.cpp: the program binary: the desktop's display, then the program on it.
//
// What the run time needs of the program it is given here: the program's resources, the
// screen its windows need and its icon.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "colorlist/colorlist_resource.h"
#include "colour_list_icon.h"
#include "start/desktop_display.h"
#include "start/no_display_message.h"
#include "start/run_program.h"
#include "start/screen_need.h"
#include "windows.h"

namespace {

// The exit status when there is no display to start on, or it goes away.
constexpr int kNoDisplay = 1;

// The program's icon at the sizes a desktop shows in task bars and window switchers.
std::vector<uint32_t> windowIcon() {
    std::vector<uint32_t> property;
    // Its whole size at once, so that growing it leaves no copies behind on the heap.
    property.reserve(3 * 2 + 16 * 16 + 32 * 32 + 48 * 48);
    for (const int size : {16, 32, 48}) {
        const std::vector<uint32_t> argb = icon::argbOf(icon::drawColourListIcon(size));
        property.push_back(static_cast<uint32_t>(size));
        property.push_back(static_cast<uint32_t>(size));
        property.insert(property.end(), argb.begin(), argb.end());
    }
    return property;
}

int runOnDesktop() {
    std::string error;
    start::DesktopServer server = start::DesktopServer::X;
    const std::unique_ptr<display::Display> display = start::openDesktopDisplay(
        error, start::screenNeededBy(ColorListResources), windowIcon(), &server);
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
        start::runProgram(*display, ColorListResources, SW_SHOWNORMAL, connectionLost, true));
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
