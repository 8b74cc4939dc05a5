// wayland_display.h: the native Wayland backend. Every top-level window of the window
// system is an xdg_toplevel on one connection to the compositor; its pixels go through two
// wl_shm buffers in memory shared with the compositor, and only the changed part is damaged.
//
// What this backend does where the Display interface leaves a choice, as X11Display does:
// - A window appears at showWindow. A window with an owner (a message box, the colour
//   chooser) is the owner's child (xdg_toplevel.set_parent), so the compositor keeps it over
//   its owner; every window has a fixed size (equal minimum and maximum), so there is no
//   maximising and no resizing. The compositor places windows: frames keep only their size.
// - Where the compositor offers server-side decorations it is asked for them; where it does
//   not, decoratesWindows() is false and the window system draws its own caption and frame.
// - When a box goes, its owner gets the keyboard back: the box's surface is destroyed with
//   it (Weston hands the keyboard on only then, not when a surface is merely unmapped), and
//   where the compositor has xdg_activation_v1 the owner is activated with a token.
// - On a HiDPI output every window is shown with scale() device pixels per window-system
//   pixel (wl_surface.set_buffer_scale), the largest whole scale up to the output's at which
//   the program's windows still fit the output; frames, screenSize() and mouse coordinates
//   stay in the window system's own pixels.
// - Keys are read through the compositor's keymap, with its repeat rate and delay; the same
//   characters as on X11 (code page 1252, dead keys composing, the Windows control
//   characters). Clipboard and primary selection texts have Windows line ends (CR LF).
// - SIGINT and SIGTERM arrive as a Quit event; a lost connection as ConnectionLost, once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "display/display.h"

namespace display {

class WaylandDisplay final : public Display {
public:
    // Connects to the compositor named by WAYLAND_DISPLAY (or WAYLAND_SOCKET). Returns null
    // and a one-line reason in error when there is none or it lacks what we need (wl_shm,
    // xdg_wm_base). The output's scale is lowered until screenNeeded (window-system pixels,
    // see display::fittingScale) fits the output; {0, 0} needs nothing.
    static std::unique_ptr<WaylandDisplay> open(std::string& error, SIZE screenNeeded = {0, 0});
    ~WaylandDisplay() override;

    WaylandDisplay(const WaylandDisplay&) = delete;
    WaylandDisplay& operator=(const WaylandDisplay&) = delete;

    NativeWindowId createWindow(const NativeWindowSpec& spec) override;
    void destroyWindow(NativeWindowId window) override;
    void moveWindow(NativeWindowId window, RECT frame) override;
    void showWindow(NativeWindowId window, ShowState state) override;
    void setTitle(NativeWindowId window, std::string_view title) override;
    void activateWindow(NativeWindowId window) override;

    void present(NativeWindowId window, const gdi::Surface& surface, RECT dirty) override;

    bool waitEvent(InputEvent& event, uint32_t timeoutMs) override;
    uint32_t now() override;
    SIZE screenSize() override;

    std::string clipboardText(size_t maxBytes) override;
    void setClipboardText(std::string_view text) override;
    std::string primaryText(size_t maxBytes) override;
    void setPrimaryText(std::string_view text) override;

    bool decoratesWindows() override;
    void beginMove(NativeWindowId window) override;

    // Device pixels per window-system pixel, fixed when the display opens.
    int scale() const override;
    bool addWatch(DescriptorWatch& watch) override;
    void removeWatch(DescriptorWatch& watch) override;

    struct State;

private:
    explicit WaylandDisplay(std::unique_ptr<State> state);

    std::unique_ptr<State> m;
};

} // namespace display
