// The online account window: the sync account's user name and password, the
// Encryption PIN with its pad, the daily sync time, the account requests and
// Sync Now. One instance for the whole run, created hidden when the data file
// is loaded; it is only ever hidden, so its controls keep their contents.
#pragma once

#include <string>

#include "delivery/canvas_button.h"
#include "framework/http_socket.h"
#include "framework/timer.h"
#include "framework/ui/bevel_button.h"
#include "framework/ui/check_box.h"
#include "framework/ui/group_box.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/progress.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class OnlineSyncDialog : public fw::ui::Window {
public:
    OnlineSyncDialog();

    // The account request in flight: "VerifyAccount", "CreateAccount" or
    // "ClearOnlineFile".
    std::string HTTPOperation;
    // Set when the user presses MyCloseButton while it reads "Stop"; only
    // Sync Now clears it.
    bool StopButtonPressed = false;
    // True while SocketTimeoutTimer runs as Stop's guard rather than as an
    // account request's time-out.
    bool stopGuardRunning = false;
    // Set by a press on the control; its change handler acts only then.
    bool isSyncTimePopupMenu = false;
    bool isSyncEveryDayCheckbox = false;

    // In creation order, which is also the keyboard order.
    fw::ui::PushButton MyCloseButton{*this, "Close"};
    fw::ui::CheckBox SyncEveryDayCheckBox{*this, "Sync Every Day At:"};
    fw::ui::PopupMenu SyncTimePopupMenu{*this};
    fw::ui::PushButton SyncNowButton{*this, "Sync Now"};
    fw::ui::Label ExportCategoriesTitleText1{*this, "Login Username:"};
    fw::ui::TextField UsernameField{*this};
    fw::ui::Label ExportCategoriesTitleText11{*this, "Login Password:"};
    fw::ui::TextField PasswordField{*this};
    fw::ui::PushButton VerifyLoginButton{*this, "Verify Login"};
    fw::ui::Label StatusText{*this, "Status:"};
    fw::ui::PushButton CreateAccountButton{*this, "Create Account"};
    // The account requests' socket; the sync transfers go on the main
    // window's.
    fw::HTTPSocket SyncSocket;
    fw::Timer SocketTimeoutTimer;
    fw::ui::ProgressWheel SyncProgressWheel{*this};
    CanvasButtonClass DisplayPasswordButton{*this};
    fw::Timer DisplayPasswordTimer;
    fw::ui::Label ExportCategoriesTitleText111{*this, "Encryption PIN:"};
    fw::ui::TextField EncryptPasswordField{*this};
    fw::Timer DisplayEncryptPasswordTimer;
    CanvasButtonClass DisplayEncryptPasswordButton{*this};
    fw::ui::PushButton ClearOnlineFileButton{*this, "Clear Online File"};
    fw::ui::Label ExportCategoriesTitleText1111{*this};
    fw::ui::GroupBox GroupBox1{*this, "Enter PIN"};
    fw::ui::BevelButton PINPadButton1{GroupBox1, "1"};
    fw::ui::BevelButton PINPadButton2{GroupBox1, "2"};
    fw::ui::BevelButton PINPadButton3{GroupBox1, "3"};
    fw::ui::BevelButton PINPadButton4{GroupBox1, "4"};
    fw::ui::BevelButton PINPadButton5{GroupBox1, "5"};
    fw::ui::BevelButton PINPadButton6{GroupBox1, "6"};
    fw::ui::BevelButton PINPadButton9{GroupBox1, "9"};
    fw::ui::BevelButton PINPadButton8{GroupBox1, "8"};
    fw::ui::BevelButton PINPadButton7{GroupBox1, "7"};
    fw::ui::BevelButton PINPadButton0{GroupBox1, "0"};
    fw::ui::BevelButton PINPadButtonComma{GroupBox1, ","};
    fw::ui::BevelButton PINPadButtonBack{GroupBox1, "<"};
    fw::ui::PushButton GeneratePINButton{*this, "Generate PIN"};
    fw::ui::Label ExportCategoriesTitleText{*this};
    fw::ui::PushButton ClearPINButton{*this, "Clear PIN"};
    fw::ui::PushButton PrintDetailsButton{*this, "Print Details"};

    // Every input control enabled or not, the progress wheel shown while
    // they are not, MyCloseButton captioned "Close" or "Stop" and enabled.
    void enableControls(bool enable);

    // Account requests and their replies.
    void VerifyLoginButton_Action();
    void CreateAccountButton_Action();
    void ClearOnlineFileButton_Action();
    void SyncSocket_PageReceived(const std::string& url, int httpStatus,
                                 const fw::HttpHeaders& headers, const std::string& content);
    void SocketTimeoutTimer_Action();

    // The daily sync box and time: a choice made with the mouse after
    // start-up makes the next daily check sync.
    bool SyncEveryDayCheckBox_MouseDown(int x, int y);
    void SyncEveryDayCheckBox_Action();
    bool SyncTimePopupMenu_MouseDown(int x, int y);
    void SyncTimePopupMenu_Change();

    // Sync Now, Stop and Close.
    void SyncNowButton_Action();
    void MyCloseButton_Action();

    // Letters and digits only; Tab moves the focus.
    bool UsernameField_KeyDown(const std::string& key);
    bool PasswordField_KeyDown(const std::string& key);
    bool EncryptPasswordField_KeyDown(const std::string& key);

    // The PIN pad, Generate PIN and Clear PIN.
    void appendToPIN(const std::string& text);
    void PINPadButtonBack_Action();
    void GeneratePINButton_Action();
    void ClearPINButton_Action();
    // The account's details on a page, through the print dialog.
    void PrintDetailsButton_Action();

    // Unmasking the two secrets for a while.
    void DisplayPasswordButton_Action();
    void DisplayPasswordTimer_Action();
    void displayPWTimerAction();
    void DisplayEncryptPasswordButton_Action();
    void DisplayEncryptPasswordTimer_Action();
    void displayEncryptedPWTimerAction();

    // The unmask buttons' presses.
    bool DisplayPasswordButton_MouseDown(int x, int y);
    void DisplayPasswordButton_MouseUp(int x, int y);
    bool DisplayEncryptPasswordButton_MouseDown(int x, int y);
    void DisplayEncryptPasswordButton_MouseUp(int x, int y);
};

CX_IMPLICIT_INSTANCE(OnlineSyncDialog)
