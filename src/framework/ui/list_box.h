// A list box of rows and columns, with check-box and editable cells, a tag
// per row and rows the user can drag to a new place. As the framework had it:
// - Change fires for every change of the selection, made by the user or by
//   code, and again when the selected row is selected once more (by a click
//   or by setListIndex);
// - CellAction fires when the user ticks a check-box cell or finishes
//   editing a cell, not for changes made by code;
// - CellClick answers whether it handled the click (then nothing else
//   happens); the scroll position counts rows.
#pragma once

#include <QTreeWidget>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/control.h"

class QMimeData;

namespace fw::ui {

class ListBox : public Control {
public:
    enum class CellType { Default, Normal, CheckBox, Editable };

    explicit ListBox(Container& parent, int columnCount = 1);

    QTreeWidget* tree() const { return static_cast<QTreeWidget*>(widget()); }

    // Columns.
    int ColumnCount() const { return tree()->columnCount(); }
    void setColumnCount(int count);
    void setHasHeading(bool hasHeading);
    void setHeading(int column, const std::string& heading);
    void setColumnWidths(const std::vector<int>& widths);
    void setColumnType(int column, CellType type);
    void setCellType(int row, int column, CellType type);

    // Rows, from 0.
    void AddRow(const std::string& text);
    void AddRow(const std::vector<std::string>& cells);
    void InsertRow(int row, const std::string& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const { return tree()->topLevelItemCount(); }
    std::string List(int row) const { return Cell(row, 0); }
    std::string Cell(int row, int column) const;
    void setCell(int row, int column, const std::string& text);
    bool CellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    std::any RowTag(int row) const;
    void setRowTag(int row, std::any tag);

    // The selected row, -1 for none.
    int ListIndex() const;
    void setListIndex(int row);
    bool Selected(int row) const;
    int ScrollPosition() const;
    void setScrollPosition(int row);

    // Opens the cell's editor, as if the user had started editing it.
    void EditCell(int row, int column);
    // Lets the user drag rows to a new place in the list.
    void setDragReorderRows(bool enabled);
    // The drag data of a row, as a drag from this list carries it.
    std::unique_ptr<QMimeData> rowDragData(int row) const;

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

    // For the Qt side: a row dropped from `from` before row `before`.
    void rowDropped(int from, int before);
    void editorOpened(int row, int column);
    void editorClosed();
    bool acceptsDragOf(const QMimeData* data, int* row) const;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* item(int row) const { return tree()->topLevelItem(row); }
    QTreeWidgetItem* makeRow(const std::vector<std::string>& cells) const;
    CellType effectiveType(const QTreeWidgetItem* row, int column) const;
    // Changes made by code fire no CellAction.
    template <class F>
    void byCode(F&& change);

    std::vector<CellType> columnTypes_;
    int codeChanges_ = 0;
    int changeCount_ = 0;
    int changeCountAtPress_ = -1;
    int editingRow_ = -1;
    int editingColumn_ = -1;
};

}  // namespace fw::ui
