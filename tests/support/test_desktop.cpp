// test_desktop.cpp: the per-test window system, its bounded message loop and its pixels.
#include "test_desktop.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "gdi/color.h"

TestDesktop::TestDesktop(SIZE screen)
    : m_display(std::make_unique<display::HeadlessDisplay>(screen)) {
    m_display->setClockRunsWhenIdle(false);
    m_system = std::make_unique<user::WindowSystem>(*m_display);
}

TestDesktop::~TestDesktop() {
    m_system.reset();
}

bool TestDesktop::step() {
    MSG msg;
    if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        m_quitReceived = true;
        m_quitCode = static_cast<int16_t>(msg.wParam);
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

int TestDesktop::pump(int maxMessages) {
    int count = 0;
    while (count < maxMessages) {
        // The loop goes idle as the program's does: the first "none" is answered at once,
        // and the PeekMessage after it sleeps in the display, where an idle hook runs.
        const bool sleeps = m_system->queue().answeredNone;
        if (step()) {
            ++count;
        } else if (sleeps || m_quitReceived) {
            return count;
        }
    }
    ADD_FAILURE() << "the message loop did not go idle after " << maxMessages << " messages";
    return count;
}

bool TestDesktop::runUntil(const std::function<bool()>& condition, int maxIdleRounds,
                           int maxMessages) {
    int idle = 0;
    int messages = 0;
    while (!condition()) {
        if (m_quitReceived || idle >= maxIdleRounds || messages >= maxMessages) return false;
        if (step()) {
            ++messages;
        } else {
            ++idle;
        }
    }
    return true;
}

void TestDesktop::advance(uint32_t ms) {
    pump();
    for (uint32_t i = 0; i < ms && !m_quitReceived; ++i) {
        m_display->advance(1);
        pump();
    }
}

const display::HeadlessDisplay::Window* TestDesktop::nativeWindow(HWND hwnd) const {
    return m_display->window(m_system->nativeWindowOf(hwnd));
}

COLORREF TestDesktop::screenPixel(HWND hwnd, POINT screen) const {
    const display::HeadlessDisplay::Window* w = nativeWindow(hwnd);
    if (!w) return CLR_INVALID;
    gdi::Pixel p = 0;
    if (!m_display->presentedPixel(w->id, screen.x - w->frame.left, screen.y - w->frame.top, p))
        return CLR_INVALID;
    return gdi::colorFromPixel(p);
}

COLORREF TestDesktop::pixel(HWND hwnd, POINT client) const {
    if (!ClientToScreen(hwnd, &client)) return CLR_INVALID;
    return screenPixel(hwnd, client);
}

COLORREF TestDesktop::windowPixel(HWND hwnd, POINT window) const {
    RECT rc;
    if (!GetWindowRect(hwnd, &rc)) return CLR_INVALID;
    return screenPixel(hwnd, POINT{static_cast<int16_t>(rc.left + window.x),
                                   static_cast<int16_t>(rc.top + window.y)});
}

gdi::Surface TestDesktop::frame(HWND hwnd) const {
    const display::HeadlessDisplay::Window* w = nativeWindow(hwnd);
    return w != nullptr ? w->presented() : gdi::Surface();
}

gdi::Surface TestDesktop::desktopFrame() const {
    constexpr gdi::Pixel Background = 0x00008080;
    std::vector<const display::HeadlessDisplay::Window*> shown;
    for (display::NativeWindowId id : m_display->windowsInZOrder()) {
        const display::HeadlessDisplay::Window* w = m_display->window(id);
        if (w != nullptr && w->show == display::ShowState::Normal) shown.push_back(w);
    }
    if (shown.empty()) return {};
    RECT all = shown.front()->frame;
    for (const auto* w : shown) UnionRect(&all, &all, &w->frame);
    gdi::Surface desktop(all.right - all.left, all.bottom - all.top, Background);
    // Bottom-most first, so the topmost window ends up over the others.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const display::HeadlessDisplay::Window& w = **it;
        const gdi::Surface presented = w.presented();
        for (int y = 0; y < presented.height; ++y)
            for (int x = 0; x < presented.width; ++x) {
                const int dx = w.frame.left - all.left + x;
                const int dy = w.frame.top - all.top + y;
                if (dx >= 0 && dy >= 0 && dx < desktop.width && dy < desktop.height)
                    desktop.row(dy)[dx] = presented.at(x, y);
            }
    }
    return desktop;
}

std::string TestDesktop::screenshot(HWND hwnd, const std::string& name) const {
    const display::HeadlessDisplay::Window* w = nativeWindow(hwnd);
    if (!w) return {};
    const std::filesystem::path dir(QV_TEST_OUTPUT_DIR);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::string path = (dir / (name + ".png")).string();
    return m_display->savePng(w->id, path) ? path : std::string();
}
