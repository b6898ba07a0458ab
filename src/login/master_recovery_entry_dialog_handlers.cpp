// The master password and clue editor's handlers: the hover help, the
// unmask button, the clue list's buttons, Save and Cancel.
#include <QColor>
#include <QLabel>
#include <QPalette>

#include "delivery/floater_window.h"
#include "framework/text.h"
#include "framework/ui/handler_guard.h"
#include "framework/ui/unmask_toggle.h"
#include "login/add_update_clue_dialog.h"
#include "login/auto_lock.h"
#include "login/login_flow.h"
#include "login/login_services.h"
#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "misc/edit_menu_bar.h"
#include "store/data_file.h"
#include "store/jobs_file.h"
#include "store/master_store_text.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "util/error_box.h"

namespace {

// The whole field, however long.
constexpr int kWholeField = 32767;

const QColor kEnabledHelp(0, 0, 0);
const QColor kDisabledHelp(170, 0, 0);

const char* const kEnterAPassword =
    "Please enter a master password: without one nothing can be saved.";

}  // namespace

// Called once, at the end of the constructor. The labels passed along name the handler to the
// guard that runs it.
void MasterRecoveryEntryDialog::bindHandlers() {
    CX_HANDLE(DisplayPasswordButton, Action);
    CX_HANDLE(DisplayPasswordButton, MouseDown);
    CX_HANDLE(DisplayPasswordButton, MouseUp);
    CX_HANDLE(PasswordAdviceURLButton, MouseDown);
    CX_HANDLE(PasswordAdviceURLButton, MouseUp);
    CX_HANDLE(QuestionAnswerListBox, Change);
    CX_HANDLE(AddButton, Action);
    CX_HANDLE(UpdateButton, Action);
    CX_HANDLE(RemoveButton, Action);
    CX_HANDLE(SaveButton, Action);
    CX_HANDLE(CancelButton, Action);
    // The timer's method has no Control_Event name, so it is bound by hand under a label of that
    // form.
    const std::string timerLabel = labelOf("DisplayPasswordTimer_Action");
    DisplayPasswordTimer.setAction(
        [this, timerLabel] { fw::ui::runHandler(timerLabel, [this] { displayPWTimerAction(); }); });

    // One row for each control with hover help. The name only builds the handler labels, so it
    // must match the member's name.
    const struct {
        fw::ui::Control& control;
        const char* name;
        const char* help;
    } hovers[] = {
        {MasterPasswordField, "MasterPasswordField",
         "Allows you to set the 'Master Password', the password which protects your information "
         "from unauthorized users."},
        {DisplayPasswordButton, "DisplayPasswordButton",
         "Unmask the master password for 15 seconds."},
        {QuestionField, "QuestionField", "Enter the question for the clue here."},
        {AnswerField, "AnswerField", "Enter the answer for the clue here."},
        {QuestionAnswerListBox, "QuestionAnswerListBox",
         "Choose clues which only you know and which never change. 'My best friend' is a poor "
         "clue. 'My puppy's name when I was 6' is a good clue. The more clues you add, the more "
         "secure your information is."},
        {AddButton, "AddButton", "Add the entered clue to the list."},
        {UpdateButton, "UpdateButton", "Update the selected clue in the list."},
        {RemoveButton, "RemoveButton", "Remove the selected clue from the list."},
        {SaveButton, "SaveButton",
         "Save the list of clues and the master password to disk and then close this window."},
        {CancelButton, "CancelButton", "Close this window without saving."},
    };
    for (const auto& hover : hovers) {
        // The table is gone when this function returns, but the handlers live on. The address is
        // that of the window's own control, not of the table row, and the help text is copied into
        // the handler.
        fw::ui::Control* control = &hover.control;
        const std::string help = hover.help;
        // Enabled is asked at the moment of the hover, not here, so the colour follows a button
        // such as Update as it goes on and off.
        control->MouseEnter.bind(
            labelOf(std::string(hover.name) + "_MouseEnter"),
            [this, control, help] { helpEnterText(help, control->Enabled()); });
        control->MouseExit.bind(labelOf(std::string(hover.name) + "_MouseExit"),
                                [this] { helpExitText(); });
    }
}

void MasterRecoveryEntryDialog::helpEnterText(const std::string& text, bool enabled) {
    if (!ForeMost) return;
    QPalette palette = HelpText.label()->palette();
    palette.setColor(QPalette::WindowText, enabled ? kEnabledHelp : kDisabledHelp);
    HelpText.label()->setPalette(palette);
    HelpText.setText(text);
}

// Clears without testing ForeMost: a text shown while the window was in front must also go when
// the pointer leaves after another window took over.
void MasterRecoveryEntryDialog::helpExitText() {
    HelpText.setText("");
}

void MasterRecoveryEntryDialog::Event_Open() {
    Misc::installDialogEditMenuBar(*this);
}

void MasterRecoveryEntryDialog::Event_Activate() {
    ForeMost = true;
}

void MasterRecoveryEntryDialog::Event_Deactivate() {
    ForeMost = false;
}

// The helper gets the timer along with the field because the mask comes back through it, in
// displayPWTimerAction.
void MasterRecoveryEntryDialog::DisplayPasswordButton_Action() {
    fw::ui::pressUnmask(MasterPasswordField, DisplayPasswordTimer);
}

bool MasterRecoveryEntryDialog::DisplayPasswordButton_MouseDown(int x, int y) {
    return DisplayPasswordButton.setButtonDownPict(x, y);
}

void MasterRecoveryEntryDialog::DisplayPasswordButton_MouseUp(int x, int y) {
    DisplayPasswordButton.setButtonUpPict(x, y);
}

bool MasterRecoveryEntryDialog::PasswordAdviceURLButton_MouseDown(int x, int y) {
    return PasswordAdviceURLButton.setButtonDownPict(x, y);
}

void MasterRecoveryEntryDialog::PasswordAdviceURLButton_MouseUp(int x, int y) {
    PasswordAdviceURLButton.setButtonUpPict(x, y);
}

void MasterRecoveryEntryDialog::displayPWTimerAction() {
    fw::ui::maskAgain(MasterPasswordField);
}

// With no row selected the fields keep their text, so a clue being typed is not lost. Selecting a
// row overwrites both fields with its clue, ready for updateClue to write back.
void MasterRecoveryEntryDialog::QuestionAnswerListBox_Change() {
    const int row = QuestionAnswerListBox.ListIndex();
    if (row < 0) {
        UpdateButton.setEnabled(false);
        RemoveButton.setEnabled(false);
        return;
    }
    QuestionField.setText(QuestionAnswerListBox.Cell(row, 0));
    AnswerField.setText(QuestionAnswerListBox.Cell(row, 1));
    UpdateButton.setEnabled(true);
    RemoveButton.setEnabled(true);
}

// Checks nothing itself: both callers have already made sure that question and answer are filled.
// The row is added before the fields are cleared, since it is read from them.
void MasterRecoveryEntryDialog::addClue() {
    QuestionAnswerListBox.AddRow(
        std::vector<std::string>{QuestionField.Text(), AnswerField.Text()});
    QuestionField.setText("");
    AnswerField.setText("");
    QuestionField.SetFocus();
    QuestionField.setSelection(0, kWholeField);
}

void MasterRecoveryEntryDialog::updateClue(int row) {
    QuestionAnswerListBox.setCell(row, 0, QuestionField.Text());
    QuestionAnswerListBox.setCell(row, 1, AnswerField.Text());
    QuestionField.setText("");
    AnswerField.setText("");
    QuestionField.SetFocus();
    QuestionField.setSelection(0, kWholeField);
    // Index -1 is the state in which QuestionAnswerListBox_Change turns Update and Remove off, and
    // in which Save treats the next typed clue as a new one.
    QuestionAnswerListBox.setListIndex(-1);
}

// Tests for empty text only, so a question already in the list becomes a second row. The list
// alone changes here; the stored clues follow at Save.
void MasterRecoveryEntryDialog::AddButton_Action() {
    if (QuestionField.Text().empty()) {
        CommonModule::showMessage("Please enter a question in the 'Question' textbox.");
        return;
    }
    if (AnswerField.Text().empty()) {
        CommonModule::showMessage("Please enter an answer in the 'Answer' textbox.");
        return;
    }
    addClue();
}

void MasterRecoveryEntryDialog::UpdateButton_Action() {
    if (QuestionField.Text().empty()) {
        CommonModule::showMessage("Please enter a question into the 'Question' textbox");
        return;
    }
    if (AnswerField.Text().empty()) {
        CommonModule::showMessage("Please enter an answer into the 'Answer' textbox");
        return;
    }
    // The row is tested last: with empty fields and no selection, the message about the question
    // comes first.
    const int row = QuestionAnswerListBox.ListIndex();
    if (row < 0) {
        CommonModule::showMessage("No row in the listbox is selected for update");
        return;
    }
    updateClue(row);
}

void MasterRecoveryEntryDialog::RemoveButton_Action() {
    const int row = QuestionAnswerListBox.ListIndex();
    // The index is tested again although the button is off without a selection, because RemoveRow
    // needs a real row.
    if (row < 0) return;
    QuestionAnswerListBox.RemoveRow(row);
    QuestionField.setText("");
    AnswerField.setText("");
    QuestionField.SetFocus();
    QuestionField.setSelection(0, kWholeField);
    QuestionAnswerListBox.setListIndex(-1);
}

// Refills both arrays in one pass, so that a question and its answer share an index.
// Login::masterPassword goes into the write as it stands at the call, so a new password must be
// set before.
bool MasterRecoveryEntryDialog::saveClueList() {
    Login::recoveryQuestions.clear();
    Login::recoveryAnswers.clear();
    for (int row = 0; row < QuestionAnswerListBox.ListCount(); ++row) {
        Login::recoveryQuestions.push_back(QuestionAnswerListBox.Cell(row, 0));
        Login::recoveryAnswers.push_back(QuestionAnswerListBox.Cell(row, 1));
    }
    // The write answers with an empty result when no file was written, hence the negation.
    return !CommonModule::writeEncryptedFile(Login::ownDataFile(),
                                             CommonModule::buildMasterNameValuePairs(
                                                 Store::allCategoriesFilter, Login::masterPassword),
                                             false)
                .empty();
}

// The main window and the floater each have a lock button; switching them here keeps the two
// alike.
void MasterRecoveryEntryDialog::showLockButtons(bool visible) {
    MainWindow_ImplicitInstance().LockButton.setVisible(visible);
    FloaterWindow_ImplicitInstance().LockButton.setVisible(visible);
}

// Works in a fixed order: refuse a missing password, settle a clue still in the fields, change the
// password in memory, write the file, then either put the old password back or carry the jobs
// over. The window hides only at the end, so an early return leaves it open.
void MasterRecoveryEntryDialog::SaveButton_Action() {
    // The data file is never written under no master password: with none in
    // force the window takes none but a typed one, and stays open.
    const bool noneInForce = NoPasswordInForce || Login::masterPassword.empty();
    // NoPasswordInForce counts even when Login::masterPassword holds text, as for an account whose
    // password is still its own name.
    if (noneInForce && MasterPasswordField.Text().empty()) {
        CommonModule::showMessage(kEnterAPassword);
        MasterPasswordField.SetFocus();
        return;
    }
    // A clue typed but not yet added would miss the save, so it is offered first, before
    // saveClueList reads the list. Selecting a row fills both fields, so an unchanged selected
    // clue brings up the prompt too. With only one field filled there is no prompt and the list
    // stays as it is.
    if (!QuestionField.Text().empty() && !AnswerField.Text().empty()) {
        const int row = QuestionAnswerListBox.ListIndex();
        // The mode is set before the prompt opens and the answer read after it closes; row still
        // holds the selection from before the prompt.
        Login::addUpdateClueMode = row >= 0 ? "Update" : "Add";
        AddUpdateClueDialog_ImplicitInstance().ShowModal();
        if (Login::addUpdateClueConfirmed) {
            if (row >= 0)
                updateClue(row);
            else
                addClue();
        }
    }
    const std::string previousLast = Login::masterPasswordLast;
    // Filled only while empty, and before the new password is taken. Going from A to B stores A
    // here; a later change from B to C finds A and leaves it. If the first of these writes fails,
    // the password returns to A and this to empty.
    if (Login::masterPasswordLast.empty()) Login::masterPasswordLast = Login::masterPassword;
    const std::string previous = Login::masterPassword;
    // An empty field keeps the password in force, which is never shown here.
    if (!MasterPasswordField.Text().empty()) Login::masterPassword = MasterPasswordField.Text();
    showLockButtons(!Login::masterPassword.empty());
    // Tells a failed write from one that was not allowed at all. Where writing is off, a false
    // from saveClueList is no failure: the new password stays in memory and the window closes as
    // saved.
    const bool writable = CommonModule::dataFileWritesAllowed();
    const bool written = saveClueList();
    if (writable && !written) {
        // The write was refused or failed, and said so: the data file keeps
        // the old password, and so do memory and the jobs, or a later write
        // would part the data file from its jobs.
        Login::masterPassword = previous;
        Login::masterPasswordLast = previousLast;
        // The buttons were switched for the new password before the write, so they go back to
        // match the old one.
        showLockButtons(!previous.empty());
        // With none in force the program cannot go on: the window stays for
        // another try, or Cancel.
        if (noneInForce) return;
    } else if (written && Store::isVaultLoaded && fw::equalsCI(Store::currentUserName, "Default") &&
               !previous.empty() && previous != Login::masterPassword) {
        // The vault stays open under the new password, so later saves still
        // reach the disk. The distribution jobs are keyed by the master
        // password: once the data file holds the new one, they are written
        // again under it, or the next start could not read them.
        CommonModule::saveImportExportPrefs();
    }
    // Read by showMasterPasswordSetup after ShowModal returns, so it must be set before Hide ends
    // the modal run.
    Saved = true;
    Login::DialogOpen = false;
    // Also clears Login::isLoginPending, which the opener set, so the auto-lock counts again from
    // now.
    Module1::resetAutoLockDeadline();
    Login::loginServices().alignSchedulerCounters();
    Hide();
}

// Leaves Saved as the opener set it, so the opener must have cleared it. The stored clues and the
// password are untouched, since only Save writes them; rows added or removed in the list stay that
// way.
void MasterRecoveryEntryDialog::CancelButton_Action() {
    Login::DialogOpen = false;
    Hide();
}

// Lowers the flag as Cancel does, or the distribution scheduler would go on holding its queued
// jobs. There is no Hide here because the close itself takes the window away.
void MasterRecoveryEntryDialog::Event_Close() {
    Login::DialogOpen = false;
}
