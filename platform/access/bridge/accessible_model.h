// accessible_model.h: the window system's windows as the accessible objects of AT-SPI.
//
// Every object is a window, an item of a list box, or the application above the top-level
// windows. Roles, states, names and actions come from the window's class and style alone, so
// that any program on the window system is read the same way. Nothing here speaks D-Bus:
// the bus side (atspi_bus.cpp) asks this model and answers with what it says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "access/window_tree.h"

namespace accessibility {

// The application (window 0), a window (item -1) or a list box's item.
struct Node {
    HWND window = 0;
    int item = -1;
    bool isApplication() const { return window == 0; }
    bool isItem() const { return item >= 0; }
    bool operator==(const Node&) const = default;
};

// What an object can be asked through, beyond Accessible.
enum Interface : uint32_t {
    IfaceApplication = 1,
    IfaceComponent = 2,
    IfaceAction = 4,
    IfaceText = 8,
    IfaceEditableText = 16,
    IfaceSelection = 32,
    IfaceValue = 64,
};

class AccessibleModel {
public:
    explicit AccessibleModel(WindowTree& tree) : m_tree(tree) {}

    WindowTree& tree() { return m_tree; }

    // False for a window that is gone or an item past the end.
    bool exists(const Node& node);
    Node parentOf(const Node& node);
    std::vector<Node> childrenOf(const Node& node);
    int indexInParent(const Node& node);

    uint32_t role(const Node& node);   // an AtspiRole
    uint64_t states(const Node& node); // bits of AtspiStateType
    std::string name(const Node& node);
    std::string description(const Node& node);
    RECT extents(const Node& node);        // on the desktop
    uint32_t interfaces(const Node& node); // Interface bits
    // The actions an object offers, by name ("click"); none for most.
    std::vector<std::string> actions(const Node& node);
    // Runs action index as the user would; false for no such action.
    bool doAction(const Node& node, int index);
    // Text: an edit control's, or a label's.
    std::string text(const Node& node);

private:
    bool facts(HWND window, WindowFacts& facts) { return m_tree.facts(window, facts); }
    std::string labelOf(HWND window, const WindowFacts& facts);

    WindowTree& m_tree;
};

// The kinds of window the role follows from, by class and style.
enum class WindowKind {
    Frame,
    Dialog,
    PushButton,
    Label,
    Frame3d,
    Edit,
    List,
    ScrollBar,
    ColorGrid,
    ColorField,
    ValueBar,
    ColorSample,
    Other
};
WindowKind kindOf(const WindowFacts& facts);

} // namespace accessibility
