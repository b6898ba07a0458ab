#include "framework/ui/list_box.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "framework/ui/qt_text.h"

namespace fw::ui {
namespace {

constexpr int kCellTypeRole = Qt::UserRole + 2;
const QString kRowMimeType = QStringLiteral("application/x-custodex-listbox-row");

struct RowItem final : QTreeWidgetItem {
    std::any tag;
};

class RowTree final : public QTreeWidget {
public:
    RowTree(QWidget* parent, ListBox* owner) : QTreeWidget(parent), owner_(owner) {}

protected:
    void startDrag(Qt::DropActions) override {
        const int row = indexOfTopLevelItem(currentItem());
        if (row < 0) return;
        auto* drag = new QDrag(this);
        drag->setMimeData(owner_->rowDragData(row).release());
        drag->exec(Qt::MoveAction);
    }
    void dragEnterEvent(QDragEnterEvent* event) override { acceptIfOurs(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { acceptIfOurs(event); }
    void dropEvent(QDropEvent* event) override {
        int from = -1;
        if (!owner_->acceptsDragOf(event->mimeData(), &from)) {
            event->ignore();
            return;
        }
        int before = topLevelItemCount();
        const QPoint at = event->position().toPoint();
        if (QTreeWidgetItem* over = itemAt(at)) {
            before = indexOfTopLevelItem(over);
            if (at.y() > visualItemRect(over).center().y()) ++before;
        }
        // Copy, not move: the rows are moved here, and Qt must not remove
        // the dragged one afterwards.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        owner_->rowDropped(from, before);
    }

private:
    void acceptIfOurs(QDragMoveEvent* event) {
        if (owner_->acceptsDragOf(event->mimeData(), nullptr)) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }
    ListBox* owner_;
};

class CellDelegate final : public QStyledItemDelegate {
public:
    CellDelegate(QObject* parent, ListBox* owner) : QStyledItemDelegate(parent), owner_(owner) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        owner_->editorOpened(index.row(), index.column());
        return editor;
    }

private:
    ListBox* owner_;
};

}  // namespace

ListBox::ListBox(Container& parent, int columnCount)
    // The tree only keeps the pointer until events arrive, after this
    // constructor has run.
    : Control(parent, new RowTree(parent.containerWidget(), this)) {
    QTreeWidget* t = tree();
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    t->setHeaderHidden(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* delegate = new CellDelegate(t, this);
    t->setItemDelegate(delegate);
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, connectionContext(),
                     [this] { editorClosed(); });
    setColumnCount(columnCount);
    watch(t->viewport());

    QObject::connect(t, &QTreeWidget::itemSelectionChanged, connectionContext(), [this] {
        ++changeCount_;
        raise(Change);
    });
    QObject::connect(t, &QTreeWidget::itemChanged, connectionContext(),
                     [this](QTreeWidgetItem* row, int column) {
                         if (codeChanges_ > 0) return;
                         raise(CellAction, tree()->indexOfTopLevelItem(row), column);
                     });
    QObject::connect(t, &QTreeWidget::itemPressed, connectionContext(),
                     [this](QTreeWidgetItem* row, int column) {
                         // A press on the row already selected: Qt changes
                         // nothing, the framework reported it again.
                         if (changeCount_ == changeCountAtPress_ && row->isSelected()) {
                             ++changeCount_;
                             raise(Change);
                         }
                         if (effectiveType(row, column) == CellType::Editable) {
                             tree()->editItem(row, column);
                         }
                     });
    QObject::connect(t, &QTreeWidget::itemDoubleClicked, connectionContext(),
                     [this] { raise(DoubleClick); });
}

template <class F>
void ListBox::byCode(F&& change) {
    ++codeChanges_;
    change();
    --codeChanges_;
}

void ListBox::setColumnCount(int count) {
    count = std::max(1, count);
    tree()->setColumnCount(count);
    columnTypes_.resize(static_cast<size_t>(count), CellType::Normal);
}

void ListBox::setHasHeading(bool hasHeading) {
    tree()->setHeaderHidden(!hasHeading);
}

void ListBox::setHeading(int column, const std::string& heading) {
    tree()->headerItem()->setText(column, toQt(heading));
}

void ListBox::setColumnWidths(const std::vector<int>& widths) {
    for (size_t i = 0; i < widths.size() && static_cast<int>(i) < ColumnCount(); ++i) {
        tree()->setColumnWidth(static_cast<int>(i), widths[i]);
    }
}

ListBox::CellType ListBox::effectiveType(const QTreeWidgetItem* row, int column) const {
    if (row == nullptr || column < 0 || column >= ColumnCount()) return CellType::Normal;
    const auto own = static_cast<CellType>(row->data(column, kCellTypeRole).toInt());
    if (own != CellType::Default) return own;
    return columnTypes_[static_cast<size_t>(column)];
}

namespace {

void showCheckBox(QTreeWidgetItem* row, int column, bool shown) {
    if (shown && !row->data(column, Qt::CheckStateRole).isValid()) {
        row->setCheckState(column, Qt::Unchecked);
    } else if (!shown) {
        row->setData(column, Qt::CheckStateRole, QVariant());
    }
}

}  // namespace

void ListBox::setColumnType(int column, CellType type) {
    if (column < 0 || column >= ColumnCount()) return;
    columnTypes_[static_cast<size_t>(column)] = type == CellType::Default ? CellType::Normal : type;
    byCode([&] {
        for (int row = 0; row < ListCount(); ++row) {
            showCheckBox(item(row), column, effectiveType(item(row), column) == CellType::CheckBox);
        }
    });
}

void ListBox::setCellType(int row, int column, CellType type) {
    QTreeWidgetItem* r = item(row);
    if (r == nullptr || column < 0 || column >= ColumnCount()) return;
    byCode([&] {
        r->setData(column, kCellTypeRole, static_cast<int>(type));
        showCheckBox(r, column, effectiveType(r, column) == CellType::CheckBox);
    });
}

QTreeWidgetItem* ListBox::makeRow(const std::vector<std::string>& cells) const {
    auto* row = new RowItem;
    // Editable so that EditCell can open any cell; the tree starts no edit
    // by itself.
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
                  Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    for (size_t i = 0; i < cells.size() && static_cast<int>(i) < ColumnCount(); ++i) {
        row->setText(static_cast<int>(i), toQt(cells[i]));
    }
    for (int column = 0; column < ColumnCount(); ++column) {
        if (columnTypes_[static_cast<size_t>(column)] == CellType::CheckBox) {
            row->setCheckState(column, Qt::Unchecked);
        }
    }
    return row;
}

void ListBox::AddRow(const std::string& text) {
    AddRow(std::vector<std::string>{text});
}

void ListBox::AddRow(const std::vector<std::string>& cells) {
    byCode([&] { tree()->addTopLevelItem(makeRow(cells)); });
}

void ListBox::InsertRow(int row, const std::string& text) {
    row = std::clamp(row, 0, ListCount());
    byCode([&] { tree()->insertTopLevelItem(row, makeRow({text})); });
}

void ListBox::RemoveRow(int row) {
    if (item(row) == nullptr) return;
    byCode([&] { delete tree()->takeTopLevelItem(row); });
}

void ListBox::DeleteAllRows() {
    byCode([&] { tree()->clear(); });
}

std::string ListBox::Cell(int row, int column) const {
    QTreeWidgetItem* r = item(row);
    return r ? fromQt(r->text(column)) : std::string();
}

void ListBox::setCell(int row, int column, const std::string& text) {
    QTreeWidgetItem* r = item(row);
    if (r == nullptr || column < 0 || column >= ColumnCount()) return;
    byCode([&] { r->setText(column, toQt(text)); });
}

bool ListBox::CellCheck(int row, int column) const {
    QTreeWidgetItem* r = item(row);
    return r && r->checkState(column) == Qt::Checked;
}

void ListBox::setCellCheck(int row, int column, bool checked) {
    QTreeWidgetItem* r = item(row);
    if (r == nullptr || column < 0 || column >= ColumnCount()) return;
    byCode([&] { r->setCheckState(column, checked ? Qt::Checked : Qt::Unchecked); });
}

std::any ListBox::RowTag(int row) const {
    auto* r = static_cast<RowItem*>(item(row));
    return r ? r->tag : std::any();
}

void ListBox::setRowTag(int row, std::any tag) {
    if (auto* r = static_cast<RowItem*>(item(row))) r->tag = std::move(tag);
}

int ListBox::ListIndex() const {
    const QList<QTreeWidgetItem*> selected = tree()->selectedItems();
    return selected.isEmpty() ? -1 : tree()->indexOfTopLevelItem(selected.first());
}

void ListBox::setListIndex(int row) {
    if (row < -1 || row >= ListCount()) return;
    if (row >= 0 && row == ListIndex()) {
        // Qt reports no change; the framework fired Change again.
        ++changeCount_;
        raise(Change);
        return;
    }
    if (row < 0) {
        tree()->clearSelection();
        return;
    }
    tree()->setCurrentItem(item(row));
    item(row)->setSelected(true);
}

bool ListBox::Selected(int row) const {
    QTreeWidgetItem* r = item(row);
    return r && r->isSelected();
}

int ListBox::ScrollPosition() const {
    return tree()->verticalScrollBar()->value();
}

void ListBox::setScrollPosition(int row) {
    // The tree lays rows out lazily; the range is right only after that.
    tree()->doItemsLayout();
    QScrollBar* bar = tree()->verticalScrollBar();
    bar->setValue(std::clamp(row, 0, bar->maximum()));
}

void ListBox::EditCell(int row, int column) {
    QTreeWidgetItem* r = item(row);
    if (r == nullptr || column < 0 || column >= ColumnCount()) return;
    tree()->editItem(r, column);
}

void ListBox::editorOpened(int row, int column) {
    editingRow_ = row;
    editingColumn_ = column;
    raise(CellGotFocus, row, column);
}

void ListBox::editorClosed() {
    const int row = editingRow_;
    const int column = editingColumn_;
    editingRow_ = editingColumn_ = -1;
    if (row >= 0) raise(CellLostFocus, row, column);
}

void ListBox::setDragReorderRows(bool enabled) {
    tree()->setDragEnabled(enabled);
    tree()->setAcceptDrops(enabled);
    tree()->viewport()->setAcceptDrops(enabled);
    tree()->setDropIndicatorShown(enabled);
}

std::unique_ptr<QMimeData> ListBox::rowDragData(int row) const {
    auto data = std::make_unique<QMimeData>();
    const QByteArray payload =
        QByteArray::number(row) + ' ' + QByteArray::number(reinterpret_cast<quintptr>(this));
    data->setData(kRowMimeType, payload);
    return data;
}

bool ListBox::acceptsDragOf(const QMimeData* data, int* row) const {
    if (data == nullptr || !data->hasFormat(kRowMimeType)) return false;
    const QList<QByteArray> parts = data->data(kRowMimeType).split(' ');
    if (parts.size() != 2 || parts[1].toULongLong() != reinterpret_cast<quintptr>(this)) {
        return false;
    }
    bool ok = false;
    const int from = parts[0].toInt(&ok);
    if (!ok || from < 0 || from >= ListCount()) return false;
    if (row) *row = from;
    return true;
}

void ListBox::rowDropped(int from, int before) {
    const int newPosition = before > from ? before - 1 : before;
    if (newPosition == from || raise(DragReorderRows, newPosition)) return;
    byCode([&] {
        const QSignalBlocker blocker(tree());
        QTreeWidgetItem* moved = tree()->takeTopLevelItem(from);
        tree()->insertTopLevelItem(newPosition, moved);
        tree()->setCurrentItem(moved);
        moved->setSelected(true);
    });
}

bool ListBox::onQtEvent(QObject* watched, QEvent* event) {
    if (watched == tree()->viewport() && event->type() == QEvent::MouseButtonPress &&
        tree()->isEnabled()) {
        changeCountAtPress_ = changeCount_;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = tree()->indexAt(at);
        if (index.isValid()) {
            const QRect cell = tree()->visualRect(index);
            if (raise(CellClick, index.row(), index.column(), at.x() - cell.x(),
                      at.y() - cell.y())) {
                return true;
            }
        }
    }
    if (watched == widget() && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (reachesKeyDown(key) && raise(KeyDown, keyText(key))) return true;
    }
    return Control::onQtEvent(watched, event);
}

}  // namespace fw::ui
