// session_status.cpp: the program's question to the session bus, and its following of it.
//
// As the desktop's toolkits do, the program asks the session bus's org.a11y.Bus for the
// properties IsEnabled and ScreenReaderEnabled of org.a11y.Status, and follows their
// PropertiesChanged signal while it runs. It speaks to the bus through a connection of its own
// (bus_connection.h) rather than a D-Bus library: on a desktop where the answer is no, that
// is all the program ever says on D-Bus, and it then loads nothing more than it would with no
// bus at all. The connection is watched by the display's wait, so watching costs nothing
// while nothing changes.
#include "session_status.h"

#include <poll.h>

#include "bus_connection.h"

namespace accessibility {

namespace {

constexpr char kBusName[] = "org.a11y.Bus";
constexpr char kBusPath[] = "/org/a11y/bus";
constexpr char kStatus[] = "org.a11y.Status";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
constexpr char kMatchRule[] = "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
                              "interface='org.freedesktop.DBus.Properties',"
                              "member='PropertiesChanged',arg0='org.a11y.Status'";
// The session bus starts the accessibility bus's launcher on the first question, which may
// take a moment on a loaded machine; longer, and the program starts without the bridge.
constexpr auto kPatience = std::chrono::seconds(5);

class SessionStatus final : public StatusWatch, public display::DescriptorWatch {
public:
    SessionStatus(display::Display& display, StatusListener& listener)
        : m_display(display), m_listener(listener) {
        m_bus.setHandler([this](const wire::Message& message) { heard(message); });
    }

    ~SessionStatus() override {
        if (m_watched) m_display.removeWatch(*this);
    }

    bool start(const char* address, std::string& error) {
        if (!m_bus.open(address, BusConnection::Clock::now() + kPatience, error)) return false;
        wire::Message reply;
        if (!m_bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                        "AddMatch", {kMatchRule}, BusConnection::Clock::now() + kPatience, reply,
                        error)) {
            error = "the session bus refused to tell of changes: " + error;
            return false;
        }
        // A session without the accessibility bus (or one that does not answer in time) is a
        // desktop without assistive technology, until the status changes.
        std::string unanswered;
        if (m_bus.call(kBusName, kBusPath, kProperties, "GetAll", {kStatus},
                       BusConnection::Clock::now() + kPatience, reply, unanswered))
            wire::readGetAllReply(reply, m_values);
        m_untold = false; // what start found is asked by enabled(), not told
        m_watched = m_display.addWatch(*this);
        if (!m_watched) {
            error = "the display cannot watch the session bus";
            return false;
        }
        return true;
    }

    bool enabled() const override {
        return m_values.isEnabled.value_or(false) || m_values.screenReaderEnabled.value_or(false);
    }

    std::string busAddress(std::string& error) override {
        wire::Message reply;
        std::string address;
        std::string why;
        if (m_bus.call(kBusName, kBusPath, kBusName, "GetAddress", {},
                       BusConnection::Clock::now() + kPatience, reply, why)) {
            wire::Reader reader(reply.body, reply.bigEndian);
            std::string_view text;
            if (reply.signature == "s" && reader.string(text)) address = text;
            if (address.empty()) why = "an answer that is no address";
        }
        if (address.empty()) error = "the session gave no accessibility bus: " + why;
        stopIfEnded();
        // A change that came while the call waited is told now.
        tell();
        return address;
    }

    int descriptor() override { return m_bus.descriptor(); }
    short events() override { return POLLIN; }
    void ready() override {
        m_bus.receive();
        stopIfEnded();
        tell();
    }

private:
    void heard(const wire::Message& message) {
        if (message.path != kBusPath) return;
        const bool was = enabled();
        if (wire::readPropertiesChanged(message, kStatus, m_values) && enabled() != was)
            m_untold = true;
    }

    // The listener may ask the bus again (the bridge's address), and hear of a change made
    // meanwhile: that one is told by this loop, not from inside the listener.
    void tell() {
        if (m_telling) return;
        m_telling = true;
        while (m_untold) {
            m_untold = false;
            m_listener.accessibilityChanged(enabled());
        }
        m_telling = false;
    }

    // A session bus that went away tells nothing more; the bridge, if on, stays on.
    void stopIfEnded() {
        if (m_bus.ended() && m_watched) {
            m_display.removeWatch(*this);
            m_watched = false;
        }
    }

    display::Display& m_display;
    StatusListener& m_listener;
    BusConnection m_bus;
    wire::StatusValues m_values;
    bool m_watched = false;
    bool m_untold = false;
    bool m_telling = false;
};

} // namespace

std::unique_ptr<StatusWatch> openSessionStatus(const char* address, display::Display& display,
                                               StatusListener& listener, std::string& error) {
    auto status = std::make_unique<SessionStatus>(display, listener);
    if (!status->start(address, error)) return nullptr;
    return status;
}

} // namespace accessibility
