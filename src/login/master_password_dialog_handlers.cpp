// The login window's own handlers: the keys, the buttons, the timers, the
// slide to the saved position and the menu items.
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QObject>
#include <functional>

#include "mainwindow/menu_bar.h"
#include "util/logs.h"
#include "util/shell_state.h"
#include "framework/text.h"
#include "framework/ui/handler_guard.h"
#include "framework/ui/window_opacity.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "login/master_recovery_user_dialog.h"
#include "store/master_store_text.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace {

// Reports a press on the account popup, by the mouse or a key, before the
// popup's own handling changes the selection.
class PressWatcher : public QObject {
public:
    PressWatcher(QObject* parent, std::function<void()> pressed)
        : QObject(parent), pressed_(std::move(pressed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            pressed_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> pressed_;
};

constexpr int kSlideSteps = 4;
constexpr int kRecoveryWindowOffset = 40;

}  // namespace

void MasterPasswordDialog::bindHandlers() {
    CX_HANDLE(MasterPasswordField, KeyDown);
    CX_HANDLE(EnterButton, Action);
    CX_HANDLE(QuitButton, Action);
    CX_HANDLE(MasterPasswordRecoveryButton, MouseDown);
    CX_HANDLE(MasterPasswordRecoveryButton, MouseUp);
    CX_HANDLE(MasterPasswordRecoveryButton, Action);
    CX_HANDLE(UserAccountPopupMenu, Change);
    CX_MENU_HANDLER(FileQuit);
    CX_MENU_HANDLER(SyncShowMonitorItem);
    bindTimer(FocusTimer, "FocusTimer_Action", &MasterPasswordDialog::FocusTimer_Action);
    bindTimer(RemoveStatusMsgTimer, "RemoveStatusMsgTimer_Action",
              &MasterPasswordDialog::RemoveStatusMsgTimer_Action);
    bindTimer(MasterPasswordDialogMoveTimer, "MasterPasswordDialogMoveTimer_Action",
              &MasterPasswordDialog::MasterPasswordDialogMoveTimer_Action);
    const std::string pressLabel = labelOf("UserAccountPopupMenu_MouseDown");
    auto* watcher = new PressWatcher(UserAccountPopupMenu.combo(), [this, pressLabel] {
        fw::ui::runHandler(pressLabel, [this] { return UserAccountPopupMenu_MouseDown(); });
    });
    UserAccountPopupMenu.combo()->installEventFilter(watcher);
    // The popup's list is a window of its own; a click there picks the row.
    UserAccountPopupMenu.combo()->view()->viewport()->installEventFilter(watcher);
}

void MasterPasswordDialog::bindTimer(fw::Timer& timer, const char* handlerName,
                                     void (MasterPasswordDialog::*method)()) {
    const std::string label = labelOf(handlerName);
    timer.setAction(
        [this, label, method] { fw::ui::runHandler(label, [&] { (this->*method)(); }); });
}

bool MasterPasswordDialog::MasterPasswordField_KeyDown(const std::string& key) {
    if (key != fw::chr(13)) return false;
    // Return logs in; the carriage return never reaches the field.
    Login::DialogOpen = false;
    doEnterAction();
    return true;
}

void MasterPasswordDialog::EnterButton_Action() {
    Login::DialogOpen = false;
    doEnterAction();
}

// Ends the modal run with the program still locked: its caller then quits.
void MasterPasswordDialog::QuitButton_Action() {
    Hide();
}

bool MasterPasswordDialog::MasterPasswordRecoveryButton_MouseDown(int x, int y) {
    return MasterPasswordRecoveryButton.setButtonDownPict(x, y);
}

void MasterPasswordDialog::MasterPasswordRecoveryButton_MouseUp(int x, int y) {
    MasterPasswordRecoveryButton.setButtonUpPict(x, y);
}

void MasterPasswordDialog::MasterPasswordRecoveryButton_Action() {
    MasterPasswordField.setText("");
    MasterRecoveryUserDialog& recovery = MasterRecoveryUserDialog_ImplicitInstance();
    recovery.QuestionIndex = 0;
    // The button shows only while questions exist; the guard keeps an empty
    // list from reading past its end all the same.
    recovery.QuestionText.setDataText(
        Login::recoveryQuestions.empty() ? "" : Login::recoveryQuestions[0]);
    recovery.PreviousButton.setEnabled(false);
    recovery.AnswerArray.assign(Login::recoveryQuestions.size(), "");
    Login::isLoginPending = true;
    Login::DialogOpen = true;
    // The recovery window hides this one when it becomes active; hiding it
    // here too keeps a platform that activates no window from leaving both up.
    Hide();
    recovery.ShowModal();
}

void MasterPasswordDialog::FocusTimer_Action() {
    MasterPasswordField.SetFocus();
}

void MasterPasswordDialog::Event_Activate() {
    MasterPasswordField.SetFocus();
}

bool MasterPasswordDialog::UserAccountPopupMenu_MouseDown() {
    isUserAccountPopopMenu = true;
    return false;
}

void MasterPasswordDialog::RemoveStatusMsgTimer_Action() {
    StatusText.setText("");
    ServiceLoadProgressBar.setVisible(false);
}

void MasterPasswordDialog::MasterPasswordDialogMoveTimer_Action() {
    if (Login::masterMoveCount == kSlideSteps) {
        setLeft(Login::masterMoveEndLeft);
        setTop(Login::masterMoveEndTop);
        MasterPasswordDialogMoveTimer.setMode(fw::Timer::Mode::Off);
        MasterPasswordField.SetFocus();
        return;
    }
    setLeft(Login::masterMoveStartLeft + Login::masterMoveCount * Login::masterMoveStepLeft);
    setTop(Login::masterMoveStartTop + Login::masterMoveCount * Login::masterMoveStepTop);
    ++Login::masterMoveCount;
}

void MasterPasswordDialog::Event_Moved() {
    CommonModule::saveWindowStates();
    MasterRecoveryUserDialog& recovery = MasterRecoveryUserDialog_ImplicitInstance();
    recovery.setLeft(Left() + kRecoveryWindowOffset);
    recovery.setTop(Top() + kRecoveryWindowOffset);
    Login::masterWindowMoved = true;
}

void MasterPasswordDialog::Event_MouseEnter() {
    if (fw::ui::windowsCanBeTranslucent()) setOpacity(1);
}

void MasterPasswordDialog::Event_MouseExit() {
    if (fw::ui::windowsCanBeTranslucent()) setOpacity((10 - Store::windowTransparency) / 10.0);
}

void MasterPasswordDialog::Event_EnableMenuItems() {
    if (fw::ui::MenuItem* item = Menu_ImplicitInstance().findItem("SyncShowMonitorItem"))
        item->setEnabled(true);
}

// The standard quit goes on; the shell's shutdown marks the program as
// quitting, so the main window's close arms no quit timer.
bool MasterPasswordDialog::_FileQuit_Action() {
    return false;
}

bool MasterPasswordDialog::_SyncShowMonitorItem_Action() {
    Module1::showMonitor();
    Module1::writeMonitorLine("Detected OS: " + App::osName);
    Module1::writeMonitorLine("Username: " + Store::currentUserName);
    Module1::writeMonitorLine("No. of services loaded: " +
                              fw::formatCount(static_cast<double>(Store::serviceNames.size())));
    return true;
}
