/*
 * Asks for a password and runs the import with it once the window is hidden. The import is
 * bracketed by an ImportMergeRun, whose lifetime marks it as running. Apart from that, the unmask
 * button and a timer share the work of showing the typed text and masking it again.
 */
#include "misc/import_cx_data_dialog.h"

#include <string>

#include "login/auto_lock.h"
#include "login/master_password_state.h"
#include "store/session_state.h"
#include "transfer/cx_data_file.h"
#include "util/error_box.h"

namespace {
constexpr int kWidth = 298;
constexpr int kHeight = 127;
// In the designs\' unit (pixels of the screen they were drawn for).
constexpr int kTextSize = 12;

// Holds the auto-lock and the scheduler's queued jobs off while the import
// and its summary run, whatever clears DialogOpen and isLoginPending
// meanwhile, and however the import ends.
class ImportMergeRun {
public:
    ImportMergeRun() { Login::importMergeRunning = true; }
    ~ImportMergeRun() {
        Login::importMergeRunning = false;
        // Set anew after the flag is cleared, since a deadline that passed during a long import
        // could otherwise lock at once.
        Module1::resetAutoLockDeadline();
    }
    // A copy's destructor would clear the flag while the import was still running.
    ImportMergeRun(const ImportMergeRun&) = delete;
    ImportMergeRun& operator=(const ImportMergeRun&) = delete;
};

}  // namespace

ImportCXDataDialog::ImportCXDataDialog() : Window("ImportCXDataDialog") {
    setTitle("Import CX Data");
    setWidth(kWidth);
    setHeight(kHeight);
    setMinimumSize(64, 64);
    setTextSize(kTextSize);

    ImportButton.setBounds(20, 86, 80, 25);
    ImportButton.setDefault(true);
    // Neither Default nor Cancel: Escape presses nothing.
    CancelButton.setBounds(197, 87, 80, 25);
    ServiceTitleText.setBounds(20, 15, 170, 20);
    MasterPasswordField.setBounds(20, 35, 170, 22);
    MasterPasswordField.setPassword(true);
    UnmaskButton.setBounds(196, 33, 26, 26);

    CX_HANDLE(ImportButton, Action);
    CX_HANDLE(CancelButton, Action);
    CX_HANDLE(UnmaskButton, MouseUp);
    CX_HANDLE(UnmaskButton, MouseDown);
    CX_HANDLE(UnmaskButton, Action);
    CX_HANDLE_TIMER(DisplayPasswordTimer);
}

void ImportCXDataDialog::ImportButton_Action() {
    // Not trimmed: a password of blanks is a password.
    const std::string password = Login::typedOrPasswordInForce(MasterPasswordField.Text());
    // Empty when nothing was typed and no password in force took its place. The window stays open
    // and DialogOpen stays set for another try.
    if (password.empty()) {
        CommonModule::showMessage(
            "Please enter the master password of the file you are importing.");
        return;
    }
    // From here DialogOpen no longer shows that work is under way; the guard below takes over.
    Login::DialogOpen = false;
    Hide();
    // Named so that it lasts until the function returns; an unnamed temporary would end before the
    // import began.
    const ImportMergeRun run;
    Module1::importCXDataFile(password);
}

void ImportCXDataDialog::CancelButton_Action() {
    Login::DialogOpen = false;
    Hide();
}

void ImportCXDataDialog::Event_Close() {
    Login::DialogOpen = false;
}

// The mouse handlers deal only with the button's picture; masking is left to UnmaskButton_Action.
bool ImportCXDataDialog::UnmaskButton_MouseDown(int x, int y) {
    return UnmaskButton.setButtonDownPict(x, y);
}

void ImportCXDataDialog::UnmaskButton_MouseUp(int x, int y) {
    UnmaskButton.setButtonUpPict(x, y);
}

void ImportCXDataDialog::UnmaskButton_Action() {
    // The timer's mode doubles as the record that the password is showing. A press at 0 seconds
    // shows it; a second at 5 masks it and stops the timer, which would otherwise mask it at 15.
    if (DisplayPasswordTimer.mode() == fw::Timer::Mode::Single) {
        displayPWTimerAction();
        DisplayPasswordTimer.setMode(fw::Timer::Mode::Off);
    } else {
        MasterPasswordField.setPassword(false);
        MasterPasswordField.Refresh();
        DisplayPasswordTimer.setMode(fw::Timer::Mode::Single);
    }
}

void ImportCXDataDialog::DisplayPasswordTimer_Action() {
    displayPWTimerAction();
}

// Shared by the timer and the second press; it leaves the timer's mode to the caller.
void ImportCXDataDialog::displayPWTimerAction() {
    MasterPasswordField.setPassword(true);
    MasterPasswordField.Refresh();
}
