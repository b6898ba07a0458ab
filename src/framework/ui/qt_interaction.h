// The interaction the programs install: Qt's beep and a message box shown
// through the dialogs seam, so that a test script answers it.
#pragma once

#include "framework/interaction.h"

namespace fw::ui {

class QtInteraction final : public Interaction {
public:
    void beep() override;
    void messageBox(const std::string& text) override;
};

}  // namespace fw::ui
