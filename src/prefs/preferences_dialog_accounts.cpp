// The account group: a named account is its data file "Prefs-" + name +
// ".txt" in the preferences folder, and both account popups follow the
// files. Linux tells names apart by letter case where the popups and the
// login do not, so a name that differs from another only so is refused, and
// a deletion removes the one file the selected row names.
#include <optional>

#include "framework/interaction.h"
#include "framework/text.h"
#include "login/master_password_dialog.h"
#include "mainwindow/main_window.h"
#include "prefs/account_names.h"
#include "prefs/confirm_delete_dialog.h"
#include "prefs/preferences_dialog.h"
#include "prefs/prefs_state.h"
#include "store/account_file_names.h"
#include "util/error_box.h"

namespace {

constexpr const char kReservedName[] =
    "You cannot overwrite the 'Default' (or 'None') user login account - please choose a "
    "different name.";
constexpr const char kEmptyName[] = "Please enter a name for the new user login account.";
constexpr const char kNameCharacters[] =
    "The name of a user login account can hold only the letters a to z and A to Z, the digits "
    "and blanks - please choose a different name.";
constexpr const char kAccountExists[] =
    "This user login account already exists - please choose a different name.";
constexpr const char kNotCreated[] = "The user login account could not be created.";
constexpr const char kNothingToDelete[] = "No user login account is selectable for deletion.";
constexpr const char kNotDeleted[] =
    "An error occurred when trying to delete the user preferences file.";
constexpr const char kAccountCharacters[] = "abcdefghijklmnopqrstuvwxyz01234567890 ";
// Version-1.0 backups also begin with "Prefs-"; they are no account.
constexpr const char kLegacyBackupPrefix[] = "v1.0";

const fw::FolderItem& prefFolder() {
    return MainWindow_ImplicitInstance().PrefFolderFolderItem;
}

// An account file of the folder whose account is name in any letter case.
bool accountExists(const fw::FolderItem& folder, const std::string& name) {
    if (folder.child(Store::accountFileName(name)).exists()) return true;
    for (const fw::FolderItem& item : folder.items()) {
        const std::optional<std::string> account = Store::accountOfDataFileName(item.name());
        if (account && fw::equalsCI(*account, name)) return true;
    }
    return false;
}

void removeFirstRowOf(fw::ui::PopupMenu& popup, const std::string& text) {
    for (int row = 0; row < popup.ListCount(); ++row) {
        if (popup.List(row) == text) {
            popup.RemoveRow(row);
            return;
        }
    }
}

}  // namespace

bool PreferencesDialog::UserAccountField_KeyDown(const std::string& key) {
    if (key.size() == 1 && fw::inStr(1, kAccountCharacters, key) > 0) return false;
    return !itsAControlKey(key);
}

void PreferencesDialog::AddUserAccountButton_Action() {
    const std::string name = UserAccountField.Text();
    switch (Prefs::accountNameRefusal(name)) {
        case Prefs::AccountNameRefusal::Reserved:
            CommonModule::showMessage(kReservedName);
            return;
        case Prefs::AccountNameRefusal::Empty:
            CommonModule::showMessage(kEmptyName);
            return;
        case Prefs::AccountNameRefusal::Characters:
            CommonModule::showMessage(kNameCharacters);
            return;
        case Prefs::AccountNameRefusal::None:
            break;
    }
    const fw::FolderItem& folder = prefFolder();
    if (!folder.isSet()) return;
    if (accountExists(folder, name)) {
        CommonModule::showMessage(kAccountExists);
        return;
    }
    // Empty: the login fills it the first time the account is chosen.
    try {
        fw::writeFileAtomically(folder.child(Store::accountFileName(name)), "");
    } catch (const fw::FileError& e) {
        CommonModule::showMessage(std::string(kNotCreated) + fw::CR + fw::CR + e.what());
        return;
    }
    UserAccountPopupMenu.AddRow(name);
    UserAccountPopupMenu.setListIndex(UserAccountPopupMenu.ListCount() - 1);
    MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu.AddRow(name);
    UserAccountField.setText("");
}

void PreferencesDialog::DeleteUserAccountButton_Action() {
    if (UserAccountPopupMenu.ListCount() == 0) {
        CommonModule::showMessage(kNothingToDelete);
        return;
    }
    fw::beep();
    Prefs::deleteUserConfirmed = false;
    ConfirmDeleteDialog_ImplicitInstance().ShowModal();
    if (!Prefs::deleteUserConfirmed) return;
    Prefs::deleteUserConfirmed = false;

    const std::string target = UserAccountPopupMenu.Text();
    const fw::FolderItem file = prefFolder().isSet()
                                    ? prefFolder().child(Store::accountFileName(target))
                                    : fw::FolderItem();
    const bool isAccountFile = !fw::equalsCI(fw::left(target, 4), kLegacyBackupPrefix) &&
                               file.isSet() && file.exists() && !file.isDirectory();
    if (isAccountFile) {
        if (!file.remove() || file.exists()) {
            CommonModule::showMessage(kNotDeleted);
        } else {
            UserAccountPopupMenu.RemoveRow(UserAccountPopupMenu.ListIndex());
            removeFirstRowOf(MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu, target);
        }
    }
    if (UserAccountPopupMenu.ListCount() > 0)
        UserAccountPopupMenu.setListIndex(UserAccountPopupMenu.ListCount() - 1);
}
