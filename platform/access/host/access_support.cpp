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
    // Nothing waits here: the status is told from the display's wait once the session says.
    m_status = openSessionStatus(address, system.display(), *this, error);
    if (!m_status) std::fprintf(stderr, "quorvalent: accessibility is off: %s\n", error.c_str());
}

AccessSupport::~AccessSupport() {
    stopBridge();
}

void AccessSupport::accessibilityChanged(bool) {
    follow();
}

// The status may change while the address is asked: the answer is then taken for what the
// status says when it comes, so turning accessibility off and on again meanwhile ends as
// the status last said, with one question out at a time.
void AccessSupport::follow() {
    if (!m_status) return;
    if (!m_status->enabled()) {
        stopBridge();
    } else if (!bridged() && !m_askingAddress) {
        m_askingAddress = true;
        m_status->askBusAddress();
    }
}

void AccessSupport::busAddressAnswered(const std::string& address, const std::string& error) {
    m_askingAddress = false;
    if (!m_status->enabled() || bridged()) return; // turned off meanwhile
    if (address.empty()) {
        // Said why; the next change tries again.
        std::fprintf(stderr, "quorvalent: accessibility is off: %s\n", error.c_str());
        return;
    }
    startBridge(address);
}

void AccessSupport::statusFailed(const std::string& why) {
    std::fprintf(stderr, "quorvalent: accessibility is off: %s\n", why.c_str());
}

void AccessSupport::startBridge(const std::string& address) {
    std::string error;
    const auto open = reinterpret_cast<OpenBridge>(entryOf(kBridgeModuleName, kOpenBridgeSymbol));
    if (!open) return;
    m_bridge.reset(open(m_tree, m_system.display(), address, error));
    if (!m_bridge) {
        std::fprintf(stderr, "quorvalent: accessibility is off: %s\n", error.c_str());
        return;
    }
    m_system.setAccessListener(m_bridge.get());
}

void AccessSupport::stopBridge() {
    if (!m_bridge) return;
    m_system.setAccessListener(nullptr);
    m_bridge.reset();
}

} // namespace accessibility
