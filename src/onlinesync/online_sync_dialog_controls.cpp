// The online account window's idle and syncing looks.
#include "onlinesync/online_sync_dialog.h"

#include <initializer_list>

// Sync Now passes false; endSync and the time-outs pass true, so a sync that ends by any of these
// ways leaves the window usable.
void OnlineSyncDialog::enableControls(bool enable) {
    for (fw::ui::Control* control : std::initializer_list<fw::ui::Control*>{
             &UsernameField, &PasswordField, &CreateAccountButton, &VerifyLoginButton,
             &ClearOnlineFileButton, &SyncEveryDayCheckBox, &SyncTimePopupMenu, &SyncNowButton,
             &EncryptPasswordField})
        control->setEnabled(enable);
    SyncProgressWheel.setVisible(!enable);
    for (fw::ui::Control* control : std::initializer_list<fw::ui::Control*>{
             &GeneratePINButton, &PINPadButton0, &PINPadButton1, &PINPadButton2, &PINPadButton3,
             &PINPadButton4, &PINPadButton5, &PINPadButton6, &PINPadButton7, &PINPadButton8,
             &PINPadButton9, &PINPadButtonComma, &PINPadButtonBack, &ClearPINButton})
        control->setEnabled(enable);
    // MyCloseButton_Action compares this caption to choose between stopping and closing.
    MyCloseButton.setCaption(enable ? "Close" : "Stop");
    // Enabled in both looks: a pressed Stop disables the button, and this gives it back.
    MyCloseButton.setEnabled(true);
}
