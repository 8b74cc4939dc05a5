// program_process.h: the real program as a child process, watched from outside.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e_test {

// How a process ended, as a shell would tell it.
struct ExitStatus {
    bool exited = false; // false: ended by a signal
    int code = -1;       // the exit status when exited, else the signal's number
    std::string describe() const;
};

// Changes to the environment the child starts with: each name is set to its value, or
// removed when the value is empty.
struct EnvironmentChange {
    std::string name;
    std::optional<std::string> value;
};

// One run of a program. The child dies with the test (a parent-death signal), and an object
// that goes out of scope kills a child that is still running, so a failing test leaves
// nothing behind.
class ProgramProcess {
public:
    ProgramProcess() = default;
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts path with no arguments and the test's environment changed by changes. Its
    // standard error is kept for stderrText(); its standard output is discarded.
    bool start(const std::string& path, const std::vector<EnvironmentChange>& changes,
               std::string& error);

    bool running();
    pid_t pid() const { return m_pid; }

    // How the child ended, or nothing if it is still running after timeoutMs.
    std::optional<ExitStatus> waitForExit(int timeoutMs);

    bool signal(int number);
    // Kills a child still running and collects it.
    void kill();

    // User plus system CPU time the child has used so far, in seconds; negative when it
    // cannot be read.
    double cpuSeconds() const;

    // What the child wrote to standard error so far.
    std::string stderrText() const;

private:
    pid_t m_pid = -1;
    int m_stderrFd = -1;
    std::optional<ExitStatus> m_status;
};

} // namespace e2e_test
