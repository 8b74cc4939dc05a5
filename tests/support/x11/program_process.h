// program_process.h: the real program as a child process on a private X display, watched
// from outside through /proc. The end-to-end tests and the whole-process benchmark use it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace x11_test {

// What a span of waiting cost a process: its CPU time and how often it woke up.
struct IdleCost {
    double cpuSeconds = 0;
    long wakeUps = 0; // voluntary context switches: one per wake-up of an idle program
};

// How a process ended, as a shell would tell it.
struct ExitStatus {
    bool exited = false; // false: ended by a signal
    int code = -1;       // the exit status when exited, else the signal's number
    std::string describe() const;
};

// Changes to the environment the child starts with: each name is set to its value, or
// removed when it has none.
struct EnvironmentChange {
    std::string name;
    std::optional<std::string> value;
};

// The changes that keep a program on the X display xDisplay and on nothing else: no
// session's Wayland, no scale or video driver from outside.
std::vector<EnvironmentChange> onlyOnXDisplay(const std::string& xDisplay);

// How a child is started. Its standard input and output are always /dev/null.
struct StartOptions {
    std::vector<EnvironmentChange> environment; // applied to the starting process's own
    // Kept for stderrText() when true, for a test that reads what the child says; discarded
    // when false, so that a benchmark pays for no file.
    bool keepStderr = true;
    std::vector<std::string> arguments = {}; // after the program's own name
};

// One run of a program. The child dies with the process that started it (a parent-death
// signal), and an object that goes out of scope kills a child that is still running, so a
// failing test or benchmark leaves nothing behind.
class ProgramProcess {
public:
    ProgramProcess() = default;
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts path with the arguments options give.
    bool start(const std::string& path, const StartOptions& options, std::string& error);

    bool running();
    pid_t pid() const { return m_pid; }

    // How the child ended, or nothing if it is still running after timeoutMs.
    std::optional<ExitStatus> waitForExit(int timeoutMs);

    bool signal(int number);
    // Kills a child still running and collects it.
    void kill();
    // Asks the child to end as a desktop session does (SIGTERM) and waits; kills it after
    // timeoutMs. Returns its exit status, or -1 when a signal ended it: that SIGTERM, unhandled,
    // or the kill.
    int stop(int timeoutMs = 5000);

    // CPU time used so far by all its threads, in seconds; negative when it cannot be read
    // or the child is known to have ended.
    double cpuSeconds() const;
    // How often its threads went to sleep of their own accord so far (voluntary context
    // switches, summed over its threads): an idle program that wakes up adds one per wake-up.
    // Negative when it cannot be read or the child is known to have ended.
    long voluntarySwitches() const;
    // Watches it for span, without touching it: what it cost meanwhile, or nothing when its
    // CPU time or switches cannot be read (it ended, say).
    std::optional<IdleCost> idleCost(std::chrono::milliseconds span) const;
    // Its peak resident memory (VmHWM) in KiB; negative when it cannot be read or the child
    // is known to have ended.
    long peakResidentKiB() const;

    // What the child wrote to standard error so far; empty when it was not kept.
    std::string stderrText() const;

private:
    pid_t m_pid = -1;
    int m_stderrFd = -1;
    std::optional<ExitStatus> m_status;
};

} // namespace x11_test
