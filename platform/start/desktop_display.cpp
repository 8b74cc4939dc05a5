// desktop_display.cpp: the display backends, chosen at run time.
#include "start/desktop_display.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "display/display_module.h"
#include "display/x11_display.h"
#include "kernel/module_path.h"

namespace start {

namespace {

// Loads the module and opens its display; module is the loaded module, or null.
std::unique_ptr<display::Display> openModule(const display::DisplayModule& which,
                                             std::string& error, SIZE screenNeeded, void*& module) {
    const std::string folder = kernel::binaryFolder();
    module = nullptr;
    std::string reason;
    for (const bool installed : {false, true}) {
        const std::string path = kernel::modulePath(folder, which.fileName, installed);
        if (::access(path.c_str(), F_OK) != 0) continue;
        // Never unloaded: the display's code is the module's.
        module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module) break;
        const char* why = ::dlerror();
        reason = why ? why : path;
    }
    if (!module) {
        error = std::string("the ") + which.what + " cannot be loaded: " +
                (reason.empty() ? std::string(which.fileName) + " is missing" : reason);
        return nullptr;
    }
    const auto open =
        reinterpret_cast<display::OpenModuleDisplay>(::dlsym(module, which.openSymbol));
    if (!open) {
        error = std::string("the ") + which.what + " module has no " + which.openSymbol;
        return nullptr;
    }
    return std::unique_ptr<display::Display>(open(error, screenNeeded));
}

std::unique_ptr<display::Display> openWayland(std::string& error, SIZE screenNeeded,
                                              DesktopServer& server) {
    void* module = nullptr;
    std::unique_ptr<display::Display> wayland =
        openModule(display::kWaylandModule, error, screenNeeded, module);
    if (wayland) server = DesktopServer::Wayland;
    return wayland;
}

// SDL2 shows its windows on Wayland or on X, as its own choice of video driver goes.
std::unique_ptr<display::Display> openSdl(std::string& error, SIZE screenNeeded,
                                          DesktopServer& server) {
    void* module = nullptr;
    std::unique_ptr<display::Display> sdl =
        openModule(display::kSdlModule, error, screenNeeded, module);
    if (!sdl) return nullptr;
    const auto onWayland = reinterpret_cast<display::SdlDisplayOnWayland>(
        ::dlsym(module, display::kSdlDisplayOnWaylandSymbol));
    server = onWayland && onWayland(sdl.get()) ? DesktopServer::Wayland : DesktopServer::X;
    return sdl;
}

std::unique_ptr<display::Display> openX11(std::string& error, SIZE screenNeeded,
                                          std::vector<uint32_t> icon) {
    std::unique_ptr<display::X11Display> x11 = display::X11Display::open(error, screenNeeded);
    if (x11) x11->setIcon(std::move(icon));
    return x11;
}

} // namespace

bool backendSetting(const char* value, std::optional<Backend>& backend, std::string& error) {
    backend.reset();
    if (!value || !*value) return true;
    if (std::strcmp(value, "x11") == 0) {
        backend = Backend::X11;
        return true;
    }
    if (std::strcmp(value, "wayland") == 0) {
        backend = Backend::Wayland;
        return true;
    }
    if (std::strcmp(value, "sdl") == 0) {
        backend = Backend::Sdl;
        return true;
    }
    error = std::string("QUORVALENT_DISPLAY=") + value +
            " names no display backend (wayland, x11 or sdl)";
    return false;
}

std::unique_ptr<display::Display> openDesktopDisplay(std::string& error, SIZE screenNeeded,
                                                     std::vector<uint32_t> icon,
                                                     DesktopServer* server) {
    DesktopServer shownOn = DesktopServer::X;
    if (!server) server = &shownOn;
    *server = DesktopServer::X;
    std::optional<Backend> backend;
    if (!backendSetting(std::getenv("QUORVALENT_DISPLAY"), backend, error)) return nullptr;
    if (backend == Backend::X11) return openX11(error, screenNeeded, std::move(icon));
    if (backend == Backend::Wayland) return openWayland(error, screenNeeded, *server);
    if (backend == Backend::Sdl) return openSdl(error, screenNeeded, *server);
    // As desktop toolkits choose: the Wayland session the environment names, then X.
    std::string waylandError;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
        if (auto native = openWayland(waylandError, screenNeeded, *server)) return native;
    if (auto x11 = openX11(error, screenNeeded, std::move(icon))) return x11;
    // A compositor that answered but cannot be used says more than a missing X server.
    if (!waylandError.empty() && !waylandError.starts_with("no display")) error = waylandError;
    return nullptr;
}

} // namespace start
