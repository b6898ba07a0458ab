/*
 * Lays out a two-button prompt and leaves its answer in shared Login state, where it outlives the
 * window. Opening resets the answer and picks the question; Yes sets the flag before closing,
 * while No just closes.
 */
#include "login/add_update_clue_dialog.h"

#include "framework/text.h"
#include "login/master_password_state.h"

namespace {

constexpr int kWidth = 321;
constexpr int kHeight = 138;
constexpr int kMinimumSize = 64;
constexpr int kTextSize = 12;

}  // namespace

AddUpdateClueDialog::AddUpdateClueDialog() : Window("AddUpdateClueDialog") {
    setTitle("Save Alert");
    // Resizable, with close, minimise and maximise buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setWidth(kWidth);
    setHeight(kHeight);
    setMinimumSize(kMinimumSize, kMinimumSize);

    setTextSize(kTextSize);

    MessageText.setBounds(22, 14, 277, 58);
    MessageText.setMultiline(true);
    YesButton.setBounds(22, 96, 80, 25);
    NoButton.setBounds(219, 96, 80, 25);

    CX_HANDLE(YesButton, Action);
    CX_HANDLE(NoButton, Action);
}

void AddUpdateClueDialog::Event_Open() {
    // The title bar's close button runs neither button handler, so this reset makes that way out
    // count as No too.
    Login::addUpdateClueConfirmed = false;
    // Any mode but "Update", an empty one included, asks the add question.
    MessageText.setText(
        fw::equalsCI(Login::addUpdateClueMode, "Update")
            ? "Do you wish to update the currently selected clue before saving the clue list?"
            : "Do you wish to add the entered clue to the clue list before saving?");
}

void AddUpdateClueDialog::YesButton_Action() {
    Login::addUpdateClueConfirmed = true;
    Close();
}

void AddUpdateClueDialog::NoButton_Action() {
    Close();
}
