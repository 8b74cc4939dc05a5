// program_fuzzer.cpp: the whole program on an in-memory desktop, used by a random user.
//
// Each input is one run of WinMain, through the process entry, on a fresh HeadlessDisplay.
// Every time the program waits for input, the rules of the list and the table are checked
// and the next action of the user is performed; once the bytes are used up the program is
// asked to quit, which ends every modal box on the way. After WinMain the table must be
// untouched or hold exactly what OK wrote. A broken rule aborts, so libFuzzer keeps the
// input; ASan, UBSan and LeakSanitizer watch the memory.
#include <cstdio>
#include <cstdlib>

#include "colorlist/colorlist_resource.h"
#include "display/headless_display.h"
#include "program_invariants.h"
#include "random_user.h"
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ClipLevelTable& atStart = builtInTable();
    atStart.restore();

    display::HeadlessDisplay display;
    fuzz::RandomUser user(display, data, size);
    fuzz::ListContents lastList;
    bool listSeen = false;
    int waitsSinceQuit = -1;
    display.setIdleHook([&] {
        fuzz::ListContents list;
        if (fuzz::checkRunningProgram(atStart, list)) {
            lastList = std::move(list);
            listSeen = true;
        }
        if (waitsSinceQuit < 0 && user.act()) return;
        if (++waitsSinceQuit > QuitPatience) {
            std::fprintf(stderr, "program rule broken: the program does not end on WM_QUIT\n");
            std::abort();
        }
        PostQuitMessage(0);
    });
    const int status = start::runProgram(display, ColorListResources, SW_SHOWNORMAL);
    fuzz::checkEndedProgram(status, atStart, lastList, listSeen);
    if (std::getenv("QV_FUZZ_TRACE") != nullptr)
        std::fprintf(stderr, "ended with status %d, %d items at the last wait, table %s\n", status,
                     static_cast<int>(lastList.texts.size()),
                     fuzz::ClipLevelTable::current() == atStart ? "untouched" : "written");
    return 0;
}
