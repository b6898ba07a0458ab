// The store's window writes made real: each method reaches its window through
// the window's accessor (which makes the window, hidden, when it does not
// exist yet) and reads or sets the one control it names. It lives with the
// shell, which wires the program together, so that the store itself, the
// lowest subsystem, depends on no window above it.
#pragma once

#include <string>
#include <vector>

#include "store/store_controls.h"

namespace Store {

class WindowStoreControls : public StoreControls {
public:
    int screenAvailableWidth() override;
    int screenAvailableHeight() override;

    void setMainWindowLeft(int left) override;
    void setMainWindowTop(int top) override;
    int mainWindowLeft() override;
    int mainWindowTop() override;
    std::string categoryPopupText() override;
    std::string servicePopupText() override;

    void setFloaterWindowLeft(int left) override;
    void setFloaterWindowTop(int top) override;

    void setAddWindowLeft(int left) override;
    void setAddWindowTop(int top) override;
    int addWindowLeft() override;
    int addWindowTop() override;

    bool loginWindowVisible() override;
    void setLoginWindowLeft(int left) override;
    void setLoginWindowTop(int top) override;
    int loginWindowLeft() override;
    int loginWindowTop() override;
    void startLoginMoveTimer() override;
    void setRecoveryButtonVisible(bool visible) override;
    void setUserAccountPopupEnabled(bool enabled) override;
    int loginProgressMaximum() override;
    void setLoginProgressValue(int value) override;
    void setLoginProgressVisible(bool visible) override;

    bool recoveryWindowVisible() override;
    void setRecoveryStatusText(const std::string& text) override;

    void setQuestionFieldText(const std::string& text) override;
    void setAnswerFieldText(const std::string& text) override;
    void clearQuestionAnswerList() override;
    void addQuestionAnswerRow(const std::string& question, const std::string& answer) override;

    bool splashVisible() override;
    void setSplashStatusText(const std::string& text) override;
    int splashProgressMaximum() override;
    void setSplashProgressValue(int value) override;

    void selectSkinRow(int row) override;
    void setPasswordGeneratorRadio(const std::string& type) override;
    void setPasswordSizeFieldText(const std::string& text) override;
    void setTransferTypeRadio(const std::string& type) override;
    void setTimedPasteFieldText(const std::string& text) override;
    void setAutoEnterKeyPressCheckBox(bool checked) override;
    void selectButtonStyleRow(const std::string& name) override;
    void setTransparencySlider(int value) override;

    void setEnableAutoDistributionCheckBox(bool checked) override;
    void setGetNewsOnLaunchCheckBox(bool checked) override;

    void setOnlineSyncUsernameField(const std::string& text) override;
    void setOnlineSyncPasswordField(const std::string& text) override;
    void setOnlineEncryptPasswordField(const std::string& text) override;
    void setSyncEveryDayCheckBox(bool checked) override;
    int syncTimeRowCount() override;
    std::string syncTimeRowText(int row) override;
    void selectSyncTimeRow(int row) override;

    bool mainWindowVisible() override;
    bool floaterWindowVisible() override;
    void setEditorCategoryComboRows(const std::vector<std::string>& rows, int selectedRow) override;
    void setEditorCategoryPopupRows(const std::vector<std::string>& rows) override;
    void setCategoryPopupRows(PickerWindow window, const std::vector<std::string>& rows) override;
    std::vector<std::string> mainCategoryPopupRows() override;
    void selectCategoryPopupRow(PickerWindow window, int row) override;
    std::vector<std::string> mainServiceMenuRows() override;
    void selectServiceMenuRow(PickerWindow window, int row) override;

    void setLoginStatusText(const std::string& text) override;
    void writeMonitorMessage(bool show, const std::string& text) override;

    void rebuildServiceMenu() override;
    uint64_t serviceMenuRebuilds() override;
    void changeServiceLabels() override;
    void copyPopupsToFloater() override;
    void setCategoryPopupClicked(PickerWindow window) override;
};

// Makes the program's one WindowStoreControls and installs it; the start-up
// calls it once, before the first data file is loaded.
void installWindowStoreControls();

}  // namespace Store
