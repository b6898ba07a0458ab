// A popup menu. A row shows its text as given, every "&" included: rows hold
// names the user typed, and a popup row has no mnemonic. As the framework had
// it:
// - adding rows never selects one: ListIndex stays -1 until set, so adding
//   the first row fires no Change that looks like the user's pick;
// - Change fires whenever the selected row changes, by the user or by code;
//   removing the selected row or emptying the popup fires it once with
//   ListIndex -1; rows added or removed elsewhere keep the selected row;
// - the mouse wheel does not change the selection;
// - MouseDown reports a press of the mouse on the closed popup, before its
//   list opens, and answers whether the popup takes it: a press it takes
//   opens nothing.
#pragma once

#include <QComboBox>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class PopupMenu : public Control {
public:
    explicit PopupMenu(Container& parent);

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    void AddRow(const std::string& text);
    void InsertRow(int row, const std::string& text);
    void RemoveRow(int row);
    void DeleteAllRows();
    int ListCount() const;
    // The stored text of a row; "" when out of range.
    std::string List(int row) const;
    int ListIndex() const { return combo()->currentIndex(); }
    // -1 selects nothing; an index out of range is ignored.
    void setListIndex(int row);
    // The stored text of the selected row; "" with none.
    std::string Text() const { return List(ListIndex()); }

    Event<void()> Change;
    Event<bool(int x, int y)> MouseDown;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    // Runs a change of the rows without Qt's own selection changes, then
    // selects the row wanted.
    template <class F>
    void changeRows(int wanted, F&& change);
};

}  // namespace fw::ui
