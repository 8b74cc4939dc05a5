// program_run.h: the whole program from WinMain, with a step of the user's at every wait
// and the program's allocations counted or failed on request.
//
// The ProgramDriver gives the desktop, the input and what the user sees; the step given here
// takes the place of its list of steps, so that a test can decide at each wait what to do
// from what is on the screen (answer whatever box came, act at random). The step returns
// false to say that the user is done; the program must then end by itself, and if it waits
// for input again the test fails and the program is asked to quit.
#pragma once

#include <cstdint>
#include <functional>

#include "program_allocations.h"
#include "program_driver.h"

namespace hardening {

struct ProgramRunOptions {
    // Waits after which a program that is still running fails the test.
    int maxIdleRounds = 400;
    int16_t nCmdShow = 1; // SW_SHOWNORMAL
    // Whether the clip-level table is put back to its built-in entries first.
    bool restoreTable = true;
};

struct ProgramRunResult {
    int16_t status = 0;
    bool escaped = false; // an exception came out of WinMain
    bool gaveUp = false;  // the idle limit was reached
    int idleRounds = 0;
};

// Runs WinMain once on the driver's desktop. The request in allocations starts with WinMain
// (when it was armed before) and is paused while step runs; it is stopped when WinMain
// returns.
ProgramRunResult runProgram(ProgramDriver& driver, ProgramAllocations& allocations,
                            const std::function<bool()>& step,
                            const ProgramRunOptions& options = {});

} // namespace hardening
