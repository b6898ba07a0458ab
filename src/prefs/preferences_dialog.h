// The Preferences window. It exists, hidden, from start-up on: start-up and
// the store loader write the loaded settings into its controls long before
// the user opens it, and the button-style code reads the chosen style from
// ButtonStyleMenu, so its controls are part of the program's state: its Close
// button and its close box hide it, and the instance lives on.
#pragma once

#include <string>

#include "framework/ui/bevel_button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/group_box.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/radio_button.h"
#include "framework/ui/slider.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class PreferencesDialog : public fw::ui::Window {
public:
    PreferencesDialog();

    // In creation order.
    fw::ui::GroupBox UserAccountGroupBox{*this, "User Login Accounts"};
    fw::ui::PopupMenu UserAccountPopupMenu{UserAccountGroupBox};
    fw::ui::BevelButton AddUserAccountButton{UserAccountGroupBox, "+"};
    fw::ui::TextField UserAccountField{UserAccountGroupBox};
    fw::ui::BevelButton DeleteUserAccountButton{UserAccountGroupBox, "-"};
    fw::ui::Label StaticText2{*this, "Skin:"};
    fw::ui::PopupMenu SkinMenu{*this};
    fw::ui::CheckBox MaskPasswordsCheckBox{*this, "Mask Passwords"};
    fw::ui::Label HelpText{*this};
    fw::ui::CheckBox AutoSyncCheckBox{*this, "Auto-Sync To Desktop"};
    fw::ui::PushButton PrefCloseButton{*this, "Close"};
    fw::ui::TextField AutoLockTimeField{*this, "1200"};
    fw::ui::Label AutoLockTimeText{*this, "Second Auto-Lock Time"};
    fw::ui::GroupBox GroupBox2{*this, "Password Generator"};
    fw::ui::Label StaticText3{GroupBox2, "Size:"};
    fw::ui::TextField PasswordSizeField{GroupBox2};
    fw::ui::RadioButton HexadecimalRadioButton{GroupBox2, "Hexadecimal"};
    fw::ui::RadioButton AlphanumericRadioButton{GroupBox2, "Alphanumeric"};
    fw::ui::RadioButton NumericRadioButton{GroupBox2, "Numeric"};
    fw::ui::GroupBox GroupBox3{*this, "Username/Password Transfers"};
    fw::ui::RadioButton CopyToClipboardRadioButton{GroupBox3, "Copy To Clipboard"};
    fw::ui::RadioButton DragAndDropRadioButton{GroupBox3, "Drag And Drop"};
    fw::ui::RadioButton TimedPasteRadioButton{GroupBox3, "Timed Paste"};
    fw::ui::TextField TimedPasteField{GroupBox3};
    fw::ui::Label SecondsText{GroupBox3, "Secs."};
    fw::ui::CheckBox AutoEnterKeyPressCheckBox{GroupBox3, "Auto-Enter Key Press"};
    fw::ui::CheckBox GetNewsOnLaunchCheckBox{*this, "Get Latest News On Launch"};
    fw::ui::Label StaticText4{*this, "Button Style:"};
    fw::ui::PopupMenu ButtonStyleMenu{*this};
    fw::ui::Label TransparencyTitleText{*this, "Transparency: 0%"};
    fw::ui::Slider TransparencySlider{*this};

    // User accounts (preferences_dialog_accounts.cpp).
    void UserAccountPopupMenu_Change();
    void AddUserAccountButton_Action();
    bool UserAccountField_KeyDown(const std::string& key);
    void DeleteUserAccountButton_Action();

    // Settings stored at once, and the Close button (preferences_dialog_settings.cpp).
    void MaskPasswordsCheckBox_Action();
    void AutoSyncCheckBox_Action();
    void AutoEnterKeyPressCheckBox_Action();
    void GetNewsOnLaunchCheckBox_Action();
    void HexadecimalRadioButton_Action();
    void AlphanumericRadioButton_Action();
    void NumericRadioButton_Action();
    void CopyToClipboardRadioButton_Action();
    void DragAndDropRadioButton_Action();
    void TimedPasteRadioButton_Action();
    // Checks the typed auto-lock time and password size, stores the typed
    // values, writes the data file and hides the window; a refused value
    // keeps it open.
    void PrefCloseButton_Action();
    void setOtherPrefControls();

    // Skin, button style and transparency (preferences_dialog_skins.cpp,
    // preferences_dialog_style.cpp).
    void buildSkinsMenu();
    void SkinMenu_Change();
    // A new style is stored and applied at once, unless the button-style
    // routine's own fall-back selection raised the change.
    void ButtonStyleMenu_Change();
    void TransparencySlider_ValueChanged();

    // Hover help and key filters (preferences_dialog_help.cpp).
    void helpPrefsEnterText(const std::string& text, bool enabled);
    void helpPrefsExitText();
    bool itsAControlKey(const std::string& key);
    bool AutoLockTimeField_KeyDown(const std::string& key);
    bool PasswordSizeField_KeyDown(const std::string& key);
    bool TimedPasteField_KeyDown(const std::string& key);

    void Event_Open() override;
    // The close box: the window is hidden as by Close (it is kept), but
    // nothing typed is stored.
    void Event_Close() override;

private:
    void bindHelpHandlers();
};

CX_IMPLICIT_INSTANCE(PreferencesDialog)
