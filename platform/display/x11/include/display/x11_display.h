// x11_display.h: the native X11 backend. Every top-level window of the window system is an
// X window on one xcb connection; pixels go to the server through shared memory (MIT-SHM)
// or, where the server cannot share memory with us, in PutImage requests.
//
// What this backend does where the Display interface leaves a choice, as SdlDisplay does:
// - A new window is hidden until showWindow; every window has a fixed size, so the window
//   manager offers no maximise button and no resizing.
// - When the server loses a window's pixels the backend keeps no copy: it reports Expose and
//   the window system presents it again.
// - On a HiDPI desktop every window is scale() times larger on the screen and each of its
//   pixels is shown as scale x scale device pixels; frames, screenSize() and mouse
//   coordinates stay in the window system's own pixels.
// - Keys are read through the keyboard's own layout (the server's XKB keymap). The character
//   of a key is what the layout types, in code page 1252, or the control character a Windows
//   keyboard types (Backspace, Tab, Enter, Esc, Ctrl+letter). A dead key types nothing; the
//   key after it types the composed character. Characters outside code page 1252 are dropped.
// - Nothing waits for the server before the first frame but one round of questions (two
//   when a scale above 1 is wanted, to see whether it fits); the keyboard's map is read, and
//   its libraries loaded, when the first key comes.
// - Clipboard text has Windows line ends (CR LF); the desktop's have LF alone. PRIMARY, the
//   text selected last, is offered and read the same way.
// - When the connection to the server breaks, waitEvent reports ConnectionLost once.
// - SIGINT and SIGTERM arrive as a Quit event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"

namespace display {

class X11Display final : public Display {
public:
    // Connects to the X server named by DISPLAY. Returns null and a one-line reason in error
    // when there is none or it cannot show our pixels (a screen that is not 24-bit true
    // colour).
    // The scale the desktop asks for is lowered until screenNeeded (window-system pixels from
    // the screen's top-left, see display::fittingScale) fits the screen; {0, 0} needs nothing.
    static std::unique_ptr<X11Display> open(std::string& error, SIZE screenNeeded = {0, 0});
    ~X11Display() override;

    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // The icon of every window created from now on, as _NET_WM_ICON holds it: for each size,
    // its width, its height and then its pixels as 0xAARRGGBB, row by row.
    void setIcon(std::vector<uint32_t> netWmIcon);

    NativeWindowId createWindow(const NativeWindowSpec& spec) override;
    void destroyWindow(NativeWindowId window) override;
    void moveWindow(NativeWindowId window, RECT frame) override;
    void showWindow(NativeWindowId window, ShowState state) override;
    void setTitle(NativeWindowId window, std::string_view title) override;
    void activateWindow(NativeWindowId window) override;

    void present(NativeWindowId window, const gdi::Surface& surface, RECT dirty) override;
    // At scale 1, shared with the server: the window system draws where the server reads.
    std::pmr::memory_resource* framebufferMemory() override;

    bool waitEvent(InputEvent& event, uint32_t timeoutMs) override;
    bool addWatch(DescriptorWatch& watch) override;
    void removeWatch(DescriptorWatch& watch) override;
    uint32_t now() override;
    SIZE screenSize() override;

    std::string clipboardText(size_t maxBytes) override;
    void setClipboardText(std::string_view text) override;
    std::string primaryText(size_t maxBytes) override;
    void setPrimaryText(std::string_view text) override;

    void beep() override;

    // Device pixels per window-system pixel, fixed when the display opens.
    int scale() const override;
    // Whether presenting goes through shared memory (false: PutImage).
    bool sharesMemory() const;

    struct State;

private:
    explicit X11Display(std::unique_ptr<State> state);

    std::unique_ptr<State> m;
};

} // namespace display
