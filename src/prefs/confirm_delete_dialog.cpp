#include "prefs/confirm_delete_dialog.h"

#include "framework/text.h"
#include "prefs/prefs_state.h"

ConfirmDeleteDialog::ConfirmDeleteDialog() : Window("ConfirmDeleteDialog") {
    setTitle("Confirm User Data Deletion");
    // A movable modal window with a close box and a minimise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWidth(308);
    setHeight(143);
    YesButton.setBounds(20, 98, 80, 25);
    NoButton.setBounds(208, 98, 80, 25);
    // Return answers No: a deletion needs a deliberate Yes.
    NoButton.setDefault(true);
    StaticText1.setBounds(20, 14, 279, 61);
    StaticText1.setMultiline(true);
    StaticText1.setText("All the user's password data will be lost." + fw::CR + fw::CR +
                        "Are you sure you wish to delete this user?");
    setTabOrder(YesButton.widget(), NoButton.widget());
    CX_HANDLE(YesButton, Action);
    CX_HANDLE(NoButton, Action);
}

void ConfirmDeleteDialog::YesButton_Action() {
    Prefs::deleteUserConfirmed = true;
    Hide();
}

void ConfirmDeleteDialog::NoButton_Action() {
    Hide();
}
