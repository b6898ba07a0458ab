// The seam for what stops and asks the user: the beep and modal message boxes
// (the window layer adds questions, file dialogs and modal runs). The programs
// install the real dialogs; a test installs a script that records every text
// and fails on one it did not expect.
#pragma once

#include <string>

namespace fw {

class Interaction {
public:
    virtual ~Interaction() = default;
    virtual void beep() = 0;
    // Shows text in a modal box with its single default button and waits.
    virtual void messageBox(const std::string& text) = 0;
};

// The interaction in force. Until the programs install the real one, messages
// go to standard error and beeps are silent.
Interaction& interaction();
// Installs replacement (not owned) and returns the previous one.
Interaction* setInteraction(Interaction* replacement);

void beep();
void messageBox(const std::string& text);

}  // namespace fw
