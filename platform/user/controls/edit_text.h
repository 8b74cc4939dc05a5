// edit_text.h: the text and selection of a single-line edit control, without any window.
//
// The text is single-byte (code page 1252) and never holds a NUL. The selection runs from
// the anchor (where it was started) to the caret (where the user's end of it is); both are
// character boundaries 0..length. Changes made by the user are undoable: the state before
// the change is kept, and undo swaps it with the current state, so a second undo redoes.
// A run of typed characters (or of Backspaces, or of Deletes) is one change, as the user
// sees it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace user::edit {

// The most characters an edit control holds, and what EM_LIMITTEXT(0) allows.
inline constexpr int MaxTextLength = 65535;
// The limit a new edit control starts with.
inline constexpr int DefaultTextLimit = 30000;

// How a change came about, for grouping the changes that one undo takes back.
enum class ChangeKind { Typing, Backspace, Delete, Other };

// Whether a candidate text still fits the control (its width, for a control that does not
// scroll). Called with growing candidates; it must be monotonic.
using FitsFn = std::function<bool(std::string_view text)>;

struct InsertResult {
    bool changed = false; // the text or the selection changed
    bool cut = false;     // part of what was to be inserted did not fit
};

class EditText {
public:
    const std::string& text() const { return m_text; }
    int length() const { return static_cast<int>(m_text.size()); }
    int caret() const { return m_caret; }
    int anchor() const { return m_anchor; }
    int selectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    int selectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool hasSelection() const { return m_anchor != m_caret; }
    std::string selectedText() const;

    int limit() const { return m_limit; }
    // 0 (or anything outside 1..MaxTextLength) means MaxTextLength.
    void setLimit(int limit);

    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // Replaces everything, as WM_SETTEXT does: not limited by the text limit (only by
    // MaxTextLength; false and no change when longer), cut at a NUL, caret at the start
    // with an empty selection, nothing to undo, not modified.
    bool setText(std::string_view text);

    // Moves the caret to pos (clamped to the text); extend keeps the anchor, so the
    // selection grows or shrinks, otherwise the selection becomes empty.
    void moveCaret(int pos, bool extend);
    // The selection from anchor to caret, each clamped to the text.
    void setSelection(int anchor, int caret);

    // Replaces the selection with as much of insert as fits both the text limit and fits
    // (null: no width to respect). When nothing of a non-empty insert fits, nothing changes.
    InsertResult replaceSelection(std::string_view insert, const FitsFn& fits, ChangeKind kind);
    // Backspace and Delete: the selection if there is one, else the character before /
    // after the caret. False when there was nothing to delete.
    bool deleteBackward();
    bool deleteForward();

    bool canUndo() const { return m_undo.has_value(); }
    bool undo();
    void emptyUndo();

private:
    struct Snapshot {
        std::string text;
        int anchor = 0;
        int caret = 0;
    };
    // Keeps the state before a change of kind, unless the change continues a run.
    void beginChange(ChangeKind kind);
    int clamp(int pos) const;

    std::string m_text;
    int m_anchor = 0;
    int m_caret = 0;
    int m_limit = DefaultTextLimit;
    bool m_modified = false;
    std::optional<Snapshot> m_undo;
    std::optional<ChangeKind> m_run; // the kind of the change that may still be continued
};

} // namespace user::edit
