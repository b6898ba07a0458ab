/*
 * Checks a grid whose cells are addressed from one, while the Qt table beneath it counts from
 * zero. The first test writes and reads cells and widths, and expects positions outside the grid
 * to be ignored. The second draws the same text with and without indents and compares where its
 * first dark pixels appear, so it checks the drawing and not just the stored numbers.
 */
#include <QApplication>
#include <QImage>
#include <QTableWidget>
#include <QTest>

#include "framework/ui/style_grid.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

using StyleGridTest = testsupport::WidgetTest;

// The first column, from the cell's left, that holds a dark pixel of the
// drawn text, and the first such row from its top; -1 when none.
QPoint firstInk(fw::ui::StyleGrid& grid) {
    QTableWidget* table = grid.table();
    const QRect cell = table->visualRect(table->model()->index(0, 0));
    const QImage image = table->viewport()->grab().toImage();
    QPoint ink(-1, -1);
    // Goes column by column to find the leftmost dark pixel, staying clear of the cell's edges so
    // that a grid line is not taken for text.
    for (int x = cell.left() + 1; x < cell.right() - 1 && ink.x() < 0; ++x)
        for (int y = cell.top() + 1; y < cell.bottom() - 1; ++y)
            if (qGray(image.pixel(x, y)) < 100) {
                ink.setX(x - cell.left());
                break;
            }
    // A second pass goes row by row, since the topmost dark pixel may lie in another column than
    // the leftmost one.
    for (int y = cell.top() + 1; y < cell.bottom() - 1 && ink.y() < 0; ++y)
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                ink.setY(y - cell.top());
                break;
            }
    return ink;
}

TEST_F(StyleGridTest, CellsAndColumnsCountFromOneAndOthersAreIgnored) {
    fw::ui::Window window("GridWindow");
    fw::ui::StyleGrid grid{window};
    grid.setBounds(10, 10, 300, 200);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 1);
    grid.setColumnWidth(1, 240);
    EXPECT_EQ(grid.ColumnWidth(1), 240);
    grid.setCellText(1, 1, "admin");
    EXPECT_EQ(grid.CellText(1, 1), "admin");
    EXPECT_EQ(grid.table()->item(0, 0)->text().toStdString(), "admin");
    // The single cell is (1, 1), so these pairs step just before and just past it in each
    // direction. Writes there must do nothing, and reads give an empty text and a zero indent.
    for (const auto& [row, col] : {std::pair{0, 1}, {1, 0}, {2, 1}, {1, 2}}) {
        grid.setCellText(row, col, "x");
        grid.setCellIndents(row, col, 5, 5);
        EXPECT_EQ(grid.CellText(row, col), "");
        EXPECT_EQ(grid.CellTopIndent(row, col), 0);
    }
    grid.setColumnWidth(0, 99);
    grid.setColumnWidth(2, 99);
    EXPECT_EQ(grid.ColumnWidth(1), 240);
    EXPECT_EQ(grid.ColumnWidth(0), 0);
    EXPECT_EQ(grid.ColumnWidth(2), 0);
}

TEST_F(StyleGridTest, ACellsIndentsMoveItsText) {
    fw::ui::Window window("GridWindow");
    fw::ui::StyleGrid grid{window};
    window.setWidth(340);
    window.setHeight(240);
    grid.setBounds(10, 10, 300, 200);
    // The row and column are made roomy so that the text still shows after moving 40 right and 12
    // down.
    grid.setDefaultRowHeight(40);
    grid.setColumnWidth(1, 280);
    grid.setCellText(1, 1, "WWWW");
    window.open();
    window.Show();
    const QPoint plain = firstInk(grid);
    // A value of -1 would mean no text was found, and the differences below would mean nothing.
    ASSERT_GE(plain.x(), 0);
    // The top indent comes before the left one, so 12 shifts the ink in y and 40 in x.
    grid.setCellIndents(1, 1, 12, 40);
    EXPECT_EQ(grid.CellTopIndent(1, 1), 12);
    EXPECT_EQ(grid.CellLeftIndent(1, 1), 40);
    const QPoint moved = firstInk(grid);
    EXPECT_EQ(moved.x() - plain.x(), 40);
    EXPECT_EQ(moved.y() - plain.y(), 12);
}

}  // namespace
