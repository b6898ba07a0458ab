/*
 * Builds the fixed-size question window and carries out its answer. Yes finds the service through
 * the main window's selection, has Editing turn it into a tombstone, rebuilds the menu, and then
 * exports and writes the data file. Each of the three ways out clears Login::DialogOpen.
 */
#include "editing/remove_confirm_dialog.h"

#include "editing/service_changes.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/category_popups.h"

RemoveConfirmDialog::RemoveConfirmDialog() : Window("RemoveConfirmDialog") {
    setTitle("Remove Service Confirmation");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedDesignSize(394, 110);
    setTextSize(12);
    setDesignVisible(true);
    MessageText.setBounds(20, 19, 352, 31);
    MessageText.setMultiline(true);
    YesButton.setBounds(47, 70, 69, 25);
    NoButton.setBounds(272, 70, 69, 25);
    // Return answers No: a removal needs a deliberate Yes.
    setDefaultButton(&NoButton);
    setTabOrder(YesButton.widget(), NoButton.widget());
    CX_HANDLE(YesButton, Action);
    CX_HANDLE(NoButton, Action);
}

void RemoveConfirmDialog::YesButton_Action() {
    MainWindow& main = MainWindow_ImplicitInstance();
    int row = main.ServiceMenu.ListIndex();
    // A negative index means that no service was found; the window then closes without a tombstone
    // or an export.
    const int i = Module1::findSelectedServiceIndex();
    if (i >= 0) {
        const std::string oldCategory = Editing::tombstoneService(i);
        const int rows = main.ServiceMenu.ListCount();
        if (rows > 0) {
            // The row must exist: with 5 rows, a row of 5 becomes 4.
            if (row >= rows) row = rows - 1;
            main.ServiceMenu.setListIndex(row);
        }
        main.rebuildServiceMenu();
        // The entry itself is now filed under "Deleted", so the exporters are chosen by the
        // category tombstoneService returned.
        Editing::runOnChangeExports({oldCategory});
    }
    Editing::writeDataFile();
    Login::DialogOpen = false;
    Hide();
}

void RemoveConfirmDialog::NoButton_Action() {
    Login::DialogOpen = false;
    Hide();
}

void RemoveConfirmDialog::Event_Close() {
    Login::DialogOpen = false;
}
