// bus_connection.h: a client's connection to the session bus, just enough for the status.
//
// It reaches the bus over its unix socket (unix:path= or unix:abstract=; an address of any
// other kind is refused with a reason), authenticates as our user (SASL EXTERNAL), says
// Hello, and then sends method calls and reads what comes: a call's reply with a bounded
// wait, and whatever else (the signals asked for) handed to the handler as it is read.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dbus_wire.h"

namespace accessibility {

// The socket an address names: path for a file, or an abstract name (Linux's).
struct UnixSocketAddress {
    std::string path;
    bool abstract = false;
};

// The first unix socket among the address's entries (separated by ';', values %-escaped).
// False with a reason when it names none.
bool parseBusAddress(std::string_view address, UnixSocketAddress& socket, std::string& error);

class BusConnection {
public:
    using Clock = std::chrono::steady_clock;
    using Handler = std::function<void(const wire::Message&)>;

    BusConnection() = default;
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    // Connects, authenticates and says Hello, all before deadline. False with a reason.
    bool open(std::string_view address, Clock::time_point deadline, std::string& error);
    // Every message read that is not the reply a call waits for.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // Sends the call and waits until deadline for its reply (a method return, or an error
    // whose name and text land in error). False when none came or the bus ended.
    bool call(std::string_view destination, std::string_view path, std::string_view interface,
              std::string_view member, const std::vector<std::string_view>& arguments,
              Clock::time_point deadline, wire::Message& reply, std::string& error);

    // Reads what the socket holds now, without waiting, and hands it to the handler.
    // False once the bus ended the connection or sent what is no message.
    bool receive();

    int descriptor() const { return m_fd; }
    bool ended() const { return m_ended; }

private:
    bool sendAll(std::string_view bytes, Clock::time_point deadline);
    bool waitFor(short events, Clock::time_point deadline);
    bool authenticate(Clock::time_point deadline, std::string& error);
    // Reads once (as much as is there, up to a bound) and takes the complete messages read.
    bool readSome();
    bool takeMessages();

    int m_fd = -1;
    bool m_ended = false;
    uint32_t m_serial = 0;
    std::string m_input;
    Handler m_handler;
    // While a call waits: its serial, and where its reply goes.
    uint32_t m_awaited = 0;
    wire::Message* m_reply = nullptr;
    bool m_replied = false;
};

} // namespace accessibility
