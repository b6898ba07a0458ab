// The progress bar (Value of Maximum) and the progress wheel (a busy sign
// shown while something runs).
#pragma once

#include <QProgressBar>

#include "framework/ui/control.h"

namespace fw::ui {

class ProgressBar : public Control {
public:
    explicit ProgressBar(Container& parent);

    QProgressBar* bar() const { return static_cast<QProgressBar*>(widget()); }
    int Value() const { return bar()->value(); }
    void setValue(int value) { bar()->setValue(value); }
    int Maximum() const { return bar()->maximum(); }
    void setMaximum(int maximum) { bar()->setMaximum(maximum); }
};

class ProgressWheel : public Control {
public:
    explicit ProgressWheel(Container& parent);
};

}  // namespace fw::ui
