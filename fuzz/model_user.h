// model_user.h: a user whose actions come from the fuzzer's bytes, and who knows what each
// of them must do.
//
// Each action is an opcode byte and its operands: Add of a typed text, Delete answered Yes
// or No, a click on an item's text, the arrow keys in the list, the chooser of an item's
// swatch or of the dialog's swatch (a colour typed into its fields, OK or Cancel), the list's
// scroll bar, emptying the list, filling it to 64 items, OK, the ways of closing, and one
// allocation of the next action failing. The user works the dialog through the in-memory
// desktop's input, one step per wait of the program, answers every box, and when the
// dialog is back checks the program against the model (ListModel): the boxes seen, the
// items and their colours, the selection, the edit box after a selection, the swatch's
// colour and its pixels. Under a failed allocation the action may also have done nothing.
// A broken rule aborts with a message, so libFuzzer keeps the input.
//
// With QV_FUZZ_TRACE set in the environment every action is written to standard error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "display/headless_display.h"
#include "list_model.h"
#include "program_allocations.h"
#include "program_invariants.h"
#include "windows.h"

namespace fuzz {

class ModelUser {
public:
    ModelUser(display::HeadlessDisplay& display, const uint8_t* data, size_t size);

    // One step of the user at a wait of the program; false once the user is done and the
    // program should be asked to quit.
    bool atWait();
    // After WinMain: the status, and the table as OK wrote it or as it was.
    void checkEnded(int status) const;
    // Ends a failure asked for that has not come yet.
    void stopFailures() { m_allocations.stop(); }

private:
    enum class Kind {
        Add,
        Delete,
        Select,
        Key,
        Recolor,
        Swatch,
        Scroll,
        Empty,
        Fill,
        Ok,
        Close,
        Fail,
    };
    struct Action {
        Kind kind = Kind::Add;
        std::string text;     // Add: what is typed
        uint8_t which = 0;    // the item among those in view, the key, the scroll part,
                              // the way of closing, the failing allocation
        bool yes = true;      // Delete: the answer; the chooser: OK
        uint32_t rgb = 0;     // the chooser: the colour typed into its fields
        bool topItem = false; // Select: the first item in view, whatever which says
    };

    std::optional<Action> decode();
    uint8_t next();
    std::string levelText();

    void begin(const Action& action);
    void armFailure();
    // The step of the action in progress; true when it has ended.
    bool step(HWND active);
    void finish();
    void answerBox(HWND box);
    void workChooser(HWND chooser);

    // The program as the user can tell it; reading the list checks its rules and the table.
    ListModel observe() const;
    std::string editText() const;
    int visibleItem(uint8_t which) const; // an item in view, -1 when none is
    void click(HWND window, POINT client);
    void clickItem(int id);
    void replaceText(HWND edit, const std::string& text);
    void pressKey(uint16_t vk, uint8_t modifiers = 0);
    [[noreturn]] void broken(const char* rule, const std::string& detail) const;
    // The detail is built only when the rule is broken: the checks run after every action.
    template <typename Detail> void require(bool holds, const char* rule, Detail detail) const {
        if (!holds) broken(rule, detail());
    }
    void require(bool holds, const char* rule) const {
        if (!holds) broken(rule, "");
    }
    void trace(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    display::HeadlessDisplay& m_display;
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_trace = false;
    int m_actions = 0;

    ClipLevelTable m_tableAtStart;
    ListModel m_model;
    bool m_started = false;
    bool m_failedOnce = false; // a paint may have drawn less since
    enum class End { Running, Written, Untouched } m_end = End::Running;
    ListModel m_written; // the list when OK closed the dialog

    std::deque<Action> m_queued; // the steps of emptying or filling the list
    std::optional<int> m_failNext;
    hardening::ProgramAllocations m_allocations;

    // The action in progress.
    bool m_busy = false;
    Action m_action;
    int m_phase = 0;
    int m_waits = 0;
    int m_item = -1; // the item acted on; for a selection, the one the dialog was told of
    bool m_failing = false;
    ListModel m_before;
    ListModel m_expected;
    std::vector<std::string> m_expectedBoxes;
    std::vector<std::string> m_boxes; // caption: text, each box once
    HWND m_lastBox = 0;
    bool m_chooserSeen = false;
    bool m_chooserTyped = false;
    std::optional<uint32_t> m_chosen;
};

} // namespace fuzz
