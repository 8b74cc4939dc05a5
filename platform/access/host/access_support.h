// access_support.h: the program's side of the accessibility bridge, for its whole run.
//
// Without a session bus it does nothing at all. With one it asks the status (status/) and
// follows it; while assistive technology is on it loads the bridge module and lets
// it hear the window system's changes, and when it goes off it closes the bridge again, so
// the application leaves the desktop.
#pragma once

#include <memory>
#include <string>

#include "access/modules.h"
#include "user/window_system.h"
#include "window_system_tree.h"

namespace accessibility {

class AccessSupport final : public StatusListener {
public:
    AccessSupport(user::WindowSystem& system, std::string applicationName);
    ~AccessSupport() override;
    AccessSupport(const AccessSupport&) = delete;
    AccessSupport& operator=(const AccessSupport&) = delete;

    void accessibilityChanged(bool on) override;
    void busAddressAnswered(const std::string& address, const std::string& error) override;
    void statusFailed(const std::string& why) override;
    bool bridged() const { return m_bridge != nullptr; }

private:
    // Brings the bridge to what the status says now, or asks for what that needs.
    void follow();
    void startBridge(const std::string& address); // says why when it cannot
    void stopBridge();

    user::WindowSystem& m_system;
    WindowSystemTree m_tree;
    std::unique_ptr<StatusWatch> m_status;
    std::unique_ptr<user::AccessListener> m_bridge;
    bool m_askingAddress = false; // the accessibility bus's address is asked, not answered yet
};

} // namespace accessibility
