// watching_display.h: a display that has no windows and watches one descriptor, for the
// tests of the status check: its wait is the display's wait, reduced to that descriptor.
#pragma once

#include <poll.h>

#include <chrono>
#include <functional>
#include <thread>

#include "display/display.h"

namespace access_test {

class WatchingDisplay final : public display::Display {
public:
    display::NativeWindowId createWindow(const display::NativeWindowSpec&) override { return 0; }
    void destroyWindow(display::NativeWindowId) override {}
    void moveWindow(display::NativeWindowId, RECT) override {}
    void showWindow(display::NativeWindowId, display::ShowState) override {}
    void setTitle(display::NativeWindowId, std::string_view) override {}
    void activateWindow(display::NativeWindowId) override {}
    void present(display::NativeWindowId, const gdi::Surface&, RECT) override {}
    bool waitEvent(display::InputEvent&, uint32_t) override { return false; }
    uint32_t now() override { return 0; }
    SIZE screenSize() override { return {640, 480}; }
    std::string clipboardText(size_t) override { return {}; }
    void setClipboardText(std::string_view) override {}

    bool addWatch(display::DescriptorWatch& watch) override {
        m_watch = &watch;
        return true;
    }
    void removeWatch(display::DescriptorWatch& watch) override {
        if (m_watch == &watch) m_watch = nullptr;
    }
    bool watching() const { return m_watch != nullptr; }

    // Waits as the display does, handing the watch what comes, until condition holds; false
    // when it still does not after patience.
    bool waitUntil(const std::function<bool()>& condition,
                   std::chrono::seconds patience = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            if (!m_watch) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            pollfd p{m_watch->descriptor(), m_watch->events(), 0};
            if (::poll(&p, 1, 50) > 0) m_watch->ready();
        }
        return true;
    }

private:
    display::DescriptorWatch* m_watch = nullptr;
};

} // namespace access_test
