// program_process.h: the program binary as a child process on a given X display, seen from
// outside through /proc.
#pragma once

#include <sys/types.h>

#include <string>

namespace bench {

class ProgramProcess {
public:
    ProgramProcess() = default;
    ~ProgramProcess(); // kills a child that still runs
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts path with no arguments on the X display xDisplay and on nothing else (no Wayland
    // session, no scale from outside). Its output is discarded.
    bool start(const std::string& path, const std::string& xDisplay, std::string& error);
    bool running();
    pid_t pid() const { return m_pid; }

    // CPU time used so far by all its threads, in seconds; negative when it cannot be read.
    double cpuSeconds() const;
    // Its peak resident memory (VmHWM) in KiB; negative when it cannot be read.
    long peakResidentKiB() const;

    // Asks it to end as a desktop session does (SIGTERM) and waits; kills it after timeoutMs.
    // Returns its exit status, or -1 when it had to be killed.
    int stop(int timeoutMs = 5000);

private:
    pid_t m_pid = -1;
};

} // namespace bench
