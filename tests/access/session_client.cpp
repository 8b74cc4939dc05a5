// session_client.cpp: the client's run, bounded as a whole, on a private X server and bus.
#include "session_client.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "child_server.h"
#include "private_x_server.h"

namespace access_test {

namespace {

// The client bounds each of its waits; this bounds the whole case, start and end included.
constexpr auto kCaseTimeout = std::chrono::seconds(150);

ClientRun runClient(const std::string& display, const std::string& runtimeDir,
                    const std::string& script, const std::string& program,
                    const std::string& testCase) {
    ClientRun run;
    run.started = true;
    char logTemplate[] = "/tmp/at_client_XXXXXX";
    const int log = ::mkstemp(logTemplate);
    if (log >= 0) ::unlink(logTemplate);
    const std::string lsan =
        std::string("suppressions=") + AT_LSAN_SUPPRESSIONS + ":print_suppressions=0" +
        (std::getenv("LSAN_OPTIONS") ? std::string(":") + std::getenv("LSAN_OPTIONS")
                                     : std::string());
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
        }
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        ::setenv("LSAN_OPTIONS", lsan.c_str(), 1);
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        ::unsetenv("AT_SPI_BUS_ADDRESS");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QUORVALENT_DISPLAY");
        // Debian's python, with its pyatspi and gi, whatever python comes first on the PATH.
        ::execl("/usr/bin/dbus-run-session", "dbus-run-session", "--", "/usr/bin/python3",
                script.c_str(), program.c_str(), testCase.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) return run;
    const auto deadline = std::chrono::steady_clock::now() + kCaseTimeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            run.finished = true;
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!run.finished) x11_test::endChild(pid);
    run.output = log >= 0 ? x11_test::logTail(log, 4000) : std::string();
    if (log >= 0) ::close(log);
    return run;
}

} // namespace

ClientRun runInPrivateSession(const std::string& script, const std::string& program,
                              const std::string& testCase) {
    x11_test::PrivateXServer server;
    std::string error;
    if (!server.start(error)) return {.output = error};
    char dirTemplate[] = "/tmp/at_runtime_XXXXXX";
    if (!::mkdtemp(dirTemplate)) return {.output = "no runtime folder for the session"};
    const std::string runtimeDir = dirTemplate;
    const ClientRun run = runClient(server.name(), runtimeDir, script, program, testCase);
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir, ignored);
    return run;
}

} // namespace access_test
