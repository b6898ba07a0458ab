// Editable combo boxes complete nothing and insert nothing on Return; popups
// keep their row under the mouse wheel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "framework/ui/combo_box.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// The combo box's handlers are attached before its rows are added, so the counters would also show
// events caused by the filling.
class CategoryWindow : public fw::ui::Window {
public:
    CategoryWindow() : Window("CategoryWindow") {
        CX_HANDLE(CategoryComboBox, Change);
        CX_HANDLE(CategoryComboBox, TextChanged);
        for (const char* row : {"Apple", "Apricot", "Work"}) {
            CategoryComboBox.AddRow(row);
            SortMenu.AddRow(row);
        }
        SortMenu.setListIndex(1);
        SortMenu.setTop(40);
    }
    void CategoryComboBox_Change() { ++changes; }
    void CategoryComboBox_TextChanged() { ++textChanges; }

    fw::ui::ComboBox CategoryComboBox{*this};
    fw::ui::PopupMenu SortMenu{*this};
    int changes = 0;
    int textChanges = 0;
};

class ComboPopupTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { window.Show(); }
    CategoryWindow window;
};

// "ap" begins both Apple and Apricot if case is ignored, so a completing field would have
// lengthened the text. An editable QComboBox normally adds the typed text as a row on Return; the
// count must stay at 3. The two text changes are one for each key typed, with none for Return.
TEST_F(ComboPopupTest, TypingCompletesNothingAndReturnAddsNoRow) {
    QLineEdit* edit = window.CategoryComboBox.combo()->lineEdit();
    QTest::keyClicks(edit, "ap");
    EXPECT_EQ(window.CategoryComboBox.Text(), "ap");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window.CategoryComboBox.ListCount(), 3);
    EXPECT_EQ(window.CategoryComboBox.Text(), "ap");
    EXPECT_EQ(window.textChanges, 2);
    EXPECT_EQ(window.changes, 0) << "typing selects no row";
}

TEST_F(ComboPopupTest, AddingRowsSelectsNone) {
    EXPECT_EQ(window.CategoryComboBox.ListIndex(), -1);
    EXPECT_EQ(window.CategoryComboBox.Text(), "");
    window.CategoryComboBox.setListIndex(2);
    EXPECT_EQ(window.CategoryComboBox.Text(), "Work");
    // The single change comes from setListIndex(2), so adding the three rows raised none.
    EXPECT_EQ(window.changes, 1);
}

TEST_F(ComboPopupTest, MouseWheelDoesNotChangeThePopup) {
    QComboBox* combo = window.SortMenu.combo();
    const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
    // One notch down and two up, so the moves do not cancel out: from row 1 a popup that obeyed
    // the wheel would go to 2, 1 and then 0. Ending on row 1 therefore shows that every notch was
    // ignored.
    for (int delta : {-120, 120, 120}) {
        QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    }
    EXPECT_EQ(window.SortMenu.ListIndex(), 1);
}

}  // namespace
