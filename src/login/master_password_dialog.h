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
};

CX_IMPLICIT_INSTANCE(MasterPasswordDialog)
