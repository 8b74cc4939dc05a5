// wayland_state.h: what a WaylandDisplay holds: the connection, the compositor's globals, the
// windows, the seat's devices and the selections.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "descriptor_watches.h"
#include "display/wayland_display.h"
#include "xkb_keys.h"

struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;
struct xdg_activation_v1;
struct xdg_activation_token_v1;
struct zwp_primary_selection_device_manager_v1;
struct zwp_primary_selection_device_v1;
struct zwp_primary_selection_offer_v1;
struct zwp_primary_selection_source_v1;
struct wl_cursor_theme;

namespace display {

namespace wayland {

// One of the two buffers a window's pixels go through.
struct Buffer {
    wl_buffer* buffer = nullptr;
    uint8_t* pixels = nullptr; // device pixels, 0x00RRGGBB (XRGB8888)
    bool busy = false;         // the compositor holds it until it releases it
    // The part (window-system pixels) where it differs from the window's framebuffer: what
    // changed since it was last written.
    RECT stale{};
};

// An offer of another client's text (the clipboard or the primary selection): the MIME types
// it gave, best first once chosen.
struct Offer {
    void* proxy = nullptr; // wl_data_offer or zwp_primary_selection_offer_v1
    std::vector<std::string> types;
};

// Our own text being written into a pipe another client reads, a piece whenever it can take
// one, so that a slow reader never stops the program.
struct Outgoing {
    int fd = -1;
    std::shared_ptr<const std::string> text;
    size_t sent = 0;
};

// The listeners of the seat's devices, in the files of those devices.
extern const wl_keyboard_listener kKeyboardListener;
extern const wl_pointer_listener kPointerListener;
extern const wl_seat_listener kSeatListener;

} // namespace wayland

struct WaylandDisplay::State {
    struct Window {
        State* display = nullptr;
        NativeWindowId id = 0;
        wl_surface* surface = nullptr;
        xdg_surface* xdgSurface = nullptr;
        xdg_toplevel* toplevel = nullptr;
        zxdg_toplevel_decoration_v1* decoration = nullptr;
        std::string title; // UTF-8
        NativeWindowId owner = 0;
        bool decorated = true;
        bool shown = false;      // the window system wants it on the screen
        bool configured = false; // the compositor's first configure came: it may show pixels
        SIZE size{};             // window-system pixels
        int deviceWidth = 0;     // the buffers' size
        int deviceHeight = 0;
        int memoryFd = -1;
        uint8_t* memory = nullptr;
        size_t memorySize = 0;
        wayland::Buffer buffers[2];
        int attached = -1; // the buffer the surface shows, -1 none yet
        bool owed = false; // a present found both buffers busy: Expose once one is free
        int ready = -1;    // a buffer written before the first configure, to attach then
    };

    ~State();

    uint32_t sinceStart() const;
    Window* windowOf(NativeWindowId id) const;
    Window* windowOfSurface(const wl_surface* surface) const;
    InputEvent eventFor(EventType type, NativeWindowId window) const;

    // Connection.
    void bindGlobal(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    // The scale and the output size the windows go by, from the outputs the compositor told.
    void chooseScale(SIZE screenNeeded);

    // Windows (wayland_windows.cpp).
    void createRole(Window& w);
    void destroyRole(Window& w);
    void configureSurface(Window& w, uint32_t serial);

    // Buffers (wayland_buffers.cpp).
    bool allocateBuffers(Window& w);
    void releaseBuffers(Window& w);
    void bufferReleased(wl_buffer* buffer);
    void present(Window& w, const gdi::Surface& surface, RECT dirty);
    void attachReady(Window& w);

    // Seat (wayland_keyboard.cpp, wayland_pointer.cpp).
    void seatCapabilities(uint32_t capabilities);
    void keymap(uint32_t format, int fd, uint32_t size);
    void key(uint32_t serial, uint32_t key, bool pressed);
    void keyboardEnter(uint32_t serial, wl_surface* surface);
    void keyboardLeave(uint32_t serial, wl_surface* surface);
    void repeatDue();
    void pushKey(uint32_t key, bool pressed);
    void pointerEnter(uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    void pointerButton(uint32_t serial, uint32_t button, bool pressed);
    void pointerFrame();
    int toWindowPixels(wl_fixed_t logical) const;
    void setCursor(uint32_t serial);

    // Selections (wayland_clipboard.cpp).
    void startSelections();
    void destroySelections();
    // The text of the clipboard (or the primary selection), at most maxBytes of UTF-8: ours
    // while we own it, else what the owning client writes within a bounded time.
    std::string selectionText(bool primary, size_t maxBytes);
    std::string pastedText(bool primary, size_t maxBytes);
    void offerSelection(bool primary, std::string utf8);
    std::string readOffer(const wayland::Offer& offer, bool primary, size_t maxBytes);
    void sendText(int fd, std::shared_ptr<const std::string> text);
    void writeOutgoing();

    // The wait (wayland_events.cpp).
    bool dispatchOnce(int timeoutMs);
    bool lostConnection();

    wl_display* connection = nullptr;
    wl_registry* registry = nullptr;
    wl_compositor* compositor = nullptr;
    uint32_t compositorVersion = 0;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
    wl_seat* seat = nullptr;
    uint32_t seatVersion = 0;
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_data_device_manager* dataDeviceManager = nullptr;
    wl_data_device* dataDevice = nullptr;
    zwp_primary_selection_device_manager_v1* primaryManager = nullptr;
    zwp_primary_selection_device_v1* primaryDevice = nullptr;
    zxdg_decoration_manager_v1* decorationManager = nullptr;
    xdg_activation_v1* activation = nullptr;

    struct Output {
        wl_output* output = nullptr;
        uint32_t name = 0;
        int32_t scale = 1;
        int32_t width = 0; // the current mode, device pixels
        int32_t height = 0;
    };
    std::vector<std::unique_ptr<Output>> outputs;

    int scale = 1; // device pixels per window-system pixel
    // What else the wait watches (the accessibility bridge's bus), and whether one of them ran
    // in the last wait.
    DescriptorWatches watches;
    bool watched = false;
    int bufferScale = 1; // device pixels per logical pixel of the compositor
    SIZE screen{};       // the output in window-system pixels
    int64_t startMs = 0;

    NativeWindowId nextId = 1;
    std::unordered_map<NativeWindowId, std::unique_ptr<Window>> windows;
    std::deque<InputEvent> pending;

    // Keyboard.
    common::XkbKeys keys;
    NativeWindowId keyboardFocus = 0;
    int32_t repeatRate = 25; // keys a second; 0: no repeat
    int32_t repeatDelay = 600;
    uint32_t repeatKey = 0; // evdev code of the held key that repeats, 0 none
    uint32_t repeatAt = 0;  // sinceStart() of its next repeat
    // Activation tokens asked for and not yet handed out, with the window each activates.
    std::vector<std::pair<xdg_activation_token_v1*, NativeWindowId>> activationTokens;

    // Pointer.
    NativeWindowId pointerFocus = 0;
    wl_fixed_t pointerX = 0;
    wl_fixed_t pointerY = 0;
    wl_cursor_theme* cursorTheme = nullptr;
    wl_surface* cursorSurface = nullptr;
    int32_t wheel120 = 0;      // axis_value120 of this frame
    int32_t wheelDiscrete = 0; // axis_discrete of this frame
    wl_fixed_t wheelContinuous = 0;
    bool wheelInFrame = false;

    // Serials: what the compositor wants with requests made on behalf of the user.
    uint32_t lastInputSerial = 0;  // any key or button press, or an enter
    uint32_t lastButtonSerial = 0; // the last button press

    // Selections.
    wayland::Offer clipboardOffer; // the selection of another client, none when proxy null
    wayland::Offer primaryOffer;
    std::vector<wayland::Offer> newOffers; // offers whose types are still coming
    wl_data_source* clipboardSource = nullptr;
    zwp_primary_selection_source_v1* primarySource = nullptr;
    std::shared_ptr<const std::string> clipboardText; // UTF-8, our own while we own it
    std::shared_ptr<const std::string> primaryText;
    std::vector<wayland::Outgoing> outgoing;

    bool lost = false;
    bool lostReported = false;
};

} // namespace display
