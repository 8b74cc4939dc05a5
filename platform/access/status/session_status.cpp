// session_status.cpp: the program's question to the session bus, and its following of it.
//
// As the desktop's toolkits do, the program asks the session bus's org.a11y.Bus for the
// properties IsEnabled and ScreenReaderEnabled of org.a11y.Status, and follows their
// PropertiesChanged signal while it runs. It speaks to the bus through a connection of its own
// (bus_connection.h) rather than a D-Bus library: on a desktop where the answer is no, that
// is all the program ever says on D-Bus, and it then loads nothing more than it would with no
// bus at all. Nothing waits for the bus: the questions are sent at once and the connection is
// watched by the display's wait, so the dialog shows and works however slow the session is,
// an answer that comes late still counts, and watching costs nothing while nothing changes.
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
constexpr char kNoAddress[] = "the session gave no accessibility bus: ";

class SessionStatus final : public StatusWatch, public display::DescriptorWatch {
public:
    SessionStatus(display::Display& display, StatusListener& listener)
        : m_display(display), m_listener(listener) {
        m_bus.setHandler([this](const wire::Message& message) { heard(message); });
    }

    ~SessionStatus() override {
        if (m_watched) m_display.removeWatch(*this);
    }

    // Connects and sends the questions; the answers come in the display's wait.
    bool start(const char* address, std::string& error) {
        if (!m_bus.open(address, error)) return false;
        m_watched = m_display.addWatch(*this);
        if (!m_watched) {
            error = "the display cannot watch the session bus";
            return false;
        }
        // Asked before the status, so that no change after its answer goes unheard.
        m_addMatch = m_bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus", "AddMatch", {kMatchRule});
        m_getAll = m_bus.call(kBusName, kBusPath, kProperties, "GetAll", {kStatus});
        return true;
    }

    bool enabled() const override {
        return m_values.isEnabled.value_or(false) || m_values.screenReaderEnabled.value_or(false);
    }

    // One question at a time: asked again while one is out, its answer serves both.
    void askBusAddress() override {
        if (m_getAddress != 0 || m_bus.ended()) return;
        m_getAddress = m_bus.call(kBusName, kBusPath, kBusName, "GetAddress", {});
    }

    int descriptor() override { return m_bus.descriptor(); }
    short events() override { return m_bus.events(); }
    void ready() override {
        m_bus.ready();
        if (m_bus.ended()) stop(m_bus.endReason());
    }

private:
    void heard(const wire::Message& message) {
        const bool isReply = message.type == wire::kMethodReturn || message.type == wire::kError;
        if (!isReply) {
            if (message.path != kBusPath) return;
            const bool was = enabled();
            if (wire::readPropertiesChanged(message, kStatus, m_values)) told(was);
        } else if (message.replySerial == m_addMatch) {
            m_addMatch = 0;
            // Without the changes the status would go stale: the program goes on as without
            // a session bus.
            if (message.type == wire::kError)
                m_bus.end("the session bus refused to tell of changes: " +
                          wire::errorText(message));
        } else if (message.replySerial == m_getAll) {
            m_getAll = 0;
            // A session without the accessibility bus is a desktop without assistive
            // technology, until the status changes.
            const bool was = enabled();
            if (wire::readGetAllReply(message, m_values)) told(was);
        } else if (message.replySerial == m_getAddress) {
            m_getAddress = 0;
            answerAddress(message);
        }
    }

    void told(bool was) {
        if (enabled() != was) m_listener.accessibilityChanged(enabled());
    }

    void answerAddress(const wire::Message& reply) {
        std::string address;
        std::string why;
        if (reply.type == wire::kError) {
            why = wire::errorText(reply);
        } else {
            wire::Reader reader(reply.body, reply.bigEndian);
            std::string_view text;
            if (reply.signature == "s" && reader.string(text)) address = text;
            if (address.empty()) why = "an answer that is no address";
        }
        m_listener.busAddressAnswered(address, address.empty() ? kNoAddress + why : std::string());
    }

    // A session bus that went away tells nothing more, and the bridge, if on, stays on; what
    // still waited for an answer (the address, or the status itself) hears why it gets none.
    void stop(const std::string& why) {
        if (m_watched) m_display.removeWatch(*this);
        m_watched = false;
        if (m_getAddress != 0) {
            m_getAddress = 0;
            m_listener.busAddressAnswered("", kNoAddress + why);
        } else if (m_getAll != 0) {
            m_getAll = 0;
            m_listener.statusFailed(why);
        }
    }

    display::Display& m_display;
    StatusListener& m_listener;
    BusConnection m_bus;
    wire::StatusValues m_values;
    bool m_watched = false;
    // The serials of the questions not answered yet, 0 for none.
    uint32_t m_addMatch = 0;
    uint32_t m_getAll = 0;
    uint32_t m_getAddress = 0;
};

} // namespace

std::unique_ptr<StatusWatch> openSessionStatus(const char* address, display::Display& display,
                                               StatusListener& listener, std::string& error) {
    auto status = std::make_unique<SessionStatus>(display, listener);
    if (!status->start(address, error)) return nullptr;
    return status;
}

} // namespace accessibility
