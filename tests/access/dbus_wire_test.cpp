// dbus_wire_test.cpp: the status check's messages against bytes as a bus sends them, in
// both byte orders, cut short, too large, and lying about their lengths.
#include "dbus_wire.h"

#include <gtest/gtest.h>

#include <memory>

#include "bus_connection.h"
#include "wire_bytes.h"

namespace {

using accessibility::wire::Message;
using accessibility::wire::Parsed;
using accessibility::wire::parseMessage;
using accessibility::wire::StatusValues;

// Parses bytes held in a buffer of exactly their size, so that a read past them is one the
// sanitizers see.
Parsed parseExactly(std::string_view bytes, Message& message, std::size_t& length) {
    const auto copy = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    return parseMessage(std::string_view(copy.get(), bytes.size()), message, length);
}

TEST(DbusWire, ReadsTheStatusInBothByteOrders) {
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        const std::string bytes = access_test::getAllReply(big, 3, true);
        Message reply;
        std::size_t length = 0;
        ASSERT_EQ(parseExactly(bytes, reply, length), Parsed::kComplete);
        EXPECT_EQ(length, bytes.size());
        EXPECT_EQ(reply.type, accessibility::wire::kMethodReturn);
        EXPECT_EQ(reply.replySerial, 3u);
        StatusValues values;
        ASSERT_TRUE(accessibility::wire::readGetAllReply(reply, values));
        EXPECT_EQ(values.isEnabled, true);
        EXPECT_EQ(values.screenReaderEnabled, false);
    }
}

TEST(DbusWire, FollowsTheStatusSignalPassingOverOtherValues) {
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "big-endian" : "little-endian");
        Message signal;
        std::size_t length = 0;
        ASSERT_EQ(parseExactly(access_test::propertiesChanged(big, "org.a11y.Status", true), signal,
                               length),
                  Parsed::kComplete);
        EXPECT_EQ(signal.path, "/org/a11y/bus");
        StatusValues values;
        values.isEnabled = false;
        ASSERT_TRUE(accessibility::wire::readPropertiesChanged(signal, "org.a11y.Status", values));
        EXPECT_EQ(values.screenReaderEnabled, true);
        EXPECT_EQ(values.isEnabled, false) << "a property the signal does not name is kept";

        // Another interface's change is not the status's.
        ASSERT_EQ(parseExactly(access_test::propertiesChanged(big, "org.a11y.Other", false), signal,
                               length),
                  Parsed::kComplete);
        EXPECT_FALSE(accessibility::wire::readPropertiesChanged(signal, "org.a11y.Status", values));
        EXPECT_EQ(values.screenReaderEnabled, true);
    }
}

TEST(DbusWire, WaitsForTheRestOfAMessageCutShort) {
    // Two messages back to back, as they come on the socket: every cut is either the first
    // whole, or more to wait for.
    const std::string first = access_test::getAllReply(false, 3, true);
    const std::string both = first + access_test::propertiesChanged(true, "org.a11y.Status", true);
    for (std::size_t cut = 0; cut < both.size(); ++cut) {
        Message message;
        std::size_t length = 0;
        const Parsed parsed = parseExactly(std::string_view(both).substr(0, cut), message, length);
        if (cut < first.size()) {
            EXPECT_EQ(parsed, Parsed::kIncomplete) << "cut at " << cut;
        } else {
            ASSERT_EQ(parsed, Parsed::kComplete) << "cut at " << cut;
            EXPECT_EQ(length, first.size());
            const Parsed second =
                parseExactly(std::string_view(both).substr(length, cut - length), message, length);
            EXPECT_EQ(second, Parsed::kIncomplete) << "cut at " << cut;
        }
    }
}

TEST(DbusWire, RefusesAMessageTooLargeBeforeItComes) {
    // Only the fixed part has come; it claims a body of 1 GiB, or header fields of 4 GiB.
    for (const bool big : {false, true}) {
        access_test::Bytes body(big), fields(big);
        body.start(2).u32(1u << 30).u32(1).u32(8);
        fields.start(2).u32(0).u32(1).u32(0xffffffffu);
        Message message;
        std::size_t length = 0;
        EXPECT_EQ(parseExactly(body.bytes(), message, length), Parsed::kInvalid);
        EXPECT_EQ(parseExactly(fields.bytes(), message, length), Parsed::kInvalid);
    }
    // Just over the cap, whole, is refused too; a little under it is read.
    access_test::Bytes over(false);
    over.start(2).u32(accessibility::wire::kMaxMessageSize - 24 + 1).u32(1).u32(8);
    over.raw(std::string_view("\5\1u\0", 4)).u32(1);
    over.pad(accessibility::wire::kMaxMessageSize - 24 + 1);
    Message message;
    std::size_t length = 0;
    EXPECT_EQ(parseExactly(over.bytes(), message, length), Parsed::kInvalid);
}

TEST(DbusWire, RefusesTheWrongByteOrder) {
    // A little-endian message marked big-endian reads its lengths byte-swapped: far too
    // large, so refused, not waited for. A mark that is neither is no message at all.
    std::string bytes = access_test::getAllReply(false, 3, true);
    bytes[0] = 'B';
    Message message;
    std::size_t length = 0;
    EXPECT_EQ(parseExactly(bytes, message, length), Parsed::kInvalid);
    bytes[0] = 'x';
    EXPECT_EQ(parseExactly(std::string_view(bytes).substr(0, 1), message, length),
              Parsed::kInvalid);
}

TEST(DbusWire, RefusesLengthsThatOverrunTheirMessage) {
    const std::string good = access_test::getAllReply(false, 3, true);
    const auto readStatus = [](std::string bytes) {
        Message reply;
        std::size_t length = 0;
        StatusValues values;
        return parseExactly(bytes, reply, length) == Parsed::kComplete &&
               accessibility::wire::readGetAllReply(reply, values);
    };
    ASSERT_TRUE(readStatus(good));
    // The array says it is longer than the body (offset 40 + 0).
    std::string array = good;
    array[40] = static_cast<char>(57);
    EXPECT_FALSE(readStatus(array));
    // The second property's name says it is longer than what is left (offset 40 + 32).
    std::string name = good;
    name[72] = static_cast<char>(200);
    EXPECT_FALSE(readStatus(name));
    // A boolean that is neither 0 nor 1 (offset 40 + 28).
    std::string boolean = good;
    boolean[68] = 2;
    EXPECT_FALSE(readStatus(boolean));
    // The body cut by the last property's value, its length told to match.
    std::string cut = good.substr(0, good.size() - 8);
    cut[4] = static_cast<char>(56);
    EXPECT_FALSE(readStatus(cut));
    // A header field's string that runs past the header (REPLY_SERIAL's value said to be a
    // string of length 3 << 24).
    std::string field = good;
    field[18] = 's';
    field[23] = 3;
    Message reply;
    std::size_t length = 0;
    EXPECT_EQ(parseExactly(field, reply, length), Parsed::kInvalid);
}

TEST(DbusWire, WritesHelloAsTheBusReadsIt) {
    const std::string hello = accessibility::wire::methodCall(
        1, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", {});
    access_test::Bytes b(false);
    b.start(1).u32(0).u32(1).u32(109);
    b.raw(std::string_view("\1\1o\0", 4)).str("/org/freedesktop/DBus").pad(2); // 16: to 48
    b.raw(std::string_view("\2\1s\0", 4)).str("org.freedesktop.DBus").pad(3);  // 48: to 80
    b.raw(std::string_view("\3\1s\0", 4)).str("Hello").pad(2);                 // 80: to 96
    b.raw(std::string_view("\6\1s\0", 4)).str("org.freedesktop.DBus").pad(3);  // 96: to 128
    EXPECT_EQ(hello, b.bytes());

    // A call with arguments reads back as what it says.
    const std::string call = accessibility::wire::methodCall(5, "org.a11y.Bus", "/org/a11y/bus",
                                                             "org.freedesktop.DBus.Properties",
                                                             "GetAll", {"org.a11y.Status"});
    Message message;
    std::size_t length = 0;
    ASSERT_EQ(parseExactly(call, message, length), Parsed::kComplete);
    EXPECT_EQ(message.type, accessibility::wire::kMethodCall);
    EXPECT_EQ(message.serial, 5u);
    EXPECT_EQ(message.member, "GetAll");
    EXPECT_EQ(message.signature, "s");
    accessibility::wire::Reader reader(message.body, false);
    std::string_view argument;
    ASSERT_TRUE(reader.string(argument));
    EXPECT_EQ(argument, "org.a11y.Status");
    EXPECT_TRUE(reader.atEnd());
}

TEST(SessionBusAddress, TakesTheFirstUnixSocketAndRefusesOthers) {
    accessibility::UnixSocketAddress socket;
    std::string error;
    ASSERT_TRUE(accessibility::parseBusAddress("unix:path=/run/user/1000/my%20bus,guid=00ff",
                                               socket, error));
    EXPECT_EQ(socket.path, "/run/user/1000/my bus");
    EXPECT_FALSE(socket.abstract);
    ASSERT_TRUE(accessibility::parseBusAddress(
        "tcp:host=localhost,port=4000;unix:abstract=/tmp/dbus-ABC", socket, error));
    EXPECT_EQ(socket.path, "/tmp/dbus-ABC");
    EXPECT_TRUE(socket.abstract);
    EXPECT_FALSE(accessibility::parseBusAddress("tcp:host=localhost,port=4000", socket, error));
    EXPECT_NE(error.find("tcp:host=localhost,port=4000"), std::string::npos) << error;
    EXPECT_NE(error.find("unix:path="), std::string::npos) << error;
    EXPECT_FALSE(accessibility::parseBusAddress("unix:path=/bad%zzescape", socket, error));
}

} // namespace
