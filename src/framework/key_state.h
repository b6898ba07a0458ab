// The keyboard's modifier keys as they are held down now (the framework's
// asynchronous key state). The Command key of the original system is the
// Control key here, so commandKey() and controlKey() read the same key;
// Option is Alt.
#pragma once

namespace fw {

struct ModifierKeys {
    bool shift = false;
    bool control = false;
    bool option = false;
};

class KeyState {
public:
    virtual ~KeyState() = default;
    virtual ModifierKeys modifiers() = 0;
};

KeyState& keyState();
// Installs replacement (not owned; nullptr restores the keyboard) and
// returns the previous one.
KeyState* setKeyState(KeyState* replacement);

bool shiftKey();
bool controlKey();
bool optionKey();
bool commandKey();

}  // namespace fw
