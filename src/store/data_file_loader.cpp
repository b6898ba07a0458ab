#include "store/data_file_loader.h"

#include <cmath>

#include "util/edition.h"
#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "framework/ui/window_opacity.h"
#include "store/default_preferences.h"
#include "store/legacy_data_reader.h"
#include "store/load_helpers.h"
#include "store/main_window_in_use.h"
#include "store/name_value_text.h"
#include "store/pref_dict.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"
#include "util/installation_id.h"

namespace CommonModule {
namespace {

using Store::StoreControls;

// The sequential mode serves the one load that needs it; every later read
// goes to the dictionary again, however this load ends.
struct SequentialModeEnd {
    ~SequentialModeEnd() { Store::readPrefsSequentially = false; }
};

// The version record. The sequential mode is meant for the first product
// generation's version-1.0 texts; a later text (every one written since
// begins with its version record) is read by key instead, so that its vault
// block and preferences are not lost to a read order it does not follow.
std::string readVersion(std::string& rest) {
    std::string version = getPrefValue("xVersionx", rest);
    if (Store::readPrefsSequentially && version != "1.0") {
        Store::readPrefsSequentially = false;
        Store::prefKeyMissing = false;
        // Read by key from here on: the cursor text is not needed any more.
        rest.clear();
        version = getPrefValue("xVersionx", rest);
    }
    return version;
}

void readVersion2OuterLines(std::string& rest, const std::string& text) {
    StoreControls& controls = Store::storeControls();
    if (controls.splashVisible()) controls.setSplashStatusText("Loading preferences...");
    Login::clearRecoveryClues();
    Module1::clearServiceStore();
    Store::binarySettings = getPrefValue("xBinarySettingsx", rest);
    const int64_t count =
        Store::trustedItemCount(getPrefValue("xMasterQuestionCountx", rest), text);
    for (int64_t i = 1; i <= count; ++i) {
        Login::recoveryQuestions.push_back(
            getPrefValue(Store::numberedKey("xMasterQuestion", i), rest));
        fw::yieldToEventLoop();
    }
    Store::coreVaultBlock = getPrefValue("xCoreVaultx", rest);
    // The store was just emptied and this file's vault is not open: until
    // the login opens it, nothing in memory is this file's to write back
    // (the vault of a file opened after another account's would otherwise
    // be replaced by that account's password and an empty store).
    Store::isVaultLoaded = false;
}

using Setter = void (StoreControls::*)(int);
using Getter = int (StoreControls::*)();

// Sets a stored coordinate on a window and takes what the window reports;
// outside low..high it is replaced by a fixed place.
int32_t placeWindow(int32_t stored, int low, int high, int32_t replacement, Setter set,
                    Getter get) {
    StoreControls& controls = Store::storeControls();
    (controls.*set)(stored);
    int32_t placed = (controls.*get)();
    if (placed < low || placed > high) {
        (controls.*set)(replacement);
        placed = (controls.*get)();
    }
    return placed;
}

int32_t checkedPlace(int32_t stored, int low, int high, int32_t replacement) {
    return stored < low || stored > high ? replacement : stored;
}

void placeWindows(std::string& rest) {
    using namespace Store;
    StoreControls& controls = storeControls();
    const int width = controls.screenAvailableWidth();
    const int height = controls.screenAvailableHeight();
    auto stored = [&](const char* key) { return wholeNumber32(getPrefValue(key, rest)); };

    mainWindowHori = placeWindow(stored("xMainWindowHorix"), 21, width - 40, 60,
                                 &StoreControls::setMainWindowLeft, &StoreControls::mainWindowLeft);
    mainWindowVert = placeWindow(stored("xMainWindowVertx"), 41, height - 40, 80,
                                 &StoreControls::setMainWindowTop, &StoreControls::mainWindowTop);
    addWindowHori = placeWindow(stored("xAddWindowHorix"), 21, width - 40, 80,
                                &StoreControls::setAddWindowLeft, &StoreControls::addWindowLeft);
    addWindowVert = placeWindow(stored("xAddWindowVertx"), 41, height - 40, 100,
                                &StoreControls::setAddWindowTop, &StoreControls::addWindowTop);
    masterWindowHori = checkedPlace(stored("xMasterWindowHorix"), 21, width - 40, 80);
    masterWindowVert = checkedPlace(stored("xMasterWindowVertx"), 41, height - 40, 100);

    if (controls.loginWindowVisible()) {
        if (Login::masterWindowMoved) {
            // The user put it there: that place becomes the stored one.
            masterWindowHori = controls.loginWindowLeft();
            masterWindowVert = controls.loginWindowTop();
        } else {
            // Slides in four steps; the last tick puts it exactly at the end.
            Login::masterMoveStartLeft = controls.loginWindowLeft();
            Login::masterMoveEndLeft = masterWindowHori;
            Login::masterMoveStepLeft = (Login::masterMoveEndLeft - Login::masterMoveStartLeft) / 4;
            Login::masterMoveStartTop = controls.loginWindowTop();
            Login::masterMoveEndTop = masterWindowVert;
            Login::masterMoveStepTop = (Login::masterMoveEndTop - Login::masterMoveStartTop) / 4;
            Login::masterMoveCount = 0;
            controls.startLoginMoveTimer();
        }
    } else {
        controls.setLoginWindowLeft(masterWindowHori);
        controls.setLoginWindowTop(masterWindowVert);
    }
    controls.setFloaterWindowLeft(mainWindowHori);
    controls.setFloaterWindowTop(mainWindowVert);
}

bool isTrue(const std::string& value) {
    return fw::equalsCI(value, "true");
}
bool isFalse(const std::string& value) {
    return fw::equalsCI(value, "false");
}

std::string oneOf(const std::string& value, std::initializer_list<const char*> kept,
                  const char* otherwise) {
    for (const char* word : kept) {
        if (fw::equalsCI(value, word)) return word;
    }
    return otherwise;
}

void selectSyncTimeRow(const std::string& syncTime) {
    StoreControls& controls = Store::storeControls();
    const int rows = controls.syncTimeRowCount();
    if (rows < 1) return;
    controls.selectSyncTimeRow(0);
    for (int row = 0; row < rows; ++row) {
        if (fw::equalsCI(controls.syncTimeRowText(row), syncTime)) {
            controls.selectSyncTimeRow(row);
            return;
        }
        fw::yieldToEventLoop();
    }
}

void applyPreferenceBlock(std::string& rest) {
    using namespace Store;
    StoreControls& controls = storeControls();
    auto value = [&](const char* key) { return getPrefValue(key, rest); };

    const double lockTime = fw::val(value("xAutoLockTimex"));
    Login::autoLockTime = lockTime < 20000 || lockTime > 1800000 ? 0 : lockTime;

    autoSyncToDesktop = isTrue(value("xAutoSyncToDesktopx"));
    if (App::portableBuild && !autoSyncToDesktop) controls.setUserAccountPopupEnabled(false);

    maskPasswords = !isFalse(value("xMaskPasswordsx"));

    passwordGeneratorType =
        oneOf(value("xPasswordGeneratorTypex"), {"Hexadecimal", "Numeric"}, "Alphanumeric");
    controls.setPasswordGeneratorRadio(passwordGeneratorType);

    passwordSize = wholeNumber32(value("xPasswordSizex"));
    if (passwordSize < 1 || passwordSize > 1000) passwordSize = 12;
    controls.setPasswordSizeFieldText(std::to_string(passwordSize));

    installationID = value("xInstallationIDx");
    if (installationID.empty()) installationID = Module1::getInstallationID();

    usernamePasswordTransferType = oneOf(value("xUsernamePasswordTransferTypex"),
                                         {"TimedPaste", "DragAndDrop"}, "CopyToClipboard");
    controls.setTransferTypeRadio(usernamePasswordTransferType);

    timedPasteTime = wholeNumber32(value("xTimedPasteTimex"));
    if (timedPasteTime < 0 || timedPasteTime > 9) timedPasteTime = 2;
    controls.setTimedPasteFieldText(std::to_string(timedPasteTime));

    autoEnterKeyPress = isTrue(value("xAutoEnterKeyPressx"));
    controls.setAutoEnterKeyPressCheckBox(autoEnterKeyPress);

    enableAutoDistribution = isTrue(value("xEnableAutoDistributionx"));
    controls.setEnableAutoDistributionCheckBox(enableAutoDistribution);

    getNewsOnLaunch = !isFalse(value("xGetNewsOnLaunchx"));
    controls.setGetNewsOnLaunchCheckBox(getNewsOnLaunch);

    buttonStyleName = value("xButtonStylex");
    controls.selectButtonStyleRow(buttonStyleName);

    controls.setRecoveryButtonVisible(!Login::recoveryQuestions.empty());

    windowTransparency = wholeNumber32(value("xWindowTransparencyx"));
    if (fw::ui::windowsCanBeTranslucent()) {
        controls.setTransparencySlider(windowTransparency);
    } else {
        windowTransparency = 0;
    }

    onlineSyncEveryDay = isTrue(value("xOnlineSyncEveryDayx"));
    controls.setSyncEveryDayCheckBox(onlineSyncEveryDay);

    onlineSyncTime = value("xOnlineSyncTimex");
    selectSyncTimeRow(onlineSyncTime);

    currentUserName = value("xUserNameAccountx");
    if (currentUserName.empty()) currentUserName = "Default";
}

}  // namespace

void loadMasterData(const std::string& text) {
    SequentialModeEnd sequentialModeEnd;
    // Only the sequential mode reads from this cursor text; a keyed load of
    // a large file does without the copy.
    std::string rest = Store::readPrefsSequentially ? text : std::string();
    const std::string loadTime = fw::formatHash(std::floor(fw::totalSeconds()));
    Store::prefKeyMissing = false;

    const std::string previousVersion = Store::dataVersion;
    Store::dataVersion = readVersion(rest);
    if (Store::dataVersion.empty()) {
        Store::dataVersion = "2.0";
        setDefaultPreferences("Default");
        return;
    }
    if (Store::dataVersion == "1.0") {
        try {
            Store::readVersion1Data(rest, text, loadTime);
        } catch (...) {
            // "1.0" lets the data file be written without the vault flag;
            // after a failed read that would store the old, unloaded state.
            Store::dataVersion = previousVersion;
            throw;
        }
    } else {
        readVersion2OuterLines(rest, text);
    }

    placeWindows(rest);
    MainWindowState::mainWindowInUse = !isTrue(getPrefValue("xMainWindowSmallx", rest));
    StoreControls& controls = Store::storeControls();
    controls.setSplashProgressValue(controls.splashProgressMaximum());

    Store::skinName = getPrefValue("xSkinNamex", rest);
    Store::lastSelectedCategory = getPrefValue("xLastSelectedCategoryx", rest);
    if (Store::lastSelectedCategory.empty()) Store::lastSelectedCategory = "Unsorted";
    Store::lastSelectedService = getPrefValue("xLastSelectedServicex", rest);

    if (Store::prefKeyMissing) return;
    applyPreferenceBlock(rest);
    Store::prefKeyMissing = false;
}

}  // namespace CommonModule
