// private_x_server.h: an Xvfb of the test's own, on a display number no one else uses.
#pragma once

#include <sys/types.h>

#include <string>

namespace x11_test {

// Xvfb with an 800 x 600 screen of depth 24 unless told, no TCP unless told and no window
// manager. The server ends with this object, and also when the test process dies: it is
// started with a parent-death signal, so a crashed test leaves no server behind.
class PrivateXServer {
public:
    PrivateXServer() = default;
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // The screen's size in pixels, for a start that follows.
    void setScreenSize(int width, int height) {
        m_screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    }
    // Whether the server offers MIT-SHM, for a start that follows; it does unless told.
    void setSharedMemory(bool offered) { m_sharedMemory = offered; }
    // Whether the server runs in an IPC namespace of its own, for a start that follows: it
    // then offers MIT-SHM but cannot attach a client's memory, as in another container.
    void setOwnIpcNamespace(bool own) { m_ownIpcNamespace = own; }
    // Whether the server also listens on TCP (port 6000 + its number, on every address), for
    // a start that follows; it does not unless told.
    void setTcp(bool listens) { m_tcp = listens; }
    // Starts the server and waits until it answers xdpyinfo. False with a reason on failure.
    bool start(std::string& error);
    void stop();

    // ":N", for DISPLAY.
    const std::string& name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
    std::string m_screen = "800x600x24";
    bool m_sharedMemory = true;
    bool m_ownIpcNamespace = false;
    bool m_tcp = false;
    int m_logFd = -1;
};

// A display name at which no X server listens.
std::string unusedDisplayName();

} // namespace x11_test
