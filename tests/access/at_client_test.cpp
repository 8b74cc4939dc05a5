// at_client_test.cpp: the real program read and worked by an assistive technology client.
//
// Each case runs on an X server and a session bus of its own: Xvfb, then dbus-run-session
// with Debian's AT-SPI bus launcher and registry started by the bus as a desktop's are,
// and in it the pyatspi client (at_client.py) that turns accessibility on, starts the
// program, works it as a screen reader's user would and checks how the program ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "child_server.h"
#include "private_x_server.h"

namespace {

// The client bounds each of its waits; this bounds the whole case, start and end included.
constexpr auto kCaseTimeout = std::chrono::seconds(150);

struct ClientRun {
    bool finished = false;
    int status = -1;
    std::string output;
};

// Runs the client for one case inside a private session bus; argv only, no shell.
ClientRun runClient(const std::string& display, const std::string& runtimeDir,
                    const std::string& testCase) {
    ClientRun run;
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
        // Debian's python, with its pyatspi, whatever python comes first on the PATH.
        ::execl("/usr/bin/dbus-run-session", "dbus-run-session", "--", "/usr/bin/python3",
                AT_CLIENT_SCRIPT, QUORVALENT_PROGRAM, testCase.c_str(),
                static_cast<char*>(nullptr));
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

class AtClient : public ::testing::TestWithParam<const char*> {};

TEST_P(AtClient, WorksTheProgram) {
    x11_test::PrivateXServer server;
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    char dirTemplate[] = "/tmp/at_runtime_XXXXXX";
    ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
    const std::string runtimeDir = dirTemplate;
    const ClientRun run = runClient(server.name(), runtimeDir, GetParam());
    std::error_code ignored;
    std::filesystem::remove_all(runtimeDir, ignored);
    ASSERT_TRUE(run.finished) << "the client did not finish; it said:\n" << run.output;
    EXPECT_EQ(run.status, 0) << "the client said:\n" << run.output;
}

// What each case does, in at_client.py: the tree with names, roles and states; Add after
// text set through EditableText; a selection made through Selection filling the edit box;
// focus events after Tab; a refusal box read and dismissed through its OK button; the
// chooser opened by the swatch's action and worked; the application leaving the desktop at
// the end; the program joining and leaving the desktop as the session turns accessibility on
// and off while it runs.
INSTANTIATE_TEST_SUITE_P(Cases, AtClient,
                         ::testing::Values("tree", "add", "select", "focus", "refusal", "chooser",
                                           "leave", "switch"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
