// wayland_bench.cpp: the real program on Weston (its X11 backend inside a private Xvfb), on
// its native Wayland backend, beside weston-simple-shm, a bare wl_shm client of Debian's
// weston package, measured in the same run on the same compositor.
//
// BM_OnWeston starts a client and times it from the start of the process to its first frame
// on the compositor's output: the first screenshot of the output in which a thousand pixels
// below the compositor's panel differ from the output before the start (the dialog, or the
// simple client's square). After half a second to settle it reports the client's peak
// resident memory, then ends it as a session does (SIGTERM). The program's rows also give
// its start and peak memory as ratios to weston-simple-shm's of the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "child_server.h"
#include "private_wayland_compositor.h"
#include "private_x_server.h"
#include "program_process.h"
#include "x_screen.h"
#include "x_tools.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* SimpleShm = "/usr/bin/weston-simple-shm";
constexpr auto Patience = std::chrono::seconds(20);
constexpr auto Settle = std::chrono::milliseconds(500);
// Weston's panel across the top of its output, whose clock may change at any time.
constexpr int PanelRows = 40;
constexpr size_t ChangedForAFrame = 1000;

enum class Client { SimpleShm, Program };

struct Figures {
    double startMs = 0;
    double peakMiB = 0;
};
// weston-simple-shm's figures of this run; its benchmark runs first.
Figures g_simple;

size_t changedBelowPanel(const std::vector<uint32_t>& before, const std::vector<uint32_t>& now,
                         int width) {
    if (before.size() != now.size()) return 0;
    size_t changed = 0;
    for (size_t i = static_cast<size_t>(PanelRows) * width; i < now.size(); ++i)
        changed += before[i] != now[i];
    return changed;
}

// The output as it is now, once it has stopped changing (the compositor's first paint, or a
// client's window going away).
bool stillOutput(bench::XScreen& screen, unsigned long output, std::vector<uint32_t>& pixels,
                 int& width) {
    std::vector<uint32_t> next;
    if (!screen.pixelsOf(output, pixels, width)) return false;
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!screen.pixelsOf(output, next, width)) return false;
        if (changedBelowPanel(pixels, next, width) == 0) return true;
        pixels.swap(next);
    }
    return false;
}

void BM_OnWeston(benchmark::State& state, Client client) {
    x11_test::PrivateXServer server;
    x11_test::PrivateWaylandCompositor compositor;
    bench::XScreen screen;
    std::string error;
    if (!server.start(error) || !screen.open(server.name(), error) ||
        !compositor.start(server.name(), 800, 600, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (client == Client::SimpleShm && !x11_test::fileExists(SimpleShm)) {
        state.SkipWithError("weston-simple-shm is not installed (Debian package weston)");
        return;
    }
    const std::vector<x11_test::EnvironmentChange> environment = {
        {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", compositor.socketName()},
        {"XDG_RUNTIME_DIR", compositor.runtimeDir()},
        {"QUORVALENT_DISPLAY", std::nullopt},
        {"GDK_SCALE", std::nullopt},
    };
    const char* other = std::getenv("QV_BENCH_PROGRAM");
    const std::string path =
        client == Client::SimpleShm ? SimpleShm : (other && *other ? other : QUORVALENT_PROGRAM);
    const unsigned long output = compositor.outputWindow();
    double startMs = 0;
    double peakMiB = 0;
    for (auto _ : state) {
        std::vector<uint32_t> before;
        std::vector<uint32_t> now;
        int width = 0;
        if (!stillOutput(screen, output, before, width)) {
            state.SkipWithError("the compositor's output does not come to rest");
            return;
        }
        x11_test::ProgramProcess program;
        const Clock::time_point start = Clock::now();
        if (!program.start(path, {.environment = environment, .keepStderr = false}, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        double seconds = -1;
        while (program.running() && Clock::now() - start < Patience) {
            if (screen.pixelsOf(output, now, width) &&
                changedBelowPanel(before, now, width) >= ChangedForAFrame) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (seconds < 0) {
            state.SkipWithError("the client showed no frame");
            return;
        }
        state.SetIterationTime(seconds);
        startMs += seconds * 1000;
        std::this_thread::sleep_for(Settle);
        const long peakKiB = program.peakResidentKiB();
        if (peakKiB < 0) {
            state.SkipWithError("the client's memory cannot be read from /proc");
            return;
        }
        peakMiB += static_cast<double>(peakKiB) / 1024;
        // weston-simple-shm ends on SIGTERM without a status of its own; the program with 0.
        if (program.stop() != 0 && client == Client::Program) {
            state.SkipWithError("the program did not end with status 0 on SIGTERM");
            return;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const Figures mean{startMs / iterations, peakMiB / iterations};
    state.counters["peak_rss_MiB"] = mean.peakMiB;
    if (client == Client::SimpleShm) {
        g_simple = mean;
    } else if (g_simple.startMs > 0) {
        state.counters["start_x_simple_shm"] = mean.startMs / g_simple.startMs;
        state.counters["peak_x_simple_shm"] = mean.peakMiB / g_simple.peakMiB;
    }
}
BENCHMARK_CAPTURE(BM_OnWeston, weston_simple_shm, Client::SimpleShm)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OnWeston, wayland, Client::Program)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
