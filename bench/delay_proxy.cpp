// delay_proxy.cpp: an X connection as slow as one to a nearby host (ssh -X): a TCP proxy in
// front of an X server that holds every byte for a while in each direction.
//
// Set by the environment (the benchmark starts it as a child):
//   QV_PROXY_TARGET_PORT  the X server's TCP port on 127.0.0.1 (6000 + its display number)
//   QV_PROXY_DELAY_MS     how long each byte is held, each way
//   QV_PROXY_FIRST_DISPLAY  the first display number to try listening as (port 6000 + it)
//   QV_PROXY_READY_FILE   where the display number it listens as is written once it does
// Each connection to it gets one to the server; bytes read at time t are written at t + the
// delay, in their order, so a request and its answer take twice the delay more than they
// would. It runs until it is ended.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Chunk {
    Clock::time_point due;
    std::string bytes;
};

// One direction of one connection: what was read from `from` and waits to go to `to`.
struct Direction {
    int from = -1;
    int to = -1;
    std::deque<Chunk> held;
    bool ended = false; // `from` closed: `to` is shut for writing once all is passed on
};

struct Connection {
    Direction up;   // program to server
    Direction down; // server to program
    bool closed = false;
};

int numberFrom(const char* name, int otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : otherwise;
}

void noDelay(int fd) {
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int listenFrom(int firstDisplay, int& display) {
    for (display = firstDisplay; display < firstDisplay + 500; ++display) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(6000 + display));
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(fd, 16) == 0)
            return fd;
        close(fd);
    }
    return -1;
}

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    noDelay(fd);
    return fd;
}

// Reads what is there; false when the other end closed or failed.
bool readInto(Direction& d, Clock::duration delay) {
    char buffer[65536];
    const ssize_t got = read(d.from, buffer, sizeof buffer);
    if (got <= 0) return false;
    d.held.push_back({Clock::now() + delay, std::string(buffer, static_cast<size_t>(got))});
    return true;
}

// Writes what is due; false when the receiving end failed.
bool writeDue(Direction& d) {
    const Clock::time_point now = Clock::now();
    while (!d.held.empty() && d.held.front().due <= now) {
        std::string& bytes = d.held.front().bytes;
        // A program that ended leaves a closed socket: no SIGPIPE for writing to it.
        const ssize_t put = send(d.to, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (put < 0) return false;
        bytes.erase(0, static_cast<size_t>(put));
        if (!bytes.empty()) return true; // the socket is full: the rest goes later
        d.held.pop_front();
    }
    if (d.ended && d.held.empty()) shutdown(d.to, SHUT_WR);
    return true;
}

} // namespace

int main() {
    const int target = numberFrom("QV_PROXY_TARGET_PORT", -1);
    const auto delay = std::chrono::milliseconds(numberFrom("QV_PROXY_DELAY_MS", 20));
    const char* readyFile = std::getenv("QV_PROXY_READY_FILE");
    int display = 0;
    const int listener = listenFrom(numberFrom("QV_PROXY_FIRST_DISPLAY", 300), display);
    if (target <= 0 || listener < 0 || !readyFile) {
        std::fputs("delay_proxy: needs QV_PROXY_TARGET_PORT and QV_PROXY_READY_FILE, and a free "
                   "port\n",
                   stderr);
        return 1;
    }
    // Written whole under another name first, so that a reader never sees half of it.
    const std::string partial = std::string(readyFile) + ".partial";
    if (FILE* ready = std::fopen(partial.c_str(), "w")) {
        std::fprintf(ready, "%d\n", display);
        std::fclose(ready);
        std::rename(partial.c_str(), readyFile);
    }

    std::deque<Connection> connections;
    for (;;) {
        std::vector<pollfd> fds{{listener, POLLIN, 0}};
        std::vector<Direction*> directions;
        Clock::time_point next = Clock::time_point::max();
        for (Connection& c : connections) {
            if (c.closed) continue;
            for (Direction* d : {&c.up, &c.down}) {
                if (!d->held.empty()) next = std::min(next, d->held.front().due);
                // A closed end is not polled again: it would report its hang-up at once.
                fds.push_back({d->ended ? -1 : d->from, POLLIN, 0});
                directions.push_back(d);
            }
        }
        int timeout = -1;
        if (next != Clock::time_point::max()) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
            timeout = static_cast<int>(std::max<long long>(0, wait.count()));
        }
        poll(fds.data(), fds.size(), timeout);
        if (fds[0].revents & POLLIN) {
            const int program = accept(listener, nullptr, nullptr);
            const int server = program >= 0 ? connectTo(target) : -1;
            if (server >= 0) {
                noDelay(program);
                Connection c;
                c.up = {program, server, {}, false};
                c.down = {server, program, {}, false};
                connections.push_back(std::move(c));
                continue; // its descriptors are polled from the next round
            }
            if (program >= 0) close(program);
        }
        for (size_t i = 0; i < directions.size(); ++i) {
            Direction& d = *directions[i];
            if ((fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) && !d.ended &&
                !readInto(d, delay))
                d.ended = true;
        }
        for (Connection& c : connections) {
            if (c.closed) continue;
            const bool ok = writeDue(c.up) && writeDue(c.down);
            if (!ok || (c.up.ended && c.down.ended && c.up.held.empty() && c.down.held.empty())) {
                close(c.up.from);
                close(c.down.from);
                c.closed = true;
            }
        }
    }
}
