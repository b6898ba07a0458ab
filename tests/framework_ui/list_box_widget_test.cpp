// The list box's check-box cells, in-place editing, row tags and drag
// reordering, as a window sees them through its events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "framework/ui/list_box.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

using CellType = fw::ui::ListBox::CellType;

// Follows what a user does to a list of three check-box rows and checks which events the window
// receives and what the rows look like afterwards. The handlers write each event with its row and
// column into a log, and two settings let a test make them refuse a click or a reordering. The
// fixture reaches through to the Qt tree behind the list to tick, click and drop as a user would,
// while the results are mostly read through the list box's own methods.
class OrganiserWindow : public fw::ui::Window {
public:
    OrganiserWindow() : Window("OrganiserWindow") {
        setBounds(0, 0, 300, 300);
        CategoryListbox.setBounds(0, 0, 300, 300);
        CategoryListbox.setColumnType(0, CellType::CheckBox);
        CategoryListbox.setDragReorderRows(true);
        for (const char* name : {"Work", "Other", "Unsorted"})
            CategoryListbox.AddRow(name);
        CX_HANDLE(CategoryListbox, CellAction);
        CX_HANDLE(CategoryListbox, CellGotFocus);
        CX_HANDLE(CategoryListbox, CellLostFocus);
        CX_HANDLE(CategoryListbox, CellClick);
        CX_HANDLE(CategoryListbox, DragReorderRows);
    }
    void CategoryListbox_CellAction(int row, int column) {
        log.push_back(cell("action", row, column));
    }
    void CategoryListbox_CellGotFocus(int row, int column) {
        log.push_back(cell("got", row, column));
    }
    void CategoryListbox_CellLostFocus(int row, int column) {
        log.push_back(cell("lost", row, column));
    }
    // True means the click has been dealt with, and the list then leaves the selection alone. With
    // refusedRow at -1 no row matches and every click goes through.
    bool CategoryListbox_CellClick(int row, int, int, int) { return row == refusedRow; }
    // The position is logged even when the move is refused, so a test can tell a refusal from an
    // event that never came. Returning true keeps the rows as they are.
    bool CategoryListbox_DragReorderRows(int newPosition) {
        log.push_back("reorder " + std::to_string(newPosition));
        return refuseReorder;
    }
    static std::string cell(const char* what, int row, int column) {
        return std::string(what) + " " + std::to_string(row) + "," + std::to_string(column);
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int i = 0; i < CategoryListbox.ListCount(); ++i)
            out.push_back(CategoryListbox.List(i));
        return out;
    }

    fw::ui::ListBox CategoryListbox{*this};
    std::vector<std::string> log;
    int refusedRow = -1;
    bool refuseReorder = false;
};

class ListBoxTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { window.Show(); }
    QTreeWidget* tree() { return window.CategoryListbox.tree(); }
    // Imitates a drag of row "from" onto row "onRow". The point lies just inside the lower or
    // upper edge of that row, which decides whether the dragged row lands after or before it.
    void dropRow(int from, int onRow, bool lowerHalf) {
        const QRect rect = tree()->visualItemRect(tree()->topLevelItem(onRow));
        const QPoint at(rect.center().x(), lowerHalf ? rect.bottom() - 1 : rect.top() + 1);
        // The two events below hold only a plain pointer to this data, so it has to live until
        // both have been sent.
        std::unique_ptr<QMimeData> data = window.CategoryListbox.rowDragData(from);
        // In Qt a drop follows an enter event, so the list is given the same order here as in a
        // real drag.
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &enter);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &drop);
    }
    OrganiserWindow window;
};

TEST_F(ListBoxTest, UserTickFiresCellActionAndCodeDoesNot) {
    // A tick set by code changes the cell but must not look like a user's action, so the log stays
    // empty.
    window.CategoryListbox.setCellCheck(1, 0, true);
    EXPECT_TRUE(window.CategoryListbox.CellCheck(1, 0));
    EXPECT_TRUE(window.log.empty());

    // What the view does when the user clicks the box.
    const QModelIndex index = tree()->model()->index(2, 0);
    tree()->model()->setData(index, Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(window.CategoryListbox.CellCheck(2, 0));
    EXPECT_EQ(window.log, std::vector<std::string>{"action 2,0"});
}

TEST_F(ListBoxTest, EditingACellReportsFocusAndTheFinishedEdit) {
    window.CategoryListbox.EditCell(1, 0);
    auto* editor = tree()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Home");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the commit is queued
    EXPECT_EQ(window.CategoryListbox.Cell(1, 0), "Home");
    // Exactly three events are expected, and "got" must be the first. Which of "action" and "lost"
    // comes next is left open, so these two are only searched for.
    ASSERT_EQ(window.log.size(), 3u);
    EXPECT_EQ(window.log.front(), "got 1,0");
    EXPECT_NE(std::find(window.log.begin(), window.log.end(), "action 1,0"), window.log.end());
    EXPECT_NE(std::find(window.log.begin(), window.log.end(), "lost 1,0"), window.log.end());
}

TEST_F(ListBoxTest, RowTagsStayWithTheirRows) {
    window.CategoryListbox.setRowTag(0, std::string("w"));
    // Tags may be of any type, here a string and a number. Reading one back with a different type
    // would throw.
    window.CategoryListbox.setRowTag(2, 7);
    // Inserting at the top moves the old rows 0 and 2 to 1 and 3. Their tags go with them, and the
    // new row starts without one.
    window.CategoryListbox.InsertRow(0, "All");
    EXPECT_FALSE(window.CategoryListbox.RowTag(0).has_value());
    EXPECT_EQ(std::any_cast<std::string>(window.CategoryListbox.RowTag(1)), "w");
    EXPECT_EQ(std::any_cast<int>(window.CategoryListbox.RowTag(3)), 7);
}

TEST_F(ListBoxTest, DraggedRowMovesWithItsTagAndCheck) {
    window.CategoryListbox.setRowTag(0, 11);
    window.CategoryListbox.setCellCheck(0, 0, true);
    // The reported position is the row's index after the move. Dropped below row 2, row 0 ends at
    // 2 and not 3, because taking it out moves the others up by one.
    dropRow(0, 2, true);
    EXPECT_EQ(window.rows(), (std::vector<std::string>{"Other", "Unsorted", "Work"}));
    EXPECT_EQ(std::any_cast<int>(window.CategoryListbox.RowTag(2)), 11);
    EXPECT_TRUE(window.CategoryListbox.CellCheck(2, 0));
    // The selection follows the dragged row to its new place.
    EXPECT_EQ(window.CategoryListbox.ListIndex(), 2);

    // The opposite way: dropped on the upper edge of row 0, the row goes before it, and the first
    // order is back.
    dropRow(2, 0, false);
    EXPECT_EQ(window.rows(), (std::vector<std::string>{"Work", "Other", "Unsorted"}));
    EXPECT_EQ(window.log, (std::vector<std::string>{"reorder 2", "reorder 0"}));
}

TEST_F(ListBoxTest, DragReorderRowsCanKeepTheRows) {
    window.refuseReorder = true;
    dropRow(0, 2, true);
    EXPECT_EQ(window.rows(), (std::vector<std::string>{"Work", "Other", "Unsorted"}));
    EXPECT_EQ(window.log, std::vector<std::string>{"reorder 2"});
}

TEST_F(ListBoxTest, CellClickThatHandlesTheClickKeepsTheSelection) {
    window.refusedRow = 1;
    const QPoint onOther = tree()->visualItemRect(tree()->topLevelItem(1)).center();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, onOther);
    // Nothing was selected before, so -1 shows that the handled click did not select row 1. The
    // next click, on a row that is not refused, shows that clicks still work.
    EXPECT_EQ(window.CategoryListbox.ListIndex(), -1);
    const QPoint onUnsorted = tree()->visualItemRect(tree()->topLevelItem(2)).center();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, onUnsorted);
    EXPECT_EQ(window.CategoryListbox.ListIndex(), 2);
}

TEST_F(ListBoxTest, ScrollPositionCountsRows) {
    // Makes 63 rows in all, more than fit in the window's height, so that there is something to
    // scroll.
    for (int i = 0; i < 60; ++i)
        window.CategoryListbox.AddRow("row " + std::to_string(i));
    window.CategoryListbox.setScrollPosition(20);
    EXPECT_EQ(window.CategoryListbox.ScrollPosition(), 20);
    // Checks the position against the view itself: the item two pixels below the top edge has to
    // be row 20.
    EXPECT_EQ(tree()->itemAt(QPoint(5, 2)), tree()->topLevelItem(20));
}

}  // namespace
