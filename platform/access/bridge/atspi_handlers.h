// atspi_handlers.h: what every D-Bus handler of the bridge opens with.
#pragma once

#include "atspi_bridge.h"

namespace accessibility {

inline AtspiBridge& bridgeOf(void* userdata) {
    return *static_cast<AtspiBridge*>(userdata);
}

} // namespace accessibility

// The object the call is for, the bridge and its model; a call for an object that is gone
// is answered with UnknownObject.
#define NODE_OR_FAIL(m, userdata, error)                                                           \
    Node node;                                                                                     \
    if (!handlerNode(userdata, sd_bus_message_get_path(m), node, error)) return -ENXIO;            \
    AtspiBridge& bridge = bridgeOf(userdata);                                                      \
    AccessibleModel& model = bridge.model();                                                       \
    (void)bridge;                                                                                  \
    (void)model

// The same for a property's getter, which is handed the path.
#define PROPERTY_NODE_OR_FAIL(path, userdata, error)                                               \
    Node node;                                                                                     \
    if (!handlerNode(userdata, path, node, error)) return -ENXIO;                                  \
    AtspiBridge& bridge = bridgeOf(userdata);                                                      \
    AccessibleModel& model = bridge.model();                                                       \
    (void)bridge;                                                                                  \
    (void)model
