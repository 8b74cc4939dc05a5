// memory_test.cpp: an array of the list that cannot be allocated: the box that reports it,
// answered through its own button, and a list that then keeps no items and paints none.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colorlist_fixture.h"
#include "kernel/memory.h"
#include "windows.h"

namespace {

struct Box {
    bool seen = false;
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;
    HWND owner = 0;
    COLORREF iconDisc = CLR_INVALID;
};

std::string textOf(HWND hwnd) {
    char text[128] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

HWND memoryErrorBox() {
    const HWND box = FindWindow(nullptr, "MEMORY ERROR");
    return box != 0 && IsWindowVisible(box) ? box : 0;
}

Box readBox(TestDesktop& desk, HWND hwnd) {
    Box box{true, textOf(hwnd), "", {}, GetWindow(hwnd, GW_OWNER), CLR_INVALID};
    for (HWND child = GetWindow(hwnd, GW_CHILD); child != 0;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = "";
        GetClassName(child, className, sizeof className);
        if (lstrcmpi(className, "BUTTON") == 0)
            box.buttons.push_back(textOf(child));
        else if (lstrcmpi(className, "STATIC") == 0)
            box.text += textOf(child);
    }
    // Left of the icon's middle, clear of its sign: the colour of its disc.
    box.iconDisc = desk.pixel(hwnd, POINT{22, 32});
    return box;
}

HWND buttonOf(HWND box, const std::string& text) {
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT))
        if (textOf(child) == text) return child;
    return 0;
}

TEST(ColorListMemory, AnArrayThatCannotBeAllocatedIsReportedAndTheListKeepsNoItems) {
    struct Case {
        const char* name;
        int allocationsBefore; // the list box object itself comes first
        const char* report;
    };
    const Case cases[] = {
        {"the colours", 1, "NO COLORREF MEMORY"},
        {"the rectangles", 2, "NO LIST RECT MEMORY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListDesk w(false);
        Ui boxUi(w.desk);
        boxUi.setAutoPump(false);
        Box box;
        {
            // The box is shown while the dialog's constructor makes the list box object.
            IdleScript script(w.desk);
            script.waitFor([] { return memoryErrorBox() != 0; });
            script.then([&] {
                box = readBox(w.desk, memoryErrorBox());
                boxUi.click(buttonOf(memoryErrorBox(), "OK"));
            });
            w.open([&] { kernel::failAllocations(c.allocationsBefore, 1); });
            EXPECT_EQ(kernel::failedAllocations(), 1);
            kernel::failAllocations(0, 0);
            EXPECT_TRUE(script.finished());
        }
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(box.caption, "MEMORY ERROR");
        EXPECT_EQ(box.text, c.report);
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(box.owner, 0);
        EXPECT_EQ(box.iconDisc, RGB(255, 255, 0)) << "the exclamation icon";
        EXPECT_EQ(memoryErrorBox(), 0);

        // Without one of its arrays the list takes no item.
        TColorListBox& list = w.list();
        ASSERT_NE(w.listWindow(), 0);
        EXPECT_EQ(list.AddItem(RGB(1, 2, 3), "50.0%"), LB_ERRSPACE);
        EXPECT_EQ(list.InsertItem(RGB(1, 2, 3), "50.0%", -1), LB_ERRSPACE);
        EXPECT_EQ(list.GetCount(), 0);

        // A text put into the control past the object has no colour and no swatch: the paint
        // draws nothing and a click anywhere is the control's own.
        ASSERT_EQ(list.AddString("36.8%"), 0);
        EXPECT_EQ(list.InsertItem(RGB(1, 2, 3), "50.0%", 0), LB_ERRSPACE);
        EXPECT_EQ(list.GetItemColor(0), 0xFFFFFFFF);
        EXPECT_EQ(list.SetItemColor(RGB(1, 2, 3), 0), -1);
        InvalidateRect(w.listWindow(), nullptr, TRUE);
        w.desk.pump();
        EXPECT_TRUE(samePicture(w.shownPicture(), Picture(142, 128, RGB(255, 255, 255))));
        const ChooserVisit visit = w.clickList(POINT{20, 8});
        EXPECT_FALSE(visit.opened);
        EXPECT_EQ(w.selection(), 0);
        EXPECT_EQ(list.GetSelColor(), 0xFFFFFFFF);
        list.ClearItems();
        EXPECT_EQ(list.GetCount(), 0);
    }
}

} // namespace
