// status_watch.cpp: the module libqv_access_status.so: whether assistive technology is on.
//
// As the desktop's toolkits do, the program asks the session bus's org.a11y.Bus for the
// properties IsEnabled and ScreenReaderEnabled of org.a11y.Status, and follows their
// PropertiesChanged signal while it runs. The connection is watched by the display's wait,
// so watching costs nothing while nothing changes.
#include <poll.h>
#include <systemd/sd-bus.h>

#include <cstring>

#include "access/modules.h"

namespace accessibility {

namespace {

constexpr char kBusName[] = "org.a11y.Bus";
constexpr char kBusPath[] = "/org/a11y/bus";
constexpr char kStatus[] = "org.a11y.Status";
// The session bus starts the accessibility bus's launcher on the first question, which may
// take a moment on a loaded machine; longer, and the program starts without the bridge.
constexpr uint64_t kCallTimeoutUs = 5'000'000;

class SessionStatus final : public StatusWatch, public display::DescriptorWatch {
public:
    SessionStatus(sd_bus* bus, display::Display& display, StatusListener& listener)
        : m_bus(bus), m_display(display), m_listener(listener) {}

    ~SessionStatus() override {
        if (m_watched) m_display.removeWatch(*this);
        sd_bus_slot_unref(m_match);
        sd_bus_flush_close_unref(m_bus);
    }

    bool start(std::string& error) {
        int r = sd_bus_match_signal(m_bus, &m_match, kBusName, kBusPath,
                                    "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                    &SessionStatus::onChanged, this);
        if (r < 0) {
            error = std::string("the session bus refused to tell of changes: ") + std::strerror(-r);
            return false;
        }
        m_isEnabled = property("IsEnabled");
        m_screenReader = property("ScreenReaderEnabled");
        m_watched = m_display.addWatch(*this);
        if (!m_watched) {
            error = "the display cannot watch the session bus";
            return false;
        }
        ready();
        return true;
    }

    bool enabled() const override { return m_isEnabled || m_screenReader; }

    std::string busAddress(std::string& error) override {
        sd_bus_error e = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        int r =
            sd_bus_call_method(m_bus, kBusName, kBusPath, kBusName, "GetAddress", &e, &reply, "");
        const char* address = nullptr;
        if (r >= 0) r = sd_bus_message_read(reply, "s", &address);
        std::string result = (r >= 0 && address) ? address : "";
        if (result.empty())
            error = std::string("the session gave no accessibility bus: ") +
                    (e.message ? e.message : std::strerror(r < 0 ? -r : EINVAL));
        sd_bus_error_free(&e);
        sd_bus_message_unref(reply);
        // What came while the call waited is taken now.
        ready();
        return result;
    }

    int descriptor() override { return sd_bus_get_fd(m_bus); }
    short events() override {
        const int wanted = sd_bus_get_events(m_bus);
        return static_cast<short>(wanted < 0 ? POLLIN : wanted);
    }
    // Also called after a call that waited (what came meanwhile sits read in sd-bus's queue),
    // which may be from a change's handler inside the processing: that one goes on reading.
    void ready() override {
        if (m_processing) return;
        m_processing = true;
        int r = 0;
        while ((r = sd_bus_process(m_bus, nullptr)) > 0) {
        }
        m_processing = false;
        // A session bus that went away tells nothing more; the bridge, if on, stays on.
        if (r < 0 && m_watched) {
            m_display.removeWatch(*this);
            m_watched = false;
        }
    }

private:
    bool property(const char* name) {
        sd_bus_error e = SD_BUS_ERROR_NULL;
        int value = 0;
        const int r =
            sd_bus_get_property_trivial(m_bus, kBusName, kBusPath, kStatus, name, &e, 'b', &value);
        sd_bus_error_free(&e);
        return r >= 0 && value != 0;
    }

    // PropertiesChanged(s interface, a{sv} changed, as invalidated).
    static int onChanged(sd_bus_message* m, void* userdata, sd_bus_error*) {
        auto& self = *static_cast<SessionStatus*>(userdata);
        const char* interface = nullptr;
        if (sd_bus_message_read(m, "s", &interface) < 0 || std::strcmp(interface, kStatus) != 0)
            return 0;
        const bool was = self.enabled();
        if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return 0;
        while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            const char* name = nullptr;
            int value = 0;
            if (sd_bus_message_read(m, "s", &name) < 0) return 0;
            const bool known = std::strcmp(name, "IsEnabled") == 0 ||
                               std::strcmp(name, "ScreenReaderEnabled") == 0;
            if (known && sd_bus_message_read(m, "v", "b", &value) >= 0) {
                (std::strcmp(name, "IsEnabled") == 0 ? self.m_isEnabled : self.m_screenReader) =
                    value != 0;
            } else if (sd_bus_message_skip(m, "v") < 0) {
                return 0;
            }
            sd_bus_message_exit_container(m);
        }
        if (self.enabled() != was) self.m_listener.accessibilityChanged(self.enabled());
        return 0;
    }

    sd_bus* m_bus;
    display::Display& m_display;
    StatusListener& m_listener;
    sd_bus_slot* m_match = nullptr;
    bool m_watched = false;
    bool m_processing = false;
    bool m_isEnabled = false;
    bool m_screenReader = false;
};

} // namespace

} // namespace accessibility

extern "C" __attribute__((visibility("default"))) accessibility::StatusWatch*
qv_open_status_watch(const char* address, display::Display& display,
                     accessibility::StatusListener& listener, std::string& error) {
    sd_bus* bus = nullptr;
    int r = sd_bus_new(&bus);
    if (r >= 0) r = sd_bus_set_address(bus, address);
    if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0) r = sd_bus_set_method_call_timeout(bus, accessibility::kCallTimeoutUs);
    if (r >= 0) r = sd_bus_start(bus);
    if (r < 0) {
        error = std::string("the session bus cannot be reached: ") + std::strerror(-r);
        sd_bus_unref(bus);
        return nullptr;
    }
    auto* watch = new accessibility::SessionStatus(bus, display, listener);
    if (!watch->start(error)) {
        delete watch;
        return nullptr;
    }
    return watch;
}

namespace {
[[maybe_unused]] constexpr accessibility::OpenStatusWatch kEntry = &qv_open_status_watch;
} // namespace
