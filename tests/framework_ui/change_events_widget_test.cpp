// Change events fire for changes made by code as for the user's, a list box
// fires again when its selected row is selected once more, nothing fires
// while the window is built, and emptying or first filling a popup fires no
// pick. A check box's Action follows its state, whoever changed it.
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>

#include "framework/ui/check_box.h"
#include "framework/ui/list_box.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// The handlers are attached before the contents are set, so an event raised by filling a control
// would land in the log. The tests start from this state: menu row 1 (Work), list row 0 (Bank),
// the search text "b" and a ticked box.
class PickerWindow : public fw::ui::Window {
public:
    PickerWindow() : Window("PickerWindow") {
        CX_HANDLE(CategoryMenu, Change);
        CX_HANDLE(ServiceList, Change);
        CX_HANDLE(SearchField, TextChange);
        CX_HANDLE(MaskCheckBox, Action);
        // The design's contents, set while the window is built.
        CategoryMenu.AddRow("All");
        CategoryMenu.AddRow("Work");
        CategoryMenu.setListIndex(1);
        ServiceList.AddRow("Bank");
        ServiceList.AddRow("Mail");
        ServiceList.setListIndex(0);
        SearchField.setText("b");
        MaskCheckBox.setValue(true);
        ServiceList.setTop(40);
        SearchField.setTop(200);
        MaskCheckBox.setTop(240);
    }
    void CategoryMenu_Change() {
        events.push_back("menu " + std::to_string(CategoryMenu.ListIndex()));
    }
    void ServiceList_Change() {
        events.push_back("list " + std::to_string(ServiceList.ListIndex()));
    }
    void SearchField_TextChange() { events.push_back("search " + SearchField.Text()); }
    void MaskCheckBox_Action() { events.push_back(MaskCheckBox.Value() ? "mask on" : "mask off"); }

    fw::ui::PopupMenu CategoryMenu{*this};
    fw::ui::ListBox ServiceList{*this};
    fw::ui::TextField SearchField{*this};
    fw::ui::CheckBox MaskCheckBox{*this, "Mask"};
    // One entry for each handler call, in order. Each handler reads its control's state as it
    // runs, so an entry also shows that the control had already changed when the event came.
    std::vector<std::string> events;
};

class ChangeEventsTest : public testsupport::WidgetTest {
protected:
    PickerWindow window;
};

// Visible() is read before the window is shown, so it has to report the flag set on the control
// and not whether the control is on screen.
TEST_F(ChangeEventsTest, NothingFiresWhileTheWindowIsBuilt) {
    EXPECT_TRUE(window.events.empty());
    EXPECT_TRUE(window.SearchField.Visible()) << "the control's own flag, window hidden or not";
    window.SearchField.setVisible(false);
    EXPECT_FALSE(window.SearchField.Visible());
    window.SearchField.setVisible(true);
    window.Show();
    EXPECT_TRUE(window.events.empty()) << "showing is not a change";
    EXPECT_EQ(window.CategoryMenu.ListIndex(), 1);
}

// Each value differs from the one set in the constructor (row 1 to 0, row 0 to 1, "b" to "ba",
// ticked to clear), so each call is a real change and gives exactly one event.
TEST_F(ChangeEventsTest, ChangesMadeByCodeFire) {
    window.open();
    window.CategoryMenu.setListIndex(0);
    window.ServiceList.setListIndex(1);
    window.SearchField.setText("ba");
    window.MaskCheckBox.setValue(false);
    EXPECT_EQ(window.events,
              (std::vector<std::string>{"menu 0", "list 1", "search ba", "mask off"}));
}

TEST_F(ChangeEventsTest, ListBoxFiresAgainWhenTheSelectedRowIsSelectedOnceMore) {
    window.Show();
    // Row 0 has been selected since construction, so the index does not move and the event comes
    // from the repeated selection alone.
    window.ServiceList.setListIndex(0);
    EXPECT_EQ(window.events, std::vector<std::string>{"list 0"});

    window.events.clear();
    QTreeWidget* tree = window.ServiceList.tree();
    // visualItemRect() answers in viewport coordinates, which is why the clicks go to the viewport
    // and not to the tree itself.
    const QPoint onMail = tree->visualItemRect(tree->topLevelItem(1)).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onMail);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, onMail);
    EXPECT_EQ(window.events, (std::vector<std::string>{"list 1", "list 1"}))
        << "one Change per click, also on the row already selected";
}

TEST_F(ChangeEventsTest, ListBoxEmptiedWithARowSelectedFiresWithNoRow) {
    window.open();
    window.ServiceList.DeleteAllRows();
    EXPECT_EQ(window.events, std::vector<std::string>{"list -1"});
}

// The popup starts with row 1 selected, so emptying it moves the index to -1 and fires once. A
// plain QComboBox that is not editable selects the first row added to it when empty; here the
// index must stay at -1 until something picks a row.
TEST_F(ChangeEventsTest, FillingAnEmptyPopupPicksNothing) {
    window.open();
    window.CategoryMenu.DeleteAllRows();
    EXPECT_EQ(window.events, std::vector<std::string>{"menu -1"}) << "a change, but no pick";
    window.events.clear();
    window.CategoryMenu.AddRow("All");
    window.CategoryMenu.AddRow("Work");
    EXPECT_TRUE(window.events.empty());
    EXPECT_EQ(window.CategoryMenu.ListIndex(), -1);
    EXPECT_EQ(window.CategoryMenu.Text(), "");

    window.CategoryMenu.DeleteAllRows();
    EXPECT_TRUE(window.events.empty()) << "emptying with no row selected changes nothing";
}

TEST_F(ChangeEventsTest, InsertingAboveTheSelectionKeepsTheSelectedRow) {
    window.open();
    // Work moves from row 1 to row 2. The index follows it without a Change, because the selected
    // row is still the same one.
    window.CategoryMenu.InsertRow(0, "Bookmark");
    EXPECT_EQ(window.CategoryMenu.Text(), "Work");
    EXPECT_TRUE(window.events.empty());
    // Row 2 is Work after the insertion. Removing it leaves nothing selected; the selection does
    // not pass to a neighbouring row.
    window.CategoryMenu.RemoveRow(2);
    EXPECT_EQ(window.CategoryMenu.ListIndex(), -1);
    EXPECT_EQ(window.events, std::vector<std::string>{"menu -1"});
}

// The box starts ticked: the click clears it, the first setValue(true) ticks it again, and the
// second finds it ticked already and adds no entry.
TEST_F(ChangeEventsTest, CheckBoxActionFollowsItsStateWhoeverChangedIt) {
    window.Show();
    QTest::mouseClick(window.MaskCheckBox.widget(), Qt::LeftButton);
    window.MaskCheckBox.setValue(true);
    window.MaskCheckBox.setValue(true);
    EXPECT_EQ(window.events, (std::vector<std::string>{"mask off", "mask on"}))
        << "a click and a change by code; setting the same state is no change";
}

}  // namespace
