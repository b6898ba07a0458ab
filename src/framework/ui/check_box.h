// A check box. Action follows every change of its state, whether the user
// clicked it or code set Value. MouseDown reports a press of the mouse on
// the box, before the click changes anything, and answers whether the box
// takes it: a press it takes changes nothing.
#pragma once

#include <QCheckBox>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class CheckBox : public Control {
public:
    explicit CheckBox(Container& parent, const std::string& caption = "");

    QCheckBox* box() const { return static_cast<QCheckBox*>(widget()); }
    bool Value() const { return box()->isChecked(); }
    void setValue(bool checked) { box()->setChecked(checked); }
    std::string Caption() const;
    void setCaption(const std::string& caption);

    Event<void()> Action;
    Event<bool(int x, int y)> MouseDown;

protected:
    bool onQtEvent(QObject* watched, QEvent* event) override;
};

}  // namespace fw::ui
