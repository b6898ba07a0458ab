// The clue add-or-update prompt: asks, before the clue editor saves, whether
// the clue still typed in its fields goes into the list. The editor sets the
// question (addUpdateClueMode) first and reads the answer
// (addUpdateClueConfirmed) after the modal run. Both buttons close the
// window, so each prompt is a fresh window whose answer starts as No.
#pragma once

#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"

class AddUpdateClueDialog : public fw::ui::Window {
public:
    AddUpdateClueDialog();

    fw::ui::PushButton YesButton{*this, "Yes"};
    fw::ui::PushButton NoButton{*this, "No"};
    fw::ui::Label MessageText{*this};

    void YesButton_Action();
    void NoButton_Action();
    void Event_Open() override;
};

CX_IMPLICIT_INSTANCE(AddUpdateClueDialog)
