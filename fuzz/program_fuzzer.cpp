// program_fuzzer.cpp: the whole program on an in-memory desktop, used by a user who knows
// what each action must do.
//
// Each input is one run of WinMain, through the process entry, on a fresh HeadlessDisplay.
// The bytes are the user's actions (ModelUser); after each the program is checked against
// the model of the list, and the rules of the list and the table hold. Once the bytes are
// used up the program is asked to quit. After WinMain the table must be untouched or hold
// exactly what OK wrote. A broken rule aborts, so libFuzzer keeps the input; ASan, UBSan
// and LeakSanitizer watch the memory.
#include <cstdio>
#include <cstdlib>

#include "colorlist/colorlist_resource.h"
#include "display/headless_display.h"
#include "kernel/memory.h"
#include "model_user.h"
#include "program_invariants.h"
#include "start/run_program.h"
#include "windows.h"

namespace {

// Waits after the quit request after which the program counts as not ending.
constexpr int QuitPatience = 1000;

// The table as the program starts with it. The table lives in the process, and every run
// must begin as a fresh process would.
const fuzz::ClipLevelTable& builtInTable() {
    static const fuzz::ClipLevelTable table = fuzz::ClipLevelTable::current();
    return table;
}

} // namespace

// ASan records the stack of every allocation and release, 30 frames deep by default, and
// the program allocates on nearly every message: 10 frames still name the caller in the
// program's code, and ASAN_OPTIONS=malloc_context_size=30 gives the whole stack when a
// kept input is replayed. Detection does not depend on it.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=10";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    builtInTable().restore();

    display::HeadlessDisplay display;
    fuzz::ModelUser user(display, data, size);
    int waitsSinceQuit = -1;
    display.setIdleHook([&] {
        if (waitsSinceQuit < 0 && user.atWait()) return;
        if (++waitsSinceQuit > QuitPatience) {
            std::fprintf(stderr, "program rule broken: the program does not end on WM_QUIT\n");
            std::abort();
        }
        PostQuitMessage(0);
    });
    const int status = start::runProgram(display, ColorListResources, SW_SHOWNORMAL);
    // A failure asked for the action that closed the program may not have come yet; the
    // next input starts as a fresh process would, with the memory reserve held.
    user.stopFailures();
    kernel::takeMemoryReserve();
    user.checkEnded(status);
    return 0;
}
