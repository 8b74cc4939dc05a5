// dbus_message_fuzzer.cpp: what a session bus could send the status check, read as the
// connection reads its socket: message after message, each handed to the status's readers;
// then the same bytes as the conversation with the bus takes them, read by read.
//
// Whatever the bytes, nothing is read past them (the sanitizers watch), a message taken is
// within what came and within the cap, and one not taken is either waited for (it fits the
// cap) or refused. The conversation hands on nothing once it ended, and sends nothing more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bus_conversation.h"
#include "dbus_wire.h"

namespace wire = accessibility::wire;

namespace {

void readMessages(std::string_view rest) {
    for (;;) {
        wire::Message message;
        std::size_t length = 0;
        const wire::Parsed parsed = wire::parseMessage(rest, message, length);
        if (parsed != wire::Parsed::kComplete) break;
        if (length < 16 || length > rest.size() || length > wire::kMaxMessageSize) std::abort();
        if (message.body.size() > length) std::abort();
        wire::StatusValues values;
        wire::readGetAllReply(message, values);
        wire::readPropertiesChanged(message, "org.a11y.Status", values);
        rest.remove_prefix(length);
    }
}

// Bytes that start as a message come after the bus's OK; others are the bus's answer to the
// authentication, whatever it is. The reads are as long as the input's length chooses.
void converse(std::string_view bytes) {
    const std::size_t readSize = 1 + bytes.size() % 64;
    const bool greeted = bytes.starts_with('l') || bytes.starts_with('B');
    accessibility::BusConversation bus(1000);
    bus.setHandler([&bus](const wire::Message& message) {
        if (bus.ended()) std::abort();
        wire::StatusValues values;
        wire::readGetAllReply(message, values);
        wire::readPropertiesChanged(message, "org.a11y.Status", values);
        if (message.type == wire::kError) wire::errorText(message);
    });
    bus.output().clear();
    if (greeted) bus.received("OK 0123456789abcdef0123456789abcdef\r\n");
    while (!bytes.empty()) {
        const std::string_view read = bytes.substr(0, readSize);
        bus.received(read);
        bytes.remove_prefix(read.size());
        if (bus.ended() && (!bus.output().empty() || bus.endReason().empty())) std::abort();
        bus.output().clear(); // sent
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readMessages(bytes);
    converse(bytes);
    return 0;
}
