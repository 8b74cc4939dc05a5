// atspi_bridge.cpp: the bus connection, the registration with the desktop and the events.
#include "atspi_bridge.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cp1252.h"
#include "winuser.h"

namespace accessibility {

namespace {

constexpr char kPrefix[] = "/org/a11y/atspi/accessible";
constexpr char kRootPath[] = "/org/a11y/atspi/accessible/root";
constexpr char kEventObject[] = "org.a11y.atspi.Event.Object";
constexpr char kEventWindow[] = "org.a11y.atspi.Event.Window";
constexpr char kEventFocus[] = "org.a11y.atspi.Event.Focus";

constexpr char kRegistryName[] = "org.a11y.atspi.Registry";
constexpr char kSocket[] = "org.a11y.atspi.Socket";

// No call of ours waits with a timeout: the display's wait watches the connection but keeps
// no timer for sd-bus, so a timeout would be noticed only when the next message came, and
// then throw away a reply that had come late. A call ends with its reply or with the
// connection.
constexpr uint64_t kNoTimeout = UINT64_MAX;

struct InterfaceTable {
    const char* name;
    const sd_bus_vtable* vtable;
    uint32_t iface; // 0: every object has it
};

const InterfaceTable kInterfaces[] = {
    {"org.a11y.atspi.Accessible", AccessibleVtable, 0},
    {"org.a11y.atspi.Application", ApplicationVtable, IfaceApplication},
    {"org.a11y.atspi.Component", ComponentVtable, IfaceComponent},
    {"org.a11y.atspi.Action", ActionVtable, IfaceAction},
    {"org.a11y.atspi.Text", TextVtable, IfaceText},
    {"org.a11y.atspi.EditableText", EditableTextVtable, IfaceEditableText},
    {"org.a11y.atspi.Selection", SelectionVtable, IfaceSelection},
    {"org.a11y.atspi.Value", ValueVtable, IfaceValue},
};

// Finds the object of a path for sd-bus, and only where it has the interface asked for, so
// that introspection and calls see each object's own interfaces.
int findObject(sd_bus*, const char* path, const char* interface, void* userdata, void** found,
               sd_bus_error*) {
    auto* bridge = static_cast<AtspiBridge*>(userdata);
    Node node;
    if (!bridge->nodeOf(path, node)) return 0;
    for (const InterfaceTable& t : kInterfaces) {
        if (std::strcmp(t.name, interface) != 0) continue;
        if (t.iface != 0 && !(bridge->model().interfaces(node) & t.iface)) return 0;
        *found = bridge;
        return 1;
    }
    return 0;
}

// The common prefix and suffix of two texts: what changed between them lies in between.
void difference(const std::string& before, const std::string& after, size_t& start, size_t& removed,
                size_t& added) {
    start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start]) ++start;
    size_t tail = 0;
    while (tail < before.size() - start && tail < after.size() - start &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    removed = before.size() - start - tail;
    added = after.size() - start - tail;
}

} // namespace

std::string toBus(std::string_view text) {
    return display::common::utf8FromCp1252(text);
}

std::string fromBus(std::string_view text) {
    return display::common::cp1252FromUtf8(text);
}

bool handlerNode(void* userdata, const char* path, Node& node, sd_bus_error* error) {
    auto* bridge = static_cast<AtspiBridge*>(userdata);
    if (bridge->nodeOf(path, node)) return true;
    sd_bus_error_set(error, "org.freedesktop.DBus.Error.UnknownObject", "The object is gone");
    return false;
}

// Until the registry answers, the application's parent is the desktop it asked to join.
AtspiBridge::AtspiBridge(WindowTree& tree, display::Display& display, sd_bus* bus)
    : m_model(tree), m_display(display), m_bus(bus), m_desktopName(kRegistryName),
      m_desktopPath(kRootPath) {}

// Nothing here waits for the bus: the connection is made, its objects served and its
// descriptor watched at once, and the rest (authentication, Hello, Embed) goes on in the
// display's wait, so a slow or silent registry never holds the program's start.
std::unique_ptr<AtspiBridge> AtspiBridge::open(WindowTree& tree, display::Display& display,
                                               const std::string& address, std::string& error) {
    sd_bus* bus = nullptr;
    int r = sd_bus_new(&bus);
    if (r >= 0) r = sd_bus_set_address(bus, address.c_str());
    if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0) r = sd_bus_set_method_call_timeout(bus, kNoTimeout); // Hello's and Embed's
    if (r >= 0) r = sd_bus_start(bus);
    if (r < 0) {
        error = "the accessibility bus cannot be reached: " + std::string(std::strerror(-r));
        sd_bus_unref(bus);
        return nullptr;
    }
    std::unique_ptr<AtspiBridge> bridge(new AtspiBridge(tree, display, bus));
    if (!bridge->registerObjects(error)) return nullptr;
    if (!display.addWatch(*bridge)) {
        error = "the display cannot watch the accessibility bus";
        return nullptr;
    }
    bridge->m_watched = true;
    bridge->m_focus = tree.focus();
    // The connection's first steps, as far as they go without waiting.
    bridge->process();
    return bridge;
}

AtspiBridge::~AtspiBridge() {
    if (m_watched) m_display.removeWatch(*this);
    if (!m_bus) return;
    // The desktop forgets the application as the connection closes; telling it first lets
    // a screen reader hear the windows go at once.
    for (const auto& [hwnd, shown] : m_announced)
        if (shown) emitChild({}, "remove", -1, {hwnd, -1});
    if (m_embedCall)
        sd_bus_call_method_async(m_bus, nullptr, m_desktopName.c_str(), kRootPath, kSocket,
                                 "Unembed", nullptr, nullptr, "(so)", m_uniqueName.c_str(),
                                 kRootPath);
    // The last messages are waited for only on a connection the bus greeted: sd-bus would
    // first wait for the greeting, which a silent bus never sends. A wait cut short by a
    // signal loses nothing the desktop needs: it forgets the application with the
    // connection anyway.
    if (!m_uniqueName.empty()) sd_bus_flush(m_bus);
    // The call's slot holds the connection; without it, Embed's answer goes unheard.
    sd_bus_slot_unref(m_embedCall);
    sd_bus_close_unref(m_bus);
}

bool AtspiBridge::registerObjects(std::string& error) {
    for (const InterfaceTable& t : kInterfaces) {
        const int r =
            sd_bus_add_fallback_vtable(m_bus, nullptr, kPrefix, t.name, t.vtable, findObject, this);
        if (r < 0) {
            error = std::string("the bridge cannot serve ") + t.name + ": " + std::strerror(-r);
            return false;
        }
    }
    return true;
}

// Once the bus has given the connection its name: what the program shows already is told,
// as it would have been had the connection been up when it happened, and the application
// asks to be embedded in the desktop.
void AtspiBridge::connected() {
    const char* unique = nullptr;
    if (sd_bus_get_unique_name(m_bus, &unique) < 0 || !unique) return;
    m_uniqueName = unique;
    tellPresent();
    const int r = sd_bus_call_method_async(m_bus, &m_embedCall, kRegistryName, kRootPath, kSocket,
                                           "Embed", &AtspiBridge::embedded, this, "(so)",
                                           m_uniqueName.c_str(), kRootPath);
    if (r < 0)
        refuse(std::string("the application cannot ask the registry to embed it: ") +
               std::strerror(-r));
}

void AtspiBridge::tellPresent() {
    const std::vector<HWND> windows = m_model.tree().topLevelWindows();
    for (const HWND hwnd : windows) {
        const auto announced = m_announced.find(hwnd);
        if (announced == m_announced.end() || !announced->second) continue;
        const Node node{hwnd, -1};
        emitChild({}, "add", m_model.indexInParent(node), node);
        emit(node, kEventWindow, "Create", "", 0, 0);
    }
    for (const HWND hwnd : windows) {
        WindowFacts f;
        if (!m_model.tree().facts(hwnd, f) || !f.active) continue;
        emit({hwnd, -1}, kEventWindow, "Activate", "", 0, 0);
        emitState({hwnd, -1}, "active", true);
    }
    if (m_focus && m_model.exists({m_focus, -1})) {
        emitState({m_focus, -1}, "focused", true);
        emit({m_focus, -1}, kEventFocus, "Focus", "", 0, 0);
    }
}

// The registry's answer to Embed: the desktop the application is now part of, or why not.
int AtspiBridge::embedded(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* bridge = static_cast<AtspiBridge*>(userdata);
    // A connection that ends fails the call it leaves unanswered; that is the bus going
    // away, said as such once the processing sees the end.
    if (sd_bus_is_open(sd_bus_message_get_bus(reply)) <= 0) return 0;
    if (const sd_bus_error* e = sd_bus_message_get_error(reply)) {
        bridge->refuse(std::string("the accessibility registry refused the application: ") +
                       (e->message ? e->message : e->name));
        return 0;
    }
    const char* name = nullptr;
    const char* path = nullptr;
    if (sd_bus_message_read(reply, "(so)", &name, &path) < 0 || !name || !path) {
        bridge->refuse("the accessibility registry answered with no desktop");
        return 0;
    }
    bridge->m_desktopName = name;
    bridge->m_desktopPath = path;
    return 0;
}

void AtspiBridge::refuse(const std::string& why) {
    std::fprintf(stderr, "quorvalent: accessibility is off: %s\n", why.c_str());
    m_ended = true;
}

int AtspiBridge::descriptor() {
    return sd_bus_get_fd(m_bus);
}

short AtspiBridge::events() {
    const int wanted = sd_bus_get_events(m_bus);
    return static_cast<short>(wanted < 0 ? POLLIN : wanted);
}

void AtspiBridge::ready() {
    process();
}

// A bus that broke, or a registry that refused the application, leaves the program as it
// is, without a bridge: the connection closes, and nothing is watched or sent from then on.
void AtspiBridge::process() {
    if (m_processing || !m_bus) return; // sd-bus reads on in the processing under way
    m_processing = true;
    int r = 0;
    while (!m_ended) {
        r = sd_bus_process(m_bus, nullptr);
        // Checked after each message, so that no call is answered before the name is known.
        if (m_uniqueName.empty() && sd_bus_is_ready(m_bus) > 0) connected();
        if (r <= 0) break;
    }
    m_processing = false;
    if (r < 0 && !m_ended) {
        if (m_uniqueName.empty())
            std::fprintf(stderr,
                         "quorvalent: accessibility is off: the accessibility bus did not take "
                         "the connection: %s\n",
                         std::strerror(-r));
        else
            std::fputs("quorvalent: the accessibility bus went away\n", stderr);
        m_ended = true;
    }
    if (!m_ended) return;
    if (m_watched) m_display.removeWatch(*this);
    m_watched = false;
    m_embedCall = sd_bus_slot_unref(m_embedCall);
    sd_bus_close_unref(m_bus);
    m_bus = nullptr;
}

bool AtspiBridge::nodeOf(const char* path, Node& node) {
    if (std::strcmp(path, kRootPath) == 0) {
        node = {};
        return true;
    }
    const size_t prefix = std::strlen(kPrefix);
    if (std::strncmp(path, kPrefix, prefix) != 0 || path[prefix] != '/' || path[prefix + 1] != 'w')
        return false;
    char* end = nullptr;
    const unsigned long window = std::strtoul(path + prefix + 2, &end, 16);
    if (end == path + prefix + 2 || window == 0 || window > 0xFFFF) return false;
    node = {static_cast<HWND>(window), -1};
    if (*end == 'i') {
        const char* digits = end + 1;
        const unsigned long item = std::strtoul(digits, &end, 10);
        if (end == digits || item > 0x7FFF) return false;
        node.item = static_cast<int>(item);
    }
    return *end == '\0' && m_model.exists(node);
}

std::string AtspiBridge::pathOf(const Node& node) const {
    if (node.isApplication()) return kRootPath;
    char path[96];
    if (node.isItem())
        std::snprintf(path, sizeof path,
                      "%s/w%x"
                      "i%d",
                      kPrefix, static_cast<unsigned>(node.window), node.item);
    else
        std::snprintf(path, sizeof path, "%s/w%x", kPrefix, static_cast<unsigned>(node.window));
    return path;
}

int AtspiBridge::appendReference(sd_bus_message* m, const Node& node) {
    return sd_bus_message_append(m, "(so)", m_uniqueName.c_str(), pathOf(node).c_str());
}

int AtspiBridge::caretOf(HWND edit) {
    const auto it = m_carets.find(edit);
    if (it != m_carets.end()) return it->second;
    int start = 0;
    int end = 0;
    m_model.tree().textSelection(edit, start, end);
    return end;
}

// Every event has the form AT-SPI 2 gives it: a detail, two numbers, a value and a map
// left empty.
void AtspiBridge::emit(const Node& node, const char* iface, const char* member, const char* detail,
                       int detail1, int detail2) {
    if (!speaking()) return;
    sd_bus_emit_signal(m_bus, pathOf(node).c_str(), iface, member, "siiva{sv}", detail, detail1,
                       detail2, "i", 0, 0);
}

void AtspiBridge::emitChild(const Node& parent, const char* change, int index, const Node& child) {
    if (!speaking()) return;
    sd_bus_message* m = nullptr;
    if (sd_bus_message_new_signal(m_bus, &m, pathOf(parent).c_str(), kEventObject,
                                  "ChildrenChanged") < 0)
        return;
    const std::string childPath = pathOf(child);
    if (sd_bus_message_append(m, "sii", change, index, 0) >= 0 &&
        sd_bus_message_open_container(m, 'v', "(so)") >= 0 &&
        sd_bus_message_append(m, "(so)", m_uniqueName.c_str(), childPath.c_str()) >= 0 &&
        sd_bus_message_close_container(m) >= 0 && sd_bus_message_append(m, "a{sv}", 0) >= 0)
        sd_bus_send(m_bus, m, nullptr);
    sd_bus_message_unref(m);
}

void AtspiBridge::emitState(const Node& node, const char* state, bool on) {
    emit(node, kEventObject, "StateChanged", state, on ? 1 : 0, 0);
}

// AT-SPI tells a text change as what went and what came, at an offset. The text is kept
// while nothing can be sent yet, so the first change sent is told against what was there.
void AtspiBridge::emitText(HWND edit) {
    const std::string now = m_model.text({edit, -1});
    std::string& before = m_texts[edit];
    size_t start = 0;
    size_t removed = 0;
    size_t added = 0;
    difference(before, now, start, removed, added);
    const std::string path = pathOf({edit, -1});
    if (speaking() && removed > 0)
        sd_bus_emit_signal(m_bus, path.c_str(), kEventObject, "TextChanged", "siiva{sv}", "delete",
                           static_cast<int>(start), static_cast<int>(removed), "s",
                           toBus(before.substr(start, removed)).c_str(), 0);
    if (speaking() && added > 0)
        sd_bus_emit_signal(m_bus, path.c_str(), kEventObject, "TextChanged", "siiva{sv}", "insert",
                           static_cast<int>(start), static_cast<int>(added), "s",
                           toBus(now.substr(start, added)).c_str(), 0);
    before = now;
}

void AtspiBridge::announceTopLevel(HWND hwnd, bool shown) {
    bool& announced = m_announced[hwnd];
    if (announced == shown) return;
    announced = shown;
    const Node node{hwnd, -1};
    if (shown) {
        emitChild({}, "add", m_model.indexInParent(node), node);
        emit(node, kEventWindow, "Create", "", 0, 0);
    } else {
        emitChild({}, "remove", -1, node);
        emit(node, kEventWindow, "Destroy", "", 0, 0);
    }
}

void AtspiBridge::windowEvent(user::AccessEvent event, HWND hwnd, int item) {
    if (!m_watched) return;
    using user::AccessEvent;
    const Node node{hwnd, -1};
    WindowFacts f;
    const bool known = m_model.tree().facts(hwnd, f);
    const bool topLevel = known && !(f.style & WS_CHILD);
    switch (event) {
    case AccessEvent::Created:
        if (known && !topLevel)
            emitChild(m_model.parentOf(node), "add", m_model.indexInParent(node), node);
        if (known && kindOf(f) == WindowKind::Edit) m_texts[hwnd] = f.text;
        return;
    case AccessEvent::Destroyed:
        if (topLevel) {
            announceTopLevel(hwnd, false);
            m_announced.erase(hwnd);
        } else if (known) {
            emitChild(m_model.parentOf(node), "remove", m_model.indexInParent(node), node);
        }
        m_texts.erase(hwnd);
        m_carets.erase(hwnd);
        m_selections.erase(hwnd);
        if (m_focus == hwnd) m_focus = 0;
        return;
    case AccessEvent::Shown:
    case AccessEvent::Hidden: {
        const bool shown = event == AccessEvent::Shown;
        if (topLevel) announceTopLevel(hwnd, shown);
        emitState(node, "visible", shown);
        emitState(node, "showing", shown);
        return;
    }
    case AccessEvent::Enabled:
    case AccessEvent::Disabled:
        emitState(node, "enabled", event == AccessEvent::Enabled);
        emitState(node, "sensitive", event == AccessEvent::Enabled);
        return;
    case AccessEvent::Focus:
        if (m_focus && m_focus != hwnd && m_model.exists({m_focus, -1}))
            emitState({m_focus, -1}, "focused", false);
        m_focus = hwnd;
        emitState(node, "focused", true);
        emit(node, kEventFocus, "Focus", "", 0, 0);
        return;
    case AccessEvent::Activated:
        emit(node, kEventWindow, "Activate", "", 0, 0);
        emitState(node, "active", true);
        return;
    case AccessEvent::Deactivated:
        emit(node, kEventWindow, "Deactivate", "", 0, 0);
        emitState(node, "active", false);
        return;
    case AccessEvent::NameChanged: {
        if (!known || kindOf(f) == WindowKind::Edit || !speaking()) return;
        const std::string name = m_model.name(node);
        sd_bus_emit_signal(m_bus, pathOf(node).c_str(), kEventObject, "PropertyChange", "siiva{sv}",
                           "accessible-name", 0, 0, "s", toBus(name).c_str(), 0);
        return;
    }
    case AccessEvent::TextChanged: emitText(hwnd); return;
    case AccessEvent::CaretMoved: {
        int& caret = m_carets[hwnd];
        if (caret == item) return;
        caret = item;
        emit(node, kEventObject, "TextCaretMoved", "", item, 0);
        return;
    }
    case AccessEvent::ItemAdded: emitChild(node, "add", item, {hwnd, item}); return;
    case AccessEvent::ItemRemoved: emitChild(node, "remove", item, {hwnd, item}); return;
    case AccessEvent::ItemsCleared: emitChild(node, "remove", -1, node); return;
    case AccessEvent::SelectionChanged: {
        const auto old = m_selections.find(hwnd);
        if (old != m_selections.end() && old->second >= 0 && old->second != item &&
            m_model.exists({hwnd, old->second}))
            emitState({hwnd, old->second}, "selected", false);
        m_selections[hwnd] = item;
        if (item >= 0) emitState({hwnd, item}, "selected", true);
        emit(node, kEventObject, "SelectionChanged", "", 0, 0);
        return;
    }
    case AccessEvent::StateChanged:
        if (known) emitState(node, "is-default", (f.style & 0x0F) == BS_DEFPUSHBUTTON);
        return;
    case AccessEvent::ValueChanged:
        emit(node, kEventObject, "PropertyChange", "accessible-value", 0, 0);
        return;
    }
}

} // namespace accessibility
