// atspi_accessible.cpp: org.a11y.atspi.Accessible, Application and Component.
#include <algorithm>

#include "atspi_codes.h"
#include "atspi_handlers.h"
#include "winuser.h"

namespace accessibility {

namespace {

constexpr char kNullPath[] = "/org/a11y/atspi/null";

// AtspiCoordType: the screen, or the top-level window the object is in.
constexpr uint32_t kCoordWindow = 1;
// AtspiComponentLayer.
constexpr uint32_t kLayerWidget = 3;
constexpr uint32_t kLayerWindow = 7;

const char* roleName(uint32_t role) {
    switch (role) {
    case atspi::RoleAlert: return "alert";
    case atspi::RoleDialog: return "dialog";
    case atspi::RoleFiller: return "filler";
    case atspi::RoleFrame: return "frame";
    case atspi::RoleImage: return "image";
    case atspi::RoleLabel: return "label";
    case atspi::RoleList: return "list";
    case atspi::RoleListItem: return "list item";
    case atspi::RolePanel: return "panel";
    case atspi::RolePushButton: return "push button";
    case atspi::RoleScrollBar: return "scroll bar";
    case atspi::RoleSlider: return "slider";
    case atspi::RoleApplication: return "application";
    case atspi::RoleEntry: return "entry";
    default: return "unknown";
    }
}

// Where the node is: on the screen, or from its top-level window's corner.
RECT extentsIn(AccessibleModel& model, const Node& node, uint32_t coordType) {
    RECT r = model.extents(node);
    if (coordType != kCoordWindow || node.isApplication()) return r;
    Node top{node.window, -1};
    for (Node up = model.parentOf(top); !up.isApplication(); up = model.parentOf(up)) top = up;
    const RECT frame = model.extents(top);
    r.left = static_cast<int16_t>(r.left - frame.left);
    r.right = static_cast<int16_t>(r.right - frame.left);
    r.top = static_cast<int16_t>(r.top - frame.top);
    r.bottom = static_cast<int16_t>(r.bottom - frame.top);
    return r;
}

// Accessible.

int getName(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
            void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "s", toBus(model.name(node)).c_str());
}

int getDescription(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                   void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "s", toBus(model.description(node)).c_str());
}

int getParent(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
              void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    if (node.isApplication())
        return sd_bus_message_append(reply, "(so)", bridge.desktopName().c_str(),
                                     bridge.desktopPath().c_str());
    return bridge.appendReference(reply, model.parentOf(node));
}

int getChildCount(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                  void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "i", static_cast<int32_t>(model.childrenOf(node).size()));
}

int getLocale(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
              sd_bus_error*) {
    return sd_bus_message_append(reply, "s", "en_US");
}

int getAccessibleId(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                    void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "s", bridge.pathOf(node).c_str());
}

int getChildAtIndex(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t index = 0;
    int r = sd_bus_message_read(m, "i", &index);
    if (r < 0) return r;
    const std::vector<Node> children = model.childrenOf(node);
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_return(m, &reply);
    if (r < 0) return r;
    if (index >= 0 && static_cast<size_t>(index) < children.size())
        r = bridge.appendReference(reply, children[static_cast<size_t>(index)]);
    else
        r = sd_bus_message_append(reply, "(so)", "", kNullPath);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

int getChildren(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0) r = sd_bus_message_open_container(reply, 'a', "(so)");
    for (const Node& child : model.childrenOf(node))
        if (r >= 0) r = bridge.appendReference(reply, child);
    if (r >= 0) r = sd_bus_message_close_container(reply);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

int getIndexInParent(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    return sd_bus_reply_method_return(m, "i", model.indexInParent(node));
}

int getRelationSet(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "a(ua(so))", 0);
}

int getRole(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    return sd_bus_reply_method_return(m, "u", model.role(node));
}

int getRoleName(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    return sd_bus_reply_method_return(m, "s", roleName(model.role(node)));
}

int getState(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    const uint64_t states = model.states(node);
    return sd_bus_reply_method_return(m, "au", 2, static_cast<uint32_t>(states & 0xFFFFFFFF),
                                      static_cast<uint32_t>(states >> 32));
}

int getAttributes(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    const std::string icon = node.isApplication() || node.isItem()
                                 ? std::string()
                                 : model.tree().described(node.window, -1, DIA_ICON);
    if (icon.empty()) return sd_bus_reply_method_return(m, "a{ss}", 0);
    return sd_bus_reply_method_return(m, "a{ss}", 1, "icon", icon.c_str());
}

int getApplication(sd_bus_message* m, void* userdata, sd_bus_error*) {
    AtspiBridge& bridge = bridgeOf(userdata);
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0) r = bridge.appendReference(reply, {});
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

int getInterfaces(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    const uint32_t ifaces = model.interfaces(node);
    const struct {
        uint32_t bit;
        const char* name;
    } names[] = {{IfaceApplication, "org.a11y.atspi.Application"},
                 {IfaceComponent, "org.a11y.atspi.Component"},
                 {IfaceAction, "org.a11y.atspi.Action"},
                 {IfaceText, "org.a11y.atspi.Text"},
                 {IfaceEditableText, "org.a11y.atspi.EditableText"},
                 {IfaceSelection, "org.a11y.atspi.Selection"},
                 {IfaceValue, "org.a11y.atspi.Value"}};
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0) r = sd_bus_message_open_container(reply, 'a', "s");
    if (r >= 0) r = sd_bus_message_append(reply, "s", "org.a11y.atspi.Accessible");
    for (const auto& n : names)
        if (r >= 0 && (ifaces & n.bit)) r = sd_bus_message_append(reply, "s", n.name);
    if (r >= 0) r = sd_bus_message_close_container(reply);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

// Application.

int getToolkitName(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                   sd_bus_error*) {
    return sd_bus_message_append(reply, "s", "quorvalent");
}

int getVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
               sd_bus_error*) {
    return sd_bus_message_append(reply, "s", "3.1");
}

int getAtspiVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                    sd_bus_error*) {
    return sd_bus_message_append(reply, "s", "2.1");
}

int getId(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
          sd_bus_error*) {
    return sd_bus_message_append(reply, "i", bridgeOf(userdata).applicationId());
}

int setId(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata,
          sd_bus_error*) {
    return sd_bus_message_read(value, "i", &bridgeOf(userdata).applicationId());
}

int getLocaleOf(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "s", "en_US");
}

// Component.

int contains(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t x = 0;
    int32_t y = 0;
    uint32_t coordType = 0;
    const int r = sd_bus_message_read(m, "iiu", &x, &y, &coordType);
    if (r < 0) return r;
    const RECT e = extentsIn(model, node, coordType);
    const bool inside = x >= e.left && x < e.right && y >= e.top && y < e.bottom;
    return sd_bus_reply_method_return(m, "b", inside ? 1 : 0);
}

int accessibleAtPoint(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t x = 0;
    int32_t y = 0;
    uint32_t coordType = 0;
    int r = sd_bus_message_read(m, "iiu", &x, &y, &coordType);
    if (r < 0) return r;
    Node found{};
    bool any = false;
    for (const Node& child : model.childrenOf(node)) {
        const RECT e = extentsIn(model, child, coordType);
        if (x >= e.left && x < e.right && y >= e.top && y < e.bottom) {
            found = child;
            any = true;
            break;
        }
    }
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0)
        r = any ? bridge.appendReference(reply, found)
                : sd_bus_message_append(reply, "(so)", "", kNullPath);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

int getExtents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    uint32_t coordType = 0;
    const int r = sd_bus_message_read(m, "u", &coordType);
    if (r < 0) return r;
    const RECT e = extentsIn(model, node, coordType);
    return sd_bus_reply_method_return(m, "(iiii)", e.left, e.top, e.right - e.left,
                                      e.bottom - e.top);
}

int getPosition(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    uint32_t coordType = 0;
    const int r = sd_bus_message_read(m, "u", &coordType);
    if (r < 0) return r;
    const RECT e = extentsIn(model, node, coordType);
    return sd_bus_reply_method_return(m, "ii", e.left, e.top);
}

int getSize(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    const RECT e = model.extents(node);
    return sd_bus_reply_method_return(m, "ii", e.right - e.left, e.bottom - e.top);
}

int getLayer(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    const bool window = !node.isItem() && model.parentOf(node).isApplication();
    return sd_bus_reply_method_return(m, "u", window ? kLayerWindow : kLayerWidget);
}

int getMdiZOrder(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "n", int16_t{-1});
}

int grabFocus(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    const bool done = !node.isItem() && model.tree().focusOn(node.window);
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int getAlpha(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "d", 1.0);
}

// The windows have the places and sizes their program gives them.
int refuseGeometry(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "b", 0);
}

} // namespace

const sd_bus_vtable AccessibleVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Name", "s", getName, 0, 0),
    SD_BUS_PROPERTY("Description", "s", getDescription, 0, 0),
    SD_BUS_PROPERTY("Parent", "(so)", getParent, 0, 0),
    SD_BUS_PROPERTY("ChildCount", "i", getChildCount, 0, 0),
    SD_BUS_PROPERTY("Locale", "s", getLocale, 0, 0),
    SD_BUS_PROPERTY("AccessibleId", "s", getAccessibleId, 0, 0),
    SD_BUS_METHOD("GetChildAtIndex", "i", "(so)", getChildAtIndex, 0),
    SD_BUS_METHOD("GetChildren", "", "a(so)", getChildren, 0),
    SD_BUS_METHOD("GetIndexInParent", "", "i", getIndexInParent, 0),
    SD_BUS_METHOD("GetRelationSet", "", "a(ua(so))", getRelationSet, 0),
    SD_BUS_METHOD("GetRole", "", "u", getRole, 0),
    SD_BUS_METHOD("GetRoleName", "", "s", getRoleName, 0),
    SD_BUS_METHOD("GetLocalizedRoleName", "", "s", getRoleName, 0),
    SD_BUS_METHOD("GetState", "", "au", getState, 0),
    SD_BUS_METHOD("GetAttributes", "", "a{ss}", getAttributes, 0),
    SD_BUS_METHOD("GetApplication", "", "(so)", getApplication, 0),
    SD_BUS_METHOD("GetInterfaces", "", "as", getInterfaces, 0),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable ApplicationVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("ToolkitName", "s", getToolkitName, 0, 0),
    SD_BUS_PROPERTY("Version", "s", getVersion, 0, 0),
    SD_BUS_PROPERTY("AtspiVersion", "s", getAtspiVersion, 0, 0),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", getId, setId, 0, 0),
    SD_BUS_METHOD("GetLocale", "u", "s", getLocaleOf, 0),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable ComponentVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Contains", "iiu", "b", contains, 0),
    SD_BUS_METHOD("GetAccessibleAtPoint", "iiu", "(so)", accessibleAtPoint, 0),
    SD_BUS_METHOD("GetExtents", "u", "(iiii)", getExtents, 0),
    SD_BUS_METHOD("GetPosition", "u", "ii", getPosition, 0),
    SD_BUS_METHOD("GetSize", "", "ii", getSize, 0),
    SD_BUS_METHOD("GetLayer", "", "u", getLayer, 0),
    SD_BUS_METHOD("GetMDIZOrder", "", "n", getMdiZOrder, 0),
    SD_BUS_METHOD("GrabFocus", "", "b", grabFocus, 0),
    SD_BUS_METHOD("GetAlpha", "", "d", getAlpha, 0),
    SD_BUS_METHOD("SetExtents", "iiiiu", "b", refuseGeometry, 0),
    SD_BUS_METHOD("SetPosition", "iiu", "b", refuseGeometry, 0),
    SD_BUS_METHOD("SetSize", "ii", "b", refuseGeometry, 0),
    SD_BUS_VTABLE_END,
};

} // namespace accessibility
