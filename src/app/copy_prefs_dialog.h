// The portable edition's first-run window: offers to copy a desktop
// account's data into the new portable data, and asks whether to keep
// synchronising with it. It only collects and checks the three answers
// (App::copyPrefsUsername, copyPrefsPassword, copyPrefsAutoSync); the
// new-document event fills it, shows it and acts on them.
#pragma once

#include "delivery/canvas_button.h"
#include "framework/timer.h"
#include "framework/ui/check_box.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class CopyPrefsDialog : public fw::ui::Window {
public:
    CopyPrefsDialog();

    fw::ui::TextField PasswordField{*this};
    fw::ui::Label MasterPasswordTitleText{*this, "Master Password:"};
    fw::ui::Label StaticText1{*this};
    fw::ui::PushButton ContinueButton{*this, "Continue"};
    fw::ui::Label StaticText2{*this};
    fw::ui::CheckBox AutoSyncCheckBox{*this, "Auto-Sync To Desktop"};
    fw::ui::Label UserNameTitleText{*this, "Sync To Username:"};
    fw::ui::PopupMenu UserAccountPopupMenu{*this};
    CanvasButtonClass UnmaskButton{*this};
    // Masks the password again 15 seconds after the unmask press.
    fw::Timer DisplayPasswordTimer{15000};

    void ContinueButton_Action();
    bool UnmaskButton_MouseDown(int x, int y);
    void UnmaskButton_MouseUp(int x, int y);
    void UnmaskButton_Action();
    void DisplayPasswordTimer_Action();
    bool _FileQuit_Action();
    void Event_Close() override;
};

CX_IMPLICIT_INSTANCE(CopyPrefsDialog)
