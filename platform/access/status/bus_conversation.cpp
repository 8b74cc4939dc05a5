// bus_conversation.cpp: authentication, Hello and the messages of a session bus connection.
#include "bus_conversation.h"

namespace accessibility {

namespace {

// The server's lines during authentication are short; a longer one is not a bus.
constexpr std::size_t kMaxAuthLine = 512;

} // namespace

BusConversation::BusConversation(uid_t uid) {
    // The first byte, a nul, is where the kernel gives the bus our credentials; EXTERNAL
    // then names our uid, in hex of its decimal digits.
    m_output.assign("\0AUTH EXTERNAL ", 15);
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char digit : std::to_string(uid)) {
        m_output.push_back(kHex[static_cast<unsigned char>(digit) >> 4]);
        m_output.push_back(kHex[digit & 0xf]);
    }
    m_output += "\r\n";
    // Hello is the first message of every connection; the bus answers nothing before it.
    m_hello =
        call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {});
}

uint32_t BusConversation::call(std::string_view destination, std::string_view path,
                               std::string_view interface, std::string_view member,
                               const std::vector<std::string_view>& arguments) {
    if (ended()) return 0;
    const uint32_t serial = ++m_serial;
    std::string& to = m_stage == Stage::kAuthenticating ? m_afterBegin : m_output;
    to += wire::methodCall(serial, destination, path, interface, member, arguments);
    return serial;
}

void BusConversation::received(std::string_view bytes) {
    if (ended()) return;
    m_input.append(bytes);
    if (m_stage == Stage::kAuthenticating) takeAuthentication();
    if (m_stage == Stage::kGreeting || m_stage == Stage::kGreeted) takeMessages();
}

void BusConversation::end(std::string why) {
    if (ended()) return;
    m_stage = Stage::kEnded;
    m_endReason = std::move(why);
    m_output.clear();
    m_afterBegin.clear();
    m_input.clear();
}

// The bus's one line: OK with its guid, or a refusal (REJECTED, ERROR), which ends it.
void BusConversation::takeAuthentication() {
    const std::size_t end = m_input.find("\r\n");
    if (end == std::string::npos) {
        if (m_input.size() > kMaxAuthLine)
            this->end("the session bus refused to know us: an answer that is no line");
        return;
    }
    if (!m_input.starts_with("OK ")) {
        this->end("the session bus refused to know us: " + m_input.substr(0, end));
        return;
    }
    // Nothing follows OK before BEGIN; anything that did would be the bus's first message.
    m_input.erase(0, end + 2);
    m_output += "BEGIN\r\n";
    m_output += m_afterBegin;
    m_afterBegin.clear();
    m_stage = Stage::kGreeting;
}

void BusConversation::takeMessages() {
    std::size_t taken = 0;
    while (!ended()) {
        wire::Message message;
        std::size_t length = 0;
        const wire::Parsed parsed =
            wire::parseMessage(std::string_view(m_input).substr(taken), message, length);
        if (parsed == wire::Parsed::kInvalid) {
            // A bus that sends what is no message (or one too large) is one we stop hearing.
            end("the session bus sent what is no message");
            return;
        }
        if (parsed == wire::Parsed::kIncomplete) break;
        taken += length;
        const bool isReply = message.type == wire::kMethodReturn || message.type == wire::kError;
        if (isReply && message.replySerial == m_hello) {
            if (message.type == wire::kError)
                end("the session bus did not take Hello: " + wire::errorText(message));
            else
                m_stage = Stage::kGreeted;
        } else if (m_handler) {
            m_handler(message);
        }
    }
    if (!ended()) m_input.erase(0, taken);
}

} // namespace accessibility
