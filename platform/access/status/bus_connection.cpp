// bus_connection.cpp: the status check's own connection to the session bus.
#include "bus_connection.h"

#include <errno.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace accessibility {

namespace {

// What one readiness reads at most: a bus that floods us does not keep the program's one
// thread from its windows; the display's wait brings us back for the rest.
constexpr std::size_t kMaxReadPerWake = 4 * wire::kMaxMessageSize;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unescape(std::string_view value, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out.push_back(value[i]);
            continue;
        }
        const int high = i + 2 < value.size() ? hexDigit(value[i + 1]) : -1;
        const int low = i + 2 < value.size() ? hexDigit(value[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

} // namespace

bool parseBusAddress(std::string_view address, UnixSocketAddress& socket, std::string& error) {
    std::string_view rest = address;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        std::string_view entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!entry.starts_with("unix:")) continue;
        std::string_view keys = entry.substr(5);
        while (!keys.empty()) {
            const std::size_t comma = keys.find(',');
            const std::string_view pair = keys.substr(0, comma);
            keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos) continue;
            const std::string_view key = pair.substr(0, equals);
            if (key != "path" && key != "abstract") continue;
            std::string value;
            if (!unescape(pair.substr(equals + 1), value) || value.empty() ||
                value.size() >= sizeof(sockaddr_un::sun_path))
                continue;
            socket.path = value;
            socket.abstract = key == "abstract";
            return true;
        }
    }
    error = "the session bus's address \"" + std::string(address) +
            "\" names no unix socket (unix:path= or unix:abstract=), the only kind the "
            "status check reaches";
    return false;
}

BusConnection::BusConnection() : m_conversation(::geteuid()) {}

BusConnection::~BusConnection() {
    if (m_fd >= 0) ::close(m_fd);
}

bool BusConnection::open(std::string_view address, std::string& error) {
    UnixSocketAddress where;
    if (!parseBusAddress(address, where, error)) return false;
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0) {
        error = std::string("no socket for the session bus: ") + std::strerror(errno);
        return false;
    }
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    const std::size_t offset = where.abstract ? 1 : 0; // an abstract name starts with a nul
    std::memcpy(socketAddress.sun_path + offset, where.path.data(), where.path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               where.path.size() + (where.abstract ? 0 : 1));
    // A unix socket's connect ends at once: the kernel queues the connection for the bus
    // whether or not the bus takes it yet. Only a queue already full refuses (EAGAIN).
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&socketAddress), length) != 0) {
        error = "the session bus cannot be reached at " + where.path + ": " + std::strerror(errno);
        return false;
    }
    flush();
    if (ended()) {
        error = endReason();
        return false;
    }
    return true;
}

uint32_t BusConnection::call(std::string_view destination, std::string_view path,
                             std::string_view interface, std::string_view member,
                             const std::vector<std::string_view>& arguments) {
    const uint32_t serial = m_conversation.call(destination, path, interface, member, arguments);
    flush();
    return serial;
}

void BusConnection::ready() {
    if (ended()) return;
    flush();
    readSome();
    // What the messages read asked to send goes out in the same turn.
    flush();
}

void BusConnection::end(std::string why) {
    m_conversation.end(std::move(why));
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void BusConnection::flush() {
    std::string& output = m_conversation.output();
    while (m_fd >= 0 && !output.empty()) {
        const ssize_t sent = ::send(m_fd, output.data(), output.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            output.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && errno == EAGAIN) {
            return; // the rest when the display's wait sees the socket take more
        } else {
            end("the session bus ended the connection");
        }
    }
}

void BusConnection::readSome() {
    char buffer[4096];
    std::size_t read = 0;
    while (m_fd >= 0 && !ended() && read < kMaxReadPerWake) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            read += static_cast<std::size_t>(got);
            m_conversation.received(std::string_view(buffer, static_cast<std::size_t>(got)));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else if (got < 0 && errno == EAGAIN) {
            return;
        } else {
            end("the session bus ended the connection"); // its end, or its failure
        }
    }
    // The conversation may have ended itself (a refusal, or what is no message).
    if (ended() && m_fd >= 0) end(endReason());
}

} // namespace accessibility
