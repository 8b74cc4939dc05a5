// sdl_display.cpp: opening SDL and the native windows of the desktop backend.
#include "display/sdl_display.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cp1252.h"
#include "desktop_scale.h"
#include "display/scale_fit.h"
#include "line_ends.h"
#include "x11_errors.h"
#include "x11_selections.h"
#include "xft_dpi.h"

namespace display {

namespace {

// SDL is one per process: a second SdlDisplay would share and then shut down the first's.
bool g_open = false;

// Hints that SDL's defaults get wrong for a desktop dialog program. They override the
// environment, because each default breaks the program rather than tuning it.
void setBehaviourHints() {
    const auto force = [](const char* name, const char* value) {
        SDL_SetHintWithPriority(name, value, SDL_HINT_OVERRIDE);
    };
    // Closing a window is the window system's decision (WM_CLOSE), never SDL's quit.
    force(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SIGINT and SIGTERM reach the program as SDL_QUIT only through SDL's handlers.
    force(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    // A dialog must neither keep the screen saver away nor turn the compositor off.
    force(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    force(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // While a button is held, moves and the release outside the window still reach it, so a
    // drag (a scroll bar's thumb, a pressed button) can end out there. SDL captures the mouse
    // from the press to the release of the last button and then lets go by itself; a capture
    // of our own (SDL_CaptureMouse) would hold a pointer grab on the whole desktop if a
    // release were ever missed.
    force(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    // A click on an inactive window is also a click on what is under the pointer.
    force(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Real desktops only: with none, SDL would silently pick "offscreen" and show nothing.
    // A driver the user named in SDL_VIDEODRIVER is respected. Wayland is tried only where a
    // session can be found: without one the Wayland library prints a complaint of its own,
    // a second line beside our one-line reason.
    const bool waylandSession = std::getenv("XDG_RUNTIME_DIR") || std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, waylandSession ? "x11,wayland" : "x11");
}

// How window surfaces are made, once the video driver is known. On X11 software surfaces:
// on OpenGL the first frame costs ~100 ms and 90 MB, and the X window is created twice (its
// id changes under anyone who looked it up). Wayland has no software window surface at all:
// there SDL shows the pixels through a texture of its own renderer, or shows nothing.
// That renderer never waits for the compositor's frame callbacks (no vsync): a hidden or
// minimised window gets none, and a present would then wait for ever.
void setSurfaceHints(const char* driver) {
    if (std::strcmp(driver, "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
}

bool showsNothing(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

std::string displayName() {
    const char* name = std::getenv("DISPLAY");
    return name && *name ? name : "unset";
}

int16_t clampToInt16(int value, int smallest) {
    return static_cast<int16_t>(std::clamp(value, smallest, 0x7FFF));
}

// The far edges of the part of the first screen's work area (the screen less the desktop's
// panels) that lies on the screen, in device pixels; {0, 0} when SDL cannot tell.
SIZE workAreaExtent() {
    SDL_Rect usable{};
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return SIZE{0, 0};
    if (SDL_GetDisplayBounds(0, &bounds) != 0)
        return SIZE{clampToInt16(usable.x + usable.w, 0), clampToInt16(usable.y + usable.h, 0)};
    const auto unsignedOf = [](int v) { return static_cast<uint32_t>(std::max(v, 0)); };
    return common::workAreaOnScreen(
        unsignedOf(usable.x - bounds.x), unsignedOf(usable.y - bounds.y), unsignedOf(usable.w),
        unsignedOf(usable.h), SIZE{clampToInt16(bounds.w, 0), clampToInt16(bounds.h, 0)});
}

// A native window is at least one pixel wide and high, whatever the frame says.
SIZE sizeOf(RECT frame) {
    return SIZE{clampToInt16(frame.right - frame.left, 1),
                clampToInt16(frame.bottom - frame.top, 1)};
}

} // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open(std::string& error, SIZE screenNeeded) {
    if (g_open) {
        error = "a display is already open in this process";
        return nullptr;
    }
    setBehaviourHints();
    sdl::tolerateWakeupsOfDestroyedWindows();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = "no display (DISPLAY=" + displayName() + "): " + SDL_GetError();
        SDL_Quit();
        sdl::restoreXErrorHandler();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (showsNothing(driver)) {
        error = "no display (DISPLAY=" + displayName() + "): SDL chose its " +
                (driver ? driver : "unknown") + " video driver, which shows nothing";
        SDL_Quit();
        sdl::restoreXErrorHandler();
        return nullptr;
    }
    setSurfaceHints(driver);
    const bool x11 = std::strcmp(driver, "x11") == 0;
    // A Wayland compositor enlarges every window by its output's scale itself: a scale of
    // ours would come on top of it.
    const int wanted =
        x11 ? common::desktopScale(std::getenv("GDK_SCALE"), sdl::xftDpiOfDisplay()) : 1;
    const int scale = fittingScale(wanted, screenNeeded, workAreaExtent());
    if (x11) sdl::reportLostConnections();
    g_open = true;
    return std::unique_ptr<SdlDisplay>(new SdlDisplay(scale, !x11));
}

SdlDisplay::SdlDisplay(int scale, bool wayland)
    : m_scale(scale), m_scaleFromSurface(wayland), m_redrawOnFocus(wayland),
      m_keepClosedWindows(wayland), m_startTicks(SDL_GetTicks64()), m_onX11(!wayland) {}

sdl::X11Selections* SdlDisplay::selections() {
    // Opened when first needed: a run that never copies or pastes makes no second connection.
    if (m_onX11 && !m_selections && !m_selectionsTried) {
        m_selectionsTried = true;
        m_selections = sdl::X11Selections::open();
    }
    return m_selections.get();
}

SdlDisplay::~SdlDisplay() {
    for (NativeWindowId id : m_closed)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) SDL_DestroyWindow(window);
    for (const auto& [id, size] : m_windows)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) SDL_DestroyWindow(window);
    SDL_Quit();
    sdl::restoreXErrorHandler();
    g_open = false;
}

std::string SdlDisplay::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

SDL_Window* SdlDisplay::windowOf(NativeWindowId window) const {
    if (window == 0 || !m_windows.contains(window)) return nullptr;
    return SDL_GetWindowFromID(window);
}

// A closed box's window, made ready to be another box; null when none is kept.
SDL_Window* SdlDisplay::reuseClosedWindow(const NativeWindowSpec& spec, SIZE size) {
    if (m_closed.empty() || spec.owner == 0) return nullptr;
    SDL_Window* window = SDL_GetWindowFromID(m_closed.back());
    m_closed.pop_back();
    if (!window) return nullptr;
    SDL_SetWindowTitle(window, common::utf8FromCp1252(spec.title).c_str());
    SDL_SetWindowBordered(window, spec.decorated ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(window, size.cx * m_scale, size.cy * m_scale);
    SDL_SetWindowPosition(window, spec.frame.left * m_scale, spec.frame.top * m_scale);
    return window;
}

NativeWindowId SdlDisplay::createWindow(const NativeWindowSpec& spec) {
    const SIZE size = sizeOf(spec.frame);
    SDL_Window* window = reuseClosedWindow(spec, size);
    if (!window) {
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if (!spec.decorated) flags |= SDL_WINDOW_BORDERLESS;
        // Pixels of the output's own size, so that a scaled output shows ours crisp rather
        // than enlarged by the compositor.
        if (m_scaleFromSurface) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        window =
            SDL_CreateWindow(common::utf8FromCp1252(spec.title).c_str(), spec.frame.left * m_scale,
                             spec.frame.top * m_scale, size.cx * m_scale, size.cy * m_scale, flags);
    }
    if (!window) return 0;
    // Only a hint to the desktop's window manager; the disabled owner is the window system's.
    if (SDL_Window* owner = windowOf(spec.owner)) SDL_SetWindowModalFor(window, owner);
    const NativeWindowId id = SDL_GetWindowID(window);
    m_windows[id] = size;
    if (m_onX11) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
            sdl::goOnAfterLossOf(info.info.x11.display);
    }
    return id;
}

void SdlDisplay::destroyWindow(NativeWindowId window) {
    SDL_Window* native = windowOf(window);
    if (!native) return;
    if (m_keepClosedWindows && m_windows.size() > 1) {
        // SDL 2.26 with libdecor (Wayland without server-side decorations) may call back
        // into a window it has destroyed, long after, when the pointer next comes over the
        // caption it drew: the program would crash. A closed box's window is hidden and
        // kept, and the next box takes it, so their number stays that of the boxes open at
        // once. The last window is destroyed: the process ends with it.
        SDL_HideWindow(native);
        m_closed.push_back(window);
    } else {
        SDL_DestroyWindow(native);
    }
    m_windows.erase(window);
    std::erase_if(m_pending, [window](const InputEvent& e) { return e.window == window; });
}

void SdlDisplay::moveWindow(NativeWindowId window, RECT frame) {
    SDL_Window* native = windowOf(window);
    if (!native) return;
    const SIZE size = sizeOf(frame);
    SIZE& known = m_windows[window];
    // A new size invalidates the window surface; SDL then reports SIZE_CHANGED, which
    // becomes the Expose that has the window presented again.
    if (size.cx != known.cx || size.cy != known.cy) {
        known = size;
        SDL_SetWindowSize(native, size.cx * m_scale, size.cy * m_scale);
    }
    SDL_SetWindowPosition(native, frame.left * m_scale, frame.top * m_scale);
}

void SdlDisplay::showWindow(NativeWindowId window, ShowState state) {
    SDL_Window* native = windowOf(window);
    if (!native) return;
    switch (state) {
    case ShowState::Hidden: SDL_HideWindow(native); break;
    case ShowState::Normal:
        if (SDL_GetWindowFlags(native) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(native);
        SDL_ShowWindow(native);
        break;
    case ShowState::Minimized:
        // Without a window manager nothing minimises a window: it stays shown.
        SDL_ShowWindow(native);
        SDL_MinimizeWindow(native);
        break;
    }
}

void SdlDisplay::setTitle(NativeWindowId window, std::string_view title) {
    if (SDL_Window* native = windowOf(window))
        SDL_SetWindowTitle(native, common::utf8FromCp1252(title).c_str());
}

void SdlDisplay::activateWindow(NativeWindowId window) {
    SDL_Window* native = windowOf(window);
    if (!native) return;
    SDL_RaiseWindow(native);
    // Raising does not move the keyboard focus; without a window manager only this does.
    SDL_SetWindowInputFocus(native);
}

uint32_t SdlDisplay::sinceStart(uint64_t sdlTicks) const {
    return static_cast<uint32_t>(sdlTicks >= m_startTicks ? sdlTicks - m_startTicks : 0);
}

uint32_t SdlDisplay::now() {
    return sinceStart(SDL_GetTicks64());
}

SIZE SdlDisplay::screenSize() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) return SIZE{0, 0};
    return SIZE{clampToInt16(bounds.w / m_scale, 0), clampToInt16(bounds.h / m_scale, 0)};
}

uint32_t SdlDisplay::anyXWindow() const {
    for (const auto& [id, size] : m_windows) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
            return static_cast<uint32_t>(info.info.x11.window);
    }
    return 0;
}

std::string SdlDisplay::selectionText(bool primary, size_t maxBytes) {
    if (sdl::X11Selections* x = selections()) {
        const uint32_t owner = x->owner(primary);
        if (owner == 0) return {};
        const bool sdls = owner == m_sdlOwner[primary] || x->sameClient(owner, anyXWindow());
        if (!sdls) return x->read(primary, maxBytes);
    } else if (m_onX11) {
        return {}; // no X connection of our own: nothing can be read within bounds
    } else if (primary) {
        // FIXME: SDL reads a Wayland offer whole, without a bound; PRIMARY is not read there.
        return {};
    }
    // SDL's own text on X11, which SDL reads from where it keeps it without asking anyone.
    // FIXME: on Wayland SDL reads another program's offer whole, without a bound of time or
    // size that we could set; the native Wayland backend is where a Wayland paste is bounded.
    char* text = primary ? SDL_GetPrimarySelectionText() : SDL_GetClipboardText();
    if (!text) return {};
    std::string result = common::withCrLf(common::cp1252FromUtf8(text));
    SDL_free(text);
    if (result.size() > maxBytes) result.resize(maxBytes);
    return result;
}

std::string SdlDisplay::clipboardText(size_t maxBytes) {
    return selectionText(false, maxBytes);
}

std::string SdlDisplay::primaryText(size_t maxBytes) {
    return selectionText(true, maxBytes);
}

void SdlDisplay::offerSelection(bool primary, std::string_view text) {
    sdl::X11Selections* x = selections();
    const uint32_t before = x ? x->owner(primary) : 0;
    const std::string utf8 = common::utf8FromCp1252(common::withoutCr(text));
    if (primary) {
        SDL_SetPrimarySelectionText(utf8.c_str());
    } else {
        SDL_SetClipboardText(utf8.c_str());
    }
    // SDL 2.26 on X11 leaves its claim of the selection in Xlib's output buffer, so until the
    // next wait for events another program asking for the clipboard finds no owner (or the
    // one before) and gets nothing. Pumping sends what is buffered; the events it gathers
    // stay queued for the next wait.
    SDL_PumpEvents();
    if (!x) return;
    // The selection is SDL's for as long as the window SDL took it with owns it. SDL's taking
    // and our question who owns it go to the server on two connections, which it may serve in
    // either order: SDL's goes first, waited for on SDL's connection where a window tells it.
    for (const auto& [id, size] : m_windows) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
            XSync(info.info.x11.display, False);
            m_sdlOwner[primary] = x->owner(primary);
            return;
        }
    }
    // Without a window of SDL's to wait on, the owner is asked again until it changes.
    SDL_PumpEvents();
    uint32_t owner = x->owner(primary);
    for (int attempt = 0; attempt < 50 && owner == before; ++attempt) {
        SDL_Delay(2);
        owner = x->owner(primary);
    }
    m_sdlOwner[primary] = owner;
}

void SdlDisplay::setClipboardText(std::string_view text) {
    offerSelection(false, text);
}

void SdlDisplay::setPrimaryText(std::string_view text) {
    offerSelection(true, text);
}

} // namespace display
