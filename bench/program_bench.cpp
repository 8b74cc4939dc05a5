// program_bench.cpp: the whole program in-process on an in-memory desktop.
//
// Each benchmark runs WinMain with a HeadlessDisplay and times, with a steady clock, the
// span from a cause to the frame that shows its effect: the program has drawn and presented
// everything once it waits for input again, which is when the idle step runs. Only that span
// counts (manual time); starting and ending the program around it does not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "headless_program.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// From the call of WinMain (through the process entry) to the first complete frame of the
// dialog, with its four built-in clip levels.
void BM_ProgramStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        double elapsed = -1;
        Clock::time_point start;
        bench::HeadlessProgram program([&](bench::HeadlessProgram& p) {
            if (elapsed < 0 && p.dialogPainted()) {
                elapsed = secondsSince(start);
                p.closeDialog();
            }
        });
        start = Clock::now();
        program.run();
        if (elapsed < 0 || program.gaveUp()) {
            state.SkipWithError("the dialog was never painted");
            return;
        }
        state.SetIterationTime(elapsed);
    }
}
BENCHMARK(BM_ProgramStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One Add as the user does it: "20" typed into the clip-level box and a click on Add, to the
// frame that shows the new item. Every run starts from the four built-in items.
void BM_ProgramAddThroughInput(benchmark::State& state) {
    for (auto _ : state) {
        enum class Phase { Starting, Focused, Adding, Done } phase = Phase::Starting;
        double elapsed = -1;
        Clock::time_point start;
        bench::HeadlessProgram program([&](bench::HeadlessProgram& p) {
            switch (phase) {
            case Phase::Starting:
                if (!p.dialogPainted()) return;
                p.clickControl(ID_CLIPLEVEL);
                phase = Phase::Focused;
                return;
            case Phase::Focused:
                start = Clock::now();
                p.display().typeText("20");
                p.clickControl(ID_ADD);
                phase = Phase::Adding;
                return;
            case Phase::Adding:
                if (p.itemCount() == 5) elapsed = secondsSince(start);
                phase = Phase::Done;
                p.closeDialog();
                return;
            case Phase::Done: return;
            }
        });
        program.run();
        if (elapsed < 0 || program.gaveUp()) {
            state.SkipWithError("typing 20 and clicking Add did not add an item");
            return;
        }
        state.SetIterationTime(elapsed);
    }
}
BENCHMARK(BM_ProgramAddThroughInput)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A repaint of the whole dialog while its list holds 64 items, as the program asks for after
// every Add. The list is filled through the dialog first, one typed Add at a time.
void BM_ProgramRepaintFullList(benchmark::State& state) {
    enum class Phase { Starting, Filling, Measuring, Done } phase = Phase::Starting;
    int added = 0;
    bool inFlight = false;
    bool full = false;
    bool repainted = true;
    int presentsBefore = 0;
    Clock::time_point start;
    bench::HeadlessProgram program([&](bench::HeadlessProgram& p) {
        switch (phase) {
        case Phase::Starting:
            if (!p.dialogPainted()) return;
            phase = Phase::Filling;
            [[fallthrough]];
        case Phase::Filling:
            if (p.itemCount() < MaxClipLevels && added < MaxClipLevels) {
                // Texts "10.1%" to "69.1%": none equals a built-in one.
                p.clickControl(ID_CLIPLEVEL);
                p.retypeText(std::to_string(10 + added++) + ".1");
                p.clickControl(ID_ADD);
                return;
            }
            full = p.itemCount() == MaxClipLevels;
            if (!full) {
                phase = Phase::Done;
                p.closeDialog();
                return;
            }
            phase = Phase::Measuring;
            [[fallthrough]];
        case Phase::Measuring:
            if (inFlight) {
                state.SetIterationTime(secondsSince(start));
                repainted = repainted && p.dialogPresentCount() > presentsBefore;
            }
            inFlight = state.KeepRunning();
            if (!inFlight) {
                phase = Phase::Done;
                p.closeDialog();
                return;
            }
            presentsBefore = p.dialogPresentCount();
            start = Clock::now();
            InvalidateRect(p.dialog(), nullptr, TRUE);
            return;
        case Phase::Done: return;
        }
    });
    program.run(1000000);
    if (!full || program.gaveUp()) {
        state.SkipWithError("the list could not be filled to 64 items through the dialog");
    } else if (!repainted) {
        state.SkipWithError("invalidating the dialog did not present a new frame");
    }
}
BENCHMARK(BM_ProgramRepaintFullList)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
