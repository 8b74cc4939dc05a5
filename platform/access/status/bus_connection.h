// bus_connection.h: a client's connection to the session bus, just enough for the status.
//
// It reaches the bus over its unix socket (unix:path= or unix:abstract=; an address of any
// other kind is refused with a reason) and then never waits: what the conversation
// (bus_conversation.h) has to say is sent as far as the socket takes it, the rest when the
// socket can take more, and what comes is read when the display's wait sees it come.
#pragma once

#include <poll.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bus_conversation.h"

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
    using Handler = BusConversation::Handler;

    BusConnection();
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    // Connects and starts the authentication, without waiting for the bus to answer. False
    // with a reason when the socket cannot be reached at all.
    bool open(std::string_view address, std::string& error);
    // Every message read but Hello's reply.
    void setHandler(Handler handler) { m_conversation.setHandler(std::move(handler)); }

    // Sends a method call (once the bus has taken us); its serial, which its reply names.
    uint32_t call(std::string_view destination, std::string_view path, std::string_view interface,
                  std::string_view member, const std::vector<std::string_view>& arguments);

    // For the display's wait: the socket, and POLLOUT beside POLLIN while output waits.
    int descriptor() const { return m_fd; }
    short events() { return m_conversation.output().empty() ? POLLIN : POLLIN | POLLOUT; }
    // Sends what waits and reads what came (a bounded amount), handing it to the handler.
    void ready();

    // Ends the connection for why: nothing more is sent or read.
    void end(std::string why);
    // Refused, lost, or sent what is no message: nothing is sent or read any more.
    bool ended() const { return m_conversation.ended(); }
    const std::string& endReason() const { return m_conversation.endReason(); }

private:
    void flush();
    void readSome();

    int m_fd = -1;
    BusConversation m_conversation;
};

} // namespace accessibility
