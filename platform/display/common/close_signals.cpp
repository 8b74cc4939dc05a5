// close_signals.cpp: the self-pipe of the close signals.
#include "close_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace display::common {

namespace {

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_caught = 0;
struct Previous {
    int number;
    struct sigaction action;
    bool replaced;
};
Previous g_previous[] = {{SIGINT, {}, false}, {SIGTERM, {}, false}};

void onCloseSignal(int) {
    const int saved = errno;
    g_caught = 1;
    const char byte = 1;
    // The pipe is non-blocking: when it is full, a wake-up is already waiting.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

bool catchCloseSignals() {
    if (g_pipe[0] >= 0) return true;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return false;
    }
    g_caught = 0;
    for (Previous& p : g_previous) {
        p.replaced = false;
        if (::sigaction(p.number, nullptr, &p.action) != 0 || p.action.sa_handler != SIG_DFL)
            continue;
        struct sigaction action {};
        action.sa_handler = onCloseSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        p.replaced = ::sigaction(p.number, &action, nullptr) == 0;
    }
    return true;
}

void releaseCloseSignals() {
    if (g_pipe[0] < 0) return;
    for (Previous& p : g_previous)
        if (p.replaced) ::sigaction(p.number, &p.action, nullptr);
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

int closeSignalFd() {
    return g_pipe[0];
}

bool takeCloseSignal() {
    if (g_pipe[0] < 0) return false;
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    const bool caught = g_caught != 0;
    g_caught = 0;
    return caught;
}

} // namespace display::common
