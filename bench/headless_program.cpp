// headless_program.cpp: WinMain on a HeadlessDisplay with an idle step that gives it input.
#include "headless_program.h"

#include "colorlist/colorlist_ids.h"
#include "colorlist/colorlist_resource.h"
#include "start/run_program.h"
#include "user/window_system.h"

namespace bench {

namespace {

constexpr const char* DialogTitle = "ColorLevels To Choose From";

void pressKey(display::HeadlessDisplay& display, uint16_t vk, uint8_t modifiers = 0) {
    display.keyDown(vk, modifiers);
    display.keyUp(vk, modifiers);
}

} // namespace

HeadlessProgram::HeadlessProgram(std::function<void(HeadlessProgram&)> idleStep)
    : m_idleStep(std::move(idleStep)) {
    m_display.setIdleHook([this] { onIdle(); });
}

int HeadlessProgram::run(int maxIdleRounds) {
    m_rounds = 0;
    m_maxIdleRounds = maxIdleRounds;
    m_gaveUp = false;
    return start::runProgram(m_display, ColorListResources, SW_SHOWNORMAL);
}

void HeadlessProgram::onIdle() {
    if (++m_rounds > m_maxIdleRounds) {
        m_gaveUp = true;
        PostQuitMessage(0);
        return;
    }
    m_idleStep(*this);
}

HWND HeadlessProgram::dialog() const {
    return FindWindow(nullptr, DialogTitle);
}

const display::HeadlessDisplay::Window* HeadlessProgram::dialogWindow() const {
    const HWND hwnd = dialog();
    const user::WindowSystem* system = user::WindowSystem::current();
    if (hwnd == 0 || system == nullptr) return nullptr;
    return m_display.window(system->nativeWindowOf(hwnd));
}

bool HeadlessProgram::dialogPainted() const {
    const display::HeadlessDisplay::Window* native = dialogWindow();
    return native != nullptr && native->show == display::ShowState::Normal &&
           native->presentCount > 0;
}

int HeadlessProgram::dialogPresentCount() const {
    const display::HeadlessDisplay::Window* native = dialogWindow();
    return native != nullptr ? native->presentCount : -1;
}

int HeadlessProgram::itemCount() const {
    const HWND hwnd = dialog();
    if (hwnd == 0) return -1;
    return static_cast<int>(SendDlgItemMessage(hwnd, ID_COLORLIST, LB_GETCOUNT, 0, 0));
}

void HeadlessProgram::clickControl(int16_t id) {
    const HWND control = GetDlgItem(dialog(), id);
    RECT rect{};
    if (control == 0 || !GetWindowRect(control, &rect)) return;
    const POINT centre{static_cast<int16_t>((rect.left + rect.right) / 2),
                       static_cast<int16_t>((rect.top + rect.bottom) / 2)};
    m_display.mouseDown(centre);
    m_display.mouseUp(centre);
}

void HeadlessProgram::retypeText(std::string_view text) {
    pressKey(m_display, VK_HOME);
    pressKey(m_display, VK_END, display::ModShift);
    m_display.typeText(text);
}

void HeadlessProgram::closeDialog() {
    const user::WindowSystem* system = user::WindowSystem::current();
    const HWND hwnd = dialog();
    if (system != nullptr && hwnd != 0) m_display.close(system->nativeWindowOf(hwnd));
}

} // namespace bench
