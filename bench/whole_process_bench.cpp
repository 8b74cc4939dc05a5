// whole_process_bench.cpp: the real program binary on a private X server, on each display
// backend, beside a bare Xlib window (bare_window.c) measured in the same run.
//
// BM_WholeProcess starts a binary and times it from the start of the process to its first
// painted frame: the first screenshot of its window that shows the red swatch of the first
// built-in clip level (the bare window is all red), and reports the CPU time it used until
// then, which a busy machine disturbs less than the time itself. After half a second to
// settle, it lets the program idle for 3 seconds and reports the CPU time it used meanwhile,
// how often it woke up (every wake-up of an idle process ends in a voluntary context switch)
// and its peak resident memory, then ends it as a session does (SIGTERM). The program's rows
// also give its start and peak memory as ratios to the bare window's of the same run.
//
// BM_IdleInEachWindow does the same idle measure with each kind of window open in turn: the
// dialog alone, a message box over it (Add with no level typed) and the colour chooser (a
// click on the swatch).
//
// BM_InputFlood sends 20,000 random keys, clicks and mouse moves (XTest), spread over 3 s or
// all at once, aimed where they leave the dialog open; then one click that selects the yellow
// level. Caught up is when the swatch shows yellow: the program has handled everything before
// that click. Reported: the time from the last event to that moment, the program's CPU time,
// and how much its peak memory grew.
//
// The program on X11 is also measured on a session bus of the run's own: with assistive
// technology off (x11_session_bus: the status is asked and watched, no module loads) and
// on (x11_accessibility_on: Debian's AT-SPI bus and registry running, IsEnabled true, so the
// bridge loads, connects and embeds the application; none of it waits for the first frame).
// Without a session bus (the other rows) the program asks nothing.
//
// BM_OverSlowConnection starts the program and the bare xcb window over an X connection as
// slow as one to a nearby host: a proxy of ours (delay_proxy.cpp) in front of the server's
// TCP port holds every byte 20 ms each way. Reported: the time to the painted window, the
// program's as a ratio to the bare window's of the same run, and how often each waited for
// the server before its first frame (round_trip_counter.c preloaded, as the round-trip test
// counts them).
//
// QV_BENCH_PROGRAM names another build of the program to measure, such as one from before a
// change, in place of this build's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "dialog_layout.h"
#include "input_flood.h"
#include "private_session_bus.h"
#include "private_x_server.h"
#include "program_process.h"
#include "x_screen.h"
#include "x_tools.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* BareTitle = "Bare Xlib Window";
constexpr const char* BareXcbTitle = "Bare xcb Window";
constexpr uint32_t FirstItemRed = 0xFF0000;
constexpr auto Patience = std::chrono::seconds(20);
// The start-up's last events pass before the idle span is measured.
constexpr auto Settle = std::chrono::milliseconds(500);
constexpr auto IdleSpan = std::chrono::seconds(3);
constexpr int FloodEvents = 20000;
constexpr auto FloodPatience = std::chrono::seconds(90);
// Each way, as to a nearby host over ssh -X.
constexpr int SlowDelayMs = 20;

enum class Subject { BareWindow, BareXcbWindow, X11, Sdl, X11SessionBus, X11Accessible };

struct Figures {
    double startMs = 0;
    double peakMiB = 0;
};
// The bare windows' figures of this run; their benchmarks run first.
Figures g_bare;
Figures g_bareXcb;
Figures g_bareXcbSlow; // over the slow connection

bool isBare(Subject subject) {
    return subject == Subject::BareWindow || subject == Subject::BareXcbWindow;
}

// The session bus of a run that measures with one; empty without.
std::string g_sessionBus;

std::vector<x11_test::EnvironmentChange> environmentOf(Subject subject,
                                                       const std::string& display) {
    std::vector<x11_test::EnvironmentChange> environment = x11_test::onlyOnXDisplay(display);
    if (!isBare(subject))
        environment.push_back({"QUORVALENT_DISPLAY", subject == Subject::Sdl ? "sdl" : "x11"});
    if (g_sessionBus.empty())
        environment.push_back({"DBUS_SESSION_BUS_ADDRESS", std::nullopt});
    else
        environment.push_back({"DBUS_SESSION_BUS_ADDRESS", g_sessionBus});
    return environment;
}

const char* pathOf(Subject subject) {
    if (subject == Subject::BareWindow) return BARE_WINDOW_PROGRAM;
    if (subject == Subject::BareXcbWindow) return BARE_XCB_WINDOW_PROGRAM;
    const char* other = std::getenv("QV_BENCH_PROGRAM");
    return other && *other ? other : QUORVALENT_PROGRAM;
}

const char* titleOf(Subject subject) {
    if (subject == Subject::BareWindow) return BareTitle;
    return subject == Subject::BareXcbWindow ? BareXcbTitle : e2e_test::kDialogTitle;
}

// What an idle span cost the program.
struct IdleCost {
    double cpuMs = 0;
    long wakeUps = 0;
};

bool measureIdle(const x11_test::ProgramProcess& program, IdleCost& cost) {
    std::this_thread::sleep_for(Settle);
    const std::optional<x11_test::IdleCost> measured = program.idleCost(IdleSpan);
    if (!measured) return false;
    cost.cpuMs = measured->cpuSeconds * 1000;
    cost.wakeUps = measured->wakeUps;
    return true;
}

// Starts the subject on the X display displayName and waits until screen shows its painted
// window; the time it took in seconds, or a negative one. more: changes to its environment.
double startProgram(Subject subject, x11_test::ProgramProcess& program,
                    const std::string& displayName, bench::XScreen& screen, unsigned long& window,
                    std::string& error, const std::vector<x11_test::EnvironmentChange>& more = {}) {
    std::vector<x11_test::EnvironmentChange> environment = environmentOf(subject, displayName);
    environment.insert(environment.end(), more.begin(), more.end());
    const Clock::time_point start = Clock::now();
    // Nothing here reads what it says on standard error, so none of it is kept.
    if (!program.start(pathOf(subject), {.environment = environment, .keepStderr = false}, error))
        return -1;
    while (program.running() && Clock::now() - start < Patience) {
        window = screen.shownWindowNamed(titleOf(subject));
        if (window != 0 && screen.showsColour(window, FirstItemRed))
            return std::chrono::duration<double>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    error = "the program did not show its painted window";
    return -1;
}

double startProgram(Subject subject, x11_test::ProgramProcess& program,
                    const x11_test::PrivateXServer& server, bench::XScreen& screen,
                    unsigned long& window, std::string& error) {
    return startProgram(subject, program, server.name(), screen, window, error);
}

bool startServer(x11_test::PrivateXServer& server, bench::XScreen& screen, std::string& error) {
    return server.start(error) && screen.open(server.name(), error);
}

// The benchmarks time each run themselves (SetIterationTime), in milliseconds; a run starts
// a program and takes seconds, so there are few of them.
void timedRuns(benchmark::internal::Benchmark* runs, int iterations) {
    runs->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);
}
void threeTimedRuns(benchmark::internal::Benchmark* runs) {
    timedRuns(runs, 3);
}
void oneTimedRun(benchmark::internal::Benchmark* runs) {
    timedRuns(runs, 1);
}

void BM_WholeProcess(benchmark::State& state, Subject subject) {
    x11_test::PrivateXServer server;
    bench::XScreen screen;
    std::string error;
    if (!startServer(server, screen, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    x11_test::PrivateSessionBus bus;
    g_sessionBus.clear();
    if (subject == Subject::X11SessionBus || subject == Subject::X11Accessible) {
        if (!bus.start(server.name(), error) ||
            !bus.setAccessibility(subject == Subject::X11Accessible, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        g_sessionBus = bus.address();
    }
    // The registry starts with the first program that registers, as a desktop's has long
    // before: one start that is not measured.
    if (subject == Subject::X11Accessible) {
        x11_test::ProgramProcess warmUp;
        unsigned long window = 0;
        if (startProgram(subject, warmUp, server, screen, window, error) < 0 ||
            warmUp.stop() != 0) {
            state.SkipWithError(error.empty() ? "the first start did not end with status 0"
                                              : error.c_str());
            return;
        }
    }
    double peakResidentMiB = 0;
    double startMs = 0;
    double startCpuMs = 0;
    IdleCost idle;
    for (auto _ : state) {
        x11_test::ProgramProcess program;
        unsigned long window = 0;
        const double startSeconds = startProgram(subject, program, server, screen, window, error);
        if (startSeconds < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(startSeconds);
        startMs += startSeconds * 1000;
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
    const double iterations = static_cast<double>(state.iterations());
    const Figures mean{startMs / iterations, peakResidentMiB / iterations};
    if (subject == Subject::BareWindow) {
        g_bare = mean;
    } else if (subject == Subject::BareXcbWindow) {
        g_bareXcb = mean;
    } else {
        if (g_bare.startMs > 0) {
            state.counters["start_x_bare"] = mean.startMs / g_bare.startMs;
            state.counters["peak_x_bare"] = mean.peakMiB / g_bare.peakMiB;
        }
        if (g_bareXcb.startMs > 0) {
            state.counters["start_x_bare_xcb"] = mean.startMs / g_bareXcb.startMs;
            state.counters["peak_x_bare_xcb"] = mean.peakMiB / g_bareXcb.peakMiB;
        }
    }
}
BENCHMARK_CAPTURE(BM_WholeProcess, bare_xlib_window, Subject::BareWindow)->Apply(threeTimedRuns);
BENCHMARK_CAPTURE(BM_WholeProcess, bare_xcb_window, Subject::BareXcbWindow)->Apply(threeTimedRuns);
BENCHMARK_CAPTURE(BM_WholeProcess, x11, Subject::X11)->Apply(threeTimedRuns);
BENCHMARK_CAPTURE(BM_WholeProcess, sdl, Subject::Sdl)->Apply(threeTimedRuns);
BENCHMARK_CAPTURE(BM_WholeProcess, x11_session_bus, Subject::X11SessionBus)->Apply(threeTimedRuns);
BENCHMARK_CAPTURE(BM_WholeProcess, x11_accessibility_on, Subject::X11Accessible)
    ->Apply(threeTimedRuns);

// The proxy of the slow connection, in front of the server's TCP port; the display name the
// subjects use to reach the server through it, or empty.
std::string startDelayProxy(x11_test::ProgramProcess& proxy, const x11_test::PrivateXServer& server,
                            const std::string& folder, std::string& error) {
    const std::string ready = folder + "/proxy_display";
    const std::string serverPort = std::to_string(6000 + std::stoi(server.name().substr(1)));
    if (!proxy.start(DELAY_PROXY_PROGRAM,
                     {.environment = {{"QV_PROXY_TARGET_PORT", serverPort},
                                      {"QV_PROXY_DELAY_MS", std::to_string(SlowDelayMs)},
                                      {"QV_PROXY_FIRST_DISPLAY", "300"},
                                      {"QV_PROXY_READY_FILE", ready}}},
                     error))
        return {};
    const Clock::time_point start = Clock::now();
    while (proxy.running() && Clock::now() - start < Patience) {
        std::ifstream file(ready);
        int display = -1;
        if (file >> display) return "127.0.0.1:" + std::to_string(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    error = "the delaying proxy did not start: " + proxy.stderrText();
    return {};
}

// What the round-trip counter wrote: its count, or -1.
int roundTripsIn(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    int count = -1;
    return std::sscanf(line.c_str(), "round trips before the first frame: %d", &count) == 1 ? count
                                                                                            : -1;
}

void BM_OverSlowConnection(benchmark::State& state, Subject subject) {
    x11_test::PrivateXServer server;
    server.setTcp(true);
    bench::XScreen screen;
    std::string error;
    char folder[] = "/tmp/qv_slow_connection_XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    x11_test::ProgramProcess proxy;
    const std::string slowDisplay =
        startServer(server, screen, error) ? startDelayProxy(proxy, server, folder, error) : "";
    if (slowDisplay.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string log = std::string(folder) + "/round_trips";
    double startMs = 0;
    int roundTrips = 0;
    for (auto _ : state) {
        x11_test::ProgramProcess program;
        unsigned long window = 0;
        std::remove(log.c_str());
        const double seconds =
            startProgram(subject, program, slowDisplay, screen, window, error,
                         {{"LD_PRELOAD", ROUND_TRIP_COUNTER}, {"QV_ROUND_TRIP_LOG", log}});
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
        startMs += seconds * 1000;
        roundTrips = std::max(roundTrips, roundTripsIn(log));
        program.stop();
        // The server hears of the end only through the proxy, later: the next start must not
        // find this window still shown.
        const Clock::time_point ended = Clock::now();
        while (screen.shownWindowNamed(titleOf(subject)) != 0 && Clock::now() - ended < Patience)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    proxy.kill();
    std::remove(log.c_str());
    std::remove((std::string(folder) + "/proxy_display").c_str());
    ::rmdir(folder);
    if (state.error_occurred()) return;
    const double meanMs = startMs / static_cast<double>(state.iterations());
    state.counters["round_trips"] = roundTrips;
    if (subject == Subject::BareXcbWindow)
        g_bareXcbSlow.startMs = meanMs;
    else if (g_bareXcbSlow.startMs > 0)
        state.counters["start_x_bare_xcb"] = meanMs / g_bareXcbSlow.startMs;
}
BENCHMARK_CAPTURE(BM_OverSlowConnection, bare_xcb_window, Subject::BareXcbWindow)
    ->Apply(threeTimedRuns);
BENCHMARK_CAPTURE(BM_OverSlowConnection, x11, Subject::X11)->Apply(threeTimedRuns);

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

void BM_IdleInEachWindow(benchmark::State& state, Subject subject) {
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
        unsigned long main = 0;
        if (startProgram(subject, program, server, screen, main, error) < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        const Clock::time_point start = Clock::now();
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
BENCHMARK_CAPTURE(BM_IdleInEachWindow, x11, Subject::X11)->Apply(oneTimedRun);
BENCHMARK_CAPTURE(BM_IdleInEachWindow, sdl, Subject::Sdl)->Apply(oneTimedRun);

// spanMs: the flood spread evenly over 3 s, or all at once (0), as fast as XTest takes it.
void BM_InputFlood(benchmark::State& state, Subject subject, int spanMs) {
    x11_test::PrivateXServer server;
    bench::XScreen screen;
    bench::InputFlood flood;
    std::string error;
    if (!server.start(error) || !screen.open(server.name(), error) ||
        !flood.open(server.name(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The texts of three levels (never the yellow one) and the edit box: clicks there select
    // and type, and open nothing.
    const std::vector<bench::FloodPoint> targets = {
        {e2e_test::itemText(0).x, e2e_test::itemText(0).y},
        {e2e_test::itemText(2).x, e2e_test::itemText(2).y},
        {e2e_test::itemText(3).x, e2e_test::itemText(3).y},
        {e2e_test::kEditBox.x, e2e_test::kEditBox.y},
    };
    for (auto _ : state) {
        x11_test::ProgramProcess program;
        unsigned long window = 0;
        if (startProgram(subject, program, server, screen, window, error) < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::this_thread::sleep_for(Settle);
        const long peakBefore = program.peakResidentKiB();
        const double cpuBefore = program.cpuSeconds();
        if (!flood.send(window, targets, FloodEvents, spanMs, 15, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const Clock::time_point last = Clock::now();
        flood.click(window, {e2e_test::itemText(1).x, e2e_test::itemText(1).y});
        uint32_t swatch = 0;
        bool caughtUp = false;
        while (!caughtUp && program.running() && Clock::now() - last < FloodPatience) {
            caughtUp = screen.pixelAt(window, e2e_test::kSwatchInside.x, e2e_test::kSwatchInside.y,
                                      swatch) &&
                       swatch == e2e_test::kYellow;
            if (!caughtUp) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const double catchUpSeconds = std::chrono::duration<double>(Clock::now() - last).count();
        const long peakAfter = program.peakResidentKiB();
        if (!caughtUp) {
            state.SkipWithError("the program did not catch up with the flood");
            return;
        }
        state.SetIterationTime(catchUpSeconds);
        // The program's own work on the flood: it must have had some, or the flood missed it.
        state.counters["program_cpu_s"] = program.cpuSeconds() - cpuBefore;
        state.counters["peak_before_MiB"] = static_cast<double>(peakBefore) / 1024;
        state.counters["peak_after_MiB"] = static_cast<double>(peakAfter) / 1024;
        state.counters["peak_growth"] =
            static_cast<double>(peakAfter - peakBefore) / static_cast<double>(peakBefore);
        program.stop();
    }
}
BENCHMARK_CAPTURE(BM_InputFlood, x11_over_3s, Subject::X11, 3000)->Apply(oneTimedRun);
BENCHMARK_CAPTURE(BM_InputFlood, sdl_over_3s, Subject::Sdl, 3000)->Apply(oneTimedRun);
BENCHMARK_CAPTURE(BM_InputFlood, x11_at_once, Subject::X11, 0)->Apply(oneTimedRun);
BENCHMARK_CAPTURE(BM_InputFlood, sdl_at_once, Subject::Sdl, 0)->Apply(oneTimedRun);

} // namespace
