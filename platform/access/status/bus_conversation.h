// bus_conversation.h: the client's side of a session bus connection, as bytes in and out.
//
// The connection (bus_connection.h) moves bytes between its socket and this; everything
// the bytes mean is here: the authentication as our user (SASL EXTERNAL), Hello, the calls
// and what comes back. Nothing here waits. Calls asked for before the bus has taken us are
// kept and sent right after BEGIN and Hello, as D-Bus lets a client send them, so the
// status's questions go out in the same turn as the greeting and no reply is waited for
// before the next question is asked.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dbus_wire.h"

namespace accessibility {

class BusConversation {
public:
    using Handler = std::function<void(const wire::Message&)>;

    // The authentication as uid is the first thing to send.
    explicit BusConversation(uid_t uid);

    // Every message the bus sends, but the reply to Hello; not called once ended.
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // A method call to send as soon as the bus has taken us; its serial, which its reply
    // names. Nothing once ended.
    uint32_t call(std::string_view destination, std::string_view path, std::string_view interface,
                  std::string_view member, const std::vector<std::string_view>& arguments);

    // The bytes the bus sent, taken at once: lines of the authentication, then messages
    // handed to the handler as each is complete.
    void received(std::string_view bytes);
    // The conversation is over, for why (the first reason given stays).
    void end(std::string why);

    // What is to be sent, in order; the sender erases what it sent.
    std::string& output() { return m_output; }
    bool ended() const { return m_stage == Stage::kEnded; }
    const std::string& endReason() const { return m_endReason; }
    // Hello was answered: the bus knows us by a name.
    bool greeted() const { return m_stage == Stage::kGreeted; }

private:
    enum class Stage { kAuthenticating, kGreeting, kGreeted, kEnded };

    void takeAuthentication();
    void takeMessages();

    Stage m_stage = Stage::kAuthenticating;
    uint32_t m_serial = 0;
    uint32_t m_hello = 0;
    std::string m_output;
    std::string m_afterBegin; // the calls made while the bus had not taken us yet
    std::string m_input;
    std::string m_endReason;
    Handler m_handler;
};

} // namespace accessibility
