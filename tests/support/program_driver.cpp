// program_driver.cpp: WinMain on the HeadlessDisplay, with the user's steps at every wait.
#include "program_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "colorlist/colorlist_resource.h"
#include "commdlg/chooser_ids.h"
#include "commdlg/chooser_layout.h"
#include "list_rows.h"
#include "start/winmain.h"
#include "windows.h"

namespace {

constexpr char DialogTitle[] = "ColorLevels To Choose From";

std::string withoutPrefix(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

std::string textOf(HWND window) {
    char text[256] = "";
    GetWindowText(window, text, sizeof text);
    return text;
}

std::string classOf(HWND window) {
    char name[64] = "";
    GetClassName(window, name, sizeof name);
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

} // namespace

ClipLevelTable ClipLevelTable::current() {
    ClipLevelTable table;
    table.Count = ClipLevelCount;
    for (int i = 0; i < MaxClipLevels; ++i) {
        table.Levels[i] = ClipLevels[i];
        table.Colors[i] = ClipLevelColors[i];
    }
    return table;
}

ClipLevelTable ClipLevelTable::builtIn() {
    ClipLevelTable table;
    table.Count = 4;
    table.Levels = {607, 500, 368, 135};
    table.Colors = {0x000000FF, 0x0000FFFF, 0x0000FF00, 0x00FFFF00};
    return table;
}

void PrintTo(const ClipLevelTable& table, std::ostream* os) {
    int last = MaxClipLevels - 1;
    while (last >= 0 && table.Levels[last] == 0 && table.Colors[last] == 0) --last;
    *os << "{count " << table.Count << ":";
    for (int i = 0; i <= last; ++i)
        *os << " " << table.Levels[i] << "/" << std::hex << table.Colors[i] << std::dec;
    *os << "}";
}

void restoreBuiltInClipLevels() {
    const ClipLevelTable table = ClipLevelTable::builtIn();
    ClipLevelCount = table.Count;
    for (int i = 0; i < MaxClipLevels; ++i) {
        ClipLevels[i] = table.Levels[i];
        ClipLevelColors[i] = table.Colors[i];
    }
}

ProgramDriver::ProgramDriver(int maxIdleRounds)
    : m_desk(std::make_unique<TestDesktop>()), m_ui(std::make_unique<Ui>(*m_desk)),
      m_maxIdleRounds(maxIdleRounds) {
    // The program takes the input itself, in its own loop.
    m_ui->setAutoPump(false);
}

ProgramDriver::~ProgramDriver() {
    m_desk->display().setIdleHook(nullptr);
}

ProgramDriver& ProgramDriver::then(std::function<void()> action) {
    m_steps.push_back({"an action", [action = std::move(action)] {
                           action();
                           return true;
                       }});
    return *this;
}

ProgramDriver& ProgramDriver::waitFor(std::string what, std::function<bool()> condition) {
    m_steps.push_back({std::move(what), std::move(condition)});
    return *this;
}

ProgramDriver& ProgramDriver::waitForWindow(std::string title) {
    return waitFor("a window titled \"" + title + "\"", [this, title] {
        const HWND active = activeWindow();
        return active != 0 && textOf(active) == title;
    });
}

ProgramDriver& ProgramDriver::waitForDialog() {
    return waitForWindow(DialogTitle);
}

int16_t ProgramDriver::run(int16_t nCmdShow) {
    return run(ColorListResources, nCmdShow);
}

int16_t ProgramDriver::run(std::span<const user::ResourceEntry> resources, int16_t nCmdShow) {
    restoreBuiltInClipLevels();
    const HINSTANCE instance = user::createModule("QUORVALENT", resources);
    EXPECT_NE(instance, 0);
    m_desk->display().setIdleHook([this] { onIdle(); });
    char commandLine[] = "";
    m_exitStatus = WinMain(instance, 0, commandLine, nCmdShow);
    m_desk->display().setIdleHook(nullptr);
    m_table = ClipLevelTable::current();
    user::destroyModule(instance);
    if (!m_gaveUp && m_next < m_steps.size())
        ADD_FAILURE() << "the program ended at step " << m_next + 1 << " of " << m_steps.size()
                      << " (" << m_steps[m_next].what << ")";
    return m_exitStatus;
}

void ProgramDriver::onIdle() {
    if (m_gaveUp) {
        PostQuitMessage(-1);
        return;
    }
    if (m_next >= m_steps.size()) {
        ADD_FAILURE() << "the program waits for input, but the user has nothing more to do";
        m_gaveUp = true;
        PostQuitMessage(-1);
        return;
    }
    Step& step = m_steps[m_next];
    if (step.done()) {
        ++m_next;
        m_roundsOnStep = 0;
    } else if (++m_roundsOnStep > m_maxIdleRounds) {
        ADD_FAILURE() << "step " << m_next + 1 << " still waits for " << step.what;
        m_gaveUp = true;
        PostQuitMessage(-1);
    }
}

HWND ProgramDriver::dialog() const {
    return FindWindow(nullptr, DialogTitle);
}

HWND ProgramDriver::activeWindow() const {
    return GetActiveWindow();
}

std::string ProgramDriver::title(HWND window) const {
    return textOf(window);
}

HWND ProgramDriver::item(int id) const {
    return item(activeWindow(), id);
}

HWND ProgramDriver::item(HWND window, int id) const {
    return GetDlgItem(window, static_cast<int16_t>(id));
}

HWND ProgramDriver::button(HWND window, std::string_view text) const {
    for (HWND child : childrenOf(window))
        if (classOf(child) == "BUTTON" && withoutPrefix(textOf(child)) == text) return child;
    return 0;
}

void ProgramDriver::click(HWND window) {
    m_ui->click(window);
}

void ProgramDriver::click(HWND window, POINT client) {
    m_ui->click(window, client);
}

void ProgramDriver::wheel(HWND window, int notches) {
    m_ui->wheel(window, notches);
}

void ProgramDriver::pressKey(uint16_t vk, uint8_t modifiers) {
    m_ui->pressKey(vk, modifiers);
}

void ProgramDriver::type(std::string_view text) {
    m_ui->typeText(text);
}

void ProgramDriver::replaceText(HWND edit, std::string_view text) {
    click(edit);
    m_ui->pressKey(VK_HOME);
    m_ui->pressKey(VK_END, display::ModShift);
    if (text.empty())
        m_ui->pressKey(VK_DELETE);
    else
        type(text);
}

void ProgramDriver::enterClipLevel(std::string_view text) {
    replaceText(item(dialog(), ID_CLIPLEVEL), text);
}

void ProgramDriver::closeFromDesktop(HWND window) {
    m_desk->display().close(m_desk->system().nativeWindowOf(window));
}

void ProgramDriver::answerBox(std::string_view buttonText) {
    const HWND target = button(activeWindow(), buttonText);
    ASSERT_NE(target, 0) << "the active box has no button \"" << buttonText << "\"";
    click(target);
}

ProgramDriver::Box ProgramDriver::activeBox() const {
    Box box;
    box.window = activeWindow();
    box.caption = textOf(box.window);
    for (HWND child : childrenOf(box.window)) {
        if (classOf(child) == "BUTTON")
            box.buttons.push_back(withoutPrefix(textOf(child)));
        else if (classOf(child) == "STATIC")
            box.text = textOf(child);
    }
    // The icon is 32 x 32 at (16, 16). Left of its middle, clear of its sign, lies the
    // disc's own colour.
    box.iconColor = m_desk->pixel(box.window, POINT{22, 32});
    for (int16_t y = 16; y < 48; ++y)
        for (int16_t x = 16; x < 48; ++x) box.iconColors.insert(m_desk->pixel(box.window, {x, y}));
    return box;
}

COLORREF ProgramDriver::chooserColor() const {
    const HWND chooser = activeWindow();
    auto field = [&](int id) {
        char text[8] = "";
        GetDlgItemText(chooser, static_cast<int16_t>(id), text, sizeof text);
        return std::atoi(text);
    };
    return RGB(field(commdlg::IdRed), field(commdlg::IdGreen), field(commdlg::IdBlue));
}

void ProgramDriver::chooseColor(COLORREF color) {
    const HWND chooser = activeWindow();
    const int values[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    const int ids[] = {commdlg::IdRed, commdlg::IdGreen, commdlg::IdBlue};
    for (int i = 0; i < 3; ++i) replaceText(item(chooser, ids[i]), std::to_string(values[i]));
    click(item(chooser, IDOK));
}

void ProgramDriver::cancelChooser() {
    click(item(activeWindow(), IDCANCEL));
}

std::vector<COLORREF> ProgramDriver::chooserCustomColors() const {
    const HWND grid = item(activeWindow(), commdlg::IdCustomGrid);
    RECT client{};
    GetClientRect(grid, &client);
    const commdlg::GridShape shape = commdlg::gridShape(client.right, client.bottom);
    std::vector<COLORREF> colors;
    for (int i = 0; i < shape.count(); ++i) {
        const RECT box = commdlg::swatchRect(shape, i);
        colors.push_back(
            m_desk->pixel(grid, POINT{static_cast<int16_t>((box.left + box.right) / 2),
                                      static_cast<int16_t>((box.top + box.bottom) / 2)}));
    }
    return colors;
}

std::vector<std::string> ProgramDriver::itemTexts() const {
    const HWND list = item(dialog(), ID_COLORLIST);
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[64] = "";
        if (SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 64)
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

std::vector<std::string> ProgramDriver::shownItemTexts() const {
    const HWND list = item(dialog(), ID_COLORLIST);
    std::vector<std::string> texts = itemTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        const int index = static_cast<int>(i);
        if (rowInView(list, index) &&
            !rowShows(*m_desk, list, index, texts[i], m_desk->pixel(list, itemSwatchPoint(index))))
            texts[i] = "(row " + std::to_string(i) + " does not show " + texts[i] + ")";
    }
    return texts;
}

std::vector<COLORREF> ProgramDriver::itemSwatchColors() const {
    const HWND list = item(dialog(), ID_COLORLIST);
    RECT client;
    GetClientRect(list, &client);
    std::vector<COLORREF> colors;
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    const int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    for (int i = top; i < count; ++i) {
        RECT r;
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        if (r.bottom > client.bottom) break;
        colors.push_back(m_desk->pixel(list, itemSwatchPoint(i)));
    }
    return colors;
}

POINT ProgramDriver::itemSwatchPoint(int index) const {
    const HWND list = item(dialog(), ID_COLORLIST);
    RECT r;
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return POINT{static_cast<int16_t>(r.left + (r.right - r.left) / 4),
                 static_cast<int16_t>((r.top + r.bottom) / 2)};
}

POINT ProgramDriver::itemTextPoint(int index) const {
    const HWND list = item(dialog(), ID_COLORLIST);
    RECT r;
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return POINT{static_cast<int16_t>(r.left + 3 * (r.right - r.left) / 4),
                 static_cast<int16_t>((r.top + r.bottom) / 2)};
}

COLORREF ProgramDriver::swatchColor() const {
    const HWND frame = item(dialog(), ID_SWATCH);
    RECT r;
    GetClientRect(frame, &r);
    return m_desk->pixel(
        frame, POINT{static_cast<int16_t>(r.right / 2), static_cast<int16_t>(r.bottom / 2)});
}

std::string ProgramDriver::editText() const {
    char text[64] = "";
    GetDlgItemText(dialog(), ID_CLIPLEVEL, text, sizeof text);
    return text;
}

int ProgramDriver::selectedIndex() const {
    return static_cast<int16_t>(SendDlgItemMessage(dialog(), ID_COLORLIST, LB_GETCURSEL, 0, 0));
}

display::ShowState ProgramDriver::showState(HWND window) const {
    const display::HeadlessDisplay::Window* native = m_desk->nativeWindow(window);
    return native != nullptr ? native->show : display::ShowState::Hidden;
}

std::string ProgramDriver::screenshot(const std::string& name) const {
    return m_desk->screenshot(activeWindow(), name);
}
