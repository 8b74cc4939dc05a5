// dbus_message_fuzzer.cpp: what a session bus could send the status check, read as the
// connection reads its socket: message after message, each handed to the status's readers.
//
// Whatever the bytes, nothing is read past them (the sanitizers watch), a message taken is
// within what came and within the cap, and one not taken is either waited for (it fits the
// cap) or refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dbus_wire.h"

namespace wire = accessibility::wire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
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
    return 0;
}
