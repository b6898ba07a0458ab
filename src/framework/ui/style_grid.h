// A grid of text cells, rows and columns numbered from 1 as the grid plug-in
// had them. Each cell keeps its own top and left indent, the space between
// the cell's edge and its text.
#pragma once

#include <QTableWidget>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class StyleGrid : public Control {
public:
    explicit StyleGrid(Container& parent);

    QTableWidget* table() const { return static_cast<QTableWidget*>(widget()); }
    int Rows() const { return table()->rowCount(); }
    void setRows(int rows);
    int Cols() const { return table()->columnCount(); }
    void setCols(int cols);
    // Out-of-range rows and columns are ignored (read as 0 or "").
    int ColumnWidth(int col) const;
    void setColumnWidth(int col, int width);
    void setDefaultRowHeight(int height);
    std::string CellText(int row, int col) const;
    void setCellText(int row, int col, const std::string& text);
    int CellTopIndent(int row, int col) const;
    int CellLeftIndent(int row, int col) const;
    void setCellIndents(int row, int col, int top, int left);

private:
    // The cell's item, made when missing; nullptr out of range.
    QTableWidgetItem* cell(int row, int col) const;
};

}  // namespace fw::ui
