/*
 * Carries the store's reads and writes through to real widgets, so that loading and saving data
 * can move window positions, texts and selections in and out of the user interface.
 * installWindowStoreControls hands one object to the store, and calls then arrive through the
 * StoreControls interface. The object holds no data of its own, so a getter reports the live value
 * at that moment. The popup calls that take a PickerWindow choose between the main and floater
 * windows through categoryPopup and serviceMenu. As the calls end in Qt widgets, they belong on
 * the GUI thread.
 */
#include "app/window_store_controls.h"

#include "app/monitor_dialog.h"
#include "mainwindow/splash_dialog.h"
#include "delivery/floater_window.h"
#include "distribution/auto_distribution_dialog.h"
#include "editing/add_service_dialog.h"
#include "framework/screen.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/ui/popup_menu.h"
#include "login/master_password_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "login/master_recovery_user_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "misc/quick_start_dialog.h"
#include "onlinesync/online_sync_dialog.h"
#include "prefs/preferences_dialog.h"
#include "util/popup_select.h"

namespace Store {
namespace {

// What the separator row shows; it stores kCategorySeparatorRow, so the row
// searches, which read the stored texts, never take it for a category.
constexpr const char kSeparatorCaption[] = "-";

// Any value other than Main means the floater. The result refers to a control inside the window,
// so use it at once and don't keep it past the window's life.
fw::ui::PopupMenu& categoryPopup(StoreControls::PickerWindow window) {
    if (window == StoreControls::PickerWindow::Main)
        return MainWindow_ImplicitInstance().CategoryPopupMenu;
    return FloaterWindow_ImplicitInstance().CategoryPopupMenu;
}

// Makes the same choice as categoryPopup. The two must agree for a given window, or a category
// would be picked in one window and its service in the other.
fw::ui::PopupMenu& serviceMenu(StoreControls::PickerWindow window) {
    if (window == StoreControls::PickerWindow::Main)
        return MainWindow_ImplicitInstance().ServiceMenu;
    return FloaterWindow_ImplicitInstance().ServiceMenu;
}

// Copies the texts out, so the caller's list stays unchanged when the popup is refilled later.
// Rows count from 0, and an empty popup gives an empty vector.
std::vector<std::string> rowsOf(const fw::ui::PopupMenu& popup) {
    std::vector<std::string> rows;
    for (int row = 0; row < popup.ListCount(); ++row)
        rows.push_back(popup.List(row));
    return rows;
}

// The popup control has no separator of its own: the separator is a row that
// cannot be picked and shows a dash.
void addSeparatorRow(fw::ui::PopupMenu& popup) {
    // The row goes in with its marker text first, because the caption and the flags below can only
    // be set on a row that exists.
    popup.AddRow(StoreControls::kCategorySeparatorRow);
    // The new row is the last one: with 3 rows before, the count is now 4 and row is 3.
    const int row = popup.ListCount() - 1;
    popup.combo()->setItemText(row, QString::fromLatin1(kSeparatorCaption));
    // Qt's item models read this role as the item's flags: 0 disables it.
    popup.combo()->setItemData(row, QVariant(0), Qt::UserRole - 1);
}

}  // namespace

// Width and height come from separate calls, and each asks the screen afresh instead of using a
// stored size.
int WindowStoreControls::screenAvailableWidth() {
    return fw::screenAvailableArea().width;
}
int WindowStoreControls::screenAvailableHeight() {
    return fw::screenAvailableArea().height;
}

// --- Main window ---
void WindowStoreControls::setMainWindowLeft(int left) {
    // The position is passed on as given, with no clamping to the screen. A caller that must keep
    // the window in view has to work that out first from screenAvailableWidth and
    // screenAvailableHeight.
    MainWindow_ImplicitInstance().setLeft(left);
}
void WindowStoreControls::setMainWindowTop(int top) {
    MainWindow_ImplicitInstance().setTop(top);
}
int WindowStoreControls::mainWindowLeft() {
    return MainWindow_ImplicitInstance().Left();
}
int WindowStoreControls::mainWindowTop() {
    return MainWindow_ImplicitInstance().Top();
}
// Gives the popup's text and not a row number, so the choice can still be found after the rows are
// rebuilt in another order.
std::string WindowStoreControls::categoryPopupText() {
    return MainWindow_ImplicitInstance().CategoryPopupMenu.Text();
}
std::string WindowStoreControls::servicePopupText() {
    return MainWindow_ImplicitInstance().ServiceMenu.Text();
}

// --- Floater window ---
void WindowStoreControls::setFloaterWindowLeft(int left) {
    FloaterWindow_ImplicitInstance().setLeft(left);
}
void WindowStoreControls::setFloaterWindowTop(int top) {
    FloaterWindow_ImplicitInstance().setTop(top);
}

// --- Add/edit window ---
void WindowStoreControls::setAddWindowLeft(int left) {
    AddServiceDialog_ImplicitInstance().setLeft(left);
}
void WindowStoreControls::setAddWindowTop(int top) {
    AddServiceDialog_ImplicitInstance().setTop(top);
}
int WindowStoreControls::addWindowLeft() {
    return AddServiceDialog_ImplicitInstance().Left();
}
int WindowStoreControls::addWindowTop() {
    return AddServiceDialog_ImplicitInstance().Top();
}

// --- Login window ---
bool WindowStoreControls::loginWindowVisible() {
    // Asking goes through the accessor as well, so when there is no login window yet, the question
    // itself makes a hidden one and the answer is false.
    return MasterPasswordDialog_ImplicitInstance().Visible();
}
void WindowStoreControls::setLoginWindowLeft(int left) {
    MasterPasswordDialog_ImplicitInstance().setLeft(left);
}
void WindowStoreControls::setLoginWindowTop(int top) {
    MasterPasswordDialog_ImplicitInstance().setTop(top);
}
int WindowStoreControls::loginWindowLeft() {
    return MasterPasswordDialog_ImplicitInstance().Left();
}
int WindowStoreControls::loginWindowTop() {
    return MasterPasswordDialog_ImplicitInstance().Top();
}
void WindowStoreControls::startLoginMoveTimer() {
    // Only the mode changes here. The timer's period stays as it was set elsewhere.
    MasterPasswordDialog_ImplicitInstance().MasterPasswordDialogMoveTimer.setMode(
        fw::Timer::Mode::Multiple);
}
void WindowStoreControls::setRecoveryButtonVisible(bool visible) {
    auto& button = MasterPasswordDialog_ImplicitInstance().MasterPasswordRecoveryButton;
    button.setVisible(visible);
    button.Refresh();
}
void WindowStoreControls::setUserAccountPopupEnabled(bool enabled) {
    MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu.setEnabled(enabled);
}
// The upper end of the bar that setLoginProgressValue moves. That method doesn't compare its value
// with this maximum, so scaling to it is up to the caller.
int WindowStoreControls::loginProgressMaximum() {
    return MasterPasswordDialog_ImplicitInstance().ServiceLoadProgressBar.Maximum();
}
// The loads hold the thread until they end, so progress is redrawn at once.
void WindowStoreControls::setLoginProgressValue(int value) {
    auto& bar = MasterPasswordDialog_ImplicitInstance().ServiceLoadProgressBar;
    bar.setValue(value);
    bar.Refresh();
}
void WindowStoreControls::setLoginProgressVisible(bool visible) {
    // Unlike the value and the status text, a change of visibility is not redrawn at once here.
    MasterPasswordDialog_ImplicitInstance().ServiceLoadProgressBar.setVisible(visible);
}
void WindowStoreControls::setLoginStatusText(const std::string& text) {
    auto& status = MasterPasswordDialog_ImplicitInstance().StatusText;
    // The text must be set before the Refresh, or the redraw would show the previous message while
    // the load keeps the thread busy.
    status.setText(text);
    status.Refresh();
}

// --- Recovery window ---
bool WindowStoreControls::recoveryWindowVisible() {
    return MasterRecoveryUserDialog_ImplicitInstance().Visible();
}
// Redraws at once, as the login window's status does, so a message shows even if the caller goes
// on working without returning to the event loop.
void WindowStoreControls::setRecoveryStatusText(const std::string& text) {
    auto& status = MasterRecoveryUserDialog_ImplicitInstance().StatusText;
    status.setText(text);
    status.Refresh();
}

// --- Set-up window ---
void WindowStoreControls::setQuestionFieldText(const std::string& text) {
    MasterRecoveryEntryDialog_ImplicitInstance().QuestionField.setText(text);
}
void WindowStoreControls::setAnswerFieldText(const std::string& text) {
    MasterRecoveryEntryDialog_ImplicitInstance().AnswerField.setText(text);
}
// Call this before listing the pairs again: addQuestionAnswerRow only adds, so without it the old
// rows would stay above the new ones.
void WindowStoreControls::clearQuestionAnswerList() {
    MasterRecoveryEntryDialog_ImplicitInstance().QuestionAnswerListBox.DeleteAllRows();
}
void WindowStoreControls::addQuestionAnswerRow(const std::string& question,
                                               const std::string& answer) {
    // The vector makes one row of two columns, question first and answer second, not two rows.
    MasterRecoveryEntryDialog_ImplicitInstance().QuestionAnswerListBox.AddRow(
        std::vector<std::string>{question, answer});
}

// --- Splash window ---
bool WindowStoreControls::splashVisible() {
    return SplashDialog_ImplicitInstance().Visible();
}
void WindowStoreControls::setSplashStatusText(const std::string& text) {
    auto& status = SplashDialog_ImplicitInstance().StatusText;
    status.setText(text);
    status.Refresh();
}
int WindowStoreControls::splashProgressMaximum() {
    return SplashDialog_ImplicitInstance().LoadingProgressBar.Maximum();
}
void WindowStoreControls::setSplashProgressValue(int value) {
    auto& bar = SplashDialog_ImplicitInstance().LoadingProgressBar;
    // As with the login bar, the value is set first and drawn straight after, so each step can be
    // seen during a long start-up.
    bar.setValue(value);
    bar.Refresh();
}

// --- Preferences window ---
void WindowStoreControls::selectSkinRow(int row) {
    // Takes a row number, so it depends on the order of the skin menu's rows. selectButtonStyleRow
    // looks its row up by text instead.
    PreferencesDialog_ImplicitInstance().SkinMenu.setListIndex(row);
}
// The type's name is matched without regard to case, so "numeric" and "Numeric" pick the same
// button. A name that matches none of the three, the empty string included, leaves the buttons as
// they are.
void WindowStoreControls::setPasswordGeneratorRadio(const std::string& type) {
    PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
    if (fw::equalsCI(type, "Hexadecimal")) {
        prefs.HexadecimalRadioButton.setValue(true);
    } else if (fw::equalsCI(type, "Numeric")) {
        prefs.NumericRadioButton.setValue(true);
    } else if (fw::equalsCI(type, "Alphanumeric")) {
        prefs.AlphanumericRadioButton.setValue(true);
    }
}
// The size goes in as text. It is neither parsed nor checked for range here.
void WindowStoreControls::setPasswordSizeFieldText(const std::string& text) {
    PreferencesDialog_ImplicitInstance().PasswordSizeField.setText(text);
}
// Works like setPasswordGeneratorRadio: case is ignored and an unknown name changes nothing. The
// three names must stay the same as those the store passes in, or a saved choice would no longer
// show in the window.
void WindowStoreControls::setTransferTypeRadio(const std::string& type) {
    PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
    if (fw::equalsCI(type, "TimedPaste")) {
        prefs.TimedPasteRadioButton.setValue(true);
    } else if (fw::equalsCI(type, "DragAndDrop")) {
        prefs.DragAndDropRadioButton.setValue(true);
    } else if (fw::equalsCI(type, "CopyToClipboard")) {
        prefs.CopyToClipboardRadioButton.setValue(true);
    }
}
void WindowStoreControls::setTimedPasteFieldText(const std::string& text) {
    PreferencesDialog_ImplicitInstance().TimedPasteField.setText(text);
}
void WindowStoreControls::setAutoEnterKeyPressCheckBox(bool checked) {
    PreferencesDialog_ImplicitInstance().AutoEnterKeyPressCheckBox.setValue(checked);
}
// The helper searches the popup's rows for the name, so the menu must be filled before this call.
void WindowStoreControls::selectButtonStyleRow(const std::string& name) {
    Module1::selectPopupRowByText(&PreferencesDialog_ImplicitInstance().ButtonStyleMenu, name);
}
void WindowStoreControls::setTransparencySlider(int value) {
    PreferencesDialog_ImplicitInstance().TransparencySlider.setValue(value);
}

// --- Auto-distribution and quick-start windows ---
void WindowStoreControls::setEnableAutoDistributionCheckBox(bool checked) {
    AutoDistributionDialog_ImplicitInstance().EnableAutoDistributionCheckBox.setValue(checked);
}
void WindowStoreControls::setGetNewsOnLaunchCheckBox(bool checked) {
    QuickStartDialog_ImplicitInstance().GetNewsOnLaunchCheckBox.setValue(checked);
}

// --- Online account window ---
void WindowStoreControls::setOnlineSyncUsernameField(const std::string& text) {
    OnlineSyncDialog_ImplicitInstance().UsernameField.setText(text);
}
void WindowStoreControls::setOnlineSyncPasswordField(const std::string& text) {
    OnlineSyncDialog_ImplicitInstance().PasswordField.setText(text);
}
void WindowStoreControls::setOnlineEncryptPasswordField(const std::string& text) {
    OnlineSyncDialog_ImplicitInstance().EncryptPasswordField.setText(text);
}
void WindowStoreControls::setSyncEveryDayCheckBox(bool checked) {
    OnlineSyncDialog_ImplicitInstance().SyncEveryDayCheckBox.setValue(checked);
}
// Together with syncTimeRowText and selectSyncTimeRow this lets a caller look for a time by its
// text: read rows 0 to count - 1, then select the one that matches.
int WindowStoreControls::syncTimeRowCount() {
    return OnlineSyncDialog_ImplicitInstance().SyncTimePopupMenu.ListCount();
}
std::string WindowStoreControls::syncTimeRowText(int row) {
    return OnlineSyncDialog_ImplicitInstance().SyncTimePopupMenu.List(row);
}
void WindowStoreControls::selectSyncTimeRow(int row) {
    OnlineSyncDialog_ImplicitInstance().SyncTimePopupMenu.setListIndex(row);
}

// --- Category popups and the pickers ---
bool WindowStoreControls::mainWindowVisible() {
    return MainWindow_ImplicitInstance().Visible();
}
bool WindowStoreControls::floaterWindowVisible() {
    return FloaterWindow_ImplicitInstance().Visible();
}
void WindowStoreControls::setEditorCategoryComboRows(const std::vector<std::string>& rows,
                                                     int selectedRow) {
    auto& combo = AddServiceDialog_ImplicitInstance().ServiceCategoryComboBox;
    // The old rows go first, so that repeated calls replace the list and don't lengthen it.
    combo.DeleteAllRows();
    for (const std::string& row : rows)
        combo.AddRow(row);
    // Selecting comes last because selectedRow counts in the new list. Before the refill it would
    // point into the old rows or at none.
    combo.setListIndex(selectedRow);
}
// Sets no selection, unlike the combo box version above. A separator marker in the rows would be
// added as ordinary text, since only setCategoryPopupRows treats it specially.
void WindowStoreControls::setEditorCategoryPopupRows(const std::vector<std::string>& rows) {
    auto& popup = AddServiceDialog_ImplicitInstance().ServiceCategoryPopupMenu;
    popup.DeleteAllRows();
    for (const std::string& row : rows)
        popup.AddRow(row);
}
// Replaces the rows but selects none; selectCategoryPopupRow does that afterwards.
void WindowStoreControls::setCategoryPopupRows(PickerWindow window,
                                               const std::vector<std::string>& rows) {
    fw::ui::PopupMenu& popup = categoryPopup(window);
    popup.DeleteAllRows();
    for (const std::string& row : rows) {
        // A separator takes up a row number like any other row. With a category, the marker and a
        // second category, the second category is row 2, and selectCategoryPopupRow must be given
        // 2.
        if (row == kCategorySeparatorRow) {
            addSeparatorRow(popup);
        } else {
            popup.AddRow(row);
        }
    }
}
std::vector<std::string> WindowStoreControls::mainCategoryPopupRows() {
    return rowsOf(MainWindow_ImplicitInstance().CategoryPopupMenu);
}
void WindowStoreControls::selectCategoryPopupRow(PickerWindow window, int row) {
    categoryPopup(window).setListIndex(row);
}
std::vector<std::string> WindowStoreControls::mainServiceMenuRows() {
    return rowsOf(MainWindow_ImplicitInstance().ServiceMenu);
}
// The row counts in the menu as it stands now, so a rebuild has to come before the selection and
// not after it.
void WindowStoreControls::selectServiceMenuRow(PickerWindow window, int row) {
    serviceMenu(window).setListIndex(row);
}

// --- Activity monitor ---
void WindowStoreControls::writeMonitorMessage(bool show, const std::string& text) {
    // WriteMessage itself drops the text while the monitor is hidden.
    MonitorDialog_ImplicitInstance().WriteMessage(show, text);
}

// --- The main window's picker ---
void WindowStoreControls::rebuildServiceMenu() {
    MainWindow_ImplicitInstance().rebuildServiceMenu();
}
// Reads a static counter, so unlike the neighbouring methods it doesn't make the main window.
uint64_t WindowStoreControls::serviceMenuRebuilds() {
    return MainWindowState::serviceMenuRebuilds;
}
void WindowStoreControls::changeServiceLabels() {
    MainWindow_ImplicitInstance().changeServiceLabels();
}
void WindowStoreControls::copyPopupsToFloater() {
    MainWindow_ImplicitInstance().copyPopupsToFloater();
}
// Can only raise the flag; there is no way to clear it through this interface.
void WindowStoreControls::setCategoryPopupClicked(PickerWindow window) {
    // The floater's own flag comes with its picker behaviour.
    if (window == PickerWindow::Main)
        MainWindow_ImplicitInstance().isClickOnCategoryPopupMenu = true;
}

void installWindowStoreControls() {
    // The static is made on the first call and lives until the program exits, so the pointer given
    // to the store stays valid while the program runs. A second call installs the same object
    // again.
    static WindowStoreControls controls;
    setStoreControls(&controls);
}

}  // namespace Store
