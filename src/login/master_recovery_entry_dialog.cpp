/*
 * Builds the master password editor's fixed layout and its starting state. The controls already
 * exist as members when the constructor body runs, so the body only places and configures them,
 * then binds their handlers. It loads neither a password nor clues.
 */
#include "login/master_recovery_entry_dialog.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace {

constexpr int kWidth = 550;
// The bottom buttons end at 404 + 25 = 429, which leaves a margin of 10.
constexpr int kHeight = 439;
constexpr int kPasswordLimit = 60;
constexpr int kQuestionLimit = 100;
constexpr int kAnswerLimit = 60;
constexpr int kQuestionColumnWidth = 340;
// The unmask button's hover help promises 15 seconds, so change the two together.
constexpr int kDisplayPasswordMs = 15000;

const char* const kHint =
    "Please enter a master password and at least one master password recovery clue - answering "
    "these questions correctly is the same as entering your master password, and gives you an "
    "easy and secure way to access your data again in case you ever forget your master "
    "password.";

}  // namespace

MasterRecoveryEntryDialog::MasterRecoveryEntryDialog()
    : Window("MasterRecoveryEntryDialog"), DisplayPasswordTimer(kDisplayPasswordMs) {
    setTitle("Master Password Preferences");
    // A document window with a title only: no close box, no minimise,
    // maximise or resize. The shared Edit menu bar, installed when it opens,
    // adds its height above this content size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedDesignSize(kWidth, kHeight);
    setKeptOnClose(true);
    setTextSize(12);

    StaticText3.setBounds(20, 16, 120, 20);
    MasterPasswordField.setBounds(146, 15, 200, 22);
    DisplayPasswordButton.setBounds(352, 13, 26, 26);
    HintText.setBounds(20, 48, 510, 64);
    // Controls inside the group are placed in window coordinates, not relative to it: the question
    // field runs from 118 to 118 + 398 = 516, inside the group's 20 to 530.
    GroupBox1.setBounds(20, 120, 510, 230);
    StaticText1.setBounds(34, 148, 80, 20);
    QuestionField.setBounds(118, 147, 398, 22);
    StaticText2.setBounds(34, 178, 80, 20);
    AnswerField.setBounds(118, 177, 398, 22);
    QuestionAnswerListBox.setBounds(34, 208, 482, 100);
    AddButton.setBounds(34, 316, 120, 25);
    UpdateButton.setBounds(164, 316, 120, 25);
    RemoveButton.setBounds(294, 316, 120, 25);
    HelpText.setBounds(20, 358, 510, 40);
    SaveButton.setBounds(340, 404, 90, 25);
    CancelButton.setBounds(440, 404, 90, 25);
    PasswordAdviceURLButton.setBounds(384, 13, 26, 26);
    PasswordAdviceURLButton.setVisible(false);

    MasterPasswordField.setPassword(true);
    MasterPasswordField.setLimitText(kPasswordLimit);

    HintText.setText(kHint);
    HintText.setMultiline(true);
    QPalette hint = HintText.label()->palette();
    hint.setColor(QPalette::WindowText, QColor(10, 21, 199));
    HintText.label()->setPalette(hint);

    QuestionField.setLimitText(kQuestionLimit);
    AnswerField.setLimitText(kAnswerLimit);
    // Only the question column has a set width: 340 of the list's 482, so the answers share the
    // other 142 with the scroll bar.
    QuestionAnswerListBox.setColumnWidths({kQuestionColumnWidth});
    QuestionAnswerListBox.tree()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Update and Remove need a selected row; QuestionAnswerListBox_Change turns them on.
    UpdateButton.setEnabled(false);
    RemoveButton.setEnabled(false);
    HelpText.setMultiline(true);
    // Return saves; the window has no Cancel button for Escape.
    SaveButton.setDefault(true);

    bindHandlers();
}
