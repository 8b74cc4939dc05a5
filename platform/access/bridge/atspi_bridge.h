// atspi_bridge.h: the window system on the accessibility bus, as AT-SPI2 objects.
//
// One connection to the accessibility bus (sd-bus). The application asks the registry to
// embed it in the desktop as soon as the bus has named the connection, without waiting for
// the answer, and leaves the desktop when the bridge closes (or the process ends and the bus
// sees the connection go). Each window and list item is an object path below
// /org/a11y/atspi/accessible; every call is answered from the window system's state at that
// moment, through the AccessibleModel, so nothing is cached that could go stale. The
// connection's descriptor is watched by the display's wait: calls are served on the window
// system's thread, an idle program stays asleep, and only the close waits for the bus (to
// hand it the last messages).
#pragma once

#include <systemd/sd-bus.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "accessible_model.h"
#include "display/display.h"
#include "user/access_events.h"

namespace accessibility {

class AtspiBridge final : public user::AccessListener, public display::DescriptorWatch {
public:
    // Starts connecting to the accessibility bus at address; the rest, the embedding in the
    // desktop included, happens in the display's wait. Null with a reason when the connection
    // cannot even start. A registry that refuses later is said in one line on standard error,
    // and the bridge then stays silent.
    static std::unique_ptr<AtspiBridge> open(WindowTree& tree, display::Display& display,
                                             const std::string& address, std::string& error);
    ~AtspiBridge() override;
    AtspiBridge(const AtspiBridge&) = delete;
    AtspiBridge& operator=(const AtspiBridge&) = delete;

    // user::AccessListener: the window system's changes, as AT-SPI events.
    void windowEvent(user::AccessEvent event, HWND hwnd, int item) override;

    // display::DescriptorWatch: the bus connection.
    int descriptor() override;
    short events() override;
    void ready() override;

    // For the bus handlers.
    AccessibleModel& model() { return m_model; }
    const std::string& uniqueName() const { return m_uniqueName; }
    // The object a path names; false for one that is not ours or is gone.
    bool nodeOf(const char* path, Node& node);
    std::string pathOf(const Node& node) const;
    // Appends an object reference (so): this connection's name and the node's path.
    int appendReference(sd_bus_message* m, const Node& node);
    // The desktop the application is embedded in (bus name and path): until the registry
    // answers, the registry's well-known name and its root.
    const std::string& desktopName() const { return m_desktopName; }
    const std::string& desktopPath() const { return m_desktopPath; }
    int32_t& applicationId() { return m_applicationId; }
    // The caret of each edit control, as it last reported it.
    int caretOf(HWND edit);

private:
    AtspiBridge(WindowTree& tree, display::Display& display, sd_bus* bus);
    bool registerObjects(std::string& error);
    void process();
    // The bus named the connection: what is on the screen is told, and Embed sent.
    void connected();
    void tellPresent();
    // Embed's answer (sd-bus's reply handler).
    static int embedded(sd_bus_message* reply, void* userdata, sd_bus_error* error);
    // Says why in one line; the processing then closes the connection.
    void refuse(const std::string& why);
    // Events go out only while watched and once the bus has named the connection, for
    // every reference in them carries that name.
    bool speaking() const { return m_watched && !m_uniqueName.empty(); }

    void emit(const Node& node, const char* iface, const char* member, const char* detail,
              int detail1, int detail2);
    void emitChild(const Node& parent, const char* change, int index, const Node& child);
    void emitState(const Node& node, const char* state, bool on);
    void emitText(HWND edit);
    void announceTopLevel(HWND hwnd, bool shown);

    AccessibleModel m_model;
    display::Display& m_display;
    sd_bus* m_bus = nullptr;
    bool m_watched = false;
    bool m_processing = false;
    bool m_ended = false;               // refused, or the bus went away: closing
    sd_bus_slot* m_embedCall = nullptr; // Embed, once sent
    std::string m_uniqueName;           // empty until the bus answered Hello
    std::string m_desktopName;
    std::string m_desktopPath;
    int32_t m_applicationId = 0;
    HWND m_focus = 0;
    std::unordered_map<HWND, bool> m_announced;    // top-level windows the desktop was told of
    std::unordered_map<HWND, std::string> m_texts; // each edit's text as last reported
    std::unordered_map<HWND, int> m_carets;
    std::unordered_map<HWND, int> m_selections; // each list's selected item as last reported
};

// The D-Bus interfaces (atspi_accessible.cpp, atspi_interfaces.cpp).
extern const sd_bus_vtable AccessibleVtable[];
extern const sd_bus_vtable ApplicationVtable[];
extern const sd_bus_vtable ComponentVtable[];
extern const sd_bus_vtable ActionVtable[];
extern const sd_bus_vtable TextVtable[];
extern const sd_bus_vtable EditableTextVtable[];
extern const sd_bus_vtable SelectionVtable[];
extern const sd_bus_vtable ValueVtable[];

// The window system's texts are code page 1252, the bus's UTF-8: each is turned at the
// bus. A character is one byte of the one and one code point of the other, so offsets into
// a text are the same in both.
std::string toBus(std::string_view text);
std::string fromBus(std::string_view text);

// The node a handler's message or property path names; false (with the error set) when gone.
bool handlerNode(void* userdata, const char* path, Node& node, sd_bus_error* error);

} // namespace accessibility
