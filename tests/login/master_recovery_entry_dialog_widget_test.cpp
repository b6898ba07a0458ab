// The master password and clue editor as designed: hidden, fixed, without a
// close box and kept; Update and Remove disabled until a clue is selected; a
// two-column clue list; the field limits; Save answers Return.
#include "login/master_recovery_entry_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>

#include "support/design_facts.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::shownText;
using MasterRecoveryEntryDialogTest = testsupport::WidgetTest;

// The window is fetched but not shown here, so the checks read the state in which it is made. The
// last check reads the keep flag and closes nothing.
TEST_F(MasterRecoveryEntryDialogTest, WindowIsMadeHiddenWithoutTitleBarButtons) {
    MasterRecoveryEntryDialog& window = MasterRecoveryEntryDialog_ImplicitInstance();
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Title(), "Master Password Preferences");
    EXPECT_TRUE(testsupport::hasFixedSize(window, 550, 439));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowCloseButtonHint));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.keptOnClose());
}

TEST_F(MasterRecoveryEntryDialogTest, ControlsHaveTheirDesignTextsAndStates) {
    MasterRecoveryEntryDialog& window = MasterRecoveryEntryDialog_ImplicitInstance();
    // Each row refers to a control of the window itself, not a copy, so the loop reads live state.
    // The text column also labels a failed check, and the last column holds the enabled state
    // expected before a clue is selected.
    const struct {
        const fw::ui::Control& control;
        const char* text;
        bool enabled;
    } cases[] = {
        {window.StaticText3, "Master Password:", true},
        {window.MasterPasswordField, "", true},
        {window.GroupBox1, "Master Password Recovery", true},
        {window.StaticText1, "Question:", true},
        {window.QuestionField, "", true},
        {window.StaticText2, "Answer:", true},
        {window.AnswerField, "", true},
        {window.AddButton, "Add Clue", true},
        {window.UpdateButton, "Update Clue", false},
        {window.RemoveButton, "Remove Clue", false},
        {window.HelpText, "", true},
        {window.SaveButton, "Save", true},
        {window.CancelButton, "Cancel", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownText(c.control), c.text);
        // Nothing in this test shows the window, so true here reflects the control's own setting,
        // not whether it is on the screen.
        EXPECT_TRUE(c.control.Visible()) << c.text;
        EXPECT_EQ(c.control.Enabled(), c.enabled) << c.text;
    }
    // With a start position of 0, rfind can match nowhere but at the beginning, so this tests a
    // prefix and leaves the rest of the hint free to change.
    EXPECT_EQ(window.HintText.Text().rfind("Please enter a master password and at least one", 0),
              0u);
}

TEST_F(MasterRecoveryEntryDialogTest, FieldsListAndButtonsAsTheEditorUsesThem) {
    MasterRecoveryEntryDialog& window = MasterRecoveryEntryDialog_ImplicitInstance();
    EXPECT_EQ(window.MasterPasswordField.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.MasterPasswordField.LimitText(), 60);
    EXPECT_EQ(window.QuestionField.LimitText(), 100);
    EXPECT_EQ(window.AnswerField.LimitText(), 60);

    EXPECT_EQ(window.QuestionAnswerListBox.ColumnCount(), 2);
    EXPECT_EQ(window.QuestionAnswerListBox.tree()->columnWidth(0), 340);
    EXPECT_EQ(window.QuestionAnswerListBox.ListCount(), 0);
    // No row is selected, which agrees with Update Clue and Remove Clue being disabled in the
    // table above.
    EXPECT_EQ(window.QuestionAnswerListBox.ListIndex(), -1);

    EXPECT_TRUE(window.SaveButton.Default());
    // The window has a CancelButton control, yet none is registered as its cancel button; Save
    // alone is checked as a default.
    EXPECT_EQ(window.cancelButton(), nullptr);
    // The timer is made with its period already set but does not run until its mode is changed.
    EXPECT_EQ(window.DisplayPasswordTimer.mode(), fw::Timer::Mode::Off);
    EXPECT_EQ(window.DisplayPasswordTimer.period(), 15000);
    EXPECT_FALSE(window.ForeMost);
}

TEST_F(MasterRecoveryEntryDialogTest, ClueControlsSitInTheRecoveryGroup) {
    MasterRecoveryEntryDialog& window = MasterRecoveryEntryDialog_ImplicitInstance();
    // Disabling a parent widget disables its children too, so this reveals which controls lie
    // inside the group. Update Clue and Remove Clue would prove nothing here, being disabled from
    // the start; Save and the password field lie outside and keep their state.
    window.GroupBox1.setEnabled(false);
    EXPECT_FALSE(window.QuestionAnswerListBox.Enabled());
    EXPECT_FALSE(window.AddButton.Enabled());
    EXPECT_TRUE(window.SaveButton.Enabled());
    EXPECT_TRUE(window.MasterPasswordField.Enabled());
}

}  // namespace
