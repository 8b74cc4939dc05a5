// child_server.cpp: what the tests' private servers share as child processes.
#include "child_server.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace x11_test {

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string logTail(int fd, size_t limit) {
    std::string all;
    char buffer[4096];
    ssize_t got = 0;
    off_t offset = 0;
    while ((got = ::pread(fd, buffer, sizeof buffer, offset)) > 0) {
        all.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
    return all.size() > limit ? all.substr(all.size() - limit) : all;
}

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
