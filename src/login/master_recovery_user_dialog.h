// The recovery window: asks the stored recovery questions one at a time and
// takes one answer each, with a step back. The login window's key button
// opens it modally; its buttons only hide it.
#pragma once

#include <string>
#include <vector>

#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class MasterRecoveryUserDialog : public fw::ui::Window {
public:
    MasterRecoveryUserDialog();

    // The question on show, from 0.
    int QuestionIndex = 0;
    // The typed answer of question i at index i; the opener sizes it.
    std::vector<std::string> AnswerArray;

    fw::ui::Label StaticText1{*this, "Question:"};
    fw::ui::Label QuestionText{*this};
    fw::ui::TextField AnswerField{*this};
    fw::ui::Label StaticText3{*this, "Answer:"};
    fw::ui::PushButton NextButton{*this, "Next >>"};
    fw::ui::PushButton QuitButton{*this, "Quit"};
    fw::ui::Label StatusText{*this};
    fw::ui::PushButton PreviousButton{*this, "<< Previous"};

    void NextButton_Action();
    void QuitButton_Action();
    void PreviousButton_Action();
    // Hides the login window, whose modal run then ends with this one's.
    void Event_Activate() override;

private:
    // The unlock after right answers; reloadStore when the vault was opened
    // (or the answers of a version-1.0 store matched) rather than found open.
    void finishRecovery(bool reloadStore);
};

CX_IMPLICIT_INSTANCE(MasterRecoveryUserDialog)
