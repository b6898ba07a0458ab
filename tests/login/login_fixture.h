// The fixture of the login tests: every seam replaced, the store and the
// login state at their start values, a preferences folder and a Data folder
// of their own, the clock standing still until a test moves it, and the
// shell, scheduler and news services recorded.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "distribution/distribution_state.h"
#include "util/edition.h"
#include "framework/clock.h"
#include "login/login_services.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "portable/desktop_sync.h"
#include "store/data_file.h"
#include "store/data_file_loader.h"
#include "store/default_preferences.h"
#include "store/distribution_job_table.h"
#include "store/load_test_support.h"
#include "store/master_store_text.h"
#include "store/pref_dict.h"
#include "store/service_change_list.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"
#include "support/picture_buttons.h"
#include "support/press.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace testsupport {

class RecordingLoginServices : public Login::LoginServices {
public:
    int quits = 0;
    int alignments = 0;
    int newsRequests = 0;
    int distributionStops = 0;
    std::vector<std::string> opened;
    fw::FolderItem data;
    // What the open-document event does with the file; the test sets it.
    std::function<void(const fw::FolderItem&)> onOpen;

    void quitProgram() override { ++quits; }
    void openDocument(const fw::FolderItem& file) override {
        opened.push_back(file.name());
        if (onOpen) onOpen(file);
    }
    fw::FolderItem dataFolder() override { return data; }
    void alignSchedulerCounters() override { ++alignments; }
    void stopDistributionActivity() override { ++distributionStops; }
    void getLatestNews() override { ++newsRequests; }
};

// The writes of the store into the login's windows, as the program's window
// controls make them.
class LoginWindowControls : public Store::StoreControls {
public:
    void setQuestionFieldText(const std::string& text) override {
        MasterRecoveryEntryDialog_ImplicitInstance().QuestionField.setText(text);
    }
    void setAnswerFieldText(const std::string& text) override {
        MasterRecoveryEntryDialog_ImplicitInstance().AnswerField.setText(text);
    }
    void clearQuestionAnswerList() override {
        MasterRecoveryEntryDialog_ImplicitInstance().QuestionAnswerListBox.DeleteAllRows();
    }
    void addQuestionAnswerRow(const std::string& question, const std::string& answer) override {
        MasterRecoveryEntryDialog_ImplicitInstance().QuestionAnswerListBox.AddRow(
            std::vector<std::string>{question, answer});
    }
    void setRecoveryButtonVisible(bool visible) override {
        MasterPasswordDialog_ImplicitInstance().MasterPasswordRecoveryButton.setVisible(visible);
    }
    bool loginWindowVisible() override { return MasterPasswordDialog_ImplicitInstance().Visible(); }
    int loginWindowLeft() override { return MasterPasswordDialog_ImplicitInstance().Left(); }
    int loginWindowTop() override { return MasterPasswordDialog_ImplicitInstance().Top(); }
    void setLoginWindowLeft(int left) override {
        MasterPasswordDialog_ImplicitInstance().setLeft(left);
    }
    void setLoginWindowTop(int top) override {
        MasterPasswordDialog_ImplicitInstance().setTop(top);
    }
    void startLoginMoveTimer() override {
        MasterPasswordDialog_ImplicitInstance().MasterPasswordDialogMoveTimer.setMode(
            fw::Timer::Mode::Multiple);
    }
    void setLoginStatusText(const std::string& text) override {
        MasterPasswordDialog_ImplicitInstance().StatusText.setText(text);
    }
};

struct Clue {
    std::string question;
    std::string answer;
};

class LoginTest : public WidgetTest {
protected:
    void SetUp() override {
        resetLoadState();
        Login::isUnlocked = false;
        Login::isLoginPending = false;
        Login::autoLockDeadline = 0;
        Login::DialogOpen = false;
        Login::portableSyncDone = false;
        Portable::syncedDesktopFile = {};
        Store::ServiceChangeList.clear();
        Login::secondsSinceNewsFetch = 0;
        Login::accountSyncTimeStamps = {};
        Login::accountSyncTimeStamps.set("Default", 0);
        Login::addUpdateClueMode.clear();
        Login::addUpdateClueConfirmed = false;
        clearJobs();
        prefFolder = temp.child("Preferences");
        prefFolder.createAsFolder();
        dataFolder = temp.child("Data");
        dataFolder.createAsFolder();
        services.data = dataFolder;
        services.onOpen = [this](const fw::FolderItem& file) { openDataFile(file); };
        previousServices = Login::setLoginServices(&services);
        previousControls = Store::setStoreControls(&controls);
        Store::importExportPrefsFile = temp.child("ImportExportPrefs.txt");
        MainWindow_ImplicitInstance().PrefFolderFolderItem = prefFolder;
    }
    void TearDown() override {
        Login::setLoginServices(previousServices);
        Store::setStoreControls(previousControls);
        Store::accountPrefsFile = {};
        Store::importExportPrefsFile = {};
        Portable::syncedDesktopFile = {};
        Login::portableSyncDone = false;
        WidgetTest::TearDown();
    }

    static void resetLoadState() { loadtest::resetLoadState(); }

    static void clearJobs() {
        for (auto* jobs :
             {&Distribution::ImportExportName, &Distribution::ImportExportType,
              &Distribution::ImportExportEvery, &Distribution::ImportExportPassword,
              &Distribution::ImportExportFilePathURL, &Distribution::ImportExportCategories})
            jobs->clear();
    }

    // The data file of this edition's account: the Data folder's file in the
    // portable edition, the account's file in the preferences folder else.
    fw::FolderItem accountFile(const std::string& account = "Default") const {
        if (App::portableBuild) return dataFolder.child("Prefs.txt");
        return prefFolder.child(account == "Default" ? "Prefs.txt" : "Prefs-" + account + ".txt");
    }

    // Writes a data file as a finished session would, then forgets the
    // session: the program knows only what a start-up knows.
    void writeDataFile(const fw::FolderItem& file, const std::string& account,
                       const std::string& password, const std::vector<Clue>& clues,
                       const std::vector<std::string>& serviceNames) {
        CommonModule::setDefaultPreferences(account);
        Login::masterPassword = password;
        for (const Clue& clue : clues) {
            Login::recoveryQuestions.push_back(clue.question);
            Login::recoveryAnswers.push_back(clue.answer);
        }
        for (const std::string& name : serviceNames) {
            ServiceRecordClass service;
            service.ServiceName = name;
            service.ServiceCategory = "Unsorted";
            service.ServiceUsername = "user-" + name;
            service.ServicePassword = "pw-" + name;
            service.ServiceType = "Username/Password";
            service.ServiceUpdateTime = "3786825600";
            service.ServiceLastUseTime = "0";
            Module1::appendService(service);
        }
        CommonModule::writeEncryptedFile(
            file, CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, password),
            false);
        resetLoadState();
    }

    // The open-document event's load: the outer text applied, the vault block
    // held unopened.
    void openDataFile(const fw::FolderItem& file) {
        const std::string text = CommonModule::readEncryptedFile(file);
        ASSERT_FALSE(text.empty()) << file.path();
        CommonModule::loadMasterNameValuePairs(text);
        CommonModule::loadMasterData(text);
        Store::accountPrefsFile = file;
    }

    // A stored account of this edition, opened as at start-up.
    void startWith(const std::string& password, const std::vector<Clue>& clues = {},
                   const std::vector<std::string>& serviceNames = {"Bank", "Mail"}) {
        writeDataFile(accountFile(), "Default", password, clues, serviceNames);
        openDataFile(accountFile());
    }

    // Dresses every picture button, once, as the start-up does.
    void dressButtons() {
        if (!dressed_) testsupport::dressPictureButtons();
        dressed_ = true;
    }
    // The main window shown with its buttons' pictures, ready for a press.
    MainWindow& shownMain() {
        dressButtons();
        MainWindow& main = MainWindow_ImplicitInstance();
        if (!main.Visible()) main.Show();
        return main;
    }

    // Types the text over what the field holds, as a person does.
    static void type(fw::ui::TextField& field, const std::string& text,
                     testsupport::Where where = testsupport::Where::current()) {
        testsupport::replaceText(field, text, where);
    }

    // A login window answer: types the password and clicks Enter.
    static std::function<void(MasterPasswordDialog&)> logIn(const std::string& password) {
        return [password](MasterPasswordDialog& w) {
            type(w.MasterPasswordField, password);
            testsupport::click(w.EnterButton);
        };
    }

    bool dressed_ = false;
    TempFolder temp;
    fw::FolderItem prefFolder;
    fw::FolderItem dataFolder;
    RecordingLoginServices services;
    Login::LoginServices* previousServices = nullptr;
    LoginWindowControls controls;
    Store::StoreControls* previousControls = nullptr;
    fw::TestClock clock;
    fw::ScopedClock scopedClock{clock};
};

}  // namespace testsupport
