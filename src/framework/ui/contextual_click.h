// The framework's test for a click that asks for a contextual menu: the
// secondary (right) button, or the primary button with Control held. Inside
// a control's MouseDown it answers for that press; elsewhere for the buttons
// held now.
#pragma once

#include <Qt>

namespace fw::ui {

bool IsContextualClick();

// Held by a control while its MouseDown handler runs: the press it reports.
class PressInProgress {
public:
    PressInProgress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    ~PressInProgress();
    PressInProgress(const PressInProgress&) = delete;
    PressInProgress& operator=(const PressInProgress&) = delete;

private:
    const PressInProgress* previous_;
    Qt::MouseButton button_;
    Qt::KeyboardModifiers modifiers_;
    friend bool IsContextualClick();
};

}  // namespace fw::ui
