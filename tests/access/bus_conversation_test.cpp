// bus_conversation_test.cpp: the status check's side of the session bus connection, as the
// bytes it sends and the bus's bytes it takes, each read cut where a socket may cut it.
#include "bus_conversation.h"

#include <gtest/gtest.h>

#include <vector>

#include "wire_bytes.h"

namespace {

using accessibility::BusConversation;
namespace wire = accessibility::wire;

constexpr char kOk[] = "OK 0123456789abcdef0123456789abcdef\r\n";

std::string helloCall() {
    return wire::methodCall(1, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", "Hello", {});
}

std::string getAllCall(uint32_t serial) {
    return wire::methodCall(serial, "org.a11y.Bus", "/org/a11y/bus",
                            "org.freedesktop.DBus.Properties", "GetAll", {"org.a11y.Status"});
}

// Hands bytes over one byte at a time: no reply may wait for the read that completes it.
void receiveByteByByte(BusConversation& bus, std::string_view bytes) {
    for (const char c : bytes) bus.received(std::string_view(&c, 1));
}

TEST(BusConversation, AsksEverythingInTheTurnTheBusTakesUs) {
    BusConversation bus(1000);
    std::vector<wire::Message> heard;
    bus.setHandler([&](const wire::Message& m) { heard.push_back(m); });
    // Our uid in hex of its decimal digits, after the nul of the credentials.
    EXPECT_EQ(bus.output(), std::string("\0AUTH EXTERNAL 31303030\r\n", 25));
    const uint32_t getAll =
        bus.call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "GetAll",
                 {"org.a11y.Status"});
    EXPECT_EQ(getAll, 2u) << "Hello is the connection's first call";
    EXPECT_EQ(bus.output().size(), 25u) << "nothing but the authentication before the bus's OK";
    bus.output().clear(); // sent

    receiveByteByByte(bus, kOk);
    EXPECT_EQ(bus.output(), "BEGIN\r\n" + helloCall() + getAllCall(2));
    EXPECT_FALSE(bus.greeted());
    bus.output().clear();

    // Hello's answer and the status in one read: Hello's is the connection's own.
    bus.received(access_test::emptyReturn(false, 1, 1) + access_test::getAllReply(true, 2, true));
    EXPECT_TRUE(bus.greeted());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].replySerial, 2u);
    EXPECT_TRUE(heard[0].bigEndian);

    // Once greeted, a call goes out at once.
    EXPECT_EQ(bus.call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "GetAll",
                       {"org.a11y.Status"}),
              3u);
    EXPECT_EQ(bus.output(), getAllCall(3));
    EXPECT_FALSE(bus.ended());
}

TEST(BusConversation, EndsWithWhatTheBusSaid) {
    struct Case {
        const char* name;
        std::string received;
        const char* reason;
    };
    const Case cases[] = {
        {"refused", "REJECTED EXTERNAL\r\n",
         "the session bus refused to know us: REJECTED EXTERNAL"},
        {"no line", std::string(600, 'x'),
         "the session bus refused to know us: an answer that is no line"},
        {"Hello refused", kOk + access_test::errorReply(false, 1, "no more names"),
         "the session bus did not take Hello: org.freedesktop.DBus.Error.AccessDenied: no more "
         "names"},
        {"no message", kOk + std::string("GET / HTTP/1.1\r\n\r\n"),
         "the session bus sent what is no message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BusConversation bus(1000);
        int heard = 0;
        bus.setHandler([&](const wire::Message&) { ++heard; });
        bus.output().clear();
        // A status that came after what ended it is not heard.
        receiveByteByByte(bus, c.received + access_test::getAllReply(false, 2, true));
        EXPECT_TRUE(bus.ended());
        EXPECT_EQ(bus.endReason(), c.reason);
        EXPECT_EQ(heard, 0);
        EXPECT_EQ(bus.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", {}), 0u);
        EXPECT_EQ(bus.output(), "") << "nothing is sent once ended";
    }
}

} // namespace
