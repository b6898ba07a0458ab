// A check box. Action follows every change of its state, whether the user
// clicked it or code set Value.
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
};

}  // namespace fw::ui
