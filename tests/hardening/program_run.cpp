// program_run.cpp: WinMain on the HeadlessDisplay with the program's allocations watched.
#include "program_run.h"

#include <gtest/gtest.h>

#include <exception>

#include "colorlist/colorlist_resource.h"
#include "kernel/memory.h"
#include "start/winmain.h"
#include "windows.h"

namespace hardening {

ProgramRunResult runProgram(ProgramDriver& driver, ProgramAllocations& allocations,
                            const std::function<bool()>& step, const ProgramRunOptions& options) {
    ProgramRunResult result;
    if (options.restoreTable) restoreBuiltInClipLevels();
    const HINSTANCE instance = user::createModule("QUORVALENT", ColorListResources);
    EXPECT_NE(instance, 0);
    bool userDone = false;
    driver.desk().display().setIdleHook([&] {
        allocations.pause();
        ++result.idleRounds;
        if (!result.gaveUp && result.idleRounds > options.maxIdleRounds) {
            ADD_FAILURE() << "the program still runs after " << options.maxIdleRounds
                          << " waits for input";
            result.gaveUp = true;
        }
        if (userDone && !result.gaveUp) {
            ADD_FAILURE() << "the program waits for input, but the user has nothing more to do";
            result.gaveUp = true;
        }
        if (result.gaveUp)
            PostQuitMessage(-1);
        else if (!step())
            userDone = true;
        allocations.resume();
    });
    char commandLine[] = "";
    allocations.resume();
    try {
        result.status = WinMain(instance, 0, commandLine, options.nCmdShow);
    } catch (const std::exception& e) {
        allocations.stop();
        result.escaped = true;
        ADD_FAILURE() << "an exception came out of WinMain: " << e.what();
    }
    allocations.stop();
    driver.desk().display().setIdleHook(nullptr);
    user::destroyModule(instance);
    // The next run starts with the reserve held, as a freshly started program does.
    kernel::takeMemoryReserve();
    return result;
}

} // namespace hardening
