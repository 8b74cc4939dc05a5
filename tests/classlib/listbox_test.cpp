// listbox_test.cpp: TListBox in a dialog: its style, its operations, and its notifications
// and mouse handling through the response tables.
#include <gtest/gtest.h>

#include "classlib_harness.h"
#include "windows.h"

namespace {

constexpr DWORD kListBoxStyle = 0x50A30003; // child, visible, border, bar, group, tab stop,
                                            // LBS_SORT, LBS_NOTIFY

// A test dialog with a list box object of its own, which it makes in its constructor as the
// program's dialog does; it writes down the list box's commands.
class TListDialog : public TTestDialog {
public:
    TListDialog(DialogRecord& ARecord, TListBox* (*AMakeList)(TWindowsObject*))
        : TTestDialog(nullptr, "TESTDIALOG", ARecord), List(AMakeList(this)) {}

    void HandleList(TMessage& Msg) { Codes.push_back(Msg.LP.Hi); }

    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;

    TListBox* List;
    std::vector<WORD> Codes; // notification codes that reached the dialog
};
const TResponseEntry ListDialogResponses[] = {
    {ID_FIRST + ID_TESTLIST, Response(&TListDialog::HandleList)},
};
const TResponseTable TListDialog::ResponseTable{&TTestDialog::ResponseTable, ListDialogResponses};

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

TListBox* plainList(TWindowsObject* parent) {
    return new TListBox(parent, ID_TESTLIST, 20, 70, 200, 90);
}

// A list box object that answers its selection changes itself and writes down scrolling.
class TAnsweringList : public TListBox {
public:
    explicit TAnsweringList(TWindowsObject* AParent)
        : TListBox(AParent, ID_TESTLIST, 20, 70, 200, 90) {
        Attr.Style &= ~LBS_SORT;
    }
    void SelChange(TMessage&) { ++SelChanges; }
    void WMVScroll(TMessage& Msg) {
        ++Scrolls;
        TWindow::WMVScroll(Msg);
    }
    const TResponseTable& GetResponseTable() const override { return ResponseTable; }
    static const TResponseTable ResponseTable;
    int SelChanges = 0;
    int Scrolls = 0;
};
const TResponseEntry AnsweringListResponses[] = {
    {NF_FIRST + LBN_SELCHANGE, Response(&TAnsweringList::SelChange)},
    {WM_FIRST + WM_VSCROLL, Response(&TAnsweringList::WMVScroll)},
};
const TResponseTable TAnsweringList::ResponseTable{&TListBox::ResponseTable,
                                                   AnsweringListResponses};

// Runs a list dialog as the main window; check runs once the dialog is shown, with the
// program's loop running around it; then the dialog is cancelled.
void withListDialog(TListBox* (*makeList)(TWindowsObject*),
                    const std::function<void(TListDialog&, TestDesktop&, Ui&)>& check,
                    const std::function<void(TListDialog*&, IdleScript&, Ui&)>& moreSteps = {}) {
    TestDesktop desk;
    TestModule module;
    Ui ui(desk);
    ui.setAutoPump(false);
    IdleScript script(desk);
    DialogRecord record;
    TListDialog* dialog = nullptr;
    script.waitFor([&] { return record.window != 0 && IsWindowVisible(record.window); });
    script.then([&] { check(*dialog, desk, ui); });
    if (moreSteps) moreSteps(dialog, script, ui);
    script.then([&] { ui.pressKey(VK_ESCAPE); });
    const int16_t status = runAsWinMain(module.instance(), [&] {
        dialog = new TListDialog(record, makeList);
        return dialog;
    });
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(record.destroyed, 1);
}

TEST(ListBox, IsMadeWithTheDialogAsItsChildWithItsStyle) {
    withListDialog(plainList, [](TListDialog& dialog, TestDesktop&, Ui&) {
        const HWND list = dialog.List->HWindow;
        ASSERT_NE(list, 0);
        EXPECT_EQ(GetDlgItem(dialog.HWindow, ID_TESTLIST), list);
        // The list box shows its scroll bar only while it has more items than fit.
        EXPECT_EQ(styleOf(list) | WS_VSCROLL, kListBoxStyle);
        for (int i = 0; i < 20; ++i) dialog.List->AddString("item");
        EXPECT_EQ(styleOf(list), kListBoxStyle);
        char className[16] = "";
        GetClassName(list, className, sizeof className);
        EXPECT_EQ(lstrcmpi(className, "LISTBOX"), 0) << className;
        // Made after the resource's controls, it comes last in their order.
        EXPECT_EQ(GetWindow(list, GW_HWNDNEXT), 0);
        // The style is the object's only until the window exists.
        dialog.List->Attr.Style |= LBS_MULTIPLESEL;
        EXPECT_EQ(styleOf(list), kListBoxStyle);
        dialog.List->SetSelIndex(3);
        EXPECT_EQ(dialog.List->GetSelIndex(), 3);
    });
}

TEST(ListBox, StyleChangedBeforeTheWindowExistsIsTheWindowsStyle) {
    withListDialog(
        [](TWindowsObject* parent) -> TListBox* {
            auto* list = plainList(parent);
            list->Attr.Style = (list->Attr.Style & ~LBS_SORT) | LBS_NOINTEGRALHEIGHT;
            return list;
        },
        [](TListDialog& dialog, TestDesktop&, Ui&) {
            EXPECT_EQ(styleOf(dialog.List->HWindow) | WS_VSCROLL,
                      (kListBoxStyle & ~LBS_SORT) | LBS_NOINTEGRALHEIGHT);
            // Unsorted: an item goes at the end.
            ASSERT_EQ(dialog.List->AddString("pear"), 0);
            ASSERT_EQ(dialog.List->AddString("apple"), 1);
        });
}

TEST(ListBox, OperationsAnswerAsTheListBoxMessagesDo) {
    withListDialog(plainList, [](TListDialog& dialog, TestDesktop&, Ui&) {
        TListBox& list = *dialog.List;
        // A sorted list places what it adds; an insertion goes where it is told.
        EXPECT_EQ(list.AddString("pear"), 0);
        EXPECT_EQ(list.AddString("apple"), 0);
        EXPECT_EQ(list.AddString("fig"), 1);
        EXPECT_EQ(list.InsertString("kiwi", 1), 1);
        EXPECT_EQ(list.InsertString("banana", -1), 4);
        EXPECT_EQ(list.GetCount(), 5);

        const char* const expected[] = {"apple", "kiwi", "fig", "pear", "banana"};
        char text[16];
        for (int16_t i = 0; i < 5; ++i) {
            EXPECT_EQ(list.GetString(text, i), lstrlen(expected[i])) << i;
            EXPECT_STREQ(text, expected[i]);
            EXPECT_EQ(list.GetStringLen(i), lstrlen(expected[i]));
        }
        EXPECT_EQ(list.GetString(text, 5), -1);
        EXPECT_EQ(list.GetString(text, -1), -1);
        EXPECT_EQ(list.GetStringLen(7), -1);

        EXPECT_EQ(list.DeleteString(1), 4) << "the items left";
        EXPECT_EQ(list.DeleteString(4), -1);
        EXPECT_EQ(list.GetCount(), 4);

        // Selecting from the program reports nothing to the dialog.
        EXPECT_EQ(list.GetSelIndex(), -1);
        EXPECT_EQ(list.SetSelIndex(2), 2);
        EXPECT_EQ(list.GetSelIndex(), 2);
        EXPECT_TRUE(dialog.Codes.empty());

        list.ClearList();
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.GetSelIndex(), -1);
    });
}

TEST(ListBox, WithoutAWindowThereIsNoList) {
    TestDesktop desk;
    TListBox list(nullptr, ID_TESTLIST, 0, 0, 10, 10);
    char text[8] = "x";
    EXPECT_EQ(list.AddString("one"), -1);
    EXPECT_EQ(list.InsertString("one", 0), -1);
    EXPECT_EQ(list.DeleteString(0), -1);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetString(text, 0), -1);
    EXPECT_EQ(list.GetStringLen(0), -1);
    EXPECT_EQ(list.GetSelIndex(), -1);
    EXPECT_EQ(list.SetSelIndex(0), -1);
    list.ClearList();
}

// The point of item i in the list's client area.
POINT itemPoint(HWND list, int index) {
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return {static_cast<int16_t>(item.left + 5),
            static_cast<int16_t>((item.top + item.bottom) / 2)};
}

TEST(ListBox, AClickIsTheControlsOwnAndItsReportReachesTheDialog) {
    withListDialog(
        plainList,
        [](TListDialog& dialog, TestDesktop&, Ui& ui) {
            dialog.List->AddString("one");
            dialog.List->AddString("two");
            ui.click(dialog.List->HWindow, itemPoint(dialog.List->HWindow, 1));
        },
        [](TListDialog*& dialog, IdleScript& script, Ui&) {
            script.then([&dialog] {
                EXPECT_EQ(dialog->List->GetSelIndex(), 1);
                EXPECT_NE(std::find(dialog->Codes.begin(), dialog->Codes.end(), LBN_SELCHANGE),
                          dialog->Codes.end())
                    << "the list box object answers no notification, so the dialog gets it";
            });
        });
}

TEST(ListBox, AnObjectThatAnswersANotificationKeepsItFromTheDialog) {
    withListDialog(
        [](TWindowsObject* parent) -> TListBox* { return new TAnsweringList(parent); },
        [](TListDialog& dialog, TestDesktop&, Ui& ui) {
            for (const char* text : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"})
                dialog.List->AddString(text);
            ui.click(dialog.List->HWindow, itemPoint(dialog.List->HWindow, 0));
        },
        [](TListDialog*& dialog, IdleScript& script, Ui& ui) {
            script.then([&dialog, &ui] {
                auto& list = static_cast<TAnsweringList&>(*dialog->List);
                EXPECT_EQ(list.SelChanges, 1);
                EXPECT_EQ(std::find(dialog->Codes.begin(), dialog->Codes.end(), LBN_SELCHANGE),
                          dialog->Codes.end());
                // The down arrow of the list's scroll bar, at the bottom of its right edge.
                RECT window{};
                GetWindowRect(list.HWindow, &window);
                POINT arrow = {static_cast<int16_t>(window.right - 4),
                               static_cast<int16_t>(window.bottom - 4)};
                ScreenToClient(list.HWindow, &arrow);
                ui.click(list.HWindow, arrow);
            });
            script.then([&dialog] {
                auto& list = static_cast<TAnsweringList&>(*dialog->List);
                EXPECT_GT(list.Scrolls, 0);
                // TWindow::WMVScroll handed the action to the control, which scrolled.
                EXPECT_EQ(SendMessage(list.HWindow, LB_GETTOPINDEX, 0, 0), 1);
            });
        });
}

} // namespace
