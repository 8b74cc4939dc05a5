// private_session_bus.h: a session bus of a test's or a benchmark's own (dbus-daemon --session),
// with Debian's AT-SPI bus launcher started by it, for the program with assistive technology on.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace x11_test {

class PrivateSessionBus {
public:
    PrivateSessionBus() = default;
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Starts dbus-daemon --session for the X display (the bus launcher it starts needs it).
    bool start(const std::string& xDisplay, std::string& error);
    // Sets org.a11y.Status IsEnabled, which starts the accessibility bus.
    bool setAccessibility(bool on, std::string& error);
    const std::string& address() const { return m_address; }

private:
    bool run(const std::vector<std::string>& argv, std::string& output);

    pid_t m_pid = -1;
    std::string m_address;
    std::string m_display;
    std::string m_runtimeDir;
};

} // namespace x11_test
