// The master password and clue editor: the master password and the list of
// recovery clues (question and answer pairs). Openers show it modally; Save
// and Cancel only hide it, and it is never closed, so its list and fields
// keep what was edited between openings.
#pragma once

#include "delivery/canvas_button.h"
#include "framework/timer.h"
#include "framework/ui/group_box.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/list_box.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class MasterRecoveryEntryDialog : public fw::ui::Window {
public:
    MasterRecoveryEntryDialog();

    // True while this window is the active one.
    bool ForeMost = false;

    // Top to bottom.
    fw::ui::Label StaticText3{*this, "Master Password:"};
    fw::ui::TextField MasterPasswordField{*this};
    CanvasButtonClass DisplayPasswordButton{*this};
    fw::ui::Label HintText{*this};
    fw::ui::GroupBox GroupBox1{*this, "Master Password Recovery"};
    fw::ui::Label StaticText1{GroupBox1, "Question:"};
    fw::ui::TextField QuestionField{GroupBox1};
    fw::ui::Label StaticText2{GroupBox1, "Answer:"};
    fw::ui::TextField AnswerField{GroupBox1};
    // Column 0 the question, column 1 the answer.
    fw::ui::ListBox QuestionAnswerListBox{GroupBox1, 2};
    fw::ui::PushButton AddButton{GroupBox1, "Add Clue"};
    fw::ui::PushButton UpdateButton{GroupBox1, "Update Clue"};
    fw::ui::PushButton RemoveButton{GroupBox1, "Remove Clue"};
    fw::ui::Label HelpText{*this};
    fw::ui::PushButton SaveButton{*this, "Save"};
    fw::ui::PushButton CancelButton{*this, "Cancel"};
    // Masks the password again after it was shown.
    fw::Timer DisplayPasswordTimer;
};

CX_IMPLICIT_INSTANCE(MasterRecoveryEntryDialog)
