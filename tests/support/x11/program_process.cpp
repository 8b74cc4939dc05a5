// program_process.cpp: starting, watching and ending the child process.
#include "program_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace x11_test {

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> changedEnvironment(const std::vector<EnvironmentChange>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool changed = false;
        for (const EnvironmentChange& change : changes) changed = changed || change.name == name;
        if (!changed) entries.push_back(text);
    }
    for (const EnvironmentChange& change : changes)
        if (change.value) entries.push_back(change.name + "=" + *change.value);
    return entries;
}

ExitStatus fromWaitStatus(int status) {
    ExitStatus result;
    result.exited = WIFEXITED(status);
    result.code = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return result;
}

// The nanoseconds a thread has run, the first field of its schedstat.
double threadCpuSeconds(const std::string& schedstat) {
    std::ifstream in(schedstat);
    unsigned long long ns = 0;
    if (!(in >> ns)) return -1;
    return static_cast<double>(ns) / 1e9;
}

// The number after name at the start of a line of a /proc status file; -1 when there is
// none.
long statusField(const std::string& path, const std::string& name) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name, 0) != 0) continue;
        std::istringstream fields(line.substr(name.size()));
        long value = -1;
        fields >> value;
        return value;
    }
    return -1;
}

} // namespace

std::string ExitStatus::describe() const {
    if (exited) return "exit status " + std::to_string(code);
    return "killed by signal " + std::to_string(code) + " (" + strsignal(code) + ")";
}

std::vector<EnvironmentChange> onlyOnXDisplay(const std::string& xDisplay) {
    return {
        {"DISPLAY", xDisplay},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"GDK_SCALE", std::nullopt},
        {"SDL_VIDEODRIVER", std::nullopt},
        // SDL's Wayland attempt must find no session: a folder that cannot exist holds none.
        {"XDG_RUNTIME_DIR", "/dev/null/no-session"},
    };
}

ProgramProcess::~ProgramProcess() {
    kill();
    if (m_stderrFd >= 0) ::close(m_stderrFd);
}

bool ProgramProcess::start(const std::string& path, const StartOptions& options,
                           std::string& error) {
    if (::access(path.c_str(), X_OK) != 0) {
        error = "no program to run at " + path;
        return false;
    }
    if (options.keepStderr) {
        // Standard error goes to a file without a name, read back by stderrText(): a pipe
        // could fill up and stop the child, and a name could be left behind.
        char stderrTemplate[] = "/tmp/program_stderr_XXXXXX";
        m_stderrFd = ::mkstemp(stderrTemplate);
        if (m_stderrFd < 0) {
            error = "cannot make a file for the program's standard error";
            return false;
        }
        ::unlink(stderrTemplate);
    }

    // Everything the child needs is built before fork: between fork and exec it may only
    // make system calls.
    const std::vector<std::string> entries = changedEnvironment(options.environment);
    std::vector<char*> envp;
    for (const std::string& entry : entries) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : options.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();

    m_pid = ::fork();
    if (m_pid == 0) {
        // The program must not outlive a test or a benchmark that dies.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        // The program starts as from a terminal, whatever its starter ignores (a shell's
        // background job ignores SIGINT): an ignored signal stays ignored across exec.
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
        }
        ::dup2(m_stderrFd >= 0 ? m_stderrFd : null, STDERR_FILENO);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (m_pid < 0) {
        error = std::string("fork failed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool ProgramProcess::running() {
    return m_pid > 0 && !waitForExit(0);
}

std::optional<ExitStatus> ProgramProcess::waitForExit(int timeoutMs) {
    if (m_status || m_pid <= 0) return m_status;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t got = ::waitpid(m_pid, &status, WNOHANG);
        if (got == m_pid) {
            m_status = fromWaitStatus(status);
            return m_status;
        }
        if (got < 0 || Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ProgramProcess::signal(int number) {
    return m_pid > 0 && !m_status && ::kill(m_pid, number) == 0;
}

void ProgramProcess::kill() {
    if (m_pid <= 0 || m_status) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    if (::waitpid(m_pid, &status, 0) == m_pid) m_status = fromWaitStatus(status);
}

int ProgramProcess::stop(int timeoutMs) {
    if (m_pid <= 0) return -1;
    signal(SIGTERM);
    std::optional<ExitStatus> ended = waitForExit(timeoutMs);
    if (!ended) {
        kill();
        return -1;
    }
    return ended->exited ? ended->code : -1;
}

double ProgramProcess::cpuSeconds() const {
    if (m_pid <= 0 || m_status) return -1;
    // The scheduler's own count of each thread's time on a CPU, in nanoseconds: the user and
    // system times in /proc/<pid>/stat move in whole clock ticks, too coarse for the few
    // milliseconds an idle span costs.
    const std::string tasks = "/proc/" + std::to_string(m_pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (dir == nullptr) return -1;
    double total = 0;
    bool any = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const double seconds = threadCpuSeconds(tasks + "/" + entry->d_name + "/schedstat");
        if (seconds < 0) continue;
        total += seconds;
        any = true;
    }
    ::closedir(dir);
    return any ? total : -1;
}

long ProgramProcess::voluntarySwitches() const {
    if (m_pid <= 0 || m_status) return -1;
    const std::string tasks = "/proc/" + std::to_string(m_pid) + "/task";
    DIR* dir = ::opendir(tasks.c_str());
    if (dir == nullptr) return -1;
    long total = 0;
    bool any = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const long count =
            statusField(tasks + "/" + entry->d_name + "/status", "voluntary_ctxt_switches:");
        if (count < 0) continue;
        total += count;
        any = true;
    }
    ::closedir(dir);
    return any ? total : -1;
}

std::optional<IdleCost> ProgramProcess::idleCost(std::chrono::milliseconds span) const {
    const double cpuBefore = cpuSeconds();
    const long switchesBefore = voluntarySwitches();
    std::this_thread::sleep_for(span);
    const double cpuAfter = cpuSeconds();
    const long switchesAfter = voluntarySwitches();
    if (cpuBefore < 0 || cpuAfter < 0 || switchesBefore < 0 || switchesAfter < 0)
        return std::nullopt;
    return IdleCost{cpuAfter - cpuBefore, switchesAfter - switchesBefore};
}

long ProgramProcess::peakResidentKiB() const {
    if (m_pid <= 0 || m_status) return -1;
    return statusField("/proc/" + std::to_string(m_pid) + "/status", "VmHWM:");
}

std::string ProgramProcess::stderrText() const {
    std::string text;
    if (m_stderrFd < 0) return text;
    char buffer[4096];
    off_t offset = 0;
    ssize_t got = 0;
    while ((got = ::pread(m_stderrFd, buffer, sizeof buffer, offset)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
    return text;
}

} // namespace x11_test
