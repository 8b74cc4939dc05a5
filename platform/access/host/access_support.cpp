// access_support.cpp: asking the session's status, and loading the bridge module when on.
#include "access_support.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "kernel/module_path.h"
#include "session_status.h"

namespace accessibility {

namespace {

// The module's entry, or null with a line on standard error: a program whose bridge cannot
// load runs on without it, as one on a desktop without assistive technology does.
void* entryOf(const char* module, const char* symbol) {
    const std::string folder = kernel::binaryFolder();
    for (const bool installed : {false, true}) {
        const std::string path = kernel::modulePath(folder, module, installed);
        if (::access(path.c_str(), F_OK) != 0) continue;
        // Never unloaded: objects of the module may outlive any one use of it.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            std::fprintf(stderr, "quorvalent: accessibility is off: %s\n", why ? why : module);
            return nullptr;
        }
        if (void* entry = ::dlsym(handle, symbol)) return entry;
    }
    std::fprintf(stderr, "quorvalent: accessibility is off: %s is missing\n", module);
    return nullptr;
}

} // namespace

AccessSupport::AccessSupport(user::WindowSystem& system, std::string applicationName)
    : m_system(system), m_tree(std::move(applicationName), system.display()) {
    // No session bus, no question: nothing is loaded.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return;
    std::string error;
    m_status = openSessionStatus(address, system.display(), *this, error);
    // A session bus that does not answer is a desktop without assistive technology.
    if (!m_status) {
        std::fprintf(stderr, "quorvalent: accessibility is off: %s\n", error.c_str());
        return;
    }
    follow();
}

AccessSupport::~AccessSupport() {
    stopBridge();
}

void AccessSupport::accessibilityChanged(bool) {
    follow();
}

void AccessSupport::follow() {
    // Starting the bridge asks the session bus for its address, and the status may change
    // while it waits; that change's word comes back here, and this loop takes it instead.
    if (m_following) return;
    m_following = true;
    while (m_status && m_status->enabled() != bridged()) {
        if (!m_status->enabled())
            stopBridge();
        else if (!startBridge())
            break; // said why; the next change tries again
    }
    m_following = false;
}

bool AccessSupport::startBridge() {
    std::string error;
    const std::string address = m_status->busAddress(error);
    if (address.empty()) {
        std::fprintf(stderr, "quorvalent: accessibility is off: %s\n", error.c_str());
        return false;
    }
    const auto open = reinterpret_cast<OpenBridge>(entryOf(kBridgeModuleName, kOpenBridgeSymbol));
    if (!open) return false;
    m_bridge.reset(open(m_tree, m_system.display(), address, error));
    if (!m_bridge) {
        std::fprintf(stderr, "quorvalent: accessibility is off: %s\n", error.c_str());
        return false;
    }
    m_system.setAccessListener(m_bridge.get());
    return true;
}

void AccessSupport::stopBridge() {
    if (!m_bridge) return;
    m_system.setAccessListener(nullptr);
    m_bridge.reset();
}

} // namespace accessibility
