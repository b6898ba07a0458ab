// The recovery window's steps through the questions and the unlock once the
// answers are right.
#include <functional>

#include "framework/text.h"
#include "login/login_flow.h"
#include "login/login_services.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "login/master_recovery_user_dialog.h"
#include "store/category_popups.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"

namespace {

// An index outside the question list gives the empty text, so a step never reads past the end of
// recoveryQuestions.
std::string questionAt(int index) {
    const auto& questions = Login::recoveryQuestions;
    return index >= 0 && static_cast<size_t>(index) < questions.size() ? questions[index] : "";
}

}  // namespace

void MasterRecoveryUserDialog::Event_Activate() {
    MasterPasswordDialog_ImplicitInstance().Hide();
}

void MasterRecoveryUserDialog::QuitButton_Action() {
    Hide();
}

void MasterRecoveryUserDialog::PreviousButton_Action() {
    StatusText.setText("");
    // Nothing to step back to at the first question, or while AnswerArray does not reach the
    // current index, which is written next.
    if (QuestionIndex <= 0 || static_cast<size_t>(QuestionIndex) >= AnswerArray.size()) return;
    // Unlike Next, going back keeps even an empty answer, and does so before the index moves, so
    // that it lands under its own question.
    AnswerArray[QuestionIndex] = AnswerField.Text();
    --QuestionIndex;
    QuestionText.setDataText(questionAt(QuestionIndex));
    AnswerField.setText(AnswerArray[QuestionIndex]);
    PreviousButton.setEnabled(QuestionIndex > 0);
}

void MasterRecoveryUserDialog::NextButton_Action() {
    StatusText.setText("");
    const std::string answer = AnswerField.Text();
    if (answer.empty()) {
        StatusText.setText("Please enter an answer...");
        return;
    }
    // Only ever grown, so answers already typed stay. The size then decides which question is
    // last: with three, Next steps on at 0 and 1 and checks the answers at 2.
    if (AnswerArray.size() < Login::recoveryQuestions.size())
        AnswerArray.resize(Login::recoveryQuestions.size());
    // Without questions or answers, last would be -1 and the store below would write outside the
    // array.
    if (AnswerArray.empty()) return;
    const int last = static_cast<int>(AnswerArray.size()) - 1;
    if (QuestionIndex < last) {
        AnswerArray[QuestionIndex] = answer;
        ++QuestionIndex;
        QuestionText.setDataText(questionAt(QuestionIndex));
        StatusText.setText("");
        AnswerField.setText(AnswerArray[QuestionIndex]);
        AnswerField.SetFocus();
        PreviousButton.setEnabled(true);
        return;
    }
    AnswerArray[last] = answer;

    const Login::RecoveryCheck check = Login::checkRecoveryAnswers(AnswerArray);
    // The index and all answers stay as they are, so the user can retype this one or go back to an
    // earlier one.
    if (check == Login::RecoveryCheck::Wrong) {
        StatusText.setText("An answer is incorrect...");
        AnswerField.SetFocus();
        return;
    }
    finishRecovery(check != Login::RecoveryCheck::RightInOpenSession);
}

void MasterRecoveryUserDialog::finishRecovery(bool reloadStore) {
    StatusText.setText("Loading services...");
    PreviousButton.setEnabled(false);
    NextButton.setEnabled(false);
    QuitButton.setEnabled(false);
    AnswerField.setEnabled(false);
    // Ready for the next use, also when a step below fails.
    struct Reenable {
        // The destructor runs on each way out of finishRecovery, an exception included.
        MasterRecoveryUserDialog& window;
        ~Reenable() {
            window.PreviousButton.setEnabled(true);
            window.NextButton.setEnabled(true);
            window.QuitButton.setEnabled(true);
            window.AnswerField.setEnabled(true);
        }
    } reenable{*this};

    // After a lock the session's store is in memory as it was: like a login
    // after a lock, nothing is loaded again.
    if (reloadStore) {
        Module1::refillPickersAfterLoad();
        Login::loadDistributionJobsOfAccount();
    } else {
        Login::loadDistributionJobsUnlessLoaded();
    }
    if (fw::equalsCI(Store::currentUserName, "Default")) Login::DialogOpen = false;
    if (Store::getNewsOnLaunch) Login::loginServices().getLatestNews();
    Login::loginServices().alignSchedulerCounters();
    // Set after the loading steps, so an exception in one of them leaves the program locked and
    // this window open, and before Hide, which ends the modal run.
    Login::isUnlocked = true;
    Hide();
}
