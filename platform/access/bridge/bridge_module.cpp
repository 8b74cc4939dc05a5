// bridge_module.cpp: the entry of the module libqv_access_bridge.so.
#include "access/modules.h"
#include "atspi_bridge.h"

extern "C" __attribute__((visibility("default"))) user::AccessListener*
qv_open_access_bridge(accessibility::WindowTree& tree, display::Display& display,
                      const std::string& address, std::string& error) {
    return accessibility::AtspiBridge::open(tree, display, address, error).release();
}

namespace {
// The entry's type is the one the program calls through.
[[maybe_unused]] constexpr accessibility::OpenBridge kEntry = &qv_open_access_bridge;
} // namespace
