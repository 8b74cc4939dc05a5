// dbus_wire.h: the few D-Bus messages the status check sends and reads, byte for byte.
//
// The program asks the session bus one question (is assistive technology on?) and follows
// its answer's changes; a whole D-Bus library for that would cost the program more to load
// than everything else it does on a desktop where the answer is no. So it marshals only what
// these messages need: method calls whose arguments are strings, and replies and signals read
// in either byte order. Everything read is checked against what was received: a bus that
// sends too little, too much or nonsense gets a refusal, never a read past the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace accessibility::wire {

enum MessageType : uint8_t { kMethodCall = 1, kMethodReturn = 2, kError = 3, kSignal = 4 };

// No message the status check needs comes near this; a larger one is the bus misbehaving.
inline constexpr std::size_t kMaxMessageSize = 64 * 1024;

// A method call to destination, in our byte order (little-endian), whose arguments are
// all strings (signature "s" repeated, or none).
std::string methodCall(uint32_t serial, std::string_view destination, std::string_view path,
                       std::string_view interface, std::string_view member,
                       const std::vector<std::string_view>& arguments);

struct Message {
    uint8_t type = 0;
    uint32_t serial = 0;
    uint32_t replySerial = 0; // 0 when the header has none
    std::string path, interface, member, errorName, signature;
    bool bigEndian = false;
    std::string body; // starts 8-aligned in the message, so alignment within it is the same
};

enum class Parsed { kIncomplete, kComplete, kInvalid };

// Reads one message from the start of data. kIncomplete: more bytes are needed (none of
// data is taken); kComplete: message filled and length set to the bytes it took; kInvalid:
// the bytes are no message, or one larger than maxSize.
Parsed parseMessage(std::string_view data, Message& message, std::size_t& length,
                    std::size_t maxSize = kMaxMessageSize);

// Reads marshalled values from bytes, each read checked against their end.
class Reader {
public:
    Reader(std::string_view data, bool bigEndian) : m_data(data), m_bigEndian(bigEndian) {}

    bool align(std::size_t boundary);
    bool byte(uint8_t& value);
    bool u32(uint32_t& value);
    bool boolean(bool& value);
    bool string(std::string_view& value);    // s and o
    bool signature(std::string_view& value); // g
    // Skips one complete value of the type that signature starts with, taking that type
    // from signature.
    bool skip(std::string_view& signature, int depth = 0);
    std::size_t position() const { return m_position; }
    bool atEnd() const { return m_position == m_data.size(); }

private:
    bool take(std::size_t count, const char*& bytes);

    std::string_view m_data;
    bool m_bigEndian;
    std::size_t m_position = 0;
};

// An error reply said in one line: its name, and its text when it has one.
std::string errorText(const Message& reply);

// The two properties of org.a11y.Status, as far as a message told them.
struct StatusValues {
    std::optional<bool> isEnabled;
    std::optional<bool> screenReaderEnabled;
};

// The reply of Properties.GetAll (a{sv}); false when it is not one.
bool readGetAllReply(const Message& reply, StatusValues& values);
// A Properties.PropertiesChanged signal (s a{sv} as) of interface; false when it is not one
// (another interface's among them).
bool readPropertiesChanged(const Message& signal, std::string_view interface, StatusValues& values);

} // namespace accessibility::wire
