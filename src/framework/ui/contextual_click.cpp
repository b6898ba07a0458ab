#include "framework/ui/contextual_click.h"

#include <QGuiApplication>

#include "framework/key_state.h"

namespace fw::ui {
namespace {

const PressInProgress* current = nullptr;

bool contextual(Qt::MouseButton button, bool control) {
    return button == Qt::RightButton || (button == Qt::LeftButton && control);
}

}  // namespace

PressInProgress::PressInProgress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    : previous_(current), button_(button), modifiers_(modifiers) {
    current = this;
}

PressInProgress::~PressInProgress() {
    current = previous_;
}

bool IsContextualClick() {
    // Control is read from the event and from the key state, which is how
    // the program sees the modifier keys everywhere else.
    if (current != nullptr)
        return contextual(current->button_,
                          current->modifiers_.testFlag(Qt::ControlModifier) || fw::controlKey());
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    if (held.testFlag(Qt::RightButton)) return true;
    return held.testFlag(Qt::LeftButton) && fw::controlKey();
}

}  // namespace fw::ui
