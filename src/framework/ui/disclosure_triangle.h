// A disclosure triangle: Value true is open (pointing down). Action follows
// every change of Value, by a click or by code.
#pragma once

#include <QToolButton>

#include "framework/ui/control.h"

namespace fw::ui {

class DisclosureTriangle : public Control {
public:
    explicit DisclosureTriangle(Container& parent);

    QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
    bool Value() const { return button()->isChecked(); }
    void setValue(bool open) { button()->setChecked(open); }

    Event<void()> Action;
};

}  // namespace fw::ui
