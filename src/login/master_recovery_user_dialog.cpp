#include "login/master_recovery_user_dialog.h"

namespace {

constexpr int kWidth = 516;
constexpr int kHeight = 127;
constexpr int kTextSize = 12;
constexpr int kAnswerLimit = 60;

}  // namespace

MasterRecoveryUserDialog::MasterRecoveryUserDialog() : Window("MasterRecoveryUserDialog") {
    // The start-up sets the program's window title here as on the login window.
    setTitle("Custodex");
    // Fixed size, a close box and nothing else. A close only hides it, as
    // the program's windows are kept unless their design ends them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedDesignSize(kWidth, kHeight);
    setKeptOnClose(true);

    // Every text at 12 points.
    setTextSize(kTextSize);

    // "Question:" over the question at the left, "Answer:" over the field at
    // the right, and one row of buttons and the status line below.
    StaticText1.setBounds(20, 10, 236, 20);
    QuestionText.setBounds(20, 32, 236, 40);
    StaticText3.setBounds(270, 10, 226, 20);
    AnswerField.setBounds(270, 32, 226, 22);
    PreviousButton.setBounds(20, 88, 100, 25);
    NextButton.setBounds(128, 88, 100, 25);
    StatusText.setBounds(240, 92, 176, 20);
    QuitButton.setBounds(426, 88, 70, 25);

    // Room for a question of two lines.
    QuestionText.setMultiline(true);
    AnswerField.setLimitText(kAnswerLimit);
    // Both step buttons are marked default; one button answers Return, and it
    // is the one that goes forward (and verifies at the last question).
    NextButton.setDefault(true);

    CX_HANDLE(NextButton, Action);
    CX_HANDLE(QuitButton, Action);
    CX_HANDLE(PreviousButton, Action);
}
