// main.cpp: the program binary: the desktop's display, then the program on it.
#include <cstdio>
#include <memory>
#include <string>

#include "colorlist/colorlist_resource.h"
#include "start/desktop_display.h"
#include "start/no_display_message.h"
#include "start/run_program.h"
#include "start/screen_need.h"
#include "windows.h"

int main() {
    std::string error;
    const std::unique_ptr<display::Display> display =
        start::openDesktopDisplay(error, start::screenNeededBy(ColorListResources));
    if (!display) {
        std::fputs(start::openingFailure(error, start::displaySettingsOfEnvironment()).c_str(),
                   stderr);
        return 1;
    }
    return start::exitStatusOf(start::runProgram(*display, ColorListResources, SW_SHOWNORMAL));
}
