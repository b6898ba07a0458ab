// Where the store's routines write into windows: the loader, the defaults and
// the vault opener set controls of windows that other subsystems own. Their
// parsing and deciding stays in plain code; every write into a control goes
// through this one interface, which the window layer implements and tests
// replace with a recorder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Store {

class StoreControls {
public:
    virtual ~StoreControls() = default;

    // --- Loading a data file, the defaults of a new one and the vault open ---
    // Reads default to a 1920x1080 screen, hidden windows and the places last
    // set; writes into controls default to nothing.

    // The first screen's area that windows may use.
    virtual int screenAvailableWidth() { return 1920; }
    virtual int screenAvailableHeight() { return 1080; }

    // Main window: place, popup texts, the picker's rebuild.
    virtual void setMainWindowLeft(int left) { places_.mainLeft = left; }
    virtual void setMainWindowTop(int top) { places_.mainTop = top; }
    virtual int mainWindowLeft() { return places_.mainLeft; }
    virtual int mainWindowTop() { return places_.mainTop; }
    virtual std::string categoryPopupText() { return {}; }
    virtual std::string servicePopupText() { return {}; }
    virtual void rebuildServiceMenu() {}
    // The rebuilds of the service list so far that reached the shown
    // service's labels, whoever started them.
    virtual uint64_t serviceMenuRebuilds() { return 0; }
    virtual void changeServiceLabels() {}
    virtual void copyPopupsToFloater() {}

    // Floater window: takes the main window's place.
    virtual void setFloaterWindowLeft(int left) { places_.floaterLeft = left; }
    virtual void setFloaterWindowTop(int top) { places_.floaterTop = top; }

    // Add/edit window.
    virtual void setAddWindowLeft(int left) { places_.addLeft = left; }
    virtual void setAddWindowTop(int top) { places_.addTop = top; }
    virtual int addWindowLeft() { return places_.addLeft; }
    virtual int addWindowTop() { return places_.addTop; }

    // Login window: place, slide, recovery button, account popup, progress.
    virtual bool loginWindowVisible() { return false; }
    virtual void setLoginWindowLeft(int left) { places_.loginLeft = left; }
    virtual void setLoginWindowTop(int top) { places_.loginTop = top; }
    virtual int loginWindowLeft() { return places_.loginLeft; }
    virtual int loginWindowTop() { return places_.loginTop; }
    // Starts the login window's move timer in multiple mode; it slides the
    // window by Login::masterMove* values.
    virtual void startLoginMoveTimer() {}
    virtual void setRecoveryButtonVisible(bool) {}
    virtual void setUserAccountPopupEnabled(bool) {}
    virtual int loginProgressMaximum() { return 100; }
    virtual void setLoginProgressValue(int) {}
    virtual void setLoginProgressVisible(bool) {}

    // Recovery window (recovery by clues): its status line.
    virtual bool recoveryWindowVisible() { return false; }
    virtual void setRecoveryStatusText(const std::string&) {}

    // Set-up window (master password and clues): the clue being entered and
    // the list of clues, question in column 0, answer in column 1.
    virtual void setQuestionFieldText(const std::string&) {}
    virtual void setAnswerFieldText(const std::string&) {}
    virtual void clearQuestionAnswerList() {}
    virtual void addQuestionAnswerRow(const std::string& /*question*/,
                                      const std::string& /*answer*/) {}

    // Splash window: status line and progress bar.
    virtual bool splashVisible() { return false; }
    virtual void setSplashStatusText(const std::string&) {}
    virtual int splashProgressMaximum() { return 100; }
    virtual void setSplashProgressValue(int) {}

    // Preferences window. Radio groups take the chosen value's text:
    // "Hexadecimal", "Numeric" or "Alphanumeric"; "TimedPaste", "DragAndDrop"
    // or "CopyToClipboard". Only the chosen button is set.
    virtual void selectSkinRow(int) {}
    virtual void setPasswordGeneratorRadio(const std::string&) {}
    virtual void setPasswordSizeFieldText(const std::string&) {}
    virtual void setTransferTypeRadio(const std::string&) {}
    virtual void setTimedPasteFieldText(const std::string&) {}
    virtual void setAutoEnterKeyPressCheckBox(bool) {}
    // Selects the first row of the button-style popup with this text; without
    // one the selection stays.
    virtual void selectButtonStyleRow(const std::string&) {}
    virtual void setTransparencySlider(int) {}

    // Auto-distribution window and quick-start window check boxes.
    virtual void setEnableAutoDistributionCheckBox(bool) {}
    virtual void setGetNewsOnLaunchCheckBox(bool) {}

    // Online account window.
    virtual void setOnlineSyncUsernameField(const std::string&) {}
    virtual void setOnlineSyncPasswordField(const std::string&) {}
    virtual void setOnlineEncryptPasswordField(const std::string&) {}
    virtual void setSyncEveryDayCheckBox(bool) {}
    virtual int syncTimeRowCount() { return 0; }
    virtual std::string syncTimeRowText(int /*row*/) { return {}; }
    virtual void selectSyncTimeRow(int) {}

protected:
    // The window places the default reads give back: the last ones set.
    struct WindowPlaces {
        int mainLeft = 0, mainTop = 0;
        int floaterLeft = 0, floaterTop = 0;
        int addLeft = 0, addTop = 0;
        int loginLeft = 0, loginTop = 0;
    };
    WindowPlaces places_;
    // --- end of the load, defaults and vault group ---
public:
    // --- Category popups and the picker's selection (category list) ---
    // Reads default to no window shown and empty popups; writes to nothing.

    // The row text that stands for the separator of the pickers' category
    // popups: no category is named so, and the row searches skip it.
    static constexpr const char kCategorySeparatorRow[] = "\x1F";
    // The two windows whose pickers mirror each other.
    enum class PickerWindow { Main, Floater };
    virtual bool mainWindowVisible() { return false; }
    virtual bool floaterWindowVisible() { return false; }
    // The add/edit window's category combo box (its rows and the row to
    // select, -1 for none) and its category popup (rows only, no selection).
    virtual void setEditorCategoryComboRows(const std::vector<std::string>& /*rows*/,
                                            int /*selectedRow*/) {}
    virtual void setEditorCategoryPopupRows(const std::vector<std::string>& /*rows*/) {}
    // Replaces every row of a picker's CategoryPopupMenu; a row equal to
    // kCategorySeparatorRow is shown as a separator, not as a category.
    virtual void setCategoryPopupRows(PickerWindow, const std::vector<std::string>& /*rows*/) {}
    // The row texts of the main window's CategoryPopupMenu, the separator as
    // kCategorySeparatorRow.
    virtual std::vector<std::string> mainCategoryPopupRows() { return {}; }
    virtual void selectCategoryPopupRow(PickerWindow, int /*row*/) {}
    // Sets the window's isClickOnCategoryPopupMenu, so that the next change
    // of its category popup acts like the user's pick.
    virtual void setCategoryPopupClicked(PickerWindow) {}
    // The row texts of the main window's ServiceMenu ("&" doubled).
    virtual std::vector<std::string> mainServiceMenuRows() { return {}; }
    virtual void selectServiceMenuRow(PickerWindow, int /*row*/) {}
    // The picker's selected category and service are categoryPopupText() and
    // servicePopupText() of the main window group above.
    // --- end of the category popups group ---

    // --- Parsing a name/value text (loadMasterNameValuePairs) ---
    // Uses loginWindowVisible, loginProgressMaximum and setLoginProgressValue
    // of the load group above; each write redraws its control at once.
    virtual void setLoginStatusText(const std::string&) {}
    // The activity monitor's WriteMessage: shown only while the monitor is
    // visible and show is true.
    virtual void writeMonitorMessage(bool /*show*/, const std::string& /*text*/) {}
    // --- end of the name/value text group ---
};

// The controls in force: until the windows install theirs, writes go nowhere.
StoreControls& storeControls();
// Installs replacement (not owned; nullptr restores the default) and returns
// the previous one.
StoreControls* setStoreControls(StoreControls* replacement);

}  // namespace Store
