// accessible_model_test.cpp: what the bridge shows of the window system, without a bus.
//
// The whole program runs on an in-memory display; the bridge's model reads it through the
// same seam as on the desktop, and a listener in the bridge's place records the changes the
// window system reports while the user works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accessible_model.h"
#include "atspi_codes.h"
#include "program_steps.h"
#include "window_system_tree.h"

namespace {

using namespace program_steps;
using accessibility::AccessibleModel;
using accessibility::Node;
namespace atspi = accessibility::atspi;

struct Heard {
    user::AccessEvent event;
    HWND window;
    int item;
    bool operator==(const Heard&) const = default;
};

class RecordingListener final : public user::AccessListener {
public:
    void windowEvent(user::AccessEvent event, HWND hwnd, int item) override {
        heard.push_back({event, hwnd, item});
    }
    bool has(const Heard& h) const {
        return std::find(heard.begin(), heard.end(), h) != heard.end();
    }
    std::vector<Heard> heard;
};

Node childNamed(AccessibleModel& model, const Node& parent, uint32_t role,
                const std::string& name) {
    for (const Node& child : model.childrenOf(parent))
        if (model.role(child) == role && model.name(child) == name) return child;
    return {};
}

bool inside(RECT inner, RECT outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(AccessibleModel, TheDialogIsATreeOfRolesNamesAndStatesFromTheWindowSystem) {
    ProgramDriver program;
    program.waitForDialog();
    program.then([&] {
        accessibility::WindowSystemTree tree("quorvalent", program.desk().display());
        AccessibleModel model(tree);
        const std::vector<Node> windows = model.childrenOf({});
        ASSERT_EQ(windows.size(), 1u);
        const Node dialog = windows[0];
        EXPECT_EQ(model.role(dialog), atspi::RoleDialog);
        EXPECT_EQ(model.name(dialog), "ColorLevels To Choose From");
        EXPECT_TRUE(model.states(dialog) & atspi::bit(atspi::StateActive));

        struct Control {
            uint32_t role;
            const char* name;
            uint64_t states; // that must be there
        };
        const uint64_t shown = atspi::bit(atspi::StateVisible) | atspi::bit(atspi::StateShowing) |
                               atspi::bit(atspi::StateEnabled);
        const Control controls[] = {
            {atspi::RolePushButton, "OK", shown | atspi::bit(atspi::StateIsDefault)},
            {atspi::RolePushButton, "Cancel", shown | atspi::bit(atspi::StateFocusable)},
            {atspi::RolePushButton, "Add", shown},
            {atspi::RolePushButton, "Delete", shown},
            {atspi::RoleLabel, "ClipLevel", shown},
            {atspi::RoleEntry, "", shown | atspi::bit(atspi::StateEditable)},
            {atspi::RoleList, "", shown | atspi::bit(atspi::StateFocusable)},
        };
        for (const Control& c : controls) {
            SCOPED_TRACE(c.name);
            const Node node = childNamed(model, dialog, c.role, c.name);
            ASSERT_FALSE(node.isApplication());
            EXPECT_EQ(model.states(node) & c.states, c.states);
            EXPECT_TRUE(inside(model.extents(node), model.extents(dialog)));
        }
        const Node list = childNamed(model, dialog, atspi::RoleList, "");
        std::vector<std::string> items;
        for (const Node& item : model.childrenOf(list))
            items.push_back(model.name(item) + " = " + model.description(item));
        EXPECT_EQ(items, (std::vector<std::string>{"60.7% = red, red 255 green 0 blue 0",
                                                   "50.0% = yellow, red 255 green 255 blue 0",
                                                   "36.8% = green, red 0 green 255 blue 0",
                                                   "13.5% = cyan, red 0 green 255 blue 255"}));
        // Every object is the child of its parent at the index it tells.
        std::vector<Node> pending{{}};
        while (!pending.empty()) {
            const Node node = pending.back();
            pending.pop_back();
            const std::vector<Node> children = model.childrenOf(node);
            for (size_t i = 0; i < children.size(); ++i) {
                EXPECT_EQ(model.parentOf(children[i]), node);
                EXPECT_EQ(model.indexInParent(children[i]), static_cast<int>(i));
                pending.push_back(children[i]);
            }
        }
    });
    program.then([&] { program.clickItem(IDCANCEL); });
    EXPECT_EQ(program.run(), 0);
}

// A click asked for through the seam is posted as the mouse's: the button works only when
// the program takes it from the queue, and the refusal's box is an alert with its text.
TEST(AccessibleModel, AClickIsPostedAndTheRefusalBoxIsAnAlert) {
    ProgramDriver program;
    RecordingListener listener;
    std::unique_ptr<accessibility::WindowSystemTree> tree;
    std::unique_ptr<AccessibleModel> model;
    program.waitForDialog();
    program.then([&] {
        user::WindowSystem::current()->setAccessListener(&listener);
        tree = std::make_unique<accessibility::WindowSystemTree>("quorvalent",
                                                                 program.desk().display());
        model = std::make_unique<AccessibleModel>(*tree);
        const HWND edit = program.item(program.dialog(), ID_CLIPLEVEL);
        ASSERT_TRUE(tree->replaceText(edit, 0, -1, "1"));
        EXPECT_TRUE(listener.has({user::AccessEvent::TextChanged, edit, -1}));
        const Node add = childNamed(*model, {program.dialog(), -1}, atspi::RolePushButton, "Add");
        ASSERT_TRUE(model->doAction(add, 0));
        // Posted, not yet done: no box while this step runs.
        EXPECT_EQ(program.activeWindow(), program.dialog());
    });
    program.waitForWindow("ERROR");
    program.then([&] {
        const Node box{program.activeWindow(), -1};
        EXPECT_EQ(model->role(box), atspi::RoleAlert);
        EXPECT_EQ(model->description(box), "No Clip Level");
        EXPECT_TRUE(model->states(box) & atspi::bit(atspi::StateModal));
        EXPECT_EQ(tree->described(box.window, -1, DIA_ICON), "warning");
        EXPECT_TRUE(listener.has({user::AccessEvent::Activated, box.window, -1}));
        ASSERT_TRUE(model->doAction(childNamed(*model, box, atspi::RolePushButton, "OK"), 0));
    });
    program.waitForDialog();
    program.then([&] {
        // Selecting through the seam is the user's selection: the dialog fills the edit box.
        ASSERT_TRUE(tree->selectItem(program.item(program.dialog(), ID_COLORLIST), 2));
    });
    program.waitFor("the selected level in the edit box",
                    [&] { return program.editText() == "36.8%"; });
    program.then([&] {
        EXPECT_TRUE(listener.has({user::AccessEvent::SelectionChanged,
                                  program.item(program.dialog(), ID_COLORLIST), 2}));
        user::WindowSystem::current()->setAccessListener(nullptr);
        program.clickItem(IDCANCEL);
    });
    EXPECT_EQ(program.run(), 0);
}

} // namespace
