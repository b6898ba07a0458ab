// The master password and clue editor: the master password and the list of
// recovery clues (question and answer pairs). Openers show it modally; Save
// and Cancel only hide it, and it is never closed, so its clue list and
// fields keep what was edited between openings. The master password in force
// is never put in its field: an empty field at Save keeps that password.
#pragma once

#include <string>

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
    // Set by the opener while no master password is in force (the first
    // start, a new account): Save then takes only a typed one.
    bool NoPasswordInForce = false;
    // Whether the last opening ended with a Save that took its password.
    bool Saved = false;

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
    // Hidden as designed; it carries the button style's help picture.
    CanvasButtonClass PasswordAdviceURLButton{*this};

    // The hover help line: shown only while this window is in front, black
    // for an enabled control and dark red for a disabled one.
    void helpEnterText(const std::string& text, bool enabled);
    void helpExitText();
    // Appends the typed clue, or rewrites row with it.
    void addClue();
    void updateClue(int row);
    // Rebuilds the clue arrays from the list and writes the data file;
    // answers whether the file was written.
    bool saveClueList();
    // Both windows' lock buttons, shown while a master password is set.
    void showLockButtons(bool visible);
    // Masks the password again.
    void displayPWTimerAction();

    void DisplayPasswordButton_Action();
    bool DisplayPasswordButton_MouseDown(int x, int y);
    bool PasswordAdviceURLButton_MouseDown(int x, int y);
    void PasswordAdviceURLButton_MouseUp(int x, int y);
    void DisplayPasswordButton_MouseUp(int x, int y);
    void QuestionAnswerListBox_Change();
    void AddButton_Action();
    void UpdateButton_Action();
    void RemoveButton_Action();
    void SaveButton_Action();
    void CancelButton_Action();
    // Installs the dialogs' Edit menu bar in builds that ask for it.
    void Event_Open() override;
    // The window system's close (a window manager's close key; the window
    // shows no close box) ends it as Cancel does.
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Deactivate() override;

private:
    void bindHandlers();
};

CX_IMPLICIT_INSTANCE(MasterRecoveryEntryDialog)
