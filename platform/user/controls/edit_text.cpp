// edit_text.cpp: the text model of the edit control: selection, limited insertion, undo.
#include "edit_text.h"

#include <algorithm>
#include <utility>

namespace user::edit {

std::string EditText::selectedText() const {
    return m_text.substr(static_cast<size_t>(selectionStart()),
                         static_cast<size_t>(selectionEnd() - selectionStart()));
}

// Lowering the limit never shortens text already held. It only narrows what replaceSelection lets
// in later.
void EditText::setLimit(int limit) {
    m_limit = (limit <= 0 || limit > MaxTextLength) ? MaxTextLength : limit;
}

bool EditText::setText(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    // Checked before any member is assigned, so a refusal leaves the text, selection and undo
    // state untouched.
    if (text.size() > static_cast<size_t>(MaxTextLength)) return false;
    m_text.assign(text);
    m_anchor = m_caret = 0;
    m_modified = false;
    emptyUndo();
    return true;
}

int EditText::clamp(int pos) const {
    return std::clamp(pos, 0, length());
}

void EditText::moveCaret(int pos, bool extend) {
    m_caret = clamp(pos);
    if (!extend) m_anchor = m_caret;
    // Moving the caret ends the run, so characters typed at the new place become an undo step of
    // their own.
    m_run.reset();
}

void EditText::setSelection(int anchor, int caret) {
    m_anchor = clamp(anchor);
    m_caret = clamp(caret);
    m_run.reset();
}

void EditText::beginChange(ChangeKind kind) {
    // Typing "abc" arrives here three times: the first call stores the state before "a", the next
    // two find the run going and keep it, so one undo removes all three.
    const bool continues = m_run == kind && kind != ChangeKind::Other;
    if (!continues) m_undo = Snapshot{m_text, m_anchor, m_caret};
    m_run = kind;
    m_modified = true;
}

InsertResult EditText::replaceSelection(std::string_view insert, const FitsFn& fits,
                                        ChangeKind kind) {
    insert = insert.substr(0, insert.find('\0'));
    const int start = selectionStart();
    const int end = selectionEnd();
    const std::string before = m_text.substr(0, static_cast<size_t>(start));
    const std::string after = m_text.substr(static_cast<size_t>(end));
    // The selected characters are not counted, as they are about to go: a full text of 10 with
    // limit 10 and 3 selected keeps 7 and has room for 3. Text set by setText may exceed the
    // limit, which leaves room for none.
    const int kept = static_cast<int>(before.size() + after.size());

    // The text limit first, by counting; then the width, growing the insertion one
    // character at a time, since a width test measures the whole candidate.
    size_t room = kept >= m_limit ? 0 : static_cast<size_t>(m_limit - kept);
    size_t take = std::min(insert.size(), room);
    if (fits) {
        size_t fitting = 0;
        std::string candidate = before;
        while (fitting < take) {
            candidate.push_back(insert[fitting]);
            // The text after the selection takes up width too, so it is measured with each
            // candidate.
            if (!fits(candidate + after)) break;
            ++fitting;
        }
        take = fitting;
    }
    InsertResult result;
    result.cut = take < insert.size();
    if (take == 0 && !insert.empty()) return result; // nothing fits: leave everything as is
    // An empty insertion over a selection passes both tests and goes on to delete it;
    // deleteBackward and deleteForward rely on that.
    if (take == 0 && start == end) return result;    // an empty insertion with no selection

    beginChange(kind);
    m_text = before;
    m_text.append(insert.substr(0, take));
    m_text += after;
    m_anchor = m_caret = start + static_cast<int>(take);
    result.changed = true;
    return result;
}

bool EditText::deleteBackward() {
    if (hasSelection()) return replaceSelection({}, nullptr, ChangeKind::Other).changed;
    // Returning before beginChange keeps the stored undo state when there is nothing to delete.
    if (m_caret == 0) return false;
    beginChange(ChangeKind::Backspace);
    m_text.erase(static_cast<size_t>(m_caret - 1), 1);
    m_anchor = --m_caret;
    return true;
}

bool EditText::deleteForward() {
    if (hasSelection()) return replaceSelection({}, nullptr, ChangeKind::Other).changed;
    if (m_caret == length()) return false;
    beginChange(ChangeKind::Delete);
    m_text.erase(static_cast<size_t>(m_caret), 1);
    return true;
}

bool EditText::undo() {
    if (!m_undo) return false;
    Snapshot current{m_text, m_anchor, m_caret};
    m_text = std::move(m_undo->text);
    m_anchor = m_undo->anchor;
    m_caret = m_undo->caret;
    m_undo = std::move(current);
    m_run.reset();
    m_modified = true;
    return true;
}

void EditText::emptyUndo() {
    // The run must end along with the snapshot: if it went on, the next typed character would
    // count as a continuation and store no state to return to.
    m_undo.reset();
    m_run.reset();
}

} // namespace user::edit
