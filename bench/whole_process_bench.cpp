// whole_process_bench.cpp: the real program binary on a private X server.
//
// BM_WholeProcess starts the binary and times it from the start of the process to its first
// painted frame: the first screenshot of its dialog that shows the red swatch of the first
// built-in clip level, and reports the CPU time the program used until then, which a busy
// machine disturbs less than the time itself. After half a second to settle, it lets the program
// idle for 3 seconds and reports the CPU time it used meanwhile, how often it woke up (every
// wake-up of an idle process ends in a voluntary context switch) and its peak resident memory, then
// ends it as a session does (SIGTERM).
//
// BM_IdleInEachWindow does the same idle measure with each kind of window open in turn: the
// dialog alone, a message box over it (Add with no level typed) and the colour chooser (a
// click on the swatch).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "dialog_layout.h"
#include "private_x_server.h"
#include "program_process.h"
#include "x_screen.h"
#include "x_tools.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t FirstItemRed = 0xFF0000;
constexpr auto Patience = std::chrono::seconds(20);
// The start-up's last events pass before the idle span is measured.
constexpr auto Settle = std::chrono::milliseconds(500);
constexpr auto IdleSpan = std::chrono::seconds(3);

// What an idle span cost the program.
struct IdleCost {
    double cpuMs = 0;
    long wakeUps = 0;
};

bool measureIdle(const x11_test::ProgramProcess& program, IdleCost& cost) {
    std::this_thread::sleep_for(Settle);
    const double cpuBefore = program.cpuSeconds();
    const long switchesBefore = program.voluntarySwitches();
    std::this_thread::sleep_for(IdleSpan);
    const double cpuAfter = program.cpuSeconds();
    const long switchesAfter = program.voluntarySwitches();
    if (cpuBefore < 0 || cpuAfter < 0 || switchesBefore < 0 || switchesAfter < 0) return false;
    cost.cpuMs = (cpuAfter - cpuBefore) * 1000;
    cost.wakeUps = switchesAfter - switchesBefore;
    return true;
}

// Starts the program and waits for its painted dialog; the time it took, or a negative one.
double startProgram(x11_test::ProgramProcess& program, const x11_test::PrivateXServer& server,
                    bench::XScreen& screen, std::string& error) {
    const Clock::time_point start = Clock::now();
    // Nothing here reads what it says on standard error, so none of it is kept.
    if (!program.start(
            QUORVALENT_PROGRAM,
            {.environment = x11_test::onlyOnXDisplay(server.name()), .keepStderr = false}, error))
        return -1;
    while (program.running() && Clock::now() - start < Patience) {
        const unsigned long dialog = screen.shownWindowNamed(e2e_test::kDialogTitle);
        if (dialog != 0 && screen.showsColour(dialog, FirstItemRed))
            return std::chrono::duration<double>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    error = "the program did not show its painted dialog";
    return -1;
}

bool startServer(x11_test::PrivateXServer& server, bench::XScreen& screen, std::string& error) {
    return server.start(error) && screen.open(server.name(), error);
}

void BM_WholeProcess(benchmark::State& state) {
    x11_test::PrivateXServer server;
    bench::XScreen screen;
    std::string error;
    if (!startServer(server, screen, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double peakResidentMiB = 0;
    double startCpuMs = 0;
    IdleCost idle;
    for (auto _ : state) {
        x11_test::ProgramProcess program;
        const double startSeconds = startProgram(program, server, screen, error);
        if (startSeconds < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(startSeconds);
        const double startCpuSeconds = program.cpuSeconds();

        IdleCost cost;
        const bool measured = measureIdle(program, cost);
        const long peakKiB = program.peakResidentKiB();
        if (!measured || peakKiB < 0 || startCpuSeconds < 0) {
            state.SkipWithError("the program's CPU time or memory cannot be read from /proc");
            return;
        }
        startCpuMs += startCpuSeconds * 1000;
        idle.cpuMs += cost.cpuMs;
        idle.wakeUps += cost.wakeUps;
        peakResidentMiB += static_cast<double>(peakKiB) / 1024;
        if (program.stop() != 0) {
            state.SkipWithError("the program did not end with status 0 on SIGTERM");
            return;
        }
    }
    state.counters["start_cpu_ms"] =
        benchmark::Counter(startCpuMs, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_MiB"] =
        benchmark::Counter(peakResidentMiB, benchmark::Counter::kAvgIterations);
    state.counters["idle_cpu_ms_per_3s"] =
        benchmark::Counter(idle.cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["idle_wakeups_per_3s"] =
        benchmark::Counter(static_cast<double>(idle.wakeUps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeProcess)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A user's action on the private X server, with a bound: xdotool's --sync has none.
bool xdotool(const x11_test::PrivateXServer& server, const std::string& arguments) {
    int status = 0;
    x11_test::run("DISPLAY=" + server.name() + " timeout 10 xdotool " + arguments +
                      " >/dev/null 2>&1",
                  &status);
    return status == 0;
}

bool clickAt(const x11_test::PrivateXServer& server, unsigned long window, e2e_test::Point at) {
    return xdotool(server, "mousemove --window " + std::to_string(window) + " " +
                               std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
}

bool pressKey(const x11_test::PrivateXServer& server, unsigned long window,
              const std::string& key) {
    return xdotool(server, "windowfocus --sync " + std::to_string(window)) &&
           xdotool(server, "key " + key);
}

unsigned long waitForShown(bench::XScreen& screen, const std::string& title, bool shown) {
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < Patience) {
        const unsigned long window = screen.shownWindowNamed(title);
        if ((window != 0) == shown) return shown ? window : 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

void BM_IdleInEachWindow(benchmark::State& state) {
    x11_test::PrivateXServer server;
    bench::XScreen screen;
    std::string error;
    if (!startServer(server, screen, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    IdleCost dialog;
    IdleCost box;
    IdleCost chooser;
    for (auto _ : state) {
        x11_test::ProgramProcess program;
        if (startProgram(program, server, screen, error) < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        const Clock::time_point start = Clock::now();
        const unsigned long main = screen.shownWindowNamed(e2e_test::kDialogTitle);
        IdleCost cost[3];
        bool ok = measureIdle(program, cost[0]);
        // Add with nothing typed: the "No Clip Level" box.
        ok = ok && clickAt(server, main, e2e_test::kAddButton);
        const unsigned long errorBox = ok ? waitForShown(screen, "ERROR", true) : 0;
        ok = errorBox != 0 && measureIdle(program, cost[1]);
        ok = ok && pressKey(server, errorBox, "Return") && waitForShown(screen, "ERROR", false);
        ok = ok && clickAt(server, main, e2e_test::kSwatchInside);
        const unsigned long colours = ok ? waitForShown(screen, "Color", true) : 0;
        ok = colours != 0 && measureIdle(program, cost[2]);
        ok = ok && pressKey(server, colours, "Escape") && waitForShown(screen, "Color", false);
        if (!ok) {
            state.SkipWithError("a window did not open or close, or /proc could not be read");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        dialog.cpuMs += cost[0].cpuMs;
        dialog.wakeUps += cost[0].wakeUps;
        box.cpuMs += cost[1].cpuMs;
        box.wakeUps += cost[1].wakeUps;
        chooser.cpuMs += cost[2].cpuMs;
        chooser.wakeUps += cost[2].wakeUps;
        if (program.stop() != 0) {
            state.SkipWithError("the program did not end with status 0 on SIGTERM");
            return;
        }
    }
    const auto average = [](double total) {
        return benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    };
    state.counters["dialog_cpu_ms_per_3s"] = average(dialog.cpuMs);
    state.counters["dialog_wakeups_per_3s"] = average(static_cast<double>(dialog.wakeUps));
    state.counters["box_cpu_ms_per_3s"] = average(box.cpuMs);
    state.counters["box_wakeups_per_3s"] = average(static_cast<double>(box.wakeUps));
    state.counters["chooser_cpu_ms_per_3s"] = average(chooser.cpuMs);
    state.counters["chooser_wakeups_per_3s"] = average(static_cast<double>(chooser.wakeUps));
}
BENCHMARK(BM_IdleInEachWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
