// The shown service (its fields, notes and delivery buttons), the password's
// masking and the unmask button, and the expand button's switch to the
// floater window.
#include "delivery/floater_window.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "login/auto_lock.h"
#include "mainwindow/main_window.h"
#include "store/category_popups.h"
#include "store/main_window_in_use.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "util/guard.h"

namespace {

constexpr const char kBullet[] = "\xE2\x80\xA2";  // U+2022

}  // namespace

// Plain text passes through unchanged when masked is false. Otherwise the result has one bullet
// per character as fw::len counts them, not per byte: "abc" becomes three bullets, nine bytes of
// UTF-8. The mask therefore shows the password's length, and an empty password gives an empty
// mask.
std::string MainWindow::setPasswordText(const std::string& text, bool masked) {
    return Guarded("14", [&] {
        if (!masked) return text;
        std::string bullets;
        const int64_t characters = fw::len(text);
        for (int64_t i = 0; i < characters; ++i)
            bullets += kBullet;
        return bullets;
    });
}

// Fills the labels of this window, then sets each delivery button together with its twin in the
// floater, so both windows offer the same actions whichever of them shows.
void MainWindow::changeServiceLabels() {
    Guarded("6", [&] {
        FloaterWindow& floater = FloaterWindow_ImplicitInstance();
        const int i = Module1::findSelectedServiceIndex();
        // A negative index means no service is selected. This branch blanks the fields, restores
        // the default titles and returns before the index can reach the Store arrays.
        if (i < 0) {
            UsernameText.setText("");
            PasswordText.setText("");
            UsernameTitleText.setText("Username:");
            PasswordTitleText.setText("Password:");
            NotesField.setText("");
            NotesField.Refresh();
            for (CanvasButtonClass* button :
                 {&WebButton, &floater.WebButton, &UsernameClipBButton,
                  &floater.UsernameClipBButton, &PasswordClipBButton, &floater.PasswordClipBButton,
                  &TextclipButton, &floater.TextclipButton})
                button->setVisible(false);
            return;
        }
        const std::string& username = Store::serviceUsernames[i];
        const std::string& password = Store::servicePasswords[i];
        const std::string& labels = Store::serviceTypes[i];
        const std::string& notes = Store::serviceNotes[i];
        const std::string& web = Store::serviceWebAddresses[i];
        UsernameText.setDataText(username);
        PasswordText.setDataText(setPasswordText(password, Store::maskPasswords));
        // The type holds both titles around a slash, counted from 1: "Account/PIN" gives
        // "Account:" and "PIN:".
        UsernameTitleText.setText(fw::nthField(labels, "/", 1) + ":");
        PasswordTitleText.setText(fw::nthField(labels, "/", 2) + ":");
        // Stored notes carry a tab where a line ends; the field needs a carriage return there.
        NotesField.setText(fw::replaceAllExact(notes, fw::TAB, fw::CR));
        NotesField.Refresh();

        // These two words are stored in place of a missing value. The match is exact, letter case
        // included, and hides the matching copy button.
        const bool noUsername = username == "NoUsername";
        const bool noPassword = password == "NoPassword";
        // Notes alone make a text clip: with both placeholder words, no web address and notes
        // "abc", only the text clip button shows. A web address rules it out.
        const bool isTextclip = noUsername && noPassword && web.empty() && !notes.empty();
        const auto show = [](CanvasButtonClass& mine, CanvasButtonClass& twin, bool visible) {
            mine.setVisible(visible);
            twin.setVisible(visible);
        };
        show(UsernameClipBButton, floater.UsernameClipBButton, !noUsername);
        show(PasswordClipBButton, floater.PasswordClipBButton, !noPassword);
        show(WebButton, floater.WebButton, !web.empty());
        show(TextclipButton, floater.TextclipButton, isTextclip);
    });
}

// Draws the password again under the masking preference, so it turns back to bullets only while
// Store::maskPasswords is set. With no selection the label stays untouched.
void MainWindow::displayPWTimerAction() {
    // Ends quietly on a failure, leaving the label as it was.
    try {
        const int i = Module1::findSelectedServiceIndex();
        if (i < 0) return;
        PasswordText.setDataText(setPasswordText(Store::servicePasswords[i], Store::maskPasswords));
    } catch (...) {
    }
}

void MainWindow::DisplayPasswordTimer_Action() {
    displayPWTimerAction();
}

bool MainWindow::UnmaskButton_MouseDown(int x, int y) {
    return UnmaskButton.setButtonDownPict(x, y);
}

void MainWindow::UnmaskButton_MouseUp(int x, int y) {
    UnmaskButton.setButtonUpPict(x, y);
}

// Works as a toggle: the first press shows the password in clear and starts the timer, and a press
// while the timer is pending restores the preferred display and stops it.
void MainWindow::UnmaskButton_Action() {
    if (DisplayPasswordTimer.mode() == fw::Timer::Mode::Single) {
        displayPWTimerAction();
        DisplayPasswordTimer.setMode(fw::Timer::Mode::Off);
        return;
    }
    const int i = Module1::findSelectedServiceIndex();
    if (i < 0) return;
    // Passing false overrides the masking preference for this one display; the preference itself
    // is unchanged.
    PasswordText.setDataText(setPasswordText(Store::servicePasswords[i], false));
    DisplayPasswordTimer.setMode(fw::Timer::Mode::Single);
}

void MainWindow::doExpandButtonAction() {
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    floater.setLeft(Left());
    floater.setTop(Top());
    Hide();
    // The floater gets its position and the popups' contents before Show, so it appears in this
    // window's place with the same choices.
    copyPopupsToFloater();
    floater.Show();
    MainWindowState::mainWindowInUse = false;
    Module1::resetAutoLockDeadline();
}

bool MainWindow::ExpandButton_MouseDown(int x, int y) {
    return ExpandButton.setButtonDownPict(x, y);
}

void MainWindow::ExpandButton_MouseUp(int x, int y) {
    ExpandButton.setButtonUpPict(x, y);
}

void MainWindow::ExpandButton_Action() {
    doExpandButtonAction();
}
