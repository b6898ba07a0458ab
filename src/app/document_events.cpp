// The new-document and open-document events: which data file is loaded, in
// which order the steps run, and what happens without a file.
#include <filesystem>

#include "app/copy_prefs_dialog.h"
#include "app/quit_timer.h"
#include "app/shell_hooks.h"
#include "app/startup.h"
#include "crypto/master_password_keys.h"
#include "delivery/floater_window.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/splash_dialog.h"
#include "misc/news_dialog.h"
#include "misc/quick_start_dialog.h"
#include "prefs/preferences_dialog.h"
#include "store/account_file_names.h"
#include "store/backups.h"
#include "store/category_popups.h"
#include "store/data_file.h"
#include "store/data_file_loader.h"
#include "store/default_preferences.h"
#include "store/pref_dict.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "store/vault.h"
#include "styles/button_styles.h"
#include "util/edition.h"
#include "util/error_box.h"
#include "util/guard.h"
#include "util/popup_select.h"
#include "util/shell_state.h"
#include "util/splash_wait.h"

namespace App {

namespace {

constexpr const char* kCorruptFile = "The selected Custodex data file is corrupt.";
constexpr const char* kProgramFileKind = "Custodex data file";

// A file that holds bytes which do not decipher. A missing file, or an empty
// one (a new account's), is no data yet, not a damaged file.
bool isUndecipherable(const fw::FolderItem& file, const std::string& text) {
    return text.empty() && file.isSet() && file.exists() && file.length() > 0;
}

// Reads, parses and applies file; with versionCheck a version-1.0 file is
// first copied into the Backups folder.
void applyDataText(const fw::FolderItem& file, const std::string& text, bool versionCheck) {
    CommonModule::loadMasterNameValuePairs(text);
    if (versionCheck && Store::prefDict.value("xVersionx") == "1.0")
        CommonModule::writeNamedBackup(file, "Prefs-v1.0 Backup");
    CommonModule::loadMasterData(text);
}

// The refusal, with the way back for an account's data file: the automatic
// copies in the Backups folder, which are copies of that file alone, and the
// command that restores one once the program starts again.
std::string corruptFileMessage(const fw::FolderItem& file, bool accountFile) {
    std::string text = kCorruptFile;
    if (!accountFile || !Store::backupsFolder.isSet()) return text;
    text += fw::CR + fw::CR + "Copies of your data are kept in the Backups folder \"" +
            Store::backupsFolder.path() + "\". To restore one, move ";
    text += file.isSet() ? "\"" + file.path() + "\"" : std::string("the damaged file");
    text += " aside, start " + programTitle() +
            " again and choose Backup > Restore From Auto-Backup...";
    return text;
}

// Refuses a data file: nothing is loaded, the file is forgotten so that no
// later save can replace it, message is shown and the program quits with
// the status that says so (set first: a log-out may end the run while the
// message shows). The message is made before: the file may be
// accountPrefsFile itself.
void refuseDataFile(const std::string& message) {
    Store::accountPrefsFile = fw::FolderItem();
    Store::isVaultLoaded = false;
    setExitStatus(kDataFileNotOpened);
    CommonModule::showMessage(message);
    quitProgram();
}

void refuseCorruptFile(const fw::FolderItem& file, bool accountFile) {
    refuseDataFile(corruptFileMessage(file, accountFile));
}

// Refuses, as a damaged file, a data file that cannot be one: a document
// that is not there, or a folder, device or pipe (read, it could block the
// program or never end; taken for missing, it would invite a new master
// password). True when file was refused.
bool refuseUnusableFile(const fw::FolderItem& file, bool mayBeMissing) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file.path(), error);
    std::string reason;
    if (!std::filesystem::exists(status)) {
        if (mayBeMissing) return false;
        reason = "was not found";
    } else if (!std::filesystem::is_regular_file(status)) {
        reason = "is not a regular file";
    } else {
        return false;
    }
    refuseDataFile(std::string("The selected ") + kProgramFileKind + " \"" + file.path() + "\" " +
                   reason + ".");
    return true;
}

// Loads a data file that may be missing: false when it exists and is
// damaged (refused, see above).
bool loadDataFile(const fw::FolderItem& file, bool versionCheck) {
    if (file.isSet() && refuseUnusableFile(file, true)) return false;
    const std::string text = CommonModule::readEncryptedFile(file);
    if (isUndecipherable(file, text)) {
        refuseCorruptFile(file, true);
        return false;
    }
    applyDataText(file, text, versionCheck);
    return true;
}

SplashDialog* visibleSplash() {
    SplashDialog& splash = SplashDialog_ImplicitInstance();
    return splash.Visible() ? &splash : nullptr;
}

void hideSplashAfterItsTime() {
    if (SplashDialog* splash = visibleSplash()) {
        Module1::waitTicksAfter();
        splash->Hide();
    }
}

// The skin, other-preference and button-style controls of the preferences
// window, then the stored button style on every picture button.
void setUpPreferenceControls() {
    PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
    prefs.buildSkinsMenu();
    prefs.setOtherPrefControls();
    Module1::selectPopupRowByText(&prefs.ButtonStyleMenu, Store::buttonStyleName);
    Module1::applyButtonStyle();
}

// The portable edition's first run: offers to copy a desktop account.
void offerDesktopAccountCopy() {
    MainWindow& main = MainWindow_ImplicitInstance();
    CopyPrefsDialog& dialog = CopyPrefsDialog_ImplicitInstance();
    dialog.setTop(100);
    dialog.setLeft(80);
    dialog.UserAccountPopupMenu.DeleteAllRows();
    dialog.UserAccountPopupMenu.AddRow("Default");
    for (const fw::FolderItem& item : main.PrefFolderFolderItem.items()) {
        if (item.exists()) {
            if (std::optional<std::string> account = Store::accountOfDataFileName(item.name()))
                dialog.UserAccountPopupMenu.AddRow(*account);
        }
        fw::yieldToEventLoop();
    }
    dialog.UserAccountPopupMenu.setListIndex(0);
    // No data file has chosen a style yet: the copy window's unmask button
    // shows the default style's pictures rather than none.
    if (Store::buttonStyleName.empty()) Store::buttonStyleName = "WinXP";
    Module1::applyButtonStyle();
    Login::isLoginPending = true;
    Login::DialogOpen = true;
    dialog.ShowModal();
    Login::DialogOpen = false;

    bool copied = false;
    if (copyPrefsAutoSync) {
        Store::accountPrefsFile = main.PrefFolderFolderItem.child(
            Store::accountFileName(copyPrefsUsername.empty() ? "Default" : copyPrefsUsername));
        const std::string text = CommonModule::readEncryptedFile(Store::accountPrefsFile);
        applyDataText(Store::accountPrefsFile, text, false);
        const std::string vault = CommonModule::getPrefValue("xCoreVaultx");
        if (!copyPrefsPassword.empty() && !vault.empty() &&
            Module1::isMasterPasswordCorrect(vault, copyPrefsPassword)) {
            Store::coreVaultBlock = vault;
            CommonModule::openCoreVault(Store::coreVaultBlock,
                                        Module1::hashMasterPassword(copyPrefsPassword));
            main.BypassMasterPasswordEntry = true;
            Store::prefDict.set("xAutoSyncToDesktopx", "true");
            copied = true;
        }
    }
    // The typed password has done its work; it is not kept for the run.
    copyPrefsPassword.clear();
    if (!copied) CommonModule::setDefaultPreferences("Default");
}

// Chooses and loads the data of a launch without a document; false when the
// data file is damaged and the program is quitting.
bool loadLaunchData() {
    MainWindow& main = MainWindow_ImplicitInstance();
    Store::accountPrefsFile = main.PrefFolderFolderItem.child("Prefs.txt");
    if (isPrefFolderAvailable) {
        if (!portableBuild) return loadDataFile(Store::accountPrefsFile, true);
        portablePrefsFile = dataFolder.child("Prefs.txt");
        if (!portablePrefsFile.isSet()) {
            CommonModule::setDefaultPreferences("");
        } else if (portablePrefsFile.exists()) {
            return loadDataFile(portablePrefsFile, true);
        } else {
            offerDesktopAccountCopy();
        }
        return true;
    }
    if (!portableBuild) {
        CommonModule::setDefaultPreferences("Default");
        return true;
    }
    MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu.setEnabled(false);
    portablePrefsFile = dataFolder.child("Prefs.txt");
    if (!portablePrefsFile.isSet() || !portablePrefsFile.exists()) {
        CommonModule::setDefaultPreferences("Default");
        return true;
    }
    return loadDataFile(portablePrefsFile, true);
}

void finishDocumentEvent() {
    CommonModule::autoBackupPreferences();
    MainWindow_ImplicitInstance().SecondTimer.setMode(fw::Timer::Mode::Multiple);
    isStoreLoaded = true;
    startupComplete = true;
}

}  // namespace

void Event_NewDocument() {
    NewDocumentEventPending = true;
    DocumentLaunchedCX = false;
    if (!startupMayProceed) return;
    Guarded("1", [&] {
        NewDocumentEventPending = false;
        if (!loadLaunchData()) return;
        if (SplashDialog* splash = visibleSplash()) {
            splash->StatusText.setText("Checking resources...");
            splash->StatusText.Refresh();
        }
        MainWindow& main = MainWindow_ImplicitInstance();
        Module1::rebuildCategoryPopups();
        Module1::selectCategoryByText(Store::lastSelectedService);
        setUpPreferenceControls();
        if (!Login::masterPassword.empty()) {
            main.LockButton.setVisible(true);
            FloaterWindow_ImplicitInstance().LockButton.setVisible(true);
        }
        hideSplashAfterItsTime();
        main.displayMasterPasswordDialog();
        if (isQuitting || (quitTimer && quitTimer->enabled())) return;
        if (Store::serviceNames.empty())
            main.QuickStartHelpTimer.setMode(fw::Timer::Mode::Single);
        else if (Store::getNewsOnLaunch)
            NewsDialog_ImplicitInstance().getLatestNews();
        finishDocumentEvent();
    });
}

namespace {

// The open-document event; accountFile when the file is an account's data
// file (the login's account switch), not one given to the program.
void openDataDocument(const fw::FolderItem& file, bool accountFile) {
    OpenDocumentEventPending = true;
    ItemStore = file;
    DocumentLaunchedCX = true;
    if (!startupMayProceed) return;
    Guarded("3", [&] {
        OpenDocumentEventPending = false;
        if (refuseUnusableFile(ItemStore, false)) return;
        Store::accountPrefsFile = ItemStore;
        const std::string text = CommonModule::readEncryptedFile(Store::accountPrefsFile);
        if (text.empty()) {
            refuseCorruptFile(ItemStore, accountFile);
            return;
        }
        applyDataText(Store::accountPrefsFile, text, true);
        setUpPreferenceControls();
        hideSplashAfterItsTime();
        if (!MasterPasswordDialog_ImplicitInstance().Visible())
            MainWindow_ImplicitInstance().displayMasterPasswordDialog();
        if (isQuitting || (quitTimer && quitTimer->enabled())) return;
        finishDocumentEvent();
    });
}

}  // namespace

void Event_OpenDocument(const fw::FolderItem& file) {
    openDataDocument(file, false);
}

void openDocument(const fw::FolderItem& file) {
    openDataDocument(file, true);
}

void Event_Activate() {
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    if (login.Visible()) login.MasterPasswordField.SetFocus();
}

}  // namespace App
