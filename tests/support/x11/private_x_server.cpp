// private_x_server.cpp: starting and ending the test's own Xvfb.
#include "private_x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "child_server.h"

namespace x11_test {

namespace {

using Clock = std::chrono::steady_clock;

// Reads the display number Xvfb writes to -displayfd once it accepts connections.
bool readDisplayNumber(int fd, std::string& number) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    char c = 0;
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        const ssize_t got = ::read(fd, &c, 1);
        if (got <= 0) return false;
        if (c == '\n') return !number.empty();
        number += c;
    }
    return false;
}

} // namespace

PrivateXServer::~PrivateXServer() {
    stop();
}

bool PrivateXServer::start(std::string& error) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        error = "pipe failed";
        return false;
    }
    // The server's messages, for the reason of a failed start. The file has no name from the
    // start, so not even a crashed test leaves it behind.
    char logTemplate[] = "/tmp/private_xvfb_XXXXXX";
    m_logFd = ::mkstemp(logTemplate);
    if (m_logFd >= 0) ::unlink(logTemplate);
    const pid_t parent = ::getpid();
    // Built before fork: the child may only exec.
    const std::string fd = std::to_string(pipeFds[1]);
    std::vector<std::string> words;
    if (m_ownIpcNamespace) words = {"unshare", "--ipc"};
    words.insert(words.end(), {"Xvfb", "-displayfd", fd, "-screen", "0", m_screen,
                               m_tcp ? "-listen" : "-nolisten", "tcp", "-noreset"});
    // Without MIT-SHM the server is like one on another machine, for a client's pixels.
    if (!m_sharedMemory) words.insert(words.end(), {"-extension", "MIT-SHM"});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        // The server must not outlive a test that crashes before it can stop it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        ::close(pipeFds[0]);
        if (m_logFd >= 0) {
            ::dup2(m_logFd, STDOUT_FILENO);
            ::dup2(m_logFd, STDERR_FILENO);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (m_pid < 0) {
        ::close(pipeFds[0]);
        error = "fork failed";
        return false;
    }
    std::string number;
    const bool announced = readDisplayNumber(pipeFds[0], number);
    ::close(pipeFds[0]);
    if (!announced) {
        error = "Xvfb did not start (is the xvfb package installed?): " + logTail(m_logFd, 400);
        stop();
        return false;
    }
    m_name = ":" + number;

    // The server announced itself; it is ready once a client's round trip gets an answer.
    const std::string probe = "xdpyinfo -display " + m_name + " >/dev/null 2>&1";
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (std::system(probe.c_str()) != 0) {
        if (Clock::now() > deadline) {
            error = "Xvfb on " + m_name + " does not answer xdpyinfo: " + logTail(m_logFd, 400);
            stop();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void PrivateXServer::stop() {
    if (m_pid > 0) {
        endChild(m_pid);
        m_pid = -1;
    }
    if (m_logFd >= 0) {
        ::close(m_logFd);
        m_logFd = -1;
    }
}

std::string unusedDisplayName() {
    for (int n = 4000; n < 5000; ++n) {
        const std::string number = std::to_string(n);
        if (!fileExists("/tmp/.X11-unix/X" + number) && !fileExists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
    return ":4999";
}

} // namespace x11_test
