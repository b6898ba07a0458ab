// A horizontal slider. ValueChanged fires for every change of Value, by the
// user or by code.
#pragma once

#include <QSlider>

#include "framework/ui/control.h"

namespace fw::ui {

class Slider : public Control {
public:
    explicit Slider(Container& parent);

    QSlider* slider() const { return static_cast<QSlider*>(widget()); }
    int Value() const { return slider()->value(); }
    void setValue(int value) { slider()->setValue(value); }
    int Minimum() const { return slider()->minimum(); }
    int Maximum() const { return slider()->maximum(); }
    void setMinimum(int value) { slider()->setMinimum(value); }
    void setMaximum(int value) { slider()->setMaximum(value); }

    Event<void()> ValueChanged;
};

}  // namespace fw::ui
