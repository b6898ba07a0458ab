/*
 * Puts the program into the state of a new, empty account, as loadMasterData needs for a text
 * without a version. The old key/value data goes first, then the windows, the store, the
 * preferences and the sync settings are reset in turn, mostly by setting a variable together with
 * the control that shows it. The account name is stored last.
 */
#include "store/default_preferences.h"

#include "util/edition.h"
#include "util/shell_state.h"
#include "framework/text.h"
#include "store/button_style_names.h"
#include "store/category_list.h"
#include "store/category_popups.h"
#include "store/main_window_in_use.h"
#include "store/online_sync_state.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"
#include "util/installation_id.h"

namespace CommonModule {
namespace {

bool osNameContains(const char* word) {
    // inStr gives a position from 1, or 0 when the word is absent, so any hit is above 0.
    return fw::inStr(1, App::osName, word) > 0;
}

void placeWindowsAtDefaults() {
    using namespace Store;
    StoreControls& controls = storeControls();
    controls.setMainWindowLeft(100);
    controls.setMainWindowTop(160);
    // The stored place is what the window reports after the move, which need not be the 100 and
    // 160 asked for; the floater then gets the same place.
    mainWindowHori = controls.mainWindowLeft();
    mainWindowVert = controls.mainWindowTop();
    controls.setFloaterWindowLeft(mainWindowHori);
    controls.setFloaterWindowTop(mainWindowVert);
    controls.setAddWindowLeft(140);
    controls.setAddWindowTop(200);
    addWindowHori = controls.addWindowLeft();
    addWindowVert = controls.addWindowTop();
    // A login window in view is left where the user sees it.
    if (!controls.loginWindowVisible()) {
        // The stored login place changes only in this branch; with the window in view it keeps its
        // earlier values.
        controls.setLoginWindowLeft(180);
        controls.setLoginWindowTop(240);
        masterWindowHori = controls.loginWindowLeft();
        masterWindowVert = controls.loginWindowTop();
    }
}

void emptyTheStore() {
    using namespace Store;
    StoreControls& controls = storeControls();
    Login::clearRecoveryClues();
    controls.setQuestionFieldText("");
    controls.setAnswerFieldText("");
    controls.clearQuestionAnswerList();
    // An empty store counts as loaded, which opens the gate in dataFileWritesAllowed unless a
    // restore has replaced the file. With the password cleared below, writeEncryptedFile still
    // refuses the data file form until a new one is set.
    isVaultLoaded = true;
    Login::masterPassword.clear();
    coreVaultBlock.clear();
    Module1::clearServiceStore();
    controls.rebuildServiceMenu();
    controls.changeServiceLabels();
    // Cleared first because addBuiltInCategories appends. The popups are refilled from the
    // finished list, and only then copied to the floater.
    categoryList.clear();
    Module1::addBuiltInCategories();
    Module1::rebuildCategoryPopups();
    controls.copyPopupsToFloater();
}

void setPreferenceDefaults() {
    using namespace Store;
    StoreControls& controls = storeControls();
    if (osNameContains("Mac") || osNameContains("Vista") || osNameContains("Linux")) {
        skinName = "White Marble";
        // Name and row number are set separately, so a change to one needs the matching change to
        // the other.
        controls.selectSkinRow(1);
    } else {
        skinName = "Brushed Platinum";
        controls.selectSkinRow(0);
    }
    lastSelectedCategory = "All";
    lastSelectedService.clear();
    maskPasswords = true;
    passwordGeneratorType = "Alphanumeric";
    controls.setPasswordGeneratorRadio(passwordGeneratorType);
    passwordSize = 12;
    controls.setPasswordSizeFieldText("12");
    // An ID already in memory is kept, so a reset does not give the installation a new one.
    if (installationID.empty()) installationID = Module1::getInstallationID();
    // A new account starts with "TimedPaste" and 3, whereas applyPreferenceBlock falls back to
    // "CopyToClipboard" and 2 for unusable stored values.
    usernamePasswordTransferType = "TimedPaste";
    controls.setTransferTypeRadio(usernamePasswordTransferType);
    timedPasteTime = 3;
    controls.setTimedPasteFieldText("3");
    controls.setAutoEnterKeyPressCheckBox(true);
    autoEnterKeyPress = true;
    enableAutoDistribution = false;
    // "Origami" needs both its style loaded and a system other than Windows XP; failing either,
    // "WinXP" is chosen.
    const bool origami = Styles::isButtonStyleLoaded("Origami") && !osNameContains("Windows XP");
    buttonStyleName = origami ? "Origami" : "WinXP";
    controls.selectButtonStyleRow(buttonStyleName);
    windowTransparency = 0;
    getNewsOnLaunch = true;
    controls.setGetNewsOnLaunchCheckBox(true);
}

void setOnlineSyncDefaults() {
    using namespace Store;
    StoreControls& controls = storeControls();
    OnlineSync::onlineSyncUsername.clear();
    controls.setOnlineSyncUsernameField("");
    OnlineSync::onlineSyncPassword.clear();
    controls.setOnlineSyncPasswordField("");
    onlineSyncEveryDay = false;
    controls.setSyncEveryDayCheckBox(false);
    onlineSyncTime.clear();
    // An empty list has no row 0 to select.
    if (controls.syncTimeRowCount() > 0) controls.selectSyncTimeRow(0);
    lastOnlineSyncTimeStamp = 0;
    OnlineSync::onlineEncryptSyncPassword.clear();
    controls.setOnlineEncryptPasswordField("");
}

}  // namespace

void setDefaultPreferences(const std::string& accountName) {
    // Emptied so that later reads by key cannot find values of the data loaded before.
    Store::prefDict = fw::TextDictionary();
    placeWindowsAtDefaults();
    MainWindowState::mainWindowInUse = true;
    Login::autoLockTime = 0;
    // Only a portable build takes the setting from copyPrefsAutoSync; other builds start with it
    // on.
    Store::autoSyncToDesktop = App::portableBuild ? App::copyPrefsAutoSync : true;
    emptyTheStore();
    setPreferenceDefaults();
    setOnlineSyncDefaults();
    Store::currentUserName = accountName;
}

}  // namespace CommonModule
