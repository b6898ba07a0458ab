/*
 * Presents one list box over two kinds of view: a tree widget whose items hold the cells, or a
 * tree view over RowModel, which converts its rows only when they are read. Most accessors branch
 * on model_ for that reason. A mouse press passes through onQtEvent first, then the view's own
 * selection, then rowPressed, and counters shared between these steps decide whether Change is
 * raised again. Drags and drops are handed from the view to the list box, which tells its own
 * moved rows from incoming text.
 */
#include "framework/ui/list_box.h"

#include <QAbstractListModel>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "framework/text_drag.h"
#include "framework/ui/drag_item_qt.h"
#include "framework/ui/picture_qt.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/window.h"

namespace fw::ui {
namespace {

constexpr int kCellTypeRole = Qt::UserRole + 2;
constexpr int kItalicRole = Qt::UserRole + 3;
const QString kRowMimeType = QStringLiteral("application/x-custodex-listbox-row");

// makeRow creates this type, and the tag and picture accessors cast tree items back to it without
// a check, so a plain QTreeWidgetItem must not be put in the tree.
struct RowItem final : QTreeWidgetItem {
    std::any tag;
    Picture picture;
};

// The view of either kind of list: drags out and drops go to the list box.
template <class Base>
class ListView final : public Base {
public:
    ListView(QWidget* parent, ListBox* owner) : Base(parent), owner_(owner) {}

protected:
    // None of these overrides calls Base, so Qt's built-in dragging and dropping of items stays
    // out of the way and the list box alone decides what a drag does.
    void startDrag(Qt::DropActions) override { owner_->startDragOut(); }
    void dragEnterEvent(QDragEnterEvent* event) override { owner_->dragMoved(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { owner_->dragMoved(event); }
    void dragLeaveEvent(QDragLeaveEvent*) override { owner_->dragLeft(); }
    void dropEvent(QDropEvent* event) override { owner_->dropped(event); }

private:
    ListBox* owner_;
};

// Lets the list box learn when a cell editor opens, and applies its row height and the italic role
// to the cells the view draws.
class CellDelegate final : public QStyledItemDelegate {
public:
    CellDelegate(QObject* parent, ListBox* owner) : QStyledItemDelegate(parent), owner_(owner) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // CellGotFocus is raised from here, before the view has received the editor, so a handler
        // cannot yet count on the editor being placed or filled.
        owner_->editorOpened(index.row(), index.column());
        return editor;
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A long list's one column fills its view and its rows are of the
        // designed height: the view asks for a row's size at every layout,
        // and measuring the text for a width no one reads would cost more
        // than laying out 10,000 rows.
        if (owner_->modelBacked() && owner_->DefaultRowHeight() > 0)
            return {owner_->view()->viewport()->width(), owner_->DefaultRowHeight()};
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Only the height is overridden; the width stays the measured one. A height of 0 leaves
        // the style's own.
        if (owner_->DefaultRowHeight() > 0) size.setHeight(owner_->DefaultRowHeight());
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(kItalicRole).toBool()) option->font.setItalic(true);
    }

private:
    ListBox* owner_;
};

// The framework's drag actions: default 0, copy 1, move 2, link 3.
int dragActionOf(Qt::DropAction action) {
    switch (action) {
        case Qt::CopyAction:
            return 1;
        case Qt::MoveAction:
            return 2;
        case Qt::LinkAction:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

// The rows of a Rows::Model list: converted for Qt only when read, so the
// view asks for the few it shows, not for all of them.
class RowModel final : public QAbstractListModel {
public:
    RowModel(QObject* parent, const ListBox* owner) : QAbstractListModel(parent), owner_(owner) {}

    void resetRows(std::vector<ListBox::Row> rows) {
        // A reset also clears the view's selection, and Qt does that without a selectionChanged
        // signal, so replacing the rows raises no Change.
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    void insert(int row, ListBox::Row value) {
        // The vector may change only between the begin and end calls, which let the view and its
        // selection renumber their rows. A row equal to the current size appends; callers keep the
        // number in range.
        beginInsertRows(QModelIndex(), row, row);
        rows_.insert(rows_.begin() + row, std::move(value));
        endInsertRows();
    }
    void remove(int row) {
        beginRemoveRows(QModelIndex(), row, row);
        rows_.erase(rows_.begin() + row);
        endRemoveRows();
    }
    ListBox::Row& at(int row) { return rows_[static_cast<size_t>(row)]; }
    const ListBox::Row& at(int row) const { return rows_[static_cast<size_t>(row)]; }
    // No roles are named, so the view reads text, icon and italic again.
    void changed(int row) { emit dataChanged(index(row), index(row)); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // The list is flat: only the invisible root has rows, and a row reports no children.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const ListBox::Row& row = at(index.row());
        if (role == Qt::DisplayRole) return toQt(row.text);
        if (role == Qt::DecorationRole && !row.picture.isNull()) return owner_->iconOf(row.picture);
        if (role == kItalicRole) return row.italic;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled
                               : Qt::NoItemFlags;
    }

private:
    const ListBox* owner_;
    std::vector<ListBox::Row> rows_;
};

namespace {

QWidget* makeView(QWidget* parent, ListBox* owner, ListBox::Rows rows) {
    if (rows == ListBox::Rows::Model) return new ListView<QTreeView>(parent, owner);
    return new ListView<QTreeWidget>(parent, owner);
}

}  // namespace

ListBox::ListBox(Container& parent, int columnCount, Rows rows)
    // The view only keeps the pointer until events arrive, after this
    // constructor has run.
    : Control(parent, makeView(parent.containerWidget(), this, rows)) {
    // view() can be used from here on, because the base constructor has stored the widget.
    QTreeView* v = view();
    if (rows == Rows::Model) {
        // The model is a child of the view and is deleted with it, so model_ owns nothing.
        model_ = new RowModel(v, this);
        v->setModel(model_);
    }
    v->setRootIsDecorated(false);
    v->setItemsExpandable(false);
    // Lets the view measure one row and use its height for the others, which keeps long lists
    // cheap but rules out rows of different heights.
    v->setUniformRowHeights(true);
    v->setHeaderHidden(true);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Makes the scroll bar count rows instead of pixels; ScrollPosition and setScrollPosition rely
    // on that.
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Editing then starts only through editItem, from rowPressed or EditCell.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* delegate = new CellDelegate(v, this);
    v->setItemDelegate(delegate);
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, connectionContext(),
                     [this] { editorClosed(); });
    setColumnCount(columnCount);
    // Mouse presses go to the viewport and key presses to the view itself, so both have to be
    // filtered.
    watch(v->viewport());
    // Has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    connectSelection();

    if (QTreeWidget* t = tree()) {
        QObject::connect(t, &QTreeWidget::itemChanged, connectionContext(),
                         [this](QTreeWidgetItem* row, int column) {
                             // itemChanged fires for changes made by code as well; those run
                             // inside byCode, so what remains is the user editing a cell or
                             // ticking its box.
                             if (codeChanges_ > 0) return;
                             raise(CellAction, tree()->indexOfTopLevelItem(row), column);
                         });
    }
    // The view emits pressed after it has updated the selection, which is what lets rowPressed see
    // whether this press changed anything.
    QObject::connect(v, &QAbstractItemView::pressed, connectionContext(),
                     [this](const QModelIndex& index) { rowPressed(index); });
    QObject::connect(v, &QAbstractItemView::doubleClicked, connectionContext(),
                     [this] { raise(DoubleClick); });
}

ListBox::~ListBox() = default;

void ListBox::connectSelection() {
    QObject::connect(view()->selectionModel(), &QItemSelectionModel::selectionChanged,
                     connectionContext(), [this] {
                         // Only Change is held back here; the view has its own connection to the
                         // selection model and still redraws.
                         if (quietSelection_ > 0) return;
                         ++changeCount_;
                         raise(Change);
                     });
}

// Compares the change count with the one onQtEvent noted before the view handled the press. If it
// was 5 and the press selects another row, selectionChanged has made it 6 and nothing more is
// raised. On the row already selected it is still 5, so Change is raised from here.
void ListBox::rowPressed(const QModelIndex& index) {
    const int row = index.row();
    // A press on the row already selected: Qt changes nothing, the
    // framework reported it again.
    if (view()->selectionMode() == QAbstractItemView::SingleSelection &&
        changeCount_ == changeCountAtPress_ && Selected(row)) {
        ++changeCount_;
        raise(Change);
    }
    QTreeWidgetItem* r = item(row);
    // With editOnSelectedRowClick_ set, the first press on a row only selects it and a later one
    // opens the editor. The test uses the state from before the press, since by now the row is
    // selected either way.
    if (r != nullptr && effectiveType(r, index.column()) == CellType::Editable &&
        (!editOnSelectedRowClick_ || pressedRowWasSelected_)) {
        tree()->editItem(r, index.column());
    }
}

// Runs a change with CellAction silenced. It is a counter so that calls can nest. Change does not
// look at it, so removing a selected row by code can still raise Change.
template <class F>
void ListBox::byCode(F&& change) {
    ++codeChanges_;
    change();
    --codeChanges_;
}

QModelIndex ListBox::indexOf(int row, int column) const {
    return view()->model()->index(row, column);
}

int ListBox::ColumnCount() const {
    return model_ ? 1 : tree()->columnCount();
}

void ListBox::setColumnCount(int count) {
    count = model_ ? 1 : std::max(1, count);
    if (QTreeWidget* t = tree()) t->setColumnCount(count);
    // columnTypes_ must keep as many entries as ColumnCount(), because effectiveType checks
    // against the count and then indexes the vector. Columns that remain keep their types and new
    // ones start as Normal.
    columnTypes_.resize(static_cast<size_t>(count), CellType::Normal);
}

void ListBox::setHasHeading(bool hasHeading) {
    view()->setHeaderHidden(!hasHeading);
}

void ListBox::setHeading(int column, const std::string& heading) {
    if (QTreeWidget* t = tree()) t->headerItem()->setText(column, toQt(heading));
}

void ListBox::setColumnWidths(const std::vector<int>& widths) {
    // Extra widths are ignored, and columns without one keep their width.
    for (size_t i = 0; i < widths.size() && static_cast<int>(i) < ColumnCount(); ++i) {
        view()->setColumnWidth(static_cast<int>(i), widths[i]);
    }
}

void ListBox::setDefaultRowHeight(int height) {
    rowHeight_ = std::max(0, height);
    // Makes the view ask the delegate for row sizes again, as they depend on the value just
    // stored.
    view()->doItemsLayout();
}

ListBox::CellType ListBox::CellTypeOf(int row, int column) const {
    return effectiveType(item(row), column);
}

// The cell's own type wins and Default falls back to the column's. In a CheckBox column a cell set
// to Normal is Normal, while one set to Default is a CheckBox. A missing row or a column out of
// range counts as Normal.
ListBox::CellType ListBox::effectiveType(const QTreeWidgetItem* row, int column) const {
    if (row == nullptr || column < 0 || column >= ColumnCount()) return CellType::Normal;
    const auto own = static_cast<CellType>(row->data(column, kCellTypeRole).toInt());
    if (own != CellType::Default) return own;
    return columnTypes_[static_cast<size_t>(column)];
}

namespace {

void showCheckBox(QTreeWidgetItem* row, int column, bool shown) {
    // A box that is already there keeps its tick; only a cell without a check state starts
    // unchecked.
    if (shown && !row->data(column, Qt::CheckStateRole).isValid()) {
        row->setCheckState(column, Qt::Unchecked);
    } else if (!shown) {
        // An invalid value removes the check state, and with it the box; Unchecked would leave an
        // empty box on screen.
        row->setData(column, Qt::CheckStateRole, QVariant());
    }
}

}  // namespace

void ListBox::setColumnType(int column, CellType type) {
    if (model_ || column < 0 || column >= ColumnCount()) return;
    // Default is stored as Normal because the column is the last place effectiveType looks, so its
    // fallback must be a real type.
    columnTypes_[static_cast<size_t>(column)] = type == CellType::Default ? CellType::Normal : type;
    byCode([&] {
        for (int row = 0; row < ListCount(); ++row) {
            // Asks for the effective type, so cells that have a type of their own are not
            // overruled by the column's.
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

// Builds a row that belongs to no tree yet; the caller passes it to the tree, which then owns it.
// Surplus cells are dropped and missing ones stay empty.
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
    if (model_) {
        // A model row has a single text, so only the first cell is kept, and an empty vector adds
        // an empty row.
        model_->insert(ListCount(), Row{cells.empty() ? std::string() : cells[0], {}, false});
        return;
    }
    byCode([&] { tree()->addTopLevelItem(makeRow(cells)); });
}

void ListBox::InsertRow(int row, const std::string& text) {
    // In a list of 5 rows, -3 inserts at the top and 99 becomes 5, which appends.
    row = std::clamp(row, 0, ListCount());
    if (model_) {
        model_->insert(row, Row{text, {}, false});
        return;
    }
    byCode([&] { tree()->insertTopLevelItem(row, makeRow({text})); });
}

void ListBox::RemoveRow(int row) {
    if (row < 0 || row >= ListCount()) return;
    if (model_) {
        model_->remove(row);
        return;
    }
    // takeTopLevelItem hands the item back to the caller, so it has to be deleted here.
    byCode([&] { delete tree()->takeTopLevelItem(row); });
}

void ListBox::DeleteAllRows() {
    if (model_) {
        model_->resetRows({});
        return;
    }
    byCode([&] { tree()->clear(); });
}

void ListBox::setRows(std::vector<Row> rows) {
    if (model_) {
        model_->resetRows(std::move(rows));
        return;
    }
    byCode([&] {
        // Clearing the tree drops the selection; with the selection model's signals blocked this
        // raises no Change, in line with the model branch.
        const QSignalBlocker blocker(view()->selectionModel());
        tree()->clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(rows.size()));
        for (Row& row : rows) {
            auto* made = static_cast<RowItem*>(makeRow({row.text}));
            // The picture is stored beside the icon because RowPicture returns the picture itself,
            // which could not be recovered from a QIcon.
            made->picture = row.picture;
            if (!row.picture.isNull()) made->setIcon(0, iconOf(row.picture));
            if (row.italic) made->setData(0, kItalicRole, true);
            items.append(made);
        }
        // Adding the rows together tells the view once instead of once per row.
        tree()->addTopLevelItems(items);
    });
}

int ListBox::ListCount() const {
    return model_ ? model_->rowCount() : tree()->topLevelItemCount();
}

std::string ListBox::Cell(int row, int column) const {
    if (model_) {
        return row >= 0 && row < ListCount() && column == 0 ? model_->at(row).text : std::string();
    }
    QTreeWidgetItem* r = item(row);
    return r ? fromQt(r->text(column)) : std::string();
}

void ListBox::setCell(int row, int column, const std::string& text) {
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount()) return;
    if (model_) {
        model_->at(row).text = text;
        // The model does not notice a write through at(); without this call the view would keep
        // showing the old text until something else repainted the row.
        model_->changed(row);
        return;
    }
    byCode([&] { item(row)->setText(column, toQt(text)); });
}

bool ListBox::CellCheck(int row, int column) const {
    QTreeWidgetItem* r = item(row);
    // A cell without a check box has no check state, which Qt reads as Unchecked, so the answer is
    // false.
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

bool ListBox::CellItalic(int row, int column) const {
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount()) return false;
    // Italic belongs to the whole row in a model list; the range check above has already limited
    // the column to 0.
    if (model_) return model_->at(row).italic;
    return item(row)->data(column, kItalicRole).toBool();
}

void ListBox::setCellItalic(int row, int column, bool italic) {
    if (row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount()) return;
    if (model_) {
        model_->at(row).italic = italic;
        model_->changed(row);
        return;
    }
    byCode([&] { item(row)->setData(column, kItalicRole, italic); });
}

Picture ListBox::RowPicture(int row) const {
    if (row < 0 || row >= ListCount()) return {};
    if (model_) return model_->at(row).picture;
    return static_cast<RowItem*>(item(row))->picture;
}

void ListBox::setRowPicture(int row, const Picture& picture) {
    if (row < 0 || row >= ListCount()) return;
    if (model_) {
        model_->at(row).picture = picture;
        model_->changed(row);
        return;
    }
    auto* r = static_cast<RowItem*>(item(row));
    r->picture = picture;
    byCode([&] { r->setIcon(0, picture.isNull() ? QIcon() : iconOf(picture)); });
}

// Looks the picture up by impl() and makes an icon only on a miss, so 1,000 rows sharing three
// impl() values need three icons. The search is linear and entries are not dropped here, so its
// cost follows the number of distinct pictures, not of rows.
QIcon ListBox::iconOf(const Picture& picture) const {
    for (const auto& [shown, icon] : icons_)
        if (shown.impl() == picture.impl()) return *icon;
    auto icon = std::make_shared<QIcon>(QPixmap::fromImage(drawableImage(picture)));
    icons_.emplace_back(picture, icon);
    return *icon;
}

void ListBox::setSelectionType(SelectionType type) {
    view()->setSelectionMode(type == SelectionType::Multiple ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
}

// Qt promises no order for the selected rows, so the lowest is searched for: with 7, 3 and 5
// selected the result is 3, and with none it is -1.
int ListBox::ListIndex() const {
    int first = -1;
    for (const QModelIndex& index : view()->selectionModel()->selectedRows())
        if (first < 0 || index.row() < first) first = index.row();
    return first;
}

void ListBox::setListIndex(int row) {
    if (row < -1 || row >= ListCount()) return;
    // The count matters with multiple selection: if rows 2 and 4 are selected, asking for 2
    // deselects 4, which Qt reports itself.
    if (row >= 0 && row == ListIndex() && SelCount() == 1) {
        // Qt reports no change; the framework fired Change again.
        ++changeCount_;
        raise(Change);
        return;
    }
    if (row < 0) {
        // This raises Change through selectionChanged if a row was selected, and leaves the
        // current index where it was.
        view()->clearSelection();
        return;
    }
    // Moves the current index too, which startDragOut reads. The Rows flag selects every column,
    // as selectedRows() lists only rows that are selected in full.
    view()->selectionModel()->setCurrentIndex(
        indexOf(row), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ListBox::Selected(int row) const {
    return row >= 0 && row < ListCount() && view()->selectionModel()->isRowSelected(row);
}

void ListBox::setSelected(int row, bool selected) {
    if (row < 0 || row >= ListCount()) return;
    view()->selectionModel()->select(
        indexOf(row), (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                          QItemSelectionModel::Rows);
}

void ListBox::clearSelectionWithoutChange() {
    // The selection model still tells the view, which draws the rows
    // unselected; only the Change is left out.
    ++quietSelection_;
    view()->selectionModel()->clear();
    --quietSelection_;
}

int ListBox::SelCount() const {
    return static_cast<int>(view()->selectionModel()->selectedRows().size());
}

int ListBox::ScrollPosition() const {
    return view()->verticalScrollBar()->value();
}

void ListBox::setScrollPosition(int row) {
    // The view lays rows out lazily; the range is right only after that.
    view()->doItemsLayout();
    QScrollBar* bar = view()->verticalScrollBar();
    // With 100 rows and room for 20 the maximum is 80, so a request for row 95 scrolls to 80.
    bar->setValue(std::clamp(row, 0, bar->maximum()));
}

void ListBox::EditCell(int row, int column) {
    if (model_ || row < 0 || row >= ListCount() || column < 0 || column >= ColumnCount()) return;
    tree()->editItem(item(row), column);
}

void ListBox::editorOpened(int row, int column) {
    // Remembered because closeEditor does not say which cell was edited.
    editingRow_ = row;
    editingColumn_ = column;
    raise(CellGotFocus, row, column);
}

void ListBox::editorClosed() {
    const int row = editingRow_;
    const int column = editingColumn_;
    // Reset before the raise: a handler may open another editor, whose cell must not be wiped
    // afterwards, and a repeated close signal finds -1 and raises nothing.
    editingRow_ = editingColumn_ = -1;
    if (row >= 0) raise(CellLostFocus, row, column);
}

void ListBox::updateAcceptDrops() {
    // Reordering and text drops share one Qt switch, so turning one off must leave it on while the
    // other needs it.
    const bool drops = reorderRows_ || acceptsTextDrop_;
    view()->setAcceptDrops(drops);
    view()->viewport()->setAcceptDrops(drops);
}

void ListBox::setDragReorderRows(bool enabled) {
    if (model_) return;
    reorderRows_ = enabled;
    // Shared with setEnableDrag in the same way: switching reordering off keeps drags enabled
    // while dragOut_ is set.
    view()->setDragEnabled(enabled || dragOut_);
    view()->setDropIndicatorShown(enabled);
    updateAcceptDrops();
}

void ListBox::setEnableDrag(bool enabled) {
    dragOut_ = enabled;
    view()->setDragEnabled(enabled || reorderRows_);
}

void ListBox::AcceptTextDrop() {
    acceptsTextDrop_ = true;
    updateAcceptDrops();
}

int ListBox::RowFromXY(int x, int y) const {
    // Takes control coordinates, while indexAt wants viewport ones. If a heading puts the viewport
    // at y 24, a point at y 30 is looked up at 6. Points on the heading or a scroll bar give -1.
    const QPoint at = view()->viewport()->mapFrom(widget(), QPoint(x, y));
    if (!view()->viewport()->rect().contains(at)) return -1;
    const QModelIndex index = view()->indexAt(at);
    return index.isValid() ? index.row() : -1;
}

std::unique_ptr<QMimeData> ListBox::rowDragData(int row) const {
    auto data = std::make_unique<QMimeData>();
    // The payload is the row number, a space and this list's address as a number. The address is
    // only compared, never followed, and it keeps one list from taking another's rows.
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
    // The number is checked against the present count, since rows may have been removed while the
    // drag was under way.
    if (!ok || from < 0 || from >= ListCount()) return false;
    if (row) *row = from;
    return true;
}

// Dragging out takes precedence over reordering when both are enabled. The DragRow handler fills
// the item and answers whether a drag should start at all.
void ListBox::startDragOut() {
    const int row = view()->currentIndex().row();
    if (dragOut_) {
        DragItem item;
        if (!raise(DragRow, item, row)) return;
        // The rectangle is in window coordinates, which Left and Top give even inside a group box.
        fw::textDrag().drag(window(), DragRect{Left(), Top(), Width(), Height()}, item.Text());
        return;
    }
    if (!reorderRows_ || row < 0) return;
    auto* drag = new QDrag(widget());
    // The drag takes ownership of the mime data, hence release(). exec returns only when the drag
    // has ended, so a drop on this list runs dropped() inside it.
    drag->setMimeData(rowDragData(row).release());
    drag->exec(Qt::MoveAction);
}

DragItem ListBox::dragItemAt(const QDropEvent& event) const {
    DragItem item = dragItemOf(*event.mimeData());
    // Drop positions are relative to the viewport; mapped to the control they match what RowFromXY
    // expects, so a handler can pass MouseX and MouseY straight to it.
    const QPoint at = view()->viewport()->mapTo(widget(), event.position().toPoint());
    item.setMouse(at.x(), at.y());
    return item;
}

// Serves enter and move events alike. Rows of this list are tried first, then text, and anything
// else is refused.
bool ListBox::dragMoved(QDragMoveEvent* event) {
    const QMimeData* mime = event->mimeData();
    if (reorderRows_ && acceptsDragOf(mime, nullptr)) {
        event->acceptProposedAction();
        return true;
    }
    // eventsLive is tested here because raise answers false before the window is open, and false
    // from DragOver means the drag is accepted.
    if (acceptsTextDrop_ && isTextDrag(mime) && widget()->isEnabled() && eventsLive()) {
        // Kept for dragLeft, since Qt's leave event carries neither data nor position.
        lastDragOver_ = dragItemAt(*event);
        if (!raise(DragOver, lastDragOver_.MouseX(), lastDragOver_.MouseY(), lastDragOver_,
                   dragActionOf(event->proposedAction()))) {
            event->acceptProposedAction();
            return true;
        }
    }
    event->ignore();
    return false;
}

void ListBox::dragLeft() {
    if (acceptsTextDrop_ && eventsLive()) raise(DragExit, lastDragOver_, 0);
}

void ListBox::dropped(QDropEvent* event) {
    const QMimeData* mime = event->mimeData();
    int from = -1;
    if (reorderRows_ && acceptsDragOf(mime, &from)) {
        // Counts the gap to drop into, not a row; below the last row it stays at the end.
        int before = ListCount();
        const QPoint at = event->position().toPoint();
        const QModelIndex over = view()->indexAt(at);
        if (over.isValid()) {
            before = over.row();
            // A drop on the upper half of row 2 gives gap 2, on the lower half gap 3.
            if (at.y() > view()->visualRect(over).center().y()) ++before;
        }
        // Copy, not move: the rows are moved here, and Qt must not remove
        // the dragged one afterwards.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        rowDropped(from, before);
        return;
    }
    if (!acceptsTextDrop_ || !isTextDrag(mime) || !widget()->isEnabled() || !eventsLive()) {
        event->ignore();
        return;
    }
    const DragItem item = dragItemAt(*event);
    // Read from the proposed action, so the handler learns what the source asked for, even though
    // the reply below is always a copy.
    const int action = dragActionOf(event->proposedAction());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    raise(DropObject, item, action);
}

void ListBox::rowDropped(int from, int before) {
    // Taking the row out moves the later ones up by one. From row 1 into gap 4 it ends at 3; from
    // row 3 into gap 1 it ends at 1; from row 2 into gap 3 it stays at 2 and nothing happens.
    const int newPosition = before > from ? before - 1 : before;
    // A handler that answers true has dealt with the move itself, and the list leaves its rows
    // alone.
    if (newPosition == from || raise(DragReorderRows, newPosition)) return;
    byCode([&] {
        // Silences the tree's signals only. The selection model is a separate object, so moving
        // and reselecting the row can still raise Change.
        const QSignalBlocker blocker(tree());
        // The same item is put back, so its tag, picture and check states travel with it.
        QTreeWidgetItem* moved = tree()->takeTopLevelItem(from);
        tree()->insertTopLevelItem(newPosition, moved);
        tree()->setCurrentItem(moved);
        moved->setSelected(true);
    });
}

bool ListBox::onQtEvent(QObject* watched, QEvent* event) {
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonPress &&
        view()->isEnabled()) {
        // The filter sees the press before the view does, so this count and the selected state
        // below are those from before the click; rowPressed compares against them.
        changeCountAtPress_ = changeCount_;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = view()->indexAt(at);
        pressedRowWasSelected_ = index.isValid() && Selected(index.row());
        if (index.isValid()) {
            const QRect cell = view()->visualRect(index);
            // The handler gets the point within the cell: a press at 112, 45 in a cell that starts
            // at 100, 40 arrives as 12, 5.
            if (raise(CellClick, index.row(), index.column(), at.x() - cell.x(),
                      at.y() - cell.y())) {
                // The view then never sees the press: no selection changes, no pressed signal
                // follows and no editor opens.
                return true;
            }
        }
    }
    if (watched == widget() && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // A key the handler takes does not reach the view, so an arrow key handled there moves no
        // selection; other keys go on to the view.
        if (reachesKeyDown(key) && raise(KeyDown, keyText(key))) return true;
    }
    return Control::onQtEvent(watched, event);
}

}  // namespace fw::ui
