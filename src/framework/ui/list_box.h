// A list box of rows and columns, with check-box and editable cells, a tag
// per row and rows the user can drag to a new place. As the framework had it:
// - Change fires for every change of the selection, made by the user or by
//   code, and again when the selected row is selected once more (by a click
//   or by setListIndex);
// - CellAction fires when the user ticks a check-box cell or finishes
//   editing a cell, not for changes made by code;
// - CellClick answers whether it handled the click (then nothing else
//   happens); the scroll position counts rows.
// A list can take several selected rows, show rows in italics and a picture
// per row, take dropped text (DragOver, DragExit, DropObject, with the row
// under the pointer from RowFromXY), and let the user drag its selected rows
// out as plain text, which any program takes (DragRow fills the drag).
//
// A list made with Rows::Model keeps its rows in one list model, turned into
// Qt texts only when drawn, so that setRows replaces 10,000 rows within a
// frame. It has one column of text, picture and italics; check boxes, cell
// editing, row tags and reordering are for Rows::Items lists only.
#pragma once

#include <QTreeWidget>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/picture.h"
#include "framework/ui/control.h"
#include "framework/ui/drag_item.h"

class QDragMoveEvent;
class QDropEvent;
class QIcon;
class QMimeData;

namespace fw::ui {

class RowModel;

class ListBox : public Control {
public:
    enum class CellType { Default, Normal, CheckBox, Editable };
    enum class Rows { Items, Model };
    enum class SelectionType { Single, Multiple };

    // One row of setRows.
    struct Row {
        std::string text;
        Picture picture;
        bool italic = false;
    };

    explicit ListBox(Container& parent, int columnCount = 1, Rows rows = Rows::Items);
    ~ListBox() override;

    // The view of both kinds; tree() only for a Rows::Items list (nullptr
    // otherwise).
    QTreeView* view() const { return static_cast<QTreeView*>(widget()); }
    QTreeWidget* tree() const { return model_ ? nullptr : static_cast<QTreeWidget*>(widget()); }
    bool modelBacked() const { return model_ != nullptr; }

    // Columns.
    int ColumnCount() const;
    void setColumnCount(int count);
    void setHasHeading(bool hasHeading);
    void setHeading(int column, const std::string& heading);
    void setColumnWidths(const std::vector<int>& widths);
    void setColumnType(int column, CellType type);
    void setCellType(int row, int column, CellType type);
    // The cell's type in force: its own, or its column's.
    CellType CellTypeOf(int row, int column) const;
    // Every row this high (0: the font's height).
    void setDefaultRowHeight(int height);
    int DefaultRowHeight() const { return rowHeight_; }

    // Rows, from 0.
    void AddRow(const std::string& text);
    void AddRow(const std::vector<std::string>& cells);
    void InsertRow(int row, const std::string& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    // Replaces every row at once; fires no Change and leaves none selected.
    void setRows(std::vector<Row> rows);
    int ListCount() const;
    std::string List(int row) const { return Cell(row, 0); }
    std::string Cell(int row, int column) const;
    void setCell(int row, int column, const std::string& text);
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    std::any RowTag(int row) const;
    void setRowTag(int row, std::any tag);
    bool CellItalic(int row, int column) const;
    void setCellItalic(int row, int column, bool italic);
    // The row's picture, shown before its first cell; the same shared
    // picture that was set, so it can be compared by identity.
    Picture RowPicture(int row) const;
    void setRowPicture(int row, const Picture& picture);

    // The selection. ListIndex is the first selected row, -1 for none;
    // setListIndex selects that row alone.
    void setSelectionType(SelectionType type);
    int ListIndex() const;
    void setListIndex(int row);
    bool Selected(int row) const;
    void setSelected(int row, bool selected);
    // Leaves no row selected or current and fires no Change, as setRows
    // does: for a caller that keeps rows it would replace by equal ones.
    void clearSelectionWithoutChange();
    int SelCount() const;
    int ScrollPosition() const;
    void setScrollPosition(int row);

    // Opens the cell's editor, as if the user had started editing it, with
    // its whole text selected.
    void EditCell(int row, int column);
    // A click on an editable cell of the row already selected opens its
    // editor; a click on another row only selects it (the list edits on
    // the first press otherwise).
    void setEditOnSelectedRowClick(bool enabled) { editOnSelectedRowClick_ = enabled; }
    // Lets the user drag rows to a new place in the list.
    void setDragReorderRows(bool enabled);
    // The drag data of a row, as a drag from this list carries it.
    std::unique_ptr<QMimeData> rowDragData(int row) const;
    // Lets the user drag the selected rows out; DragRow fills the drag.
    void setEnableDrag(bool enabled);
    // From now on the list takes dropped text and links.
    void AcceptTextDrop();
    // The row at (x, y) of the list (its own coordinates), from the rows'
    // places on screen; -1 where no row is.
    int RowFromXY(int x, int y) const;

    Event<void()> Change;
    Event<void(int row, int column)> CellAction;
    Event<bool(int row, int column, int x, int y)> CellClick;
    Event<void(int row, int column)> CellGotFocus;
    Event<void(int row, int column)> CellLostFocus;
    Event<void()> DoubleClick;
    Event<bool(const std::string& key)> KeyDown;
    // The user dropped a row so that it would be at newPosition; true keeps
    // the rows as they are (the handler moved them itself, or refuses).
    Event<bool(int newPosition)> DragReorderRows;
    // The user starts dragging rows out from row: true lets the drag start
    // with the text the handler gave the drag item.
    Event<bool(DragItem& item, int row)> DragRow;
    // A text drag moves over the list at (x, y); true refuses the drop.
    Event<bool(int x, int y, const DragItem& obj, int action)> DragOver;
    Event<void(const DragItem& obj, int action)> DragExit;
    Event<void(const DragItem& obj, int action)> DropObject;

    // For the Qt side.
    void rowDropped(int from, int before);
    void editorOpened(int row, int column);
    void editorClosed();
    bool acceptsDragOf(const QMimeData* data, int* row) const;
    void startDragOut();
    bool dragMoved(QDragMoveEvent* event);
    void dragLeft();
    void dropped(QDropEvent* event);
    QIcon iconOf(const Picture& picture) const;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* item(int row) const { return model_ ? nullptr : tree()->topLevelItem(row); }
    QTreeWidgetItem* makeRow(const std::vector<std::string>& cells) const;
    CellType effectiveType(const QTreeWidgetItem* row, int column) const;
    QModelIndex indexOf(int row, int column = 0) const;
    void connectSelection();
    void rowPressed(const QModelIndex& index);
    void updateAcceptDrops();
    DragItem dragItemAt(const QDropEvent& event) const;
    // Changes made by code fire no CellAction.
    template <class F>
    void byCode(F&& change);

    RowModel* model_ = nullptr;
    std::vector<CellType> columnTypes_;
    int codeChanges_ = 0;
    int quietSelection_ = 0;
    int changeCount_ = 0;
    int changeCountAtPress_ = -1;
    int editingRow_ = -1;
    int editingColumn_ = -1;
    int rowHeight_ = 0;
    bool editOnSelectedRowClick_ = false;
    bool pressedRowWasSelected_ = false;
    bool reorderRows_ = false;
    bool acceptsTextDrop_ = false;
    bool dragOut_ = false;
    DragItem lastDragOver_;
    // Pictures shown, each with its icon: rows share them.
    mutable std::vector<std::pair<Picture, std::shared_ptr<QIcon>>> icons_;
};

}  // namespace fw::ui
