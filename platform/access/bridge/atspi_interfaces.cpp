// atspi_interfaces.cpp: org.a11y.atspi.Action, Text, EditableText, Selection and Value.
//
// What changes the program is done as the user would do it (a click posted as input, a
// selection reported to the parent as the user's is) and every call is answered at once: a
// button whose click opens a modal box must not hold the caller until the box closes.
#include <algorithm>

#include "atspi_handlers.h"
#include "cp1252.h"
#include "winuser.h"

namespace accessibility {

namespace {

// Action.

int getNActions(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "i", static_cast<int32_t>(model.actions(node).size()));
}

std::string actionName(AccessibleModel& model, const Node& node, int32_t index) {
    const std::vector<std::string> actions = model.actions(node);
    return index >= 0 && static_cast<size_t>(index) < actions.size()
               ? actions[static_cast<size_t>(index)]
               : std::string();
}

int getActionName(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t index = 0;
    const int r = sd_bus_message_read(m, "i", &index);
    if (r < 0) return r;
    return sd_bus_reply_method_return(m, "s", actionName(model, node, index).c_str());
}

int getActionDescription(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t index = 0;
    const int r = sd_bus_message_read(m, "i", &index);
    if (r < 0) return r;
    const bool click = actionName(model, node, index) == "click";
    return sd_bus_reply_method_return(m, "s", click ? "Clicks it, as the mouse does" : "");
}

int getKeyBinding(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "s", "");
}

int getActions(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    sd_bus_message* reply = nullptr;
    int r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0) r = sd_bus_message_open_container(reply, 'a', "(sss)");
    for (const std::string& name : model.actions(node))
        if (r >= 0) r = sd_bus_message_append(reply, "(sss)", name.c_str(), name.c_str(), "");
    if (r >= 0) r = sd_bus_message_close_container(reply);
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

int doAction(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t index = 0;
    const int r = sd_bus_message_read(m, "i", &index);
    if (r < 0) return r;
    return sd_bus_reply_method_return(m, "b", model.doAction(node, index) ? 1 : 0);
}

// Text. Offsets count characters; the window system's texts are code page 1252, one byte
// a character.

// AtspiTextBoundaryType and AtspiTextGranularity.
constexpr uint32_t kBoundaryChar = 0;
constexpr uint32_t kBoundaryWordStart = 1;
constexpr uint32_t kBoundaryWordEnd = 2;

// The span of the given kind around offset: one character, one word (with the spaces after
// it), or the whole line, which is the whole text of a single-line control.
void spanAt(const std::string& text, int32_t offset, uint32_t kind, int32_t& start, int32_t& end) {
    const int32_t length = static_cast<int32_t>(text.size());
    offset = std::clamp(offset, 0, length);
    if (kind == kBoundaryChar) {
        start = offset;
        end = std::min(offset + 1, length);
        return;
    }
    if (kind == kBoundaryWordStart || kind == kBoundaryWordEnd) {
        start = offset;
        while (start > 0 && text[static_cast<size_t>(start - 1)] != ' ') --start;
        end = offset;
        while (end < length && text[static_cast<size_t>(end)] != ' ') ++end;
        while (end < length && text[static_cast<size_t>(end)] == ' ') ++end;
        return;
    }
    start = 0;
    end = length;
}

int getCharacterCount(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                      void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "i", static_cast<int32_t>(model.text(node).size()));
}

int getCaretOffset(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                   void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    const bool edit = model.interfaces(node) & IfaceEditableText;
    return sd_bus_message_append(reply, "i", edit ? bridge.caretOf(node.window) : -1);
}

int getText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t start = 0;
    int32_t end = 0;
    const int r = sd_bus_message_read(m, "ii", &start, &end);
    if (r < 0) return r;
    const std::string text = model.text(node);
    const int32_t length = static_cast<int32_t>(text.size());
    start = std::clamp(start, 0, length);
    end = end < 0 ? length : std::clamp(end, start, length);
    return sd_bus_reply_method_return(
        m, "s",
        toBus(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))).c_str());
}

int setCaretOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t offset = 0;
    const int r = sd_bus_message_read(m, "i", &offset);
    if (r < 0) return r;
    const bool done = (model.interfaces(node) & IfaceEditableText) &&
                      model.tree().selectText(node.window, offset, offset);
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int textAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t offset = 0;
    uint32_t kind = 0;
    const int r = sd_bus_message_read(m, "iu", &offset, &kind);
    if (r < 0) return r;
    const std::string text = model.text(node);
    int32_t start = 0;
    int32_t end = 0;
    spanAt(text, offset, kind, start, end);
    return sd_bus_reply_method_return(
        m, "sii",
        toBus(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))).c_str(),
        start, end);
}

int textBeforeOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t offset = 0;
    uint32_t kind = 0;
    const int r = sd_bus_message_read(m, "iu", &offset, &kind);
    if (r < 0) return r;
    const std::string text = model.text(node);
    int32_t start = 0;
    int32_t end = 0;
    spanAt(text, offset, kind, start, end);
    if (start > 0)
        spanAt(text, start - 1, kind, start, end);
    else
        end = start;
    return sd_bus_reply_method_return(
        m, "sii",
        toBus(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))).c_str(),
        start, end);
}

int textAfterOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t offset = 0;
    uint32_t kind = 0;
    const int r = sd_bus_message_read(m, "iu", &offset, &kind);
    if (r < 0) return r;
    const std::string text = model.text(node);
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    int32_t end = 0;
    spanAt(text, offset, kind, start, end);
    if (end < length)
        spanAt(text, end, kind, start, end);
    else
        start = end;
    return sd_bus_reply_method_return(
        m, "sii",
        toBus(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))).c_str(),
        start, end);
}

int characterAtOffset(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t offset = 0;
    const int r = sd_bus_message_read(m, "i", &offset);
    if (r < 0) return r;
    const std::string text = model.text(node);
    const bool inside = offset >= 0 && static_cast<size_t>(offset) < text.size();
    return sd_bus_reply_method_return(
        m, "i",
        inside ? static_cast<int32_t>(display::common::codePointFromCp1252(
                     static_cast<uint8_t>(text[static_cast<size_t>(offset)])))
               : 0);
}

int attributesAt(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t offset = 0;
    const int r = sd_bus_message_read(m, "i", &offset);
    if (r < 0) return r;
    return sd_bus_reply_method_return(m, "a{ss}ii", 0, 0,
                                      static_cast<int32_t>(model.text(node).size()));
}

int attributeRun(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    return sd_bus_reply_method_return(m, "a{ss}ii", 0, 0,
                                      static_cast<int32_t>(model.text(node).size()));
}

int attributeValue(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "s", "");
}

int noAttributes(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "a{ss}", 0);
}

int nSelections(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int start = 0;
    int end = 0;
    if (model.interfaces(node) & IfaceEditableText)
        model.tree().textSelection(node.window, start, end);
    return sd_bus_reply_method_return(m, "i", end > start ? 1 : 0);
}

int getSelection(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int start = 0;
    int end = 0;
    if (model.interfaces(node) & IfaceEditableText)
        model.tree().textSelection(node.window, start, end);
    return sd_bus_reply_method_return(m, "ii", start, end);
}

int setSelection(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t which = 0;
    int32_t start = 0;
    int32_t end = 0;
    const int r = sd_bus_message_read(m, "iii", &which, &start, &end);
    if (r < 0) return r;
    const bool done = which == 0 && (model.interfaces(node) & IfaceEditableText) &&
                      model.tree().selectText(node.window, start, end);
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int addSelection(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t start = 0;
    int32_t end = 0;
    const int r = sd_bus_message_read(m, "ii", &start, &end);
    if (r < 0) return r;
    const bool done = (model.interfaces(node) & IfaceEditableText) &&
                      model.tree().selectText(node.window, start, end);
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int removeSelection(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int start = 0;
    int end = 0;
    const bool edit = model.interfaces(node) & IfaceEditableText;
    if (edit) model.tree().textSelection(node.window, start, end);
    const int caret = edit ? bridge.caretOf(node.window) : 0;
    const bool done = edit && model.tree().selectText(node.window, caret, caret);
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int characterExtents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    const RECT e = model.extents(node);
    return sd_bus_reply_method_return(m, "iiii", e.left, e.top, 0, e.bottom - e.top);
}

int rangeExtents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    const RECT e = model.extents(node);
    return sd_bus_reply_method_return(m, "iiii", e.left, e.top, e.right - e.left, e.bottom - e.top);
}

int offsetAtPoint(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "i", -1);
}

// EditableText: a change goes through the control's own messages, as typing or the
// clipboard would make it, so that its limit holds and its parent hears EN_CHANGE.

int setTextContents(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    const char* text = nullptr;
    const int r = sd_bus_message_read(m, "s", &text);
    if (r < 0) return r;
    const bool done = model.tree().replaceText(node.window, 0, -1, fromBus(text));
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int insertText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t position = 0;
    const char* text = nullptr;
    int32_t length = 0;
    const int r = sd_bus_message_read(m, "isi", &position, &text, &length);
    if (r < 0) return r;
    std::string insert = fromBus(text);
    if (length >= 0 && static_cast<size_t>(length) < insert.size())
        insert.resize(static_cast<size_t>(length));
    const bool done = model.tree().replaceText(node.window, position, position, insert);
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int deleteText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t start = 0;
    int32_t end = 0;
    const int r = sd_bus_message_read(m, "ii", &start, &end);
    if (r < 0) return r;
    const bool done = model.tree().replaceText(node.window, start, end, "");
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int copyText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t start = 0;
    int32_t end = 0;
    const int r = sd_bus_message_read(m, "ii", &start, &end);
    if (r < 0) return r;
    if (model.tree().selectText(node.window, start, end))
        model.tree().editCommand(node.window, WM_COPY);
    return sd_bus_reply_method_return(m, "");
}

int cutText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t start = 0;
    int32_t end = 0;
    const int r = sd_bus_message_read(m, "ii", &start, &end);
    if (r < 0) return r;
    const bool done = model.tree().selectText(node.window, start, end);
    if (done) model.tree().editCommand(node.window, WM_CUT);
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

int pasteText(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t position = 0;
    const int r = sd_bus_message_read(m, "i", &position);
    if (r < 0) return r;
    const bool done = model.tree().selectText(node.window, position, position);
    if (done) model.tree().editCommand(node.window, WM_PASTE);
    return sd_bus_reply_method_return(m, "b", done ? 1 : 0);
}

// Selection: the one selected item of a list box or a grid of colour boxes.

int getNSelectedChildren(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                         void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "i", model.tree().selectedItem(node.window) >= 0 ? 1 : 0);
}

int getSelectedChild(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t index = 0;
    int r = sd_bus_message_read(m, "i", &index);
    if (r < 0) return r;
    const int selected = model.tree().selectedItem(node.window);
    sd_bus_message* reply = nullptr;
    r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0)
        r = (index == 0 && selected >= 0)
                ? bridge.appendReference(reply, {node.window, selected})
                : sd_bus_message_append(reply, "(so)", "", "/org/a11y/atspi/null");
    if (r >= 0) r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

int selectChild(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t index = 0;
    const int r = sd_bus_message_read(m, "i", &index);
    if (r < 0) return r;
    return sd_bus_reply_method_return(m, "b", model.tree().selectItem(node.window, index) ? 1 : 0);
}

int isChildSelected(sd_bus_message* m, void* userdata, sd_bus_error* error) {
    NODE_OR_FAIL(m, userdata, error);
    int32_t index = 0;
    const int r = sd_bus_message_read(m, "i", &index);
    if (r < 0) return r;
    return sd_bus_reply_method_return(m, "b", model.tree().selectedItem(node.window) == index);
}

// A single-selection list neither selects all nor leaves its selection to a client.
int refuseSelection(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "b", 0);
}

// Value: a scroll bar's position in its range, the chooser's luminosity and hue.

double valueOf(AccessibleModel& model, const Node& node, int which) {
    int values[3] = {0, 0, 0};
    std::string text;
    model.tree().value(node.window, values[0], values[1], values[2], text);
    return values[which];
}

int getMinimum(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
               void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "d", valueOf(model, node, 0));
}

int getMaximum(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
               void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "d", valueOf(model, node, 1));
}

int getCurrent(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
               void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    return sd_bus_message_append(reply, "d", valueOf(model, node, 2));
}

int getIncrement(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*,
                 sd_bus_error*) {
    return sd_bus_message_append(reply, "d", 1.0);
}

// The position moves as the user moves it, with the bar's arrows and thumb.
int setCurrent(sd_bus*, const char*, const char*, const char*, sd_bus_message*, void*,
               sd_bus_error* error) {
    return sd_bus_error_set(error, "org.freedesktop.DBus.Error.PropertyReadOnly",
                            "The position follows the scroll bar's own input");
}

int getValueText(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
                 void* userdata, sd_bus_error* error) {
    PROPERTY_NODE_OR_FAIL(path, userdata, error);
    int values[3] = {0, 0, 0};
    std::string text;
    model.tree().value(node.window, values[0], values[1], values[2], text);
    return sd_bus_message_append(reply, "s", text.c_str());
}

} // namespace

const sd_bus_vtable ActionVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NActions", "i", getNActions, 0, 0),
    SD_BUS_METHOD("GetDescription", "i", "s", getActionDescription, 0),
    SD_BUS_METHOD("GetName", "i", "s", getActionName, 0),
    SD_BUS_METHOD("GetLocalizedName", "i", "s", getActionName, 0),
    SD_BUS_METHOD("GetKeyBinding", "i", "s", getKeyBinding, 0),
    SD_BUS_METHOD("GetActions", "", "a(sss)", getActions, 0),
    SD_BUS_METHOD("DoAction", "i", "b", doAction, 0),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable TextVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("CharacterCount", "i", getCharacterCount, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", getCaretOffset, 0, 0),
    SD_BUS_METHOD("GetStringAtOffset", "iu", "sii", textAtOffset, 0),
    SD_BUS_METHOD("GetText", "ii", "s", getText, 0),
    SD_BUS_METHOD("SetCaretOffset", "i", "b", setCaretOffset, 0),
    SD_BUS_METHOD("GetTextBeforeOffset", "iu", "sii", textBeforeOffset, 0),
    SD_BUS_METHOD("GetTextAtOffset", "iu", "sii", textAtOffset, 0),
    SD_BUS_METHOD("GetTextAfterOffset", "iu", "sii", textAfterOffset, 0),
    SD_BUS_METHOD("GetCharacterAtOffset", "i", "i", characterAtOffset, 0),
    SD_BUS_METHOD("GetAttributeValue", "is", "s", attributeValue, 0),
    SD_BUS_METHOD("GetAttributes", "i", "a{ss}ii", attributesAt, 0),
    SD_BUS_METHOD("GetDefaultAttributes", "", "a{ss}", noAttributes, 0),
    SD_BUS_METHOD("GetDefaultAttributeSet", "", "a{ss}", noAttributes, 0),
    SD_BUS_METHOD("GetAttributeRun", "ib", "a{ss}ii", attributeRun, 0),
    SD_BUS_METHOD("GetCharacterExtents", "iu", "iiii", characterExtents, 0),
    SD_BUS_METHOD("GetOffsetAtPoint", "iiu", "i", offsetAtPoint, 0),
    SD_BUS_METHOD("GetNSelections", "", "i", nSelections, 0),
    SD_BUS_METHOD("GetSelection", "i", "ii", getSelection, 0),
    SD_BUS_METHOD("AddSelection", "ii", "b", addSelection, 0),
    SD_BUS_METHOD("RemoveSelection", "i", "b", removeSelection, 0),
    SD_BUS_METHOD("SetSelection", "iii", "b", setSelection, 0),
    SD_BUS_METHOD("GetRangeExtents", "iiu", "iiii", rangeExtents, 0),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable EditableTextVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("SetTextContents", "s", "b", setTextContents, 0),
    SD_BUS_METHOD("InsertText", "isi", "b", insertText, 0),
    SD_BUS_METHOD("CopyText", "ii", "", copyText, 0),
    SD_BUS_METHOD("CutText", "ii", "b", cutText, 0),
    SD_BUS_METHOD("DeleteText", "ii", "b", deleteText, 0),
    SD_BUS_METHOD("PasteText", "i", "b", pasteText, 0),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable SelectionVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("NSelectedChildren", "i", getNSelectedChildren, 0, 0),
    SD_BUS_METHOD("GetSelectedChild", "i", "(so)", getSelectedChild, 0),
    SD_BUS_METHOD("SelectChild", "i", "b", selectChild, 0),
    SD_BUS_METHOD("DeselectSelectedChild", "i", "b", refuseSelection, 0),
    SD_BUS_METHOD("IsChildSelected", "i", "b", isChildSelected, 0),
    SD_BUS_METHOD("SelectAll", "", "b", refuseSelection, 0),
    SD_BUS_METHOD("ClearSelection", "", "b", refuseSelection, 0),
    SD_BUS_METHOD("DeselectChild", "i", "b", refuseSelection, 0),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable ValueVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("MinimumValue", "d", getMinimum, 0, 0),
    SD_BUS_PROPERTY("MaximumValue", "d", getMaximum, 0, 0),
    SD_BUS_PROPERTY("MinimumIncrement", "d", getIncrement, 0, 0),
    SD_BUS_WRITABLE_PROPERTY("CurrentValue", "d", getCurrent, setCurrent, 0, 0),
    SD_BUS_PROPERTY("Text", "s", getValueText, 0, 0),
    SD_BUS_VTABLE_END,
};

} // namespace accessibility
