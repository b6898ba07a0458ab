// The login, recovery and clue windows' own behaviour: keys, limits, the key
// button, the slide, the monitor item, the clue editor's buttons and prompt.
#include <gtest/gtest.h>

#include <QPalette>
#include <stdexcept>

#include "app/monitor_dialog.h"
#include "delivery/floater_window.h"
#include "login/add_update_clue_dialog.h"
#include "login/login_fixture.h"
#include "login/master_recovery_entry_dialog.h"
#include "login/master_recovery_user_dialog.h"

namespace {

using testsupport::LoginTest;
using LoginWindowTest = LoginTest;

TEST_F(LoginWindowTest, ReturnInThePasswordFieldLogsInOnceAndIsNeverTyped) {
    startWith("Secret");
    MasterPasswordDialog& w = MasterPasswordDialog_ImplicitInstance();
    w.Show();
    type(w.MasterPasswordField, "wrong");
    QTest::keyClick(w.MasterPasswordField.lineEdit(), Qt::Key_Return);
    // A refused password empties the field, so the next try starts from nothing.
    EXPECT_EQ(w.StatusText.Text(), "Status: Password incorrect");
    EXPECT_EQ(w.MasterPasswordField.Text(), "");
    type(w.MasterPasswordField, "Secret");
    QTest::keyClick(w.MasterPasswordField.lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_FALSE(w.Visible());
    // The recorder counts one alignment per login. A Return taken by both the field and the
    // default Enter button would show up here as 2.
    EXPECT_EQ(services.alignments, 1) << "one login for one Return";
}

TEST_F(LoginWindowTest, TheSixtyFirstCharacterIsRefused) {
    MasterPasswordDialog& w = MasterPasswordDialog_ImplicitInstance();
    w.Show();
    type(w.MasterPasswordField, std::string(61, 'a'));
    EXPECT_EQ(w.MasterPasswordField.Text(), std::string(60, 'a'));
}

// An exception thrown halfway through a login must end in a message, and the window must still
// accept another try or a quit.
TEST_F(LoginWindowTest, AFailureInsideTheLoginLeavesTheControlsUsable) {
    struct FailingScheduler : testsupport::RecordingLoginServices {
        void alignSchedulerCounters() override { throw std::runtime_error("scheduler"); }
    } failing;
    // This object replaces the fixture's recorder, so it has to be given the Data folder again;
    // SetUp filled in only its own.
    failing.data = dataFolder;
    Login::setLoginServices(&failing);
    startWith("Secret");
    MasterPasswordDialog& w = MasterPasswordDialog_ImplicitInstance();
    w.Show();
    // The message has to be announced before the click, because the failure is reported while the
    // click is still being handled. Its text names the method that caught it.
    dialogs.expectMessage("MasterPasswordDialog.EnterButton_Action");
    type(w.MasterPasswordField, "Secret");
    testsupport::click(w.EnterButton);
    // These are the controls a user needs for another try; one left disabled by the interrupted
    // login would lock the user out of the window.
    for (const fw::ui::Control* c : std::initializer_list<const fw::ui::Control*>{
             &w.UserAccountPopupMenu, &w.QuitButton, &w.EnterButton, &w.MasterPasswordField,
             &w.MasterPasswordRecoveryButton})
        EXPECT_TRUE(c->Enabled());
}

TEST_F(LoginWindowTest, KeyButtonShowsAtALockOnlyWhileCluesExist) {
    startWith("Secret");
    MainWindow& main = shownMain();
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    EXPECT_FALSE(login.MasterPasswordRecoveryButton.Visible());
    Login::recoveryQuestions = {"First pet?"};
    // The handler is registered before the lock button is pressed, since the press opens the login
    // window and returns only when it has ended. Logging in is what ends it.
    dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
        EXPECT_TRUE(w.MasterPasswordRecoveryButton.Visible());
        logIn("Secret")(w);
    });
    testsupport::clickPicture(main.LockButton);
    // The second lock starts without clues, so the button shown a moment ago must be hidden again
    // and not keep its earlier state.
    Login::recoveryQuestions.clear();
    dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
        EXPECT_FALSE(w.MasterPasswordRecoveryButton.Visible());
        logIn("Secret")(w);
    });
    testsupport::clickPicture(main.LockButton);
}

// Five ticks make four steps: the first tick puts the window on the start place, the next three
// add one step each, and the last sets the end place itself. From 0 to 10 the step is 2, so adding
// alone would stop at 8; the last tick goes from 6 straight to 10.
TEST_F(LoginWindowTest, TheSlideTakesFourStepsAndLandsOnTheSavedPlace) {
    const struct {
        int startLeft, startTop, endLeft, endTop;
        std::vector<std::pair<int, int>> visits;
    } cases[] = {
        {100, 100, 180, 240, {{100, 100}, {120, 135}, {140, 170}, {160, 205}, {180, 240}}},
        {0, 50, 10, 50, {{0, 50}, {2, 50}, {4, 50}, {6, 50}, {10, 50}}},
        {300, 50, 290, 50, {{300, 50}, {298, 50}, {296, 50}, {294, 50}, {290, 50}}},
    };
    MasterPasswordDialog& w = MasterPasswordDialog_ImplicitInstance();
    for (const auto& c : cases) {
        Login::masterMoveStartLeft = c.startLeft;
        Login::masterMoveStartTop = c.startTop;
        Login::masterMoveEndLeft = c.endLeft;
        Login::masterMoveEndTop = c.endTop;
        // Integer division drops the remainder towards zero, so both directions fall short alike:
        // 10 / 4 is 2 and -10 / 4 is -2.
        Login::masterMoveStepLeft = (c.endLeft - c.startLeft) / 4;
        Login::masterMoveStepTop = (c.endTop - c.startTop) / 4;
        Login::masterMoveCount = 0;
        // The last tick of a slide switches the timer off, so each case has to start it anew.
        w.MasterPasswordDialogMoveTimer.setMode(fw::Timer::Mode::Multiple);
        for (const auto& [left, top] : c.visits) {
            w.MasterPasswordDialogMoveTimer.fire();
            EXPECT_EQ(w.Left(), left);
            EXPECT_EQ(w.Top(), top);
        }
        EXPECT_EQ(w.MasterPasswordDialogMoveTimer.mode(), fw::Timer::Mode::Off);
    }
}

TEST_F(LoginWindowTest, MovingTheLoginWindowPlacesTheRecoveryWindowBesideIt) {
    MasterPasswordDialog& w = MasterPasswordDialog_ImplicitInstance();
    w.setLeft(200);
    w.setTop(150);
    // The handler is called directly and reads the place set just before: 40 is added to each
    // coordinate, so 200 and 150 give 240 and 190.
    w.Event_Moved();
    EXPECT_EQ(MasterRecoveryUserDialog_ImplicitInstance().Left(), 240);
    EXPECT_EQ(MasterRecoveryUserDialog_ImplicitInstance().Top(), 190);
    EXPECT_TRUE(Login::masterWindowMoved);
}

TEST_F(LoginWindowTest, ShowActivityMonitorWritesThreeLines) {
    App::osName = "Linux 6.1";
    // Only the number of names matters here: three entries give the "3" looked for in the log.
    Store::serviceNames = {"a", "b", "c"};
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    login.Show();
    testsupport::pressShortcut(login, QKeySequence("Ctrl+B"));
    MonitorDialog& monitor = MonitorDialog_ImplicitInstance();
    EXPECT_TRUE(monitor.Visible());
    const std::string log = monitor.MsgField.Text();
    EXPECT_NE(log.find("Detected OS: Linux 6.1"), std::string::npos);
    EXPECT_NE(log.find("Username: Default"), std::string::npos);
    EXPECT_NE(log.find("No. of services loaded: 3"), std::string::npos);
    Store::serviceNames.clear();
}

TEST_F(LoginWindowTest, ASingleQuestionVerifiesAtOnceAndAnEmptyAnswerIsAskedFor) {
    startWith("Secret", {{"First pet?", "Rex"}});
    dressButtons();
    // Both handlers must stand before the login window opens, because the recovery window runs
    // inside it: the key button opens the second window while the first is still up.
    dialogs.onModal<MasterPasswordDialog>(
        [](MasterPasswordDialog& w) { testsupport::clickPicture(w.MasterPasswordRecoveryButton); });
    dialogs.onModal<MasterRecoveryUserDialog>([](MasterRecoveryUserDialog& r) {
        // Pressed with nothing typed, Next keeps the window open and asks for an answer. As the
        // only question is also the first, there is nothing to step back to.
        testsupport::click(r.NextButton);
        EXPECT_EQ(r.StatusText.Text(), "Please enter an answer...");
        EXPECT_FALSE(r.PreviousButton.Enabled());
        type(r.AnswerField, "Rex");
        testsupport::click(r.NextButton);
    });
    MainWindow_ImplicitInstance().displayMasterPasswordDialog();
    // No password was typed in this test; the right answer alone has unlocked the store.
    EXPECT_TRUE(Login::isUnlocked);
}

TEST_F(LoginWindowTest, StepsBackShowTheAnswersTypedBefore) {
    Login::recoveryQuestions = {"Q1", "Q2", "Q3"};
    MasterRecoveryUserDialog& r = MasterRecoveryUserDialog_ImplicitInstance();
    // The test prepares what the window works on: one answer slot for each of the three questions,
    // and the first question as the current one.
    r.AnswerArray.assign(3, "");
    r.QuestionIndex = 0;
    r.Show();
    type(r.AnswerField, "one");
    testsupport::click(r.NextButton);
    type(r.AnswerField, "two");
    testsupport::click(r.NextButton);
    // Unlike Next, Previous accepts an empty answer, so the user can leave the third question
    // unanswered and go back.
    type(r.AnswerField, "");
    testsupport::click(r.PreviousButton);
    EXPECT_EQ(r.QuestionText.Text(), "Q2");
    EXPECT_EQ(r.AnswerField.Text(), "two");
    testsupport::click(r.PreviousButton);
    EXPECT_EQ(r.AnswerField.Text(), "one");
    EXPECT_FALSE(r.PreviousButton.Enabled());
    // Two steps forward from the first question pass the second with its kept answer and reach the
    // third. Nothing is verified yet, and the third slot is still empty.
    testsupport::click(r.NextButton);
    testsupport::click(r.NextButton);
    EXPECT_EQ(r.AnswerArray, (std::vector<std::string>{"one", "two", ""}));
}

using ClueEditorTest = LoginTest;

TEST_F(ClueEditorTest, ButtonsCheckTheirFieldsWithTheirOwnTexts) {
    MasterRecoveryEntryDialog& e = MasterRecoveryEntryDialog_ImplicitInstance();
    e.Show();
    // The question is checked before the answer, so with both fields empty only this message
    // appears. Add and Update word their messages differently, and the texts must match exactly.
    dialogs.expectMessage("Please enter a question in the 'Question' textbox.");
    testsupport::click(e.AddButton);
    type(e.QuestionField, "Q");
    dialogs.expectMessage("Please enter an answer in the 'Answer' textbox.");
    testsupport::click(e.AddButton);
    EXPECT_EQ(e.QuestionAnswerListBox.ListCount(), 0);
    // Update is pressed with a clue selected whose fields were emptied.
    e.QuestionAnswerListBox.AddRow(std::vector<std::string>{"Q1", "A1"});
    // Selecting the row enables Update and brings the clue into the fields, which are then emptied
    // one at a time.
    testsupport::clickRow(e.QuestionAnswerListBox, 0);
    type(e.QuestionField, "");
    dialogs.expectMessage("Please enter a question into the 'Question' textbox");
    testsupport::click(e.UpdateButton);
    type(e.QuestionField, "Q");
    type(e.AnswerField, "");
    dialogs.expectMessage("Please enter an answer into the 'Answer' textbox");
    testsupport::click(e.UpdateButton);
    // Neither refused update has touched the row.
    EXPECT_EQ(e.QuestionAnswerListBox.Cell(0, 0), "Q1");
    // Without a selection the button is off; its own check still refuses.
    e.QuestionAnswerListBox.setListIndex(-1);
    type(e.AnswerField, "A");
    EXPECT_FALSE(e.UpdateButton.Enabled());
    dialogs.expectMessage("No row in the listbox is selected for update");
    // A disabled button takes no click, so its action is called directly to reach the check inside
    // it.
    e.UpdateButton_Action();
    EXPECT_EQ(e.QuestionAnswerListBox.ListCount(), 1);
}

TEST_F(ClueEditorTest, AddKeepsTheSelectionAndUpdateClearsIt) {
    MasterRecoveryEntryDialog& e = MasterRecoveryEntryDialog_ImplicitInstance();
    e.Show();
    e.QuestionAnswerListBox.AddRow(std::vector<std::string>{"Q1", "A1"});
    testsupport::clickRow(e.QuestionAnswerListBox, 0);
    EXPECT_EQ(e.QuestionField.Text(), "Q1");
    EXPECT_TRUE(e.UpdateButton.Enabled());
    type(e.QuestionField, "Q2");
    type(e.AnswerField, "A2");
    // The new clue goes to the end as a second row while the first stays selected, so the Update
    // below changes "Q1" and not the clue just added.
    testsupport::click(e.AddButton);
    EXPECT_EQ(e.QuestionAnswerListBox.ListCount(), 2);
    EXPECT_EQ(e.QuestionAnswerListBox.ListIndex(), 0);
    EXPECT_TRUE(e.RemoveButton.Enabled());
    type(e.AnswerField, "A1b");
    type(e.QuestionField, "Q1b");
    testsupport::click(e.UpdateButton);
    // Column 0 holds the question and column 1 the answer.
    EXPECT_EQ(e.QuestionAnswerListBox.Cell(0, 1), "A1b");
    EXPECT_EQ(e.QuestionAnswerListBox.ListIndex(), -1);
    EXPECT_FALSE(e.UpdateButton.Enabled());
}

TEST_F(ClueEditorTest, SaveAsksToAddOrUpdateTheTypedClueAndNoYesCarriesOver) {
    CommonModule::setDefaultPreferences("Default");
    // The save needs a data file to write to, and SetUp leaves this one unset.
    Store::accountPrefsFile = accountFile();
    MasterRecoveryEntryDialog& e = MasterRecoveryEntryDialog_ImplicitInstance();
    e.Show();
    type(e.MasterPasswordField, "pw");
    type(e.QuestionField, "Q1");
    type(e.AnswerField, "A1");
    // Both fields are filled and no row is selected, so the save offers to add the clue.
    dialogs.onModal<AddUpdateClueDialog>([](AddUpdateClueDialog& prompt) {
        EXPECT_EQ(prompt.MessageText.Text(),
                  "Do you wish to add the entered clue to the clue list before saving?");
        testsupport::click(prompt.YesButton);
    });
    testsupport::click(e.SaveButton);
    EXPECT_EQ(Login::recoveryQuestions, std::vector<std::string>{"Q1"});

    e.Show();
    // With a row selected and its answer changed, the same button now offers an update instead.
    testsupport::clickRow(e.QuestionAnswerListBox, 0);
    type(e.AnswerField, "changed");
    dialogs.onModal<AddUpdateClueDialog>([](AddUpdateClueDialog& prompt) {
        EXPECT_EQ(prompt.MessageText.Text(),
                  "Do you wish to update the currently selected clue before saving the clue "
                  "list?");
        // The Yes of the first prompt must be gone by now; if it stayed, closing this prompt
        // without an answer would count as consent.
        EXPECT_FALSE(Login::addUpdateClueConfirmed) << "the answer starts as No";
        testsupport::click(prompt.NoButton);
    });
    testsupport::click(e.SaveButton);
    // After No the list is saved as it stood, so the typed "changed" is dropped and "A1" remains.
    EXPECT_EQ(Login::recoveryAnswers, std::vector<std::string>{"A1"});

    // One field only: no prompt, no partial clue. An empty password field
    // keeps the password in force, since no data file is written under none:
    // the password and the lock buttons stay.
    e.Show();
    type(e.QuestionField, "");
    type(e.MasterPasswordField, "");
    testsupport::click(e.SaveButton);
    EXPECT_EQ(Login::masterPassword, "pw");
    EXPECT_TRUE(MainWindow_ImplicitInstance().LockButton.Visible());
    EXPECT_TRUE(FloaterWindow_ImplicitInstance().LockButton.Visible());
    // Only the first two saves have opened a prompt; the third added none.
    EXPECT_EQ(dialogs.modalsRun().size(), 2u);
}

TEST_F(ClueEditorTest, UnmaskShowsThePasswordUntilPressedAgainOrFifteenSeconds) {
    dressButtons();
    MasterRecoveryEntryDialog& e = MasterRecoveryEntryDialog_ImplicitInstance();
    e.Show();
    QLineEdit* field = e.MasterPasswordField.lineEdit();
    testsupport::clickPicture(e.DisplayPasswordButton);
    EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(e.DisplayPasswordTimer.period(), 15000);
    // Firing the timer stands for the 15000 milliseconds passing, so the test need not wait.
    e.DisplayPasswordTimer.fire();
    EXPECT_NE(field->echoMode(), QLineEdit::Normal);
    // The other way to mask again: the first press shows the password, the second hides it and
    // stops the timer, so no tick is left over for a later unmasking.
    testsupport::clickPicture(e.DisplayPasswordButton);
    testsupport::clickPicture(e.DisplayPasswordButton);
    EXPECT_NE(field->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(e.DisplayPasswordTimer.mode(), fw::Timer::Mode::Off);
}

TEST_F(ClueEditorTest, HoverHelpShowsOnlyInFrontAndDisabledInDarkRed) {
    MasterRecoveryEntryDialog& e = MasterRecoveryEntryDialog_ImplicitInstance();
    // The pointer enters before the window has been activated, so no help may appear; after
    // Event_Activate the same call writes the text.
    e.UpdateButton.MouseEnter();
    EXPECT_EQ(e.HelpText.Text(), "") << "not in front";
    e.Event_Activate();
    e.UpdateButton.MouseEnter();
    EXPECT_EQ(e.HelpText.Text(), "Update the selected clue in the list.");
    // With no row selected Update is disabled, which turns its help dark red; the enabled Save
    // button below gets plain black.
    EXPECT_EQ(e.HelpText.label()->palette().color(QPalette::WindowText), QColor(170, 0, 0));
    e.UpdateButton.MouseExit();
    EXPECT_EQ(e.HelpText.Text(), "");
    e.SaveButton.MouseEnter();
    EXPECT_EQ(e.HelpText.label()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

}  // namespace
