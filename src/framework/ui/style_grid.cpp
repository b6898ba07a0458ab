/*
 * Shows a table of read-only text cells through a Qt table widget. Callers count from 1 and Qt
 * from 0, so the methods check the range and subtract 1 on the way in. Texts and indents live in
 * the cells' items, reached through cell(); the delegate reads the indents back from the model
 * when it paints.
 */
#include "framework/ui/style_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "framework/ui/qt_text.h"

namespace fw::ui {
namespace {

// Written by setCellIndents and read by the delegate; both must use the same roles.
constexpr int kTopIndentRole = Qt::UserRole + 1;
constexpr int kLeftIndentRole = Qt::UserRole + 2;

// Draws each cell's text moved in by its indents.
class IndentDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The indents are measured from the top left corner, so the text has to start there, not
        // centred vertically as Qt does by default.
        option->displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem moved(option);
        // Only the left and top edges move: a cell 100 wide with a left indent of 8 keeps 92 for
        // its text. A cell without an item gives 0 for both.
        moved.rect.adjust(index.data(kLeftIndentRole).toInt(), index.data(kTopIndentRole).toInt(),
                          0, 0);
        QStyledItemDelegate::paint(painter, moved, index);
    }
};

}  // namespace

StyleGrid::StyleGrid(Container& parent)
    : Control(parent, new QTableWidget(1, 1, parent.containerWidget())) {
    table()->horizontalHeader()->hide();
    table()->verticalHeader()->hide();
    table()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table()->setSelectionMode(QAbstractItemView::SingleSelection);
    table()->setShowGrid(true);
    // A view does not own its delegate; the table as parent deletes it.
    table()->setItemDelegate(new IndentDelegate(table()));
}

void StyleGrid::setRows(int rows) {
    table()->setRowCount(std::max(rows, 0));
}

void StyleGrid::setCols(int cols) {
    table()->setColumnCount(std::max(cols, 0));
}

int StyleGrid::ColumnWidth(int col) const {
    if (col < 1 || col > Cols()) return 0;
    return table()->columnWidth(col - 1);
}

void StyleGrid::setColumnWidth(int col, int width) {
    if (col < 1 || col > Cols()) return;
    table()->setColumnWidth(col - 1, width);
}

void StyleGrid::setDefaultRowHeight(int height) {
    // The header still sets the row heights while hidden.
    table()->verticalHeader()->setDefaultSectionSize(height);
}

QTableWidgetItem* StyleGrid::cell(int row, int col) const {
    if (row < 1 || row > Rows() || col < 1 || col > Cols()) return nullptr;
    QTableWidgetItem* item = table()->item(row - 1, col - 1);
    // Even reading an empty cell creates its item, which the table then owns. Items go when
    // setRows or setCols shrinks the table, so don't keep the pointer.
    if (item == nullptr) {
        item = new QTableWidgetItem();
        table()->setItem(row - 1, col - 1, item);
    }
    return item;
}

std::string StyleGrid::CellText(int row, int col) const {
    const QTableWidgetItem* item = cell(row, col);
    return item == nullptr ? "" : fromQt(item->text());
}

void StyleGrid::setCellText(int row, int col, const std::string& text) {
    if (QTableWidgetItem* item = cell(row, col)) item->setText(toQt(text));
}

int StyleGrid::CellTopIndent(int row, int col) const {
    const QTableWidgetItem* item = cell(row, col);
    // An item whose indents were never set holds no value for the role, and toInt() makes that 0.
    return item == nullptr ? 0 : item->data(kTopIndentRole).toInt();
}

int StyleGrid::CellLeftIndent(int row, int col) const {
    const QTableWidgetItem* item = cell(row, col);
    return item == nullptr ? 0 : item->data(kLeftIndentRole).toInt();
}

void StyleGrid::setCellIndents(int row, int col, int top, int left) {
    if (QTableWidgetItem* item = cell(row, col)) {
        item->setData(kTopIndentRole, top);
        item->setData(kLeftIndentRole, left);
    }
}

}  // namespace fw::ui
