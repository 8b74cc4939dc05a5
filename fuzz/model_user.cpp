// model_user.cpp: the user's actions on the in-memory desktop, and the check of each
// against the model.
#include "model_user.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "classlib/twindowsobject.h"
#include "cliplevel/cliplevel.h"
#include "colorlist/colorlist_ids.h"
#include "colorlist/tcolorlistdialog.h"
#include "commdlg/chooser_ids.h"
#include "user/window_system.h"

namespace fuzz {

namespace {

constexpr char DialogTitle[] = "ColorLevels To Choose From";
constexpr char ChooserTitle[] = "Color";
// Actions read from one input; the steps of emptying and filling the list come on top.
constexpr int MaxActions = 48;
// Waits one action may take, its boxes and the chooser included.
constexpr int MaxWaitsPerAction = 60;

HWND dialogWindow() {
    return FindWindow(nullptr, DialogTitle);
}

std::string textOf(HWND hwnd) {
    char text[128] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

HWND childWithText(HWND parent, const char* text) {
    for (HWND c = GetWindow(parent, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT))
        if (textOf(c) == text) return c;
    return 0;
}

// A box as the user reads it: "caption: text".
std::string boxLine(HWND box) {
    std::string line = textOf(box) + ": ";
    for (HWND c = GetWindow(box, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
        char className[16] = "";
        GetClassName(c, className, sizeof className);
        if (lstrcmpi(className, "STATIC") == 0) line += textOf(c);
    }
    return line;
}

RECT itemRect(HWND list, int index) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return r;
}

POINT pointIn(RECT r, int quarter) {
    return POINT{static_cast<int16_t>(r.left + quarter * (r.right - r.left) / 4),
                 static_cast<int16_t>((r.top + r.bottom) / 2)};
}

std::string describe(const ListModel& m) {
    std::string text = "{";
    for (size_t i = 0; i < m.texts.size(); ++i) {
        char color[16];
        std::snprintf(color, sizeof color, "/%06x", static_cast<unsigned>(m.colors[i]));
        text += (i ? " " : "") + m.texts[i] + color;
    }
    char rest[64];
    std::snprintf(rest, sizeof rest, "} selected %d, colour %06x", m.selection,
                  static_cast<unsigned>(m.currentColor));
    return text + rest;
}

const char* const Ways[] = {"the Cancel button", "Esc", "Alt+F4", "the desktop's close button"};

} // namespace

ModelUser::ModelUser(display::HeadlessDisplay& display, const uint8_t* data, size_t size)
    : m_display(display), m_data(data), m_size(size),
      m_trace(std::getenv("QV_FUZZ_TRACE") != nullptr) {}

void ModelUser::trace(const char* format, ...) const {
    if (!m_trace) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

void ModelUser::broken(const char* rule, const std::string& detail) const {
    std::fprintf(stderr, "program rule broken: %s (%s)\n", rule, detail.c_str());
    std::abort();
}

uint8_t ModelUser::next() {
    return m_at < m_size ? m_data[m_at++] : 0;
}

// What the user types as a level: mostly numbers in the forms people type, sometimes text
// the rules refuse, sometimes an item's own level again.
std::string ModelUser::levelText() {
    const uint8_t kind = next() % 8;
    switch (kind) {
    case 0: return std::to_string(next() % 110);
    case 1: return std::to_string(next() % 100) + "." + std::to_string(next() % 10);
    case 2: {
        const int tenths = (next() << 8 | next()) % 2000;
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    }
    case 3: {
        const char* const large[] = {"9999", "65535", "6553.5", "6553.6", "70000", "100.0", ".5"};
        return large[next() % std::size(large)];
    }
    case 4: {
        std::string text;
        for (int n = next() % 7; n > 0; --n) text += static_cast<char>(0x20 + next() % 0x5F);
        return text;
    }
    case 5: return next() % 2 ? "" : std::to_string(next() % 10);
    case 6:
        return std::to_string(next() % 10) + "." + std::to_string(next() % 10) +
               std::to_string(next() % 10);
    default: {
        if (m_model.texts.empty()) return "1";
        const std::string& item = m_model.texts[next() % m_model.texts.size()];
        return item.substr(0, item.size() - 1); // without its "%"
    }
    }
}

std::optional<ModelUser::Action> ModelUser::decode() {
    if (m_at >= m_size) return std::nullopt;
    Action a;
    // Emptying and filling the list take many steps: they come rarely.
    const uint8_t op = next() % 32;
    if (op < 6 || (op >= 26 && op < 29)) {
        a.kind = Kind::Add;
        a.text = levelText();
    } else if (op < 9) {
        a.kind = Kind::Delete;
        a.yes = next() % 2 == 0;
    } else if (op < 13 || op >= 29) {
        a.kind = Kind::Select;
        a.which = next();
    } else if (op < 15) {
        a.kind = Kind::Key;
        a.which = next();
    } else if (op < 18) {
        a.kind = op == 15 ? Kind::Swatch : Kind::Recolor;
        a.which = next();
        a.rgb = RGB(next(), next(), next());
        a.yes = next() % 4 != 0;
    } else if (op < 20) {
        a.kind = Kind::Scroll;
        a.which = next();
    } else if (op == 20) {
        a.kind = Kind::Empty;
    } else if (op == 21) {
        a.kind = Kind::Fill;
    } else if (op == 22) {
        a.kind = Kind::Ok;
    } else if (op == 23) {
        a.kind = Kind::Close;
        a.which = next();
    } else {
        a.kind = Kind::Fail;
        a.which = next();
    }
    return a;
}

bool ModelUser::atWait() {
    m_allocations.pause();
    if (!m_started) {
        m_started = true;
        m_tableAtStart = ClipLevelTable::current();
        m_model = ListModel::fromTable();
        require(dialogWindow() != 0, "the dialog is up at the first wait");
        require(observe() == m_model,
                "the dialog starts with the table's list, white, nothing selected",
                [&] { return std::string(describe(observe()) + " for " + describe(m_model)); });
    }
    bool more = true;
    for (;;) {
        if (!m_busy) {
            std::optional<Action> action;
            if (!m_queued.empty()) {
                action = m_queued.front();
                m_queued.pop_front();
            } else if (m_actions < MaxActions) {
                action = decode();
                ++m_actions;
            }
            if (!action) {
                more = false;
                break;
            }
            if (action->kind == Kind::Fail) {
                m_failNext = action->which;
                trace("the next action's allocation %d fails", action->which);
                continue;
            }
            if (action->kind == Kind::Empty) {
                trace("empty the list of %d", m_model.count());
                for (int i = 0; i < m_model.count(); ++i) {
                    Action select;
                    select.kind = Kind::Select;
                    select.topItem = true;
                    Action remove;
                    remove.kind = Kind::Delete;
                    m_queued.push_back(select);
                    m_queued.push_back(remove);
                }
                continue;
            }
            if (action->kind == Kind::Fill) {
                trace("fill the list of %d", m_model.count());
                int tenths = next() * 4 % 1000;
                for (int n = m_model.count(); n < MaxClipLevels; ++n) {
                    Action add;
                    add.kind = Kind::Add;
                    for (;; tenths = (tenths + 7) % 1000) {
                        const std::string text = FormatClipLevel(static_cast<uint16_t>(tenths));
                        bool queued = false;
                        for (const Action& q : m_queued) queued |= q.text + "%" == text;
                        bool present = false;
                        for (const std::string& t : m_model.texts) present |= t == text;
                        if (!queued && !present) {
                            add.text = text.substr(0, text.size() - 1);
                            break;
                        }
                    }
                    m_queued.push_back(add);
                }
                continue;
            }
            begin(*action);
        }
        if (!step(GetActiveWindow())) break;
        finish();
    }
    m_allocations.resume();
    return more;
}

void ModelUser::begin(const Action& action) {
    // A moment passes between two actions, so that two clicks on one place are two clicks
    // and not a double click.
    m_display.advance(1000);
    m_busy = true;
    m_action = action;
    m_phase = 0;
    m_waits = 0;
    m_item = -1;
    m_failing = m_failNext.has_value();
    if (m_failing) trace("  (with allocation %d failing)", *m_failNext);
    m_before = m_model;
    m_expected = m_model;
    m_expectedBoxes.clear();
    m_boxes.clear();
    m_lastBox = 0;
    m_chooserSeen = false;
    m_chooserTyped = false;
    m_chosen.reset();
}

// Arms the failure, when one was asked for, for the input the action is about to give.
void ModelUser::armFailure() {
    if (m_failNext) m_allocations.failAt(*m_failNext);
    m_failNext.reset();
}

bool ModelUser::step(HWND active) {
    ++m_waits;
    require(m_waits <= MaxWaitsPerAction, "an action ends",
            [&] { return std::string(std::to_string(m_waits) + " waits"); });
    const HWND dialog = dialogWindow();
    if (active != 0 && active != dialog) {
        if (textOf(active) == ChooserTitle)
            workChooser(active);
        else
            answerBox(active);
        return false;
    }
    if (active == 0 || dialog == 0) return false;
    const HWND list = GetDlgItem(dialog, ID_COLORLIST);
    switch (m_action.kind) {
    case Kind::Add:
        if (m_phase == 0) {
            replaceText(GetDlgItem(dialog, ID_CLIPLEVEL), m_action.text);
            m_phase = 1;
            return false;
        }
        if (m_phase == 1) {
            const std::string typed = editText();
            trace("add \"%s\" (the edit box holds \"%s\")", m_action.text.c_str(), typed.c_str());
            if (const auto refusal = m_expected.add(typed))
                m_expectedBoxes.push_back(std::string(RefusalCaption) + ": " + *refusal);
            armFailure();
            clickItem(ID_ADD);
            m_phase = 2;
            return false;
        }
        return true;
    case Kind::Delete:
        if (m_phase == 0) {
            trace("delete, answering %s", m_action.yes ? "Yes" : "No");
            const std::string question = m_expected.deleteQuestion();
            m_expectedBoxes.push_back(
                std::string(m_expected.selection < 0 ? RefusalCaption : DeleteCaption) + ": " +
                question);
            if (m_action.yes) m_expected.deleteSelected();
            armFailure();
            clickItem(ID_DELETE);
            m_phase = 1;
            return false;
        }
        return true;
    case Kind::Select:
    case Kind::Key:
        if (m_phase == 0) {
            const int item = m_action.topItem ? visibleItem(0) : visibleItem(m_action.which >> 2);
            if (item < 0) return true;
            m_item = m_expected.select(item) ? item : -1;
            armFailure();
            click(list, pointIn(itemRect(list, item), 3));
            if (m_action.kind == Kind::Key) {
                const uint16_t keys[] = {VK_DOWN, VK_UP, VK_HOME, VK_END};
                const int last = m_expected.count() - 1;
                const int moved[] = {std::min(item + 1, last), std::max(item - 1, 0), 0, last};
                trace("select item %d, then key 0x%02x", item, keys[m_action.which & 3]);
                pressKey(keys[m_action.which & 3]);
                if (m_expected.select(moved[m_action.which & 3]))
                    m_item = moved[m_action.which & 3];
            } else {
                trace("select item %d", item);
            }
            m_phase = 1;
            return false;
        }
        return true;
    case Kind::Recolor:
    case Kind::Swatch:
        if (m_phase == 0) {
            if (m_action.kind == Kind::Recolor) {
                m_item = visibleItem(m_action.which);
                if (m_item < 0) return true;
                trace("the swatch of item %d", m_item);
                armFailure();
                click(list, pointIn(itemRect(list, m_item), 1));
            } else {
                trace("the dialog's swatch");
                armFailure();
                clickItem(ID_SWATCH);
            }
            m_phase = 1;
            return false;
        }
        if (m_action.kind == Kind::Recolor)
            m_expected.recolor(m_item, m_chosen);
        else if (m_chosen)
            m_expected.currentColor = *m_chosen;
        require(m_chooserSeen || m_failing, "a click on a swatch opens the chooser");
        return true;
    case Kind::Scroll:
        if (m_phase == 0) {
            RECT r{};
            GetWindowRect(list, &r);
            const int16_t x = static_cast<int16_t>(r.right - 8);
            const int16_t ys[] = {static_cast<int16_t>(r.top + 8),
                                  static_cast<int16_t>(r.bottom - 8),
                                  static_cast<int16_t>((r.top + r.bottom) / 2)};
            const POINT screen{x, ys[m_action.which % 3]};
            trace("scroll bar at %d,%d", screen.x, screen.y);
            armFailure();
            m_display.mouseDown(screen);
            m_display.mouseUp(screen);
            m_phase = 1;
            return false;
        }
        return true;
    case Kind::Ok:
        if (m_phase == 0 || (m_phase == 1 && m_failing && m_expected.count() > 0)) {
            trace("OK with %d items", m_expected.count());
            if (m_expected.count() > 0) {
                m_end = End::Written;
                m_written = m_expected;
            }
            if (m_phase == 0) armFailure();
            clickItem(IDOK);
            ++m_phase;
            return false;
        }
        require(m_expected.count() == 0, "OK with items closes the dialog");
        return true;
    case Kind::Close:
        if (m_phase == 0 || (m_phase == 1 && m_failing)) {
            const int way = m_action.which % 4;
            trace("close with %s", Ways[way]);
            m_end = End::Untouched;
            if (m_phase == 0) armFailure();
            if (way == 0) clickItem(IDCANCEL);
            if (way == 1) pressKey(VK_ESCAPE);
            if (way == 2) pressKey(VK_F4, display::ModAlt);
            if (way == 3) m_display.close(user::WindowSystem::current()->nativeWindowOf(dialog));
            ++m_phase;
            return false;
        }
        broken("closing ends the program", Ways[m_action.which % 4]);
    case Kind::Empty:
    case Kind::Fill:
    case Kind::Fail: break;
    }
    return true;
}

void ModelUser::answerBox(HWND box) {
    if (box != m_lastBox) {
        m_boxes.push_back(boxLine(box));
        m_lastBox = box;
    }
    HWND button = childWithText(box, m_action.yes ? "&Yes" : "&No");
    if (button == 0) button = childWithText(box, "OK");
    if (button == 0) button = childWithText(box, "&OK");
    require(button != 0, "a box has the buttons it asks with",
            [&] { return std::string(boxLine(box)); });
    RECT r{};
    GetClientRect(button, &r);
    click(button, POINT{static_cast<int16_t>(r.right / 2), static_cast<int16_t>(r.bottom / 2)});
}

// The colour is typed into the fields, then read back as the chooser shows it, and the
// chooser is answered.
void ModelUser::workChooser(HWND chooser) {
    m_chooserSeen = true;
    const int ids[] = {commdlg::IdRed, commdlg::IdGreen, commdlg::IdBlue};
    if (!m_chooserTyped) {
        const int values[] = {GetRValue(m_action.rgb), GetGValue(m_action.rgb),
                              GetBValue(m_action.rgb)};
        for (int i = 0; i < 3; ++i)
            replaceText(GetDlgItem(chooser, static_cast<int16_t>(ids[i])),
                        std::to_string(values[i]));
        m_chooserTyped = true;
        return;
    }
    int fields[3];
    for (int i = 0; i < 3; ++i) {
        char text[8] = "";
        GetDlgItemText(chooser, static_cast<int16_t>(ids[i]), text, sizeof text);
        fields[i] = std::atoi(text);
    }
    if (m_action.yes) m_chosen = RGB(fields[0], fields[1], fields[2]);
    trace("  the chooser shows %d,%d,%d: %s", fields[0], fields[1], fields[2],
          m_action.yes ? "OK" : "Cancel");
    const HWND button = GetDlgItem(chooser, m_action.yes ? IDOK : IDCANCEL);
    RECT r{};
    GetClientRect(button, &r);
    click(button, POINT{static_cast<int16_t>(r.right / 2), static_cast<int16_t>(r.bottom / 2)});
}

void ModelUser::finish() {
    const bool failed = m_failing && m_allocations.failed();
    if (m_failing) trace("  the allocation %s", failed ? "failed" : "was not reached");
    m_allocations.stop();
    m_busy = false;
    // The rules of the list and the table are checked here too, as the list is read.
    const ListModel seen = observe();
    if (!failed) {
        require(m_boxes == m_expectedBoxes, "the action shows the boxes it must", [&] {
            return std::string(
                std::to_string(m_boxes.size()) + " boxes, " +
                (m_boxes.empty() ? std::string("none") : m_boxes.front()) + " for " +
                (m_expectedBoxes.empty() ? std::string("none") : m_expectedBoxes.front()));
        });
        require(seen == m_expected, "the action does what it must",
                [&] { return describe(seen) + " for " + describe(m_expected); });
        if ((m_action.kind == Kind::Select || m_action.kind == Kind::Key) && m_item >= 0)
            require(editText() == m_expected.texts[static_cast<size_t>(m_item)],
                    "the edit box shows the selected item's text",
                    [&] { return std::string(editText()); });
    } else {
        for (const std::string& box : m_boxes) {
            bool expected = false;
            for (const std::string& e : m_expectedBoxes) expected |= e == box;
            require(expected, "a failure shows no box of its own",
                    [&] { return std::string(box); });
        }
        // Either done or not done at all; the selection may have followed the click.
        auto sameList = [&](const ListModel& m) {
            return seen.texts == m.texts && seen.colors == m.colors &&
                   seen.currentColor == m.currentColor;
        };
        // A selection of a click and a key may have lost either: the items stay, and the
        // swatch shows the colour it showed or that of the item selected in the end.
        const bool selecting = m_action.kind == Kind::Select || m_action.kind == Kind::Key;
        const bool followsSelection =
            selecting && seen.texts == m_before.texts && seen.colors == m_before.colors &&
            (seen.currentColor == m_before.currentColor ||
             (seen.selection >= 0 &&
              seen.currentColor == seen.colors[static_cast<size_t>(seen.selection)]));
        require(sameList(m_expected) || sameList(m_before) || followsSelection,
                "an action under a failed allocation is done or leaves the list as it was", [&] {
                    return std::string(describe(seen) + " for " + describe(m_expected) + " or " +
                                       describe(m_before));
                });
        m_failedOnce = true;
        // A click whose release was lost leaves the button held: the user lets go.
        RECT r{};
        GetWindowRect(dialogWindow(), &r);
        m_display.mouseUp(POINT{static_cast<int16_t>(r.left + 1), static_cast<int16_t>(r.top + 1)});
    }
    m_model = failed ? seen : m_expected;

    const HWND dialog = dialogWindow();
    const HWND list = GetDlgItem(dialog, ID_COLORLIST);
    const int top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    require(top >= 0 && (top == 0 || top < m_model.count()), "the list shows its items from one",
            [&] { return std::to_string(top); });
    // The swatch shows the current colour, unless a paint that ran short left it behind.
    if (!m_failedOnce) {
        RECT frame{};
        GetWindowRect(GetDlgItem(dialog, ID_SWATCH), &frame);
        const POINT centre{static_cast<int16_t>((frame.left + frame.right) / 2),
                           static_cast<int16_t>((frame.top + frame.bottom) / 2)};
        RECT dialogRect{};
        GetWindowRect(dialog, &dialogRect);
        const gdi::Surface* surface = user::WindowSystem::current()->framebufferOf(dialog);
        require(surface != nullptr, "the dialog has its framebuffer");
        const gdi::Pixel pixel = surface->at(centre.x - dialogRect.left, centre.y - dialogRect.top);
        const uint32_t color = m_model.currentColor;
        const gdi::Pixel expected =
            (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
        require(pixel == expected, "the swatch shows the current colour", [&] {
            return std::string(std::to_string(pixel) + " for " + std::to_string(expected));
        });
    }
}

// The items are read once, by the check of the list's rules, and the model is made of what
// it read: after every action the list is read a single time.
ListModel ModelUser::observe() const {
    const HWND dialog = dialogWindow();
    auto* colorDialog = dynamic_cast<TColorListDialog*>(TWindowsObject::FromHandle(dialog));
    require(colorDialog != nullptr, "the dialog and its list are there");
    ListContents contents;
    require(checkRunningProgram(m_tableAtStart, contents), "the dialog and its list are there");
    ListModel m;
    m.texts = std::move(contents.texts);
    m.colors = std::move(contents.colors);
    m.selection =
        static_cast<int>(SendMessage(GetDlgItem(dialog, ID_COLORLIST), LB_GETCURSEL, 0, 0));
    m.currentColor = colorDialog->CurrentColor;
    return m;
}

std::string ModelUser::editText() const {
    char text[64] = "";
    GetDlgItemText(dialogWindow(), ID_CLIPLEVEL, text, sizeof text);
    return text;
}

// The items whose rows lie wholly in the list's client area.
int ModelUser::visibleItem(uint8_t which) const {
    const HWND list = GetDlgItem(dialogWindow(), ID_COLORLIST);
    RECT client{};
    GetClientRect(list, &client);
    std::vector<int> shown;
    for (int i = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); i < m_model.count();
         ++i) {
        const RECT r = itemRect(list, i);
        if (r.top < 0 || r.bottom > client.bottom) break;
        shown.push_back(i);
    }
    return shown.empty() ? -1 : shown[which % shown.size()];
}

void ModelUser::click(HWND window, POINT client) {
    ClientToScreen(window, &client);
    m_display.mouseDown(client);
    m_display.mouseUp(client);
}

void ModelUser::clickItem(int id) {
    const HWND control = GetDlgItem(dialogWindow(), static_cast<int16_t>(id));
    RECT r{};
    GetClientRect(control, &r);
    click(control, POINT{static_cast<int16_t>(r.right / 2), static_cast<int16_t>(r.bottom / 2)});
}

void ModelUser::replaceText(HWND edit, const std::string& text) {
    RECT r{};
    GetClientRect(edit, &r);
    click(edit, POINT{static_cast<int16_t>(r.right / 2), static_cast<int16_t>(r.bottom / 2)});
    pressKey(VK_HOME);
    pressKey(VK_END, display::ModShift);
    if (text.empty())
        pressKey(VK_DELETE);
    else
        m_display.typeText(text);
}

void ModelUser::pressKey(uint16_t vk, uint8_t modifiers) {
    m_display.keyDown(vk, modifiers);
    m_display.keyUp(vk, modifiers);
}

void ModelUser::checkEnded(int status) const {
    require(status == 0, "the program ends with status 0", [&] { return std::to_string(status); });
    const ClipLevelTable now = ClipLevelTable::current();
    if (m_end != End::Written) {
        require(now == m_tableAtStart, "only OK with items changes the table");
        return;
    }
    const size_t n = m_written.texts.size();
    require(now.count == static_cast<int16_t>(n), "OK writes the number of items",
            [&] { return std::string(std::to_string(now.count) + " for " + std::to_string(n)); });
    for (size_t i = 0; i < static_cast<size_t>(MaxClipLevels); ++i) {
        if (i < n) {
            require(now.levels[i] == static_cast<uint16_t>(ParseClipLevel(m_written.texts[i])),
                    "OK writes each item's value", [&] { return std::string(m_written.texts[i]); });
            require(now.colors[i] == m_written.colors[i], "OK writes each item's colour",
                    [&] { return std::string(m_written.texts[i]); });
        } else {
            require(now.levels[i] == m_tableAtStart.levels[i] &&
                        now.colors[i] == m_tableAtStart.colors[i],
                    "OK keeps the entries behind the list", [&] { return std::to_string(i); });
        }
    }
}

} // namespace fuzz
