// An editable combo box: a text field with a list of rows. Unlike Qt's, it
// completes nothing while the user types and adds nothing to its rows on
// Return. Change fires when the selected row changes (user or code),
// TextChanged when the text changes. MouseDown and MouseUp bracket a press;
// when the press opens the list, MouseUp waits until the list closes, so a
// row picked with the mouse raises Change between the two.
#pragma once

#include <QComboBox>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class ComboBox : public Control {
public:
    explicit ComboBox(Container& parent);

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
    void AddRow(const std::string& text);
    void DeleteAllRows();
    int ListCount() const { return combo()->count(); }
    std::string List(int row) const;
    int ListIndex() const { return combo()->currentIndex(); }
    void setListIndex(int row);
    std::string Text() const;
    void setText(const std::string& text);

    Event<void()> Change;
    Event<void()> TextChanged;
    Event<bool(const std::string& key)> KeyDown;
    Event<bool(int x, int y)> MouseDown;
    Event<void(int x, int y)> MouseUp;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;

private:
    void listClosed();

    bool pressed_ = false;
    QPoint releasePoint_;
};

}  // namespace fw::ui
