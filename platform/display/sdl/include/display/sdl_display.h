// sdl_display.h: the desktop backend. Every top-level window of the window system is a
// native SDL window; pixels are presented in software, input comes from SDL's event queue.
//
// What this backend does where the Display interface leaves a choice:
// - A new window is hidden until showWindow.
// - When the desktop loses a window's pixels (it was covered, or its size changed), the
//   backend keeps no copy: it reports Expose and the window system presents it again. On
//   Wayland a change of focus is also an Expose: see translate().
// - On X11 the scale is GDK_SCALE, or else Xft.dpi / 96, cut to fit the work area
//   (display::fittingScale). On Wayland scale() is 1, because sizes and the mouse are in the
//   compositor's logical pixels, and each window has as many device pixels per pixel as its
//   output's scale gives it: present() follows the size of the window's surface.
// - On a HiDPI desktop every window is scale() times larger on
// the screen and each of its
//   pixels is shown as scale x scale device pixels. Frames, screenSize() and mouse
//   coordinates stay in the window system's own pixels.
// - The character of a key (InputEvent::ch) is the text SDL reports for it, in code page
//   1252, or else the control character a Windows keyboard types: Backspace 0x08, Tab 0x09,
//   Enter 0x0D, Esc 0x1B, Ctrl+letter 1..26 (Ctrl+C is 3), as HeadlessDisplay's keyboard
//   does. A character that comes without a key (an input method's text) is a KeyDown with
//   vk 0; characters outside code page 1252 are dropped.
// - Clipboard text has Windows line ends (CR LF); the desktop's have LF alone. PRIMARY, the
//   text selected last, is offered the same way. On X11 another program's text is read on an
//   X connection of our own, within the bounds of Display::clipboardText. On Wayland SDL
//   reads another program's clipboard whole, with no bound we could set, and PRIMARY is not
//   read there at all.
// - When the X connection breaks (the server is gone), waitEvent reports ConnectionLost once.
// - beep() does nothing: SDL has no bell.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"

union SDL_Event;
struct SDL_Window;

namespace display {

namespace sdl {
class X11Selections;
}

class SdlDisplay final : public Display {
public:
    // Opens the desktop. Returns null and a one-line reason in error when there is none:
    // SDL cannot start, it fell back to a video driver that shows nothing, or another
    // SdlDisplay is open in this process (SDL is one per process). The scale the desktop
    // asks for is lowered until screenNeeded (window-system pixels from the screen's
    // top-left, see display::fittingScale) fits the work area; {0, 0} needs nothing.
    static std::unique_ptr<SdlDisplay> open(std::string& error, SIZE screenNeeded = {0, 0});
    ~SdlDisplay() override;

    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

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

    // Device pixels per window-system pixel, fixed when the display opens.
    int scale() const override { return m_scale; }
    // SDL's name of the video driver in use ("x11", "wayland").
    std::string videoDriver() const;

private:
    SdlDisplay(int scale, bool wayland);

    // On X11, where other programs' selections are read (see x11_selections.h); null on
    // Wayland, or when the X server does not answer a connection of our own.
    sdl::X11Selections* selections();
    // Our text of a selection while SDL still offers it for us, else another program's.
    std::string selectionText(bool primary, size_t maxBytes);
    // The X window of one of ours; 0 when there is none (or not on X11).
    uint32_t anyXWindow() const;
    // Has SDL take the selection with text, and notes the window it took it with.
    void offerSelection(bool primary, std::string_view text);

    // Null for an id this display did not create or has destroyed.
    SDL_Window* windowOf(NativeWindowId window) const;
    SDL_Window* reuseClosedWindow(const NativeWindowSpec& spec, SIZE size);
    bool translate(const SDL_Event& sdlEvent, InputEvent& event);
    bool translateMouse(const SDL_Event& sdlEvent, InputEvent& event);
    bool translateWheel(const SDL_Event& sdlEvent, InputEvent& event);
    bool translateKey(const SDL_Event& sdlEvent, InputEvent& event);
    // Queues one vk-0 KeyDown per code page 1252 character, otherwise like the given event.
    void queueCharacters(std::string_view characters, const InputEvent& like);
    uint32_t sinceStart(uint64_t sdlTicks) const;
    int toWindowPixels(int devicePixels) const;

    int m_scale = 1;
    // The device pixels per window-system pixel are those the window's surface has (Wayland,
    // where the compositor's output scale sets them), not m_scale.
    bool m_scaleFromSurface = false;
    // Present a window whole again when it gains or loses the focus (see translate()).
    bool m_redrawOnFocus = false;
    // Hide closed boxes and keep their windows for the next ones (see destroyWindow()).
    bool m_keepClosedWindows = false;
    uint64_t m_startTicks = 0;
    bool m_onX11 = false;
    std::unique_ptr<sdl::X11Selections> m_selections; // see selections()
    bool m_selectionsTried = false;
    uint32_t m_sdlOwner[2] = {}; // the X window SDL took CLIPBOARD, PRIMARY with
    bool m_lostReported = false;
    std::map<NativeWindowId, SIZE> m_windows; // client size in window-system pixels
    std::vector<NativeWindowId> m_closed;
    std::deque<InputEvent> m_pending; // events one SDL event gave beyond the first
    // Modifiers held as of the last key event taken from the queue. SDL's own state is that
    // of the newest event it queued, which can be a release that comes after a click.
    uint8_t m_modifiers = 0;
};

} // namespace display
