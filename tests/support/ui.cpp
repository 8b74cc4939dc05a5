// ui.cpp: input through the display, and scripts run from the program's idle waits.
#include "ui.h"

#include <gtest/gtest.h>

#include <algorithm>

POINT Ui::toScreen(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

POINT Ui::centre(HWND hwnd) {
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return POINT{static_cast<int16_t>(rc.right / 2), static_cast<int16_t>(rc.bottom / 2)};
}

bool Ui::nonClientPoint(HWND hwnd, LRESULT hit, POINT& client) {
    RECT window{};
    POINT origin{0, 0};
    if (!GetWindowRect(hwnd, &window) || !ClientToScreen(hwnd, &origin)) return false;
    // The caption and its box lie above the client area.
    RECT found{32767, 32767, -32768, -32768};
    for (int y = window.top; y < origin.y; ++y)
        for (int x = window.left; x < window.right; ++x) {
            if (SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != hit) continue;
            found = {static_cast<int16_t>(std::min<int>(found.left, x)),
                     static_cast<int16_t>(std::min<int>(found.top, y)),
                     static_cast<int16_t>(std::max<int>(found.right, x + 1)),
                     static_cast<int16_t>(std::max<int>(found.bottom, y + 1))};
        }
    if (found.right <= found.left) return false;
    client = {static_cast<int16_t>((found.left + found.right) / 2 - origin.x),
              static_cast<int16_t>((found.top + found.bottom) / 2 - origin.y)};
    return true;
}

void Ui::done() {
    if (m_autoPump) m_desk.pump();
}

void Ui::press(HWND hwnd, POINT client, display::MouseButton button, uint8_t modifiers) {
    m_lastScreen = toScreen(hwnd, client);
    m_desk.display().mouseDown(m_lastScreen, button, modifiers);
    done();
}

void Ui::move(HWND hwnd, POINT client, uint8_t modifiers) {
    m_lastScreen = toScreen(hwnd, client);
    m_desk.display().mouseMove(m_lastScreen, modifiers);
    done();
}

void Ui::release(HWND hwnd, POINT client, display::MouseButton button, uint8_t modifiers) {
    m_lastScreen = toScreen(hwnd, client);
    m_desk.display().mouseUp(m_lastScreen, button, modifiers);
    done();
}

void Ui::release(display::MouseButton button, uint8_t modifiers) {
    m_desk.display().mouseUp(m_lastScreen, button, modifiers);
    done();
}

void Ui::click(HWND hwnd, POINT client, display::MouseButton button, uint8_t modifiers) {
    m_lastScreen = toScreen(hwnd, client);
    m_desk.display().mouseDown(m_lastScreen, button, modifiers);
    m_desk.display().mouseUp(m_lastScreen, button, modifiers);
    done();
}

void Ui::doubleClick(HWND hwnd, POINT client) {
    m_lastScreen = toScreen(hwnd, client);
    for (int i = 0; i < 2; ++i) {
        m_desk.display().mouseDown(m_lastScreen);
        m_desk.display().mouseUp(m_lastScreen);
    }
    done();
}

void Ui::wheel(HWND hwnd, POINT client, int notches) {
    m_lastScreen = toScreen(hwnd, client);
    m_desk.display().mouseMove(m_lastScreen);
    m_desk.display().mouseWheel(m_lastScreen, static_cast<int16_t>(notches * 120));
    done();
}

void Ui::keyDown(uint16_t vk, uint8_t modifiers) {
    m_desk.display().keyDown(vk, modifiers);
    done();
}

void Ui::keyUp(uint16_t vk, uint8_t modifiers) {
    m_desk.display().keyUp(vk, modifiers);
    done();
}

void Ui::pressKey(uint16_t vk, uint8_t modifiers) {
    m_desk.display().keyDown(vk, modifiers);
    m_desk.display().keyUp(vk, modifiers);
    done();
}

void Ui::typeText(std::string_view text) {
    m_desk.display().typeText(text);
    done();
}

IdleScript::IdleScript(TestDesktop& desk, int maxIdleRounds)
    : m_desk(desk), m_maxIdleRounds(maxIdleRounds) {
    m_desk.display().setIdleHook([this] { onIdle(); });
}

IdleScript::~IdleScript() {
    m_desk.display().setIdleHook(nullptr);
}

void IdleScript::waitFor(std::function<bool()> condition) {
    m_steps.push_back(std::move(condition));
}

void IdleScript::then(std::function<void()> action) {
    m_steps.push_back([action = std::move(action)] {
        action();
        return true;
    });
}

void IdleScript::onIdle() {
    ++m_rounds;
    if (m_gaveUp) {
        PostQuitMessage(-1);
        return;
    }
    if (m_rounds > m_maxIdleRounds) {
        m_gaveUp = true;
        ADD_FAILURE() << "the script was still at step " << m_next + 1 << " of " << m_steps.size()
                      << " after " << m_maxIdleRounds << " idle rounds";
        PostQuitMessage(-1);
        return;
    }
    if (m_next < m_steps.size() && m_steps[m_next]()) ++m_next;
}
