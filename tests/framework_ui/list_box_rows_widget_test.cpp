// What the list box does for the service organiser: several selected rows,
// italic rows and a picture per row, text dropped on a row (the row under
// the pointer from Qt's own row places), the selected rows dragged out as
// plain text, lists of 10,000 rows in a model, a click on the selected row
// that starts its editing; and a label's MouseDown with the contextual-click
// test, and the window's pointer.
#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>
#include <QTest>

#include "framework/ui/contextual_click.h"
#include "framework/ui/label.h"
#include "framework/ui/list_box.h"
#include "framework/ui/window.h"
#include "support/drop.h"
#include "support/list_drags.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

using fw::ui::ListBox;

// Tests two lists and a label in one window, using simulated clicks, drags and drops. Targets
// receives drops and edits a cell in place; Services holds its rows in a model, allows several
// selected rows and is dragged from. The handlers write what they are told into a shared log or
// count the Change events, and the tests compare these after each gesture. The fixture fills
// Services and shows the window first, because clicks and drops need rows with a place on the
// screen.
class ListsWindow : public fw::ui::Window {
public:
    ListsWindow() : Window("ListsWindow") {
        setBounds(0, 0, 600, 300);
        Targets.setBounds(10, 10, 180, 260);
        Targets.setDefaultRowHeight(19);
        Targets.setEditOnSelectedRowClick(true);
        Services.setBounds(200, 10, 300, 260);
        Services.setSelectionType(ListBox::SelectionType::Multiple);
        Services.setEnableDrag(true);
        Link.setBounds(510, 10, 80, 20);
        for (const char* name : {"All", "Bookmark", "Work", "Other"})
            Targets.AddRow(name);
        // Only the cell in row 2, "Work", is made editable, so that is the row on which the second
        // click can open an editor.
        Targets.setCellType(2, 0, ListBox::CellType::Editable);
        CX_HANDLE(Targets, DragOver);
        CX_HANDLE(Targets, DragExit);
        CX_HANDLE(Targets, DropObject);
        CX_HANDLE(Targets, CellGotFocus);
        CX_HANDLE(Services, DragRow);
        CX_HANDLE(Services, Change);
        CX_HANDLE(Link, MouseDown);
    }
    // Services has no such call, and a test relies on that to see its drops refused.
    void Event_Open() override { Targets.AcceptTextDrop(); }

    // The row is worked out twice, from the event's own point and from the drag item's mouse
    // position. Equal numbers in the log, as in "over 3 3", show that both use the same
    // coordinates. Returning true refuses the drop.
    bool Targets_DragOver(int x, int y, const fw::ui::DragItem& obj, int) {
        log.push_back("over " + std::to_string(Targets.RowFromXY(x, y)) + " " +
                      std::to_string(Targets.RowFromXY(obj.MouseX(), obj.MouseY())));
        return refuseDrops;
    }
    void Targets_DragExit(const fw::ui::DragItem&, int) { log.push_back("exit"); }
    // This event brings no point of its own, so the row comes from the drag item. Below the last
    // row RowFromXY gives -1, and that is logged like a row number.
    void Targets_DropObject(const fw::ui::DragItem& obj, int) {
        log.push_back("drop " + std::to_string(Targets.RowFromXY(obj.MouseX(), obj.MouseY())) +
                      " " + obj.Text());
    }
    void Targets_CellGotFocus(int row, int) { log.push_back("edit " + std::to_string(row)); }
    // Puts a tab before the text of each selected row and goes through the rows from the top, so
    // the order of the clicks does not matter: rows 0 and 2 give "\tBank\tNews". Returning true
    // lets the drag begin.
    bool Services_DragRow(fw::ui::DragItem& drag, int) {
        std::string text;
        for (int row = 0; row < Services.ListCount(); ++row)
            if (Services.Selected(row)) text += "\t" + Services.List(row);
        drag.setText(text);
        return true;
    }
    void Services_Change() { ++changes; }
    // Asks about the contextual click while the press is being handled. The number after the word
    // is 1 when the point is not negative in either direction, and 0 otherwise.
    bool Link_MouseDown(int x, int y) {
        log.push_back(std::string(fw::ui::IsContextualClick() ? "context" : "plain") + " " +
                      std::to_string(x >= 0 && y >= 0));
        return false;
    }

    fw::ui::ListBox Targets{*this};
    fw::ui::ListBox Services{*this, 1, ListBox::Rows::Model};
    fw::ui::Label Link{*this, "http://example.org"};
    std::vector<std::string> log;
    bool refuseDrops = false;
    int changes = 0;
};

class ListRowsTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        std::vector<ListBox::Row> rows;
        for (const char* name : {"Bank", "Mail", "News", "Shop"})
            rows.push_back({name, {}, false});
        window.Services.setRows(std::move(rows));
        window.Show();
    }
    ListsWindow window;
};

TEST_F(ListRowsTest, ShiftAndControlClicksSelectSeveralRows) {
    testsupport::clickRow(window.Services, 1);
    // Shift extends the selection from row 1 to row 3, which makes three rows. ListIndex still
    // answers 1, not the row clicked last.
    testsupport::clickRow(window.Services, 3, 0, Qt::ShiftModifier);
    EXPECT_EQ(window.Services.SelCount(), 3);
    EXPECT_EQ(window.Services.ListIndex(), 1);
    // Control switches one row and leaves the others alone: row 2 goes off, and 1 and 3 stay
    // selected.
    testsupport::clickRow(window.Services, 2, 0, Qt::ControlModifier);
    EXPECT_FALSE(window.Services.Selected(2));
    EXPECT_TRUE(window.Services.Selected(1) && window.Services.Selected(3));
    // A plain click selects that row alone.
    testsupport::clickRow(window.Services, 0);
    EXPECT_EQ(window.Services.SelCount(), 1);
    EXPECT_GT(window.changes, 0);
}

TEST_F(ListRowsTest, SelectedRowsAreDraggedOutAsPlainText) {
    // Made before the drag, so that it is in place to record the text that the drag carries.
    testsupport::RecordingTextDrag drags;
    testsupport::clickRow(window.Services, 0);
    testsupport::clickRow(window.Services, 2, 0, Qt::ControlModifier);
    // The press on a selected row keeps both selected for the drag.
    testsupport::dragRowsOut(window.Services, 2);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(drags.texts.size(), 1u);
    EXPECT_EQ(drags.texts[0], "\tBank\tNews");
}

TEST_F(ListRowsTest, TextDroppedOnARowNamesThatRow) {
    const auto text = testsupport::textDrag("\tMail");
    EXPECT_TRUE(testsupport::dragOverRow(window.Targets, 1, *text));
    EXPECT_TRUE(testsupport::dragOverRow(window.Targets, 3, *text));
    // Leaving without a drop is what fires DragExit; the drop that follows ends in "drop" with no
    // "exit" after it.
    testsupport::dragLeave(window.Targets);
    EXPECT_TRUE(testsupport::dropOnRow(window.Targets, 2, *text));
    // DragOver is asked twice for each hover and twice again before the drop is delivered, hence
    // the pairs.
    EXPECT_EQ(window.log,
              (std::vector<std::string>{"over 1 1", "over 1 1", "over 3 3", "over 3 3", "exit",
                                        "over 2 2", "over 2 2", "drop 2 \tMail"}));
}

TEST_F(ListRowsTest, BelowTheRowsThereIsNoRowAndARefusalStopsTheDrop) {
    const auto text = testsupport::textDrag("Mail");
    // The empty space below the rows still accepts a drop; the handler learns from -1 that no row
    // was meant.
    EXPECT_TRUE(testsupport::dropBelowRows(window.Targets, *text));
    EXPECT_EQ(window.log.back(), "drop -1 Mail");
    window.refuseDrops = true;
    window.log.clear();
    EXPECT_FALSE(testsupport::dropOnRow(window.Targets, 1, *text));
    // A refusal ends the gesture at the first question: one "over" where an accepted drop has two,
    // and no "drop".
    EXPECT_EQ(window.log, (std::vector<std::string>{"over 1 1"}));
}

TEST_F(ListRowsTest, OnlyTextAndLinksAreTakenAndOnlyAfterAcceptTextDrop) {
    const auto picture = testsupport::dragOf("image/png", "PNG");
    EXPECT_FALSE(testsupport::dropOnRow(window.Targets, 1, *picture));
    // Lines in a URI list end in CR LF. The handler gets the link without that ending, as the
    // logged text shows.
    const auto link = testsupport::uriListDrag("https://example.org/\r\n");
    EXPECT_TRUE(testsupport::dropOnRow(window.Targets, 1, *link));
    EXPECT_EQ(window.log.back(), "drop 1 https://example.org/");
    // The services list never accepted drops.
    EXPECT_FALSE(testsupport::dropOnRow(window.Services, 1, *testsupport::textDrag("x")));
}

TEST_F(ListRowsTest, ItalicRowsAndRowPicturesAreKeptAndShown) {
    fw::Picture folder(16, 16);
    folder.fillRect(2, 2, 12, 12, fw::Color{200, 150, 0});
    window.Targets.setRowPicture(1, folder);
    window.Targets.setCellItalic(3, 0, true);
    // Compares the underlying picture objects, so the list has to give back the picture it was
    // handed and not merely one that looks alike.
    EXPECT_EQ(window.Targets.RowPicture(1).impl(), folder.impl());
    EXPECT_TRUE(window.Targets.RowPicture(0).isNull());
    EXPECT_TRUE(window.Targets.CellItalic(3, 0));
    EXPECT_FALSE(window.Targets.CellItalic(2, 0));
    // Asks Qt's model for the decoration, the data from which a view draws the icon, so this
    // covers what is shown as well as what is stored.
    const QModelIndex row1 = window.Targets.view()->model()->index(1, 0);
    EXPECT_FALSE(row1.data(Qt::DecorationRole).value<QIcon>().isNull());

    // Here picture and italic arrive inside each row, in the order text, picture, italic, and not
    // through the setters used above.
    window.Services.setRows({{"Bank", folder, true}, {"Mail", {}, false}});
    EXPECT_EQ(window.Services.RowPicture(0).impl(), folder.impl());
    EXPECT_TRUE(window.Services.CellItalic(0, 0));
    EXPECT_FALSE(window.Services.CellItalic(1, 0));

}

TEST_F(ListRowsTest, AModelListTakesTenThousandRowsAtOnce) {
    std::vector<ListBox::Row> rows;
    for (int i = 0; i < 10000; ++i)
        rows.push_back({"Service " + std::to_string(i), {}, false});
    const int changesBefore = window.changes;
    window.Services.setRows(std::move(rows));
    EXPECT_EQ(window.changes, changesBefore) << "replacing the rows fires no Change";
    EXPECT_EQ(window.Services.ListCount(), 10000);
    EXPECT_EQ(window.Services.List(9999), "Service 9999");
    // The position is a row number. Scrolling there first brings row 5001 into view before it is
    // clicked.
    window.Services.setScrollPosition(5000);
    EXPECT_EQ(window.Services.ScrollPosition(), 5000);
    testsupport::clickRow(window.Services, 5001);
    EXPECT_EQ(window.Services.ListIndex(), 5001);
    window.Services.DeleteAllRows();
    EXPECT_EQ(window.Services.ListCount(), 0);
    // With no rows left the index falls back from 5001 to -1, so it never points past the end.
    EXPECT_EQ(window.Services.ListIndex(), -1);
}

TEST_F(ListRowsTest, KeptRowsLoseTheirSelectionWithoutAChangeAsReplacedOnesDo) {
    testsupport::clickRow(window.Services, 0);
    testsupport::clickRow(window.Services, 2, 0, Qt::ControlModifier);
    ASSERT_EQ(window.Services.SelCount(), 2);
    const int changesBefore = window.changes;
    window.Services.clearSelectionWithoutChange();
    EXPECT_EQ(window.changes, changesBefore);
    EXPECT_EQ(window.Services.SelCount(), 0);
    EXPECT_EQ(window.Services.ListIndex(), -1);
    // Qt keeps a current index apart from the selection, so an empty selection does not prove that
    // this one is gone too.
    EXPECT_FALSE(window.Services.view()->currentIndex().isValid());
    // The next selection is a change again, and a click still selects.
    window.Services.setListIndex(0);
    // Selecting by code counts as one Change, and so does the click below. Moving from row 0 to
    // row 3 is thus reported once, not once for the row lost and once for the row gained.
    EXPECT_EQ(window.changes, changesBefore + 1);
    testsupport::clickRow(window.Services, 3);
    EXPECT_EQ(window.Services.ListIndex(), 3);
    EXPECT_EQ(window.changes, changesBefore + 2);
}

TEST_F(ListRowsTest, AClickOnTheSelectedRowStartsItsEditingWithTheTextSelected) {
    testsupport::clickRow(window.Targets, 2);
    EXPECT_TRUE(window.log.empty()) << "the first click only selects";
    testsupport::clickRow(window.Targets, 2);
    ASSERT_EQ(window.log, (std::vector<std::string>{"edit 2"}));
    // While a cell is being edited its editor is a child widget of the view, so it can be found
    // only after the second click. The whole text is selected, so typing would replace it.
    auto* editor = window.Targets.view()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), "Work");
}

TEST_F(ListRowsTest, LabelMouseDownTellsAContextualClick) {
    testsupport::click(window.Link);
    testsupport::rightClick(window.Link);
    testsupport::click(window.Link, Qt::ControlModifier);
    // The order follows the clicks: a plain left click, a right click, and a left click with
    // Control, which counts as contextual too.
    EXPECT_EQ(window.log, (std::vector<std::string>{"plain 1", "context 1", "context 1"}));
}

TEST_F(ListRowsTest, TheWindowPointerBecomesTheOpenHandAndBack) {
    window.setMouseCursor(fw::ui::MouseCursor::HandOpen);
    EXPECT_EQ(window.cursor().shape(), Qt::OpenHandCursor);
    // The label sets no pointer of its own, and a Qt widget without one shows its parent's.
    EXPECT_EQ(window.Link.widget()->cursor().shape(), Qt::OpenHandCursor);
    window.setMouseCursor(fw::ui::MouseCursor::StandardPointer);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
