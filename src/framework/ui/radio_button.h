// A radio button; the buttons of one container exclude each other. Action
// runs when the button becomes the selected one, by a click or by code.
#pragma once

#include <QRadioButton>
#include <string>

#include "framework/ui/control.h"

namespace fw::ui {

class RadioButton : public Control {
public:
    explicit RadioButton(Container& parent, const std::string& caption = "");

    QRadioButton* radio() const { return static_cast<QRadioButton*>(widget()); }
    bool Value() const { return radio()->isChecked(); }
    void setValue(bool selected) { radio()->setChecked(selected); }
    std::string Caption() const;
    void setCaption(const std::string& caption);

    Event<void()> Action;
};

}  // namespace fw::ui
