// bus_connection.cpp: the status check's own connection to the session bus.
#include "bus_connection.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace accessibility {

namespace {

// The server's lines during authentication are short; a longer one is not a bus.
constexpr std::size_t kMaxAuthLine = 512;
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

std::string errorText(const wire::Message& reply) {
    std::string text = reply.errorName;
    wire::Reader reader(reply.body, reply.bigEndian);
    std::string_view message;
    if (reply.signature.starts_with("s") && reader.string(message))
        text += ": " + std::string(message);
    return text;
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

BusConnection::~BusConnection() {
    if (m_fd >= 0) ::close(m_fd);
}

bool BusConnection::waitFor(short events, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd p{m_fd, events, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()) + 1);
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
}

bool BusConnection::sendAll(std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(POLLOUT, deadline)) return false;
        } else {
            m_ended = true;
            return false;
        }
    }
    return true;
}

bool BusConnection::authenticate(Clock::time_point deadline, std::string& error) {
    // The first byte, a nul, is where the kernel gives the bus our credentials; EXTERNAL
    // then names our uid, in hex of its decimal digits.
    std::string hello("\0AUTH EXTERNAL ", 15);
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char digit : std::to_string(::geteuid())) {
        hello.push_back(kHex[static_cast<unsigned char>(digit) >> 4]);
        hello.push_back(kHex[digit & 0xf]);
    }
    hello += "\r\n";
    if (!sendAll(hello, deadline)) {
        error = "the session bus took no authentication";
        return false;
    }
    std::string line;
    while (line.find("\r\n") == std::string::npos) {
        char buffer[128];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            line.append(buffer, static_cast<std::size_t>(got));
            if (line.size() > kMaxAuthLine) break;
        } else if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(POLLIN, deadline)) break;
        } else {
            break;
        }
    }
    const std::size_t end = line.find("\r\n");
    if (end == std::string::npos || !line.starts_with("OK ")) {
        error = "the session bus refused to know us: " +
                (end == std::string::npos ? std::string("no answer") : line.substr(0, end));
        return false;
    }
    // Nothing follows OK before BEGIN; anything that did would be the bus's first message.
    m_input = line.substr(end + 2);
    return true;
}

bool BusConnection::open(std::string_view address, Clock::time_point deadline, std::string& error) {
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
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&socketAddress), length) != 0) {
        error = "the session bus cannot be reached at " + where.path + ": " + std::strerror(errno);
        return false;
    }
    if (!authenticate(deadline, error)) return false;
    if (!sendAll("BEGIN\r\n", deadline)) {
        error = "the session bus ended the connection";
        return false;
    }
    wire::Message reply;
    if (!call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {},
              deadline, reply, error)) {
        error = "the session bus did not take Hello: " + error;
        return false;
    }
    return true;
}

bool BusConnection::call(std::string_view destination, std::string_view path,
                         std::string_view interface, std::string_view member,
                         const std::vector<std::string_view>& arguments, Clock::time_point deadline,
                         wire::Message& reply, std::string& error) {
    const uint32_t serial = ++m_serial;
    if (m_ended ||
        !sendAll(wire::methodCall(serial, destination, path, interface, member, arguments),
                 deadline)) {
        error = "the session bus ended the connection";
        return false;
    }
    m_awaited = serial;
    m_reply = &reply;
    m_replied = false;
    // What is already read may hold the reply; then each wait reads what came.
    bool alive = takeMessages();
    while (alive && !m_replied && waitFor(POLLIN, deadline)) alive = readSome();
    m_awaited = 0;
    m_reply = nullptr;
    if (!m_replied) {
        error = alive ? "no answer in time" : "the session bus ended the connection";
        return false;
    }
    if (reply.type == wire::kError) {
        error = errorText(reply);
        return false;
    }
    return true;
}

bool BusConnection::receive() {
    return !m_ended && readSome();
}

bool BusConnection::readSome() {
    char buffer[4096];
    std::size_t read = 0;
    while (read < kMaxReadPerWake) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            m_input.append(buffer, static_cast<std::size_t>(got));
            read += static_cast<std::size_t>(got);
            if (!takeMessages()) return false;
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        m_ended = true; // the end of the connection, or its failure
        return false;
    }
    return true;
}

bool BusConnection::takeMessages() {
    std::size_t taken = 0;
    for (;;) {
        wire::Message message;
        std::size_t length = 0;
        const wire::Parsed parsed =
            wire::parseMessage(std::string_view(m_input).substr(taken), message, length);
        if (parsed == wire::Parsed::kInvalid) {
            // A bus that sends what is no message (or one too large) is one we stop hearing.
            m_ended = true;
            m_input.clear();
            return false;
        }
        if (parsed == wire::Parsed::kIncomplete) break;
        taken += length;
        const bool isReply = message.type == wire::kMethodReturn || message.type == wire::kError;
        if (isReply && m_awaited != 0 && message.replySerial == m_awaited && m_reply) {
            *m_reply = std::move(message);
            m_replied = true;
            m_awaited = 0;
        } else if (m_handler) {
            m_handler(message);
        }
    }
    m_input.erase(0, taken);
    return true;
}

} // namespace accessibility
