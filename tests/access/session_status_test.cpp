// session_status_test.cpp: the status check on a bus: one of the test's own that sends what
// it likes (big-endian, then a message far too large), and dbus-daemon with Debian's AT-SPI
// bus launcher, in-process and with the real program, which loads the bridge only once the
// session turns assistive technology on.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "private_session_bus.h"
#include "private_x_server.h"
#include "program_process.h"
#include "session_status.h"
#include "watching_display.h"
#include "wire_bytes.h"
#include "x_tools.h"

namespace {

using Clock = std::chrono::steady_clock;

struct HeardStatus final : accessibility::StatusListener {
    void accessibilityChanged(bool on) override { told.push_back(on); }
    void busAddressAnswered(const std::string& address, const std::string& error) override {
        addresses.push_back(address.empty() ? "error: " + error : address);
    }
    void statusFailed(const std::string& why) override { failures.push_back(why); }
    std::vector<bool> told;
    std::vector<std::string> addresses; // each answer, or its error after "error: "
    std::vector<std::string> failures;
};

// A bus of the test's own on an abstract unix socket: it takes any client's EXTERNAL, answers
// each call it is told of (the call's member seen in the bytes that came) with the reply it is
// given, holding a held one until the test lets it go, and sends more when the test says.
class FakeBus {
public:
    explicit FakeBus(std::string authAnswer = "OK 0123456789abcdef0123456789abcdef\r\n")
        : m_authAnswer(std::move(authAnswer)) {
        static std::atomic<int> counter;
        m_name = "qv-status-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        m_name.copy(address.sun_path + 1, m_name.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + m_name.size());
        m_ok = m_listen >= 0 &&
               ::bind(m_listen, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
               ::listen(m_listen, 1) == 0;
    }
    ~FakeBus() {
        release();
        finish();
        if (m_client >= 0) ::close(m_client);
        if (m_listen >= 0) ::close(m_listen);
    }

    bool ok() const { return m_ok; }
    // Escaped as an address's value is; another kind of address comes first, to be passed.
    std::string address() const { return "tcp:host=localhost,port=1;unix:abstract=" + m_name; }

    struct Answer {
        std::string member; // the call, as its bytes show it
        std::string reply;  // empty: the connection ends instead
        bool held = false;  // sent only once release() is called
    };

    // Serves one client in a thread of its own: its authentication, then the calls.
    void serve(std::vector<Answer> answers) {
        m_thread = std::thread([this, answers = std::move(answers)] {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 10'000) <= 0) return;
            m_client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (m_client < 0 || !readUntil("\r\n")) return;
            send(m_authAnswer);
            if (!readUntil("BEGIN\r\n")) return;
            for (const Answer& answer : answers) {
                if (!readUntil(answer.member)) return;
                if (answer.held) {
                    m_holding = true;
                    while (!m_released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                if (answer.reply.empty()) {
                    ::shutdown(m_client, SHUT_RDWR);
                    return;
                }
                if (!send(answer.reply)) return;
            }
            m_served = true;
        });
    }
    // Every answer was sent.
    bool served() const { return m_served; }
    // A held answer's call came, and the answer waits for release().
    bool holding() const { return m_holding; }
    void release() { m_released = true; }
    void finish() {
        if (m_thread.joinable()) m_thread.join();
    }
    bool send(std::string_view bytes) {
        return ::send(m_client, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }

private:
    // Reads until what came since the last marker found holds marker; false after a few
    // seconds without it.
    bool readUntil(std::string_view marker) {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        std::size_t found = 0;
        while ((found = m_seen.find(marker)) == std::string::npos) {
            pollfd p{m_client, POLLIN, 0};
            if (Clock::now() >= deadline || ::poll(&p, 1, 100) < 0) return false;
            char buffer[512];
            const ssize_t got = (p.revents & POLLIN) ? ::read(m_client, buffer, sizeof buffer) : -1;
            if (got == 0) return false;
            if (got > 0) m_seen.append(buffer, static_cast<std::size_t>(got));
        }
        m_seen.erase(0, found + marker.size());
        return true;
    }

    std::string m_seen;
    std::string m_authAnswer;
    std::string m_name;
    int m_listen = -1;
    int m_client = -1;
    bool m_ok = false;
    std::atomic<bool> m_served{false};
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

// Hello, AddMatch and GetAll answered, in the byte order big; GetAll's answer held when asked.
std::vector<FakeBus::Answer> startReplies(bool big, bool isEnabled, bool holdStatus = false) {
    return {{"Hello", access_test::emptyReturn(big, 1, 1)},
            {"AddMatch", access_test::emptyReturn(big, 2, 2)},
            {"GetAll", access_test::getAllReply(big, 3, isEnabled), holdStatus}};
}

TEST(StatusFromABus, FollowsABigEndianBusAndStopsHearingAHostileOne) {
    FakeBus bus;
    ASSERT_TRUE(bus.ok());
    bus.serve(startReplies(true, false));
    access_test::WatchingDisplay display;
    HeardStatus heard;
    std::string error;
    auto status = accessibility::openSessionStatus(bus.address().c_str(), display, heard, error);
    ASSERT_TRUE(status) << error;
    ASSERT_TRUE(display.watching());
    // The change is sent after the status: heard in that order, it turns accessibility on.
    ASSERT_TRUE(display.waitUntil([&] { return bus.served(); }));
    ASSERT_TRUE(bus.send(access_test::propertiesChanged(true, "org.a11y.Status", true)));
    ASSERT_TRUE(display.waitUntil([&] { return !heard.told.empty(); }));
    EXPECT_EQ(heard.told, std::vector<bool>{true});
    EXPECT_TRUE(status->enabled());

    // A message that says it is 1 GiB long: the check stops hearing the bus rather than wait
    // for it, and keeps what it last knew, saying nothing (it told the status already).
    access_test::Bytes huge(true);
    huge.start(4).u32(1u << 30).u32(10).u32(0);
    ASSERT_TRUE(bus.send(huge.bytes()));
    ASSERT_TRUE(display.waitUntil([&] { return !display.watching(); }));
    EXPECT_TRUE(status->enabled());
    EXPECT_EQ(heard.told, std::vector<bool>{true});
    EXPECT_EQ(heard.failures, std::vector<std::string>{});
}

TEST(StatusFromABus, WaitsForNothingAndTakesTheStatusWhenItComes) {
    FakeBus bus;
    ASSERT_TRUE(bus.ok());
    bus.serve(startReplies(false, true, true));
    access_test::WatchingDisplay display;
    HeardStatus heard;
    std::string error;
    // Returns with the status asked and its answer held by the bus.
    auto status = accessibility::openSessionStatus(bus.address().c_str(), display, heard, error);
    ASSERT_TRUE(status) << error;
    EXPECT_FALSE(status->enabled()) << "off until the session says";
    ASSERT_TRUE(display.waitUntil([&] { return bus.holding(); }));
    EXPECT_TRUE(heard.told.empty());

    bus.release();
    ASSERT_TRUE(display.waitUntil([&] { return !heard.told.empty(); }));
    EXPECT_EQ(heard.told, std::vector<bool>{true}) << "a late answer counts";
    EXPECT_TRUE(status->enabled());
    EXPECT_EQ(heard.failures, std::vector<std::string>{});
}

TEST(StatusFromABus, SaysWhyItCannotAsk) {
    access_test::WatchingDisplay display;
    HeardStatus heard;
    std::string error;
    EXPECT_FALSE(
        accessibility::openSessionStatus("tcp:host=localhost,port=4000", display, heard, error));
    EXPECT_NE(error.find("unix:path="), std::string::npos) << error;
    EXPECT_FALSE(display.watching());
}

TEST(StatusFromABus, SaysWhyTheBusRefusedOrLeftIt) {
    struct Case {
        const char* name;
        std::string authAnswer;
        std::vector<FakeBus::Answer> answers;
        std::string said;
    };
    const std::string ok = "OK 0123456789abcdef0123456789abcdef\r\n";
    const Case cases[] = {
        {"authentication refused",
         "REJECTED EXTERNAL\r\n",
         {},
         "the session bus refused to know us: REJECTED EXTERNAL"},
        {"ended before Hello", ok, {{"Hello", ""}}, "the session bus ended the connection"},
        {"changes refused",
         ok,
         {{"Hello", access_test::emptyReturn(false, 1, 1)},
          {"AddMatch", access_test::errorReply(false, 2, "no rules for you")}},
         "the session bus refused to tell of changes: org.freedesktop.DBus.Error.AccessDenied: "
         "no rules for you"},
        {"ended before the status",
         ok,
         {{"Hello", access_test::emptyReturn(false, 1, 1)},
          {"AddMatch", access_test::emptyReturn(false, 2, 2)},
          {"GetAll", ""}},
         "the session bus ended the connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBus bus(c.authAnswer);
        ASSERT_TRUE(bus.ok());
        bus.serve(c.answers);
        access_test::WatchingDisplay display;
        HeardStatus heard;
        std::string error;
        auto status =
            accessibility::openSessionStatus(bus.address().c_str(), display, heard, error);
        ASSERT_TRUE(status) << error;
        ASSERT_TRUE(display.waitUntil([&] { return !display.watching(); }));
        EXPECT_EQ(heard.failures, std::vector<std::string>{c.said});
        EXPECT_FALSE(status->enabled());
        EXPECT_TRUE(heard.told.empty());
    }
}

class StatusOnASessionBus : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_server.start(error)) << error;
        ASSERT_TRUE(m_bus.start(m_server.name(), error)) << error;
        // A desktop with assistive technology off (the launcher's own default may be on).
        ASSERT_TRUE(m_bus.setAccessibility(false, error)) << error;
    }
    x11_test::PrivateXServer m_server;
    x11_test::PrivateSessionBus m_bus;
};

TEST_F(StatusOnASessionBus, FollowsTheSessionTurningItOnAndOff) {
    access_test::WatchingDisplay display;
    HeardStatus heard;
    std::string error;
    auto status = accessibility::openSessionStatus(m_bus.address().c_str(), display, heard, error);
    ASSERT_TRUE(status) << error;
    EXPECT_FALSE(status->enabled());

    ASSERT_TRUE(m_bus.setAccessibility(true, error)) << error;
    ASSERT_TRUE(display.waitUntil([&] { return heard.told == std::vector<bool>{true}; }));
    EXPECT_TRUE(status->enabled());
    status->askBusAddress();
    ASSERT_TRUE(display.waitUntil([&] { return !heard.addresses.empty(); }));
    EXPECT_TRUE(heard.addresses[0].starts_with("unix:")) << heard.addresses[0];

    ASSERT_TRUE(m_bus.setAccessibility(false, error)) << error;
    ASSERT_TRUE(display.waitUntil([&] { return heard.told == std::vector<bool>{true, false}; }));
    EXPECT_FALSE(status->enabled());
}

std::string mapsOf(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

TEST_F(StatusOnASessionBus, ProgramLoadsTheBridgeOnlyOnceTurnedOn) {
    ::setenv("DISPLAY", m_server.name().c_str(), 1);
    x11_test::StartOptions options{.environment = x11_test::onlyOnXDisplay(m_server.name())};
    options.environment.push_back({"DBUS_SESSION_BUS_ADDRESS", m_bus.address()});
    options.environment.push_back({"AT_SPI_BUS_ADDRESS", std::nullopt});
    x11_test::ProgramProcess program;
    std::string error;
    ASSERT_TRUE(program.start(QUORVALENT_PROGRAM, options, error)) << error;
    // The dialog shows after the status was asked.
    ASSERT_NE(x11_test::windowNamed("ColorLevels To Choose From"), 0u) << program.stderrText();
    const std::string off = mapsOf(program.pid());
    EXPECT_EQ(off.find("libqv_access"), std::string::npos) << "a module loaded with it off";
    EXPECT_EQ(off.find("libsystemd"), std::string::npos) << "libsystemd loaded with it off";

    ASSERT_TRUE(m_bus.setAccessibility(true, error)) << error;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (mapsOf(program.pid()).find("libqv_access_bridge.so") == std::string::npos &&
           Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(mapsOf(program.pid()).find("libqv_access_bridge.so"), std::string::npos)
        << "the bridge did not load once turned on; the program said: " << program.stderrText();
    // Nothing said so far; the stop may come while the bridge still embeds the application,
    // so what it says after is not looked at.
    EXPECT_EQ(program.stderrText(), "");
    EXPECT_EQ(program.stop(), 0) << program.stderrText();
}

} // namespace
