// private_wayland_compositor.cpp: starting and ending the test's own Weston.
#include "private_wayland_compositor.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "child_server.h"
#include "x_tools.h"

namespace x11_test {

namespace {

using Clock = std::chrono::steady_clock;

// Weston's shown output window: its class is "Weston Compositor" (it names itself only in
// _NET_WM_NAME, which xdotool's name search does not read).
unsigned long westonWindow(const std::string& xDisplay) {
    std::istringstream ids(run("DISPLAY=" + xDisplay +
                               " xdotool search --onlyvisible --class '^Weston Compositor$' "
                               "2>/dev/null"));
    unsigned long id = 0;
    return (ids >> id) ? id : 0;
}

// mutter's nested output window: it too names itself only in _NET_WM_NAME, which xwininfo
// shows.
unsigned long mutterWindow(const std::string& xDisplay) {
    std::istringstream ids(run("DISPLAY=" + xDisplay +
                               " xwininfo -root -children 2>/dev/null | awk '/ \"mutter\": / "
                               "{ print $1 }'"));
    unsigned long id = 0;
    return (ids >> std::hex >> id) ? id : 0;
}

} // namespace

PrivateWaylandCompositor::~PrivateWaylandCompositor() {
    stop();
}

bool PrivateWaylandCompositor::start(const std::string& xDisplay, int width, int height,
                                     std::string& error, int scale) {
    const bool weston = m_kind == Kind::Weston;
    const std::string program = weston ? "weston" : "mutter";
    if (run("command -v " + program + " >/dev/null 2>&1 && command -v dbus-run-session " +
            ">/dev/null 2>&1 && echo yes")
            .find("yes") == std::string::npos) {
        error = program + " is not installed (Debian packages " + program + " and dbus)";
        return false;
    }
    char folder[] = "/tmp/qv-wayland-XXXXXX";
    if (!::mkdtemp(folder)) {
        error = "no session folder for the compositor";
        return false;
    }
    m_runtimeDir = folder;
    m_socket = "qv-wayland-" + std::to_string(::getpid());
    char logTemplate[] = "/tmp/qv-weston-log-XXXXXX";
    m_logFd = ::mkstemp(logTemplate);
    if (m_logFd >= 0) ::unlink(logTemplate);

    // Built before fork: the child may only exec.
    const std::string socketOption = "--socket=" + m_socket;
    const std::string widthOption = "--width=" + std::to_string(width);
    const std::string heightOption = "--height=" + std::to_string(height);
    const std::string scaleOption = "--scale=" + std::to_string(scale);
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        // mutter runs under dbus-run-session: the group is ended as a whole.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        if (m_logFd >= 0) {
            ::dup2(m_logFd, STDOUT_FILENO);
            ::dup2(m_logFd, STDERR_FILENO);
        }
        ::setenv("DISPLAY", xDisplay.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", folder, 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("WAYLAND_SOCKET");
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (!weston)
            ::execlp("dbus-run-session", "dbus-run-session", "--", "mutter", "--wayland",
                     "--nested", "--no-x11", "--wayland-display", m_socket.c_str(),
                     static_cast<char*>(nullptr));
        ::execlp("weston", "weston", "--backend=x11-backend.so", "--use-pixman", "--no-config",
                 "--idle-time=0", socketOption.c_str(), widthOption.c_str(), heightOption.c_str(),
                 scaleOption.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (m_pid < 0) {
        error = "fork failed";
        stop();
        return false;
    }
    const std::string socketPath = m_runtimeDir + "/" + m_socket;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    const auto outputWindow = [&] {
        return weston ? westonWindow(xDisplay) : mutterWindow(xDisplay);
    };
    while (!fileExists(socketPath) || (m_outputWindow = outputWindow()) == 0) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            error = program + " ended at start: " + logTail(m_logFd, 600);
            stop();
            return false;
        }
        if (Clock::now() > deadline) {
            error = program + " did not show its output in time: " + logTail(m_logFd, 600);
            stop();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void PrivateWaylandCompositor::stop() {
    if (m_pid > 0) {
        ::kill(-m_pid, SIGTERM);
        endChild(m_pid);
        m_pid = -1;
    }
    if (m_logFd >= 0) {
        ::close(m_logFd);
        m_logFd = -1;
    }
    if (!m_runtimeDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_runtimeDir, ignored);
        m_runtimeDir.clear();
    }
    m_outputWindow = 0;
}

} // namespace x11_test
