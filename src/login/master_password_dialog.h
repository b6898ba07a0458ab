// The login window: the account popup, the master password field, Enter and
// Quit, a status line, the small progress bar of the service load and the
// key button that starts recovery by clues. The program only hides it; its
// close box ends the instance, and the next use makes a fresh one.
#pragma once

#include <string>

#include "delivery/canvas_button.h"
#include "framework/timer.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/progress.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class MasterPasswordDialog : public fw::ui::Window {
public:
    MasterPasswordDialog();

    // True from a press on the account popup until the account switching has
    // handled the change; a change made by the program switches nothing.
    bool isUserAccountPopopMenu = false;
    // The account switching's working value.
    std::string SelectedUserNameAccount;

    // In this order, which is also the tab order of those that take the focus.
    fw::ui::TextField MasterPasswordField{*this};
    fw::ui::Label MasterPasswordTitleText{*this, "Master Password:"};
    fw::ui::PushButton EnterButton{*this, "Enter"};
    fw::ui::PushButton QuitButton{*this, "Quit"};
    fw::ui::Label StatusText{*this};
    CanvasButtonClass MasterPasswordRecoveryButton{*this};
    fw::Timer FocusTimer;
    fw::ui::PopupMenu UserAccountPopupMenu{*this};
    fw::ui::Label UserNameTitleText{*this, "Username:"};
    fw::Timer RemoveStatusMsgTimer;
    fw::ui::ProgressBar ServiceLoadProgressBar{*this};
    fw::Timer MasterPasswordDialogMoveTimer;

    // Handlers.
    bool MasterPasswordField_KeyDown(const std::string& key);
    void EnterButton_Action();
    void QuitButton_Action();
    void MasterPasswordRecoveryButton_MouseUp(int x, int y);
    bool MasterPasswordRecoveryButton_MouseDown(int x, int y);
    void MasterPasswordRecoveryButton_Action();
    void FocusTimer_Action();
    // A press on the account popup, by the mouse or a key: what follows is
    // the user's change.
    bool UserAccountPopupMenu_MouseDown();
    // The account switching.
    void UserAccountPopupMenu_Change();
    void RemoveStatusMsgTimer_Action();
    void MasterPasswordDialogMoveTimer_Action();
    void Event_Activate() override;
    void Event_Moved() override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    // The activity monitor's item is on while the window is in front.
    void Event_EnableMenuItems() override;
    bool _FileQuit_Action();
    bool _SyncShowMonitorItem_Action();
    // The login flow of Enter and Return.
    void doEnterAction();

private:
    void bindHandlers();
    // Sets Enabled on the controls the login and the account switching lock
    // while they work; the popup only while auto-sync to the desktop is on.
    void setLoginControlsEnabled(bool enabled);
    // Runs a timer's action inside the catch-all helper under its label.
    void bindTimer(fw::Timer& timer, const char* handlerName,
                   void (MasterPasswordDialog::*method)());
};

CX_IMPLICIT_INSTANCE(MasterPasswordDialog)
