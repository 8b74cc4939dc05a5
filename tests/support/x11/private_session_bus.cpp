// private_session_bus.cpp: starting the benchmark's own session bus, and asking it things.
#include "private_session_bus.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "child_server.h"

namespace x11_test {

namespace {

using Clock = std::chrono::steady_clock;

std::string readLine(int fd, std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    std::string line;
    char c = 0;
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        if (::read(fd, &c, 1) <= 0 || c == '\n') break;
        line += c;
    }
    return line;
}

} // namespace

PrivateSessionBus::~PrivateSessionBus() {
    if (m_pid > 0) x11_test::endChild(m_pid);
    std::error_code ignored;
    if (!m_runtimeDir.empty()) std::filesystem::remove_all(m_runtimeDir, ignored);
}

bool PrivateSessionBus::start(const std::string& xDisplay, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    m_display = xDisplay;
    // The accessibility bus's socket goes into the runtime folder (else into the home's
    // cache, where another session's may be): one of its own.
    char folder[] = "/tmp/qv_bench_session_XXXXXX";
    if (!::mkdtemp(folder)) {
        error = "no folder for the session's sockets";
        return false;
    }
    m_runtimeDir = folder;
    const std::string fd = std::to_string(fds[1]);
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        ::close(fds[0]);
        ::setenv("DISPLAY", xDisplay.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_runtimeDir.c_str(), 1);
        ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork",
                 ("--print-address=" + fd).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    m_address = m_pid > 0 ? readLine(fds[0], std::chrono::seconds(10)) : std::string();
    ::close(fds[0]);
    if (m_address.empty()) error = "dbus-daemon --session did not start";
    return !m_address.empty();
}

bool PrivateSessionBus::run(const std::vector<std::string>& argv, std::string& output) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
        ::setenv("DISPLAY", m_display.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    output.clear();
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<size_t>(got));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PrivateSessionBus::setAccessibility(bool on, std::string& error) {
    std::string output;
    if (!run({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
              "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
              on ? "variant:boolean:true" : "variant:boolean:false"},
             output)) {
        error = "the session's org.a11y.Bus did not take IsEnabled (is at-spi2-core installed?)";
        return false;
    }
    return true;
}

} // namespace x11_test
