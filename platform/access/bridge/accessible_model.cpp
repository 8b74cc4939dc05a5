// accessible_model.cpp: roles, states, names and actions from classes and styles.
#include "accessible_model.h"

#include <strings.h>

#include <algorithm>

#include "atspi_codes.h"
#include "winuser.h"

namespace accessibility {

using namespace atspi;

namespace {

bool sameClass(const std::string& a, const char* b) {
    return ::strcasecmp(a.c_str(), b) == 0;
}

// A label's "&Basic Colors:" is read "Basic Colors:"; "&&" is one "&".
std::string withoutMnemonic(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        plain.push_back(text[i]);
    }
    return plain;
}

bool takesFocus(WindowKind kind, const WindowFacts& facts) {
    switch (kind) {
    case WindowKind::PushButton:
    case WindowKind::Edit:
    case WindowKind::List:
    case WindowKind::ColorGrid:
    case WindowKind::ColorField:
    case WindowKind::ValueBar: return true;
    default: return (facts.style & WS_TABSTOP) != 0;
    }
}

} // namespace

WindowKind kindOf(const WindowFacts& facts) {
    const std::string& c = facts.className;
    if (!(facts.style & WS_CHILD))
        return sameClass(c, WC_DIALOG) ? WindowKind::Dialog : WindowKind::Frame;
    if (sameClass(c, "BUTTON")) {
        const DWORD type = facts.style & 0x0F;
        return (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) ? WindowKind::PushButton
                                                                   : WindowKind::Other;
    }
    if (sameClass(c, "STATIC")) {
        switch (facts.style & 0x0F) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP: return WindowKind::Label;
        case SS_ICON: return WindowKind::Other;
        default: return WindowKind::Frame3d;
        }
    }
    if (sameClass(c, "EDIT")) return WindowKind::Edit;
    if (sameClass(c, "LISTBOX")) return WindowKind::List;
    if (sameClass(c, "SCROLLBAR")) return WindowKind::ScrollBar;
    if (sameClass(c, "ChooserSwatchGrid")) return WindowKind::ColorGrid;
    if (sameClass(c, "ChooserHueSatField")) return WindowKind::ColorField;
    if (sameClass(c, "ChooserLumBar")) return WindowKind::ValueBar;
    if (sameClass(c, "ChooserColorSample")) return WindowKind::ColorSample;
    return WindowKind::Other;
}

bool AccessibleModel::exists(const Node& node) {
    if (node.isApplication()) return true;
    WindowFacts f;
    if (!facts(node.window, f)) return false;
    return !node.isItem() || node.item < m_tree.itemCount(node.window);
}

Node AccessibleModel::parentOf(const Node& node) {
    if (node.isApplication()) return node;
    if (node.isItem()) return {node.window, -1};
    WindowFacts f;
    if (!facts(node.window, f) || !f.parent) return {};
    return {f.parent, -1};
}

std::vector<Node> AccessibleModel::childrenOf(const Node& node) {
    std::vector<Node> nodes;
    if (node.isApplication()) {
        // Hidden top-level windows (a box not yet shown, the class library's helpers) are
        // nothing the user can meet.
        for (HWND w : m_tree.topLevelWindows()) {
            WindowFacts f;
            if (facts(w, f) && f.visible) nodes.push_back({w, -1});
        }
        return nodes;
    }
    if (node.isItem()) return nodes;
    WindowFacts f;
    if (!facts(node.window, f)) return nodes;
    if (kindOf(f) == WindowKind::List || kindOf(f) == WindowKind::ColorGrid) {
        const int count = m_tree.itemCount(node.window);
        for (int i = 0; i < count; ++i) nodes.push_back({node.window, i});
        return nodes;
    }
    for (HWND w : m_tree.children(node.window)) nodes.push_back({w, -1});
    return nodes;
}

int AccessibleModel::indexInParent(const Node& node) {
    if (node.isApplication()) return -1;
    if (node.isItem()) return node.item;
    const std::vector<Node> siblings = childrenOf(parentOf(node));
    const auto it = std::find(siblings.begin(), siblings.end(), node);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

uint32_t AccessibleModel::role(const Node& node) {
    if (node.isApplication()) return RoleApplication;
    if (node.isItem()) return RoleListItem;
    WindowFacts f;
    if (!facts(node.window, f)) return RoleUnknown;
    switch (kindOf(f)) {
    case WindowKind::Frame: return RoleFrame;
    case WindowKind::Dialog:
        // A dialog that shows a message of its own (a message box) is an alert.
        return m_tree.described(node.window, -1, DIA_TEXT).empty() ? RoleDialog : RoleAlert;
    case WindowKind::PushButton: return RolePushButton;
    case WindowKind::Label: return RoleLabel;
    case WindowKind::Frame3d: return (f.style & WS_TABSTOP) ? RolePushButton : RolePanel;
    case WindowKind::Edit: return RoleEntry;
    case WindowKind::List:
    case WindowKind::ColorGrid: return RoleList;
    case WindowKind::ScrollBar: return RoleScrollBar;
    case WindowKind::ColorField:
    case WindowKind::ValueBar: return RoleSlider;
    case WindowKind::ColorSample: return RoleImage;
    case WindowKind::Other: return RoleUnknown;
    }
    return RoleUnknown;
}

uint64_t AccessibleModel::states(const Node& node) {
    if (node.isApplication()) return 0;
    WindowFacts f;
    if (!facts(node.window, f)) return 0;
    uint64_t s = 0;
    if (f.enabled) s |= bit(StateEnabled) | bit(StateSensitive);
    if (f.visible) s |= bit(StateVisible) | bit(StateShowing);
    if (node.isItem()) {
        s |= bit(StateSelectable);
        if (m_tree.selectedItem(node.window) == node.item) s |= bit(StateSelected);
        const RECT r = m_tree.itemExtents(node.window, node.item);
        if (r.right <= r.left || r.bottom <= r.top) s &= ~bit(StateShowing);
        return s;
    }
    const WindowKind kind = kindOf(f);
    if (!(f.style & WS_CHILD)) {
        if (f.active) s |= bit(StateActive);
        if (f.modal) s |= bit(StateModal);
        return s;
    }
    if (takesFocus(kind, f) && f.enabled) s |= bit(StateFocusable);
    if (f.focused) s |= bit(StateFocused);
    if (kind == WindowKind::PushButton && (f.style & 0x0F) == BS_DEFPUSHBUTTON)
        s |= bit(StateIsDefault);
    if (kind == WindowKind::Edit) {
        s |= bit(StateSingleLine) | bit(StateSelectableText);
        if (!(f.style & ES_READONLY)) s |= bit(StateEditable);
    }
    if (kind == WindowKind::ScrollBar || kind == WindowKind::ValueBar) s |= bit(StateVertical);
    return s;
}

std::string AccessibleModel::name(const Node& node) {
    if (node.isApplication()) return m_tree.applicationName();
    if (node.isItem()) return m_tree.itemText(node.window, node.item);
    WindowFacts f;
    if (!facts(node.window, f)) return {};
    // An edit control's text is what it holds, read through Text, not its name.
    const std::string own = kindOf(f) == WindowKind::Edit ? std::string() : withoutMnemonic(f.text);
    return own.empty() ? labelOf(node.window, f) : own;
}

// A control without a name of its own is named by the label before it when that label's
// mnemonic leads to it, as the dialog manager sends the label's Alt+letter to the next
// control ("&Basic Colors:" over the grid of basic colours).
std::string AccessibleModel::labelOf(HWND window, const WindowFacts& f) {
    if (!f.parent) return {};
    const std::vector<HWND> siblings = m_tree.children(f.parent);
    const auto it = std::find(siblings.begin(), siblings.end(), window);
    if (it == siblings.begin() || it == siblings.end()) return {};
    WindowFacts label;
    if (!facts(*(it - 1), label) || kindOf(label) != WindowKind::Label) return {};
    if (label.text.find('&') == std::string::npos || (label.style & SS_NOPREFIX)) return {};
    return withoutMnemonic(label.text);
}

std::string AccessibleModel::description(const Node& node) {
    if (node.isApplication()) return {};
    if (node.isItem()) return m_tree.described(node.window, node.item, DIA_DESCRIPTION);
    const std::string shown = m_tree.described(node.window, -1, DIA_TEXT);
    return shown.empty() ? m_tree.described(node.window, -1, DIA_DESCRIPTION) : shown;
}

RECT AccessibleModel::extents(const Node& node) {
    if (node.isApplication()) return {};
    if (node.isItem()) return m_tree.itemExtents(node.window, node.item);
    WindowFacts f;
    return facts(node.window, f) ? f.extents : RECT{};
}

uint32_t AccessibleModel::interfaces(const Node& node) {
    if (node.isApplication()) return IfaceApplication;
    if (node.isItem()) return IfaceComponent;
    WindowFacts f;
    if (!facts(node.window, f)) return 0;
    uint32_t ifaces = IfaceComponent;
    if (!actions(node).empty()) ifaces |= IfaceAction;
    switch (kindOf(f)) {
    case WindowKind::Edit:
        ifaces |= IfaceText;
        if (!(f.style & ES_READONLY)) ifaces |= IfaceEditableText;
        break;
    case WindowKind::Label: ifaces |= IfaceText; break;
    case WindowKind::List:
    case WindowKind::ColorGrid: ifaces |= IfaceSelection; break;
    case WindowKind::ScrollBar:
    case WindowKind::ColorField:
    case WindowKind::ValueBar: ifaces |= IfaceValue; break;
    default: break;
    }
    return ifaces;
}

std::vector<std::string> AccessibleModel::actions(const Node& node) {
    if (node.isApplication() || node.isItem()) return {};
    WindowFacts f;
    if (!facts(node.window, f)) return {};
    const WindowKind kind = kindOf(f);
    // A frame that takes the focus is one the user works with the mouse.
    if (kind == WindowKind::PushButton || (kind == WindowKind::Frame3d && (f.style & WS_TABSTOP)))
        return {"click"};
    return {};
}

bool AccessibleModel::doAction(const Node& node, int index) {
    if (index != 0 || actions(node).empty()) return false;
    return m_tree.click(node.window);
}

std::string AccessibleModel::text(const Node& node) {
    if (node.isApplication() || node.isItem()) return {};
    WindowFacts f;
    if (!facts(node.window, f)) return {};
    return kindOf(f) == WindowKind::Label ? withoutMnemonic(f.text) : f.text;
}

} // namespace accessibility
