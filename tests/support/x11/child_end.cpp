// child_end.cpp: ending a server the tests started as a child process.
#include "child_end.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace x11_test {

void endChild(pid_t pid) {
    using Clock = std::chrono::steady_clock;
    ::kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace x11_test
