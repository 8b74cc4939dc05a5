// program_process.cpp: starting, watching and ending the program binary.
#include "program_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

namespace {

// The child's environment: ours, with what could take the program off the X display removed.
std::vector<std::string> childEnvironment(const std::string& xDisplay) {
    const char* const removed[] = {
        "DISPLAY=", "WAYLAND_DISPLAY=", "GDK_SCALE=", "SDL_VIDEODRIVER=", "XDG_RUNTIME_DIR="};
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool keep = true;
        for (const char* prefix : removed)
            if (std::strncmp(*entry, prefix, std::strlen(prefix)) == 0) keep = false;
        if (keep) env.emplace_back(*entry);
    }
    env.push_back("DISPLAY=" + xDisplay);
    // SDL's Wayland attempt must find no session: a folder that cannot exist holds none.
    env.push_back("XDG_RUNTIME_DIR=/dev/null/no-session");
    return env;
}

// The nanoseconds a thread has run, the first field of its schedstat.
double threadCpuSeconds(const std::string& schedstat) {
    std::ifstream in(schedstat);
    unsigned long long ns = 0;
    if (!(in >> ns)) return -1;
    return static_cast<double>(ns) / 1e9;
}

} // namespace

ProgramProcess::~ProgramProcess() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool ProgramProcess::start(const std::string& path, const std::string& xDisplay,
                           std::string& error) {
    if (::access(path.c_str(), X_OK) != 0) {
        error = "no program at " + path;
        return false;
    }
    // Everything the child needs is made before fork: after it, the child only execs.
    const std::vector<std::string> env = childEnvironment(xDisplay);
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const pid_t parent = ::getpid();

    m_pid = ::fork();
    if (m_pid == 0) {
        // The program must not outlive a benchmark that dies.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::execve(path.c_str(), argv, envp.data());
        ::_exit(127);
    }
    if (m_pid < 0) {
        error = "fork failed";
        return false;
    }
    return true;
}

bool ProgramProcess::running() {
    if (m_pid <= 0) return false;
    const pid_t ended = ::waitpid(m_pid, nullptr, WNOHANG);
    if (ended == m_pid) m_pid = -1;
    return ended == 0;
}

double ProgramProcess::cpuSeconds() const {
    if (m_pid <= 0) return -1;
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

long ProgramProcess::peakResidentKiB() const {
    if (m_pid <= 0) return -1;
    std::ifstream in("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long kib = -1;
        fields >> kib;
        return kib;
    }
    return -1;
}

int ProgramProcess::stop(int timeoutMs) {
    if (m_pid <= 0) return -1;
    ::kill(m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (::waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace bench
