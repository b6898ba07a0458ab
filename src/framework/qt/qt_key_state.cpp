/*
 * Answers which modifier keys are down, from a source that can be replaced: the free functions go
 * through keyState(), which gives the installed object or else the one that asks Qt.
 */
#include <QGuiApplication>

#include "framework/key_state.h"

namespace fw {
namespace {

class QtKeyState final : public KeyState {
public:
    ModifierKeys modifiers() override {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
        // The keys held now, not those of the event being handled.
        const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
        return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                held.testFlag(Qt::AltModifier)};
    }
};

QtKeyState qtKeyState;
KeyState* installed = nullptr;

}  // namespace

KeyState& keyState() {
    return installed ? *installed : qtKeyState;
}

KeyState* setKeyState(KeyState* replacement) {
    // Never null: with nothing installed this is the built-in object, so handing the result back
    // later restores it.
    KeyState* previous = &keyState();
    installed = replacement;
    return previous;
}

bool shiftKey() {
    return keyState().modifiers().shift;
}
bool controlKey() {
    return keyState().modifiers().control;
}
bool optionKey() {
    return keyState().modifiers().option;
}
// Reads the same flag as controlKey().
bool commandKey() {
    return keyState().modifiers().control;
}

}  // namespace fw
