// headless_display.cpp: native windows, scripted input and a virtual clock, all in memory.
#include "display/headless_display.h"

#include <algorithm>

#include "display/png_file.h"
#include "display/us_keyboard.h"
#include "gdi/pixel_spans.h"

namespace display {
namespace {

// Virtual keys the keyboard treats apart: the two locks, and Ctrl+Break.
constexpr uint16_t kVkCancel = 0x03;
constexpr uint16_t kVkCapital = 0x14;
constexpr uint16_t kVkNumLock = 0x90;

// What a window shows before anything is presented in it.
constexpr gdi::Pixel kWhite = 0x00FFFFFF;

bool contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

uint8_t buttonBit(MouseButton button) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(button));
}

} // namespace

HeadlessDisplay::HeadlessDisplay(SIZE screen) : m_screen(screen) {}

HeadlessDisplay::Window* HeadlessDisplay::find(NativeWindowId id) {
    for (Window& w : m_windows)
        if (w.id == id) return &w;
    return nullptr;
}

const HeadlessDisplay::Window* HeadlessDisplay::window(NativeWindowId id) const {
    for (const Window& w : m_windows)
        if (w.id == id) return &w;
    return nullptr;
}

std::vector<NativeWindowId> HeadlessDisplay::windowsInZOrder() const {
    std::vector<NativeWindowId> ids;
    for (const Window& w : m_windows) ids.push_back(w.id);
    return ids;
}

NativeWindowId HeadlessDisplay::windowAt(POINT screen) const {
    for (const Window& w : m_windows)
        if (w.show == ShowState::Normal && contains(w.frame, screen)) return w.id;
    return 0;
}

void HeadlessDisplay::raise(NativeWindowId id) {
    auto it = std::find_if(m_windows.begin(), m_windows.end(),
                           [id](const Window& w) { return w.id == id; });
    if (it == m_windows.end() || it == m_windows.begin()) return;
    std::rotate(m_windows.begin(), it, it + 1);
}

NativeWindowId HeadlessDisplay::createWindow(const NativeWindowSpec& spec) {
    if (m_refuseWindows) return 0;
    Window w;
    w.id = m_nextId++;
    w.title = spec.title;
    w.frame = spec.frame;
    w.owner = spec.owner;
    w.decorated = spec.decorated;
    w.shown =
        gdi::Surface(std::max(0, spec.frame.right - spec.frame.left),
                     std::max(0, spec.frame.bottom - spec.frame.top), gdi::Surface::Unfilled{});
    // A new window opens above the others, as on a desktop.
    m_windows.insert(m_windows.begin(), std::move(w));
    return m_windows.front().id;
}

void HeadlessDisplay::destroyWindow(NativeWindowId window) {
    std::erase_if(m_windows, [window](const Window& w) { return w.id == window; });
    if (m_focus == window) m_focus = 0;
    if (m_grab == window) m_grab = 0;
}

void HeadlessDisplay::moveWindow(NativeWindowId window, RECT frame) {
    if (Window* w = find(window)) w->frame = frame;
}

void HeadlessDisplay::showWindow(NativeWindowId window, ShowState state) {
    Window* w = find(window);
    if (!w) return;
    w->show = state;
    if (state != ShowState::Normal && m_focus == window) m_focus = 0;
}

void HeadlessDisplay::setTitle(NativeWindowId window, std::string_view title) {
    if (Window* w = find(window)) w->title = title;
}

void HeadlessDisplay::activateWindow(NativeWindowId window) {
    if (!find(window)) return;
    raise(window);
    m_focus = window;
}

void HeadlessDisplay::beginMove(NativeWindowId window) {
    if (find(window)) m_moveRequests.push_back(window);
}

void HeadlessDisplay::present(NativeWindowId window, const gdi::Surface& surface, RECT dirty) {
    Window* w = find(window);
    if (!w) return;
    const int left = std::max<int>(0, dirty.left);
    const int top = std::max<int>(0, dirty.top);
    const int right = std::min<int>(surface.width, dirty.right);
    const int bottom = std::min<int>(surface.height, dirty.bottom);
    const int width = w->shown.width;
    const int height = w->shown.height;
    const bool whole = left == 0 && top == 0 && right == surface.width && bottom == surface.height;
    if (width != surface.width || height != surface.height || (w->presentCount == 0 && whole)) {
        // The window changed size (what was shown before no longer fits), or nothing was
        // shown yet and all of it is now: show it all anew.
        w->shown = surface;
    } else {
        // The part presented lands on the white the window showed before its first present.
        if (w->presentCount == 0)
            gdi::fillRows(w->shown.pixels.data(), width, width, height, kWhite);
        if (left == 0 && right == surface.width && top < bottom) {
            // Whole rows lie one after the other: one copy, rather than a call per row.
            std::copy(surface.row(top), surface.row(bottom), w->shown.row(top));
        } else {
            for (int y = top; y < bottom; ++y)
                std::copy(surface.row(y) + left, surface.row(y) + std::max(left, right),
                          w->shown.row(y) + left);
        }
    }
    ++w->presentCount;
}

gdi::Surface HeadlessDisplay::Window::presented() const {
    if (presentCount == 0) return gdi::Surface(shown.width, shown.height, kWhite);
    return shown;
}

gdi::Pixel HeadlessDisplay::Window::presentedAt(int x, int y) const {
    return presentCount == 0 ? kWhite : shown.at(x, y);
}

bool HeadlessDisplay::waitEvent(InputEvent& event, uint32_t timeoutMs) {
    if (m_events.empty() && timeoutMs > 0) {
        ++m_idleCount;
        // The hook may script input; it never runs inside itself.
        if (m_idleHook && !m_inIdleHook) {
            m_inIdleHook = true;
            m_idleHook();
            m_inIdleHook = false;
        }
    }
    if (!m_events.empty()) {
        event = m_events.front();
        m_events.pop_front();
        return true;
    }
    // An unbounded wait with nothing scripted ends at once without moving the clock: there
    // is no time at which it would end, and a test that waits with nothing left to do must
    // see the wait (its hook ran) rather than hang.
    if (m_clockRunsWhenIdle && timeoutMs != kWaitForever) m_now += timeoutMs;
    return false;
}

bool HeadlessDisplay::presentedPixel(NativeWindowId id, int x, int y, gdi::Pixel& pixel) const {
    const Window* w = window(id);
    if (!w || x < 0 || y < 0 || x >= w->shown.width || y >= w->shown.height) return false;
    pixel = w->presentedAt(x, y);
    return true;
}

bool HeadlessDisplay::savePng(NativeWindowId id, const std::string& path) const {
    const Window* w = window(id);
    return w && display::savePng(w->presented(), path);
}

void HeadlessDisplay::postEvent(const InputEvent& event) {
    InputEvent e = event;
    e.time = m_now;
    // The keyboard's locks as they stand, unless the event brings its own.
    if (e.locks == 0)
        e.locks = static_cast<uint8_t>(LocksKnown | (m_capsLock ? LockCaps : 0) |
                                       (m_numLock ? LockNum : 0));
    m_events.push_back(e);
}

void HeadlessDisplay::mouseEventOn(EventType type, NativeWindowId id, POINT local,
                                   MouseButton button, uint8_t modifiers) {
    if (!find(id)) return;
    InputEvent e;
    e.type = type;
    e.window = id;
    e.x = local.x;
    e.y = local.y;
    e.button = button;
    e.modifiers = modifiers;
    postEvent(e);
    if (type == EventType::MouseDown) {
        if (m_buttonsHeld == 0) m_grab = id;
        m_buttonsHeld |= buttonBit(button);
    } else if (type == EventType::MouseUp) {
        m_buttonsHeld &= static_cast<uint8_t>(~buttonBit(button));
        if (m_buttonsHeld == 0) m_grab = 0;
    }
}

void HeadlessDisplay::mouseEvent(EventType type, POINT screen, MouseButton button,
                                 uint8_t modifiers) {
    // A held button keeps the mouse on the window it was pressed on.
    const NativeWindowId id = m_grab ? m_grab : windowAt(screen);
    const Window* w = window(id);
    if (!w) return;
    const POINT local{static_cast<int16_t>(screen.x - w->frame.left),
                      static_cast<int16_t>(screen.y - w->frame.top)};
    mouseEventOn(type, id, local, button, modifiers);
}

void HeadlessDisplay::mouseDown(POINT screen, MouseButton button, uint8_t modifiers) {
    mouseEvent(EventType::MouseDown, screen, button, modifiers);
}

void HeadlessDisplay::mouseUp(POINT screen, MouseButton button, uint8_t modifiers) {
    mouseEvent(EventType::MouseUp, screen, button, modifiers);
}

void HeadlessDisplay::mouseMove(POINT screen, uint8_t modifiers) {
    mouseEvent(EventType::MouseMove, screen, MouseButton::Left, modifiers);
}

void HeadlessDisplay::mouseWheel(POINT screen, int16_t delta, uint8_t modifiers) {
    const NativeWindowId id = m_grab ? m_grab : windowAt(screen);
    const Window* w = window(id);
    if (!w) return;
    InputEvent e;
    e.type = EventType::MouseWheel;
    e.window = id;
    e.x = screen.x - w->frame.left;
    e.y = screen.y - w->frame.top;
    e.wheelDelta = delta;
    e.modifiers = modifiers;
    postEvent(e);
}

void HeadlessDisplay::mouseDownOn(NativeWindowId id, POINT local, MouseButton button,
                                  uint8_t modifiers) {
    mouseEventOn(EventType::MouseDown, id, local, button, modifiers);
}

void HeadlessDisplay::mouseUpOn(NativeWindowId id, POINT local, MouseButton button,
                                uint8_t modifiers) {
    mouseEventOn(EventType::MouseUp, id, local, button, modifiers);
}

void HeadlessDisplay::mouseMoveOn(NativeWindowId id, POINT local, uint8_t modifiers) {
    mouseEventOn(EventType::MouseMove, id, local, MouseButton::Left, modifiers);
}

InputEvent HeadlessDisplay::keyEvent(EventType type, uint16_t vk, uint8_t modifiers) const {
    InputEvent e;
    e.type = type;
    e.vk = vk;
    e.modifiers = modifiers;
    const UsKey* key = usKeyOf(vk);
    if (key) {
        e.vk = virtualKeyOfUsKey(*key, modifiers, m_numLock);
        e.scanCode = key->scanCode;
        e.extended = key->extended;
    }
    // Ctrl+Break, whether pressed as Pause with Ctrl or named, sits at a place of its own.
    if (!key || e.vk == kVkCancel) scanCodeOfKey(e.vk, e.scanCode, e.extended);
    return e;
}

void HeadlessDisplay::keyDown(uint16_t vk, uint8_t modifiers, uint16_t repeat) {
    // A lock toggles as its key goes down, before the key's own event.
    if (vk == kVkCapital) m_capsLock = !m_capsLock;
    if (vk == kVkNumLock) m_numLock = !m_numLock;
    InputEvent e = keyEvent(EventType::KeyDown, vk, modifiers);
    e.ch = characterOfKey(e.vk, modifiers, m_capsLock);
    e.repeat = repeat;
    postEvent(e);
}

void HeadlessDisplay::keyDownWithChar(uint16_t vk, uint8_t ch, uint8_t modifiers, uint16_t repeat) {
    InputEvent e = keyEvent(EventType::KeyDown, vk, modifiers);
    e.ch = ch;
    e.repeat = repeat;
    postEvent(e);
}

void HeadlessDisplay::keyUp(uint16_t vk, uint8_t modifiers) {
    postEvent(keyEvent(EventType::KeyUp, vk, modifiers));
}

void HeadlessDisplay::typeChar(uint8_t ch) {
    uint16_t vk = 0;
    bool shift = false;
    if (!keyOfCharacter(ch, vk, shift)) {
        keyDownWithChar(0, ch);
        return;
    }
    // Under Caps Lock a letter takes Shift for the small one, as a user types it.
    if (m_capsLock && vk >= 'A' && vk <= 'Z') shift = !shift;
    const uint8_t modifiers = shift ? ModShift : 0;
    keyDownWithChar(vk, ch == '\n' ? 13 : ch, modifiers);
    keyUp(vk, modifiers);
}

void HeadlessDisplay::typeText(std::string_view text) {
    for (char c : text) typeChar(static_cast<uint8_t>(c));
}

void HeadlessDisplay::close(NativeWindowId id) {
    InputEvent e;
    e.type = EventType::Close;
    e.window = id;
    postEvent(e);
}

void HeadlessDisplay::quit() {
    InputEvent e;
    e.type = EventType::Quit;
    postEvent(e);
}

void HeadlessDisplay::loseConnection() {
    InputEvent e;
    e.type = EventType::ConnectionLost;
    postEvent(e);
}

void HeadlessDisplay::activate(NativeWindowId id) {
    if (!find(id)) return;
    raise(id);
    m_focus = id;
    InputEvent e;
    e.type = EventType::Activate;
    e.window = id;
    postEvent(e);
}

void HeadlessDisplay::deactivate(NativeWindowId id) {
    if (!find(id)) return;
    if (m_focus == id) m_focus = 0;
    InputEvent e;
    e.type = EventType::Deactivate;
    e.window = id;
    postEvent(e);
}

void HeadlessDisplay::expose(NativeWindowId id) {
    InputEvent e;
    e.type = EventType::Expose;
    e.window = id;
    postEvent(e);
}

} // namespace display
