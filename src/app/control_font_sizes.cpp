// The start-up's text sizes: the twelve controls of the main, floater and
// general message windows at size 12, set once more at run time. No handler
// of its own: an error passes to the Open event's.
#include "app/start_up_looks.h"
#include "delivery/floater_window.h"
#include "mainwindow/main_window.h"
#include "misc/general_message_dialog.h"

namespace Module1 {

namespace {
constexpr int kTextSize = 12;
}

void setControlFontSizes() {
    MainWindow& main = MainWindow_ImplicitInstance();
    main.VersionText.setTextSize(kTextSize);
    main.UsernameTitleText.setTextSize(kTextSize);
    main.UsernameText.setTextSize(kTextSize);
    main.PasswordTitleText.setTextSize(kTextSize);
    main.PasswordText.setTextSize(kTextSize);
    main.HelpText.setTextSize(kTextSize);
    main.CategoryPopupMenu.setTextSize(kTextSize);
    main.ServiceMenu.setTextSize(kTextSize);
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    floater.CategoryPopupMenu.setTextSize(kTextSize);
    floater.ServiceMenu.setTextSize(kTextSize);
    GeneralMessageDialog& message = GeneralMessageDialog_ImplicitInstance();
    message.MessageText.setTextSize(kTextSize);
    message.OKButton.setTextSize(kTextSize);
}

}  // namespace Module1
