// wire_bytes.h: D-Bus messages written out byte by byte, as a bus would send them, for the
// tests of the status check. Each offset is written down in the comments, so a test does not
// lean on the marshalling it checks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace access_test {

class Bytes {
public:
    explicit Bytes(bool bigEndian) : m_big(bigEndian) {}
    Bytes& u32(uint32_t value) {
        for (int i = 0; i < 4; ++i)
            m_out.push_back(static_cast<char>(value >> (m_big ? 24 - 8 * i : 8 * i)));
        return *this;
    }
    Bytes& raw(std::string_view bytes) {
        m_out.append(bytes);
        return *this;
    }
    Bytes& pad(std::size_t count) {
        m_out.append(count, '\0');
        return *this;
    }
    // A string or object path: its length, its bytes and a nul (the length aligned already).
    Bytes& str(std::string_view text) {
        u32(static_cast<uint32_t>(text.size()));
        m_out.append(text);
        m_out.push_back('\0');
        return *this;
    }
    Bytes& sig(std::string_view text) {
        m_out.push_back(static_cast<char>(text.size()));
        m_out.append(text);
        m_out.push_back('\0');
        return *this;
    }
    // The first 4 bytes: the byte order's mark, the message's type, no flags, version 1.
    Bytes& start(uint8_t type) {
        m_out.push_back(m_big ? 'B' : 'l');
        m_out.push_back(static_cast<char>(type));
        m_out.append(std::string_view("\0\1", 2));
        return *this;
    }
    const std::string& bytes() const { return m_out; }

private:
    bool m_big;
    std::string m_out;
};

// A method return with no body, to the call of replySerial.
inline std::string emptyReturn(bool big, uint32_t serial, uint32_t replySerial) {
    Bytes b(big);
    b.start(2).u32(0).u32(serial).u32(8);
    b.raw(std::string_view("\5\1u\0", 4)).u32(replySerial); // 16: REPLY_SERIAL, ends at 24
    return b.bytes();
}

// An error org.freedesktop.DBus.Error.AccessDenied, to the call of replySerial, saying text.
inline std::string errorReply(bool big, uint32_t replySerial, std::string_view text) {
    Bytes b(big);
    b.start(3).u32(static_cast<uint32_t>(4 + text.size() + 1)).u32(11).u32(63);
    b.raw(std::string_view("\5\1u\0", 4)).u32(replySerial);                               // 16
    b.raw(std::string_view("\4\1s\0", 4)).str("org.freedesktop.DBus.Error.AccessDenied"); // 24
    b.raw(std::string_view("\10\1g\0", 4)).sig("s"); // 72: SIGNATURE, ends at 79
    b.pad(1).str(text);                              // the body at 80
    return b.bytes();
}

// The reply of GetAll for org.a11y.Status: IsEnabled isEnabled, ScreenReaderEnabled false.
inline std::string getAllReply(bool big, uint32_t replySerial, bool isEnabled) {
    Bytes b(big);
    b.start(2).u32(64).u32(7).u32(19);
    b.raw(std::string_view("\5\1u\0", 4)).u32(replySerial); // 16: REPLY_SERIAL
    b.raw(std::string_view("\10\1g\0", 4)).sig("a{sv}");    // 24: SIGNATURE, ends at 35
    b.pad(5);                                               // the body at 40
    b.u32(56).pad(4);                                       // 0: the array, entries at 8
    b.str("IsEnabled").sig("b").pad(3).u32(isEnabled);      // 8: ends at 32
    b.str("ScreenReaderEnabled").sig("b").pad(1).u32(0);    // 32: ends at 64
    return b.bytes();
}

// PropertiesChanged of interface on /org/a11y/bus: ScreenReaderEnabled screenReader, and a
// property of another type (an array of structs) beside it; "Foo" invalidated.
inline std::string propertiesChanged(bool big, std::string_view interface, bool screenReader) {
    // The interface's name is padded so that the entries start where written below.
    const std::string name = std::string(interface) + std::string(15 - interface.size(), '\0');
    Bytes b(big);
    b.start(4).u32(100).u32(9).u32(110);
    b.raw(std::string_view("\1\1o\0", 4)).str("/org/a11y/bus").pad(2);            // 16
    b.raw(std::string_view("\2\1s\0", 4)).str("org.freedesktop.DBus.Properties"); // 40
    b.raw(std::string_view("\3\1s\0", 4)).str("PropertiesChanged").pad(6);        // 80
    b.raw(std::string_view("\10\1g\0", 4)).sig("sa{sv}as").pad(2);                // 112
    b.u32(static_cast<uint32_t>(interface.size())).raw(name).raw(std::string_view("\0", 1));
    b.u32(64);                                                      // 20: the array
    b.str("ScreenReaderEnabled").sig("b").pad(1).u32(screenReader); // 24: ends at 56
    b.str("Extra").sig("a(ii)").pad(3).u32(8).u32(1).u32(2);        // 56: ends at 88
    b.u32(8).str("Foo");                                            // 88: ends at 100
    return b.bytes();
}

} // namespace access_test
