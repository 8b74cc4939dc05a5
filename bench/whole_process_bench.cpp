// whole_process_bench.cpp: the real program binary on a private X server.
//
// Each iteration starts the binary and times it from the start of the process to its first
// painted frame: the first screenshot of its dialog that shows the red swatch of the first
// built-in clip level. After half a second to settle, it lets the program idle for 3 seconds
// and reports the CPU time it used meanwhile and its peak resident memory, then ends it as a
// session does (SIGTERM).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "private_x_server.h"
#include "program_process.h"
#include "x_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* DialogTitle = "ColorLevels To Choose From";
constexpr uint32_t FirstItemRed = 0xFF0000;
constexpr auto Patience = std::chrono::seconds(20);
// The start-up's last events pass before the idle span is measured.
constexpr auto Settle = std::chrono::milliseconds(500);
constexpr auto IdleSpan = std::chrono::seconds(3);

void BM_WholeProcess(benchmark::State& state) {
    x11_test::PrivateXServer server;
    bench::XScreen screen;
    std::string error;
    if (!server.start(error) || !screen.open(server.name(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double peakResidentMiB = 0;
    double idleCpuMs = 0;
    for (auto _ : state) {
        x11_test::ProgramProcess program;
        const Clock::time_point start = Clock::now();
        // Nothing here reads what it says on standard error, so none of it is kept.
        if (!program.start(
                QUORVALENT_PROGRAM,
                {.environment = x11_test::onlyOnXDisplay(server.name()), .keepStderr = false},
                error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool painted = false;
        while (!painted && program.running() && Clock::now() - start < Patience) {
            const unsigned long dialog = screen.shownWindowNamed(DialogTitle);
            painted = dialog != 0 && screen.showsColour(dialog, FirstItemRed);
            if (!painted) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        const double startSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!painted) {
            state.SkipWithError("the program did not show its painted dialog");
            return;
        }
        state.SetIterationTime(startSeconds);

        std::this_thread::sleep_for(Settle);
        const double cpuBefore = program.cpuSeconds();
        std::this_thread::sleep_for(IdleSpan);
        const double cpuAfter = program.cpuSeconds();
        const long peakKiB = program.peakResidentKiB();
        if (cpuBefore < 0 || cpuAfter < 0 || peakKiB < 0) {
            state.SkipWithError("the program's CPU time or memory cannot be read from /proc");
            return;
        }
        idleCpuMs += (cpuAfter - cpuBefore) * 1000;
        peakResidentMiB += static_cast<double>(peakKiB) / 1024;
        if (program.stop() != 0) {
            state.SkipWithError("the program did not end with status 0 on SIGTERM");
            return;
        }
    }
    state.counters["peak_rss_MiB"] =
        benchmark::Counter(peakResidentMiB, benchmark::Counter::kAvgIterations);
    state.counters["idle_cpu_ms_per_3s"] =
        benchmark::Counter(idleCpuMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
