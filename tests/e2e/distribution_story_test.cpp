// A user who shares a category with a team by a folder: the Default
// account's exporter "Team" carries "Work" on every change, so the Save of a
// new service writes the team's distribution file into the shared folder at
// once, readable under the team's password, and the run is logged in
// DistributionLog.txt. The real custodex runs on an Xvfb display of the
// test's own, driven only by X events; the data file and the jobs file are
// made here beforehand with the store's own code, as earlier runs and the
// auto-distribution window would have left them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "crypto/file_ciphers.h"
#include "distribution/distribution_state.h"
#include "distribution/job_table.h"
#include "e2e/design_places.h"
#include "e2e/program_run.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "login/master_password_keys.h"
#include "login/master_password_state.h"
#include "store/data_file.h"
#include "store/default_preferences.h"
#include "store/jobs_file.h"
#include "store/master_store_text.h"
#include "store/name_value_text.h"
#include "store/preferences_state.h"
#include "store/service_record.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "support/xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::DesignPlace;
using e2e::DesignWindow;
using e2e::Point;
using e2e::TopLevel;

constexpr auto kBound = 10s;
constexpr const char* kScreen = "1280x800x24";
constexpr const char* kPassword = "Tall Oak 42!";
constexpr const char* kTeamPassword = "team share 7";

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Default account's data file under kPassword, auto-distribution on, one
// service in "Work" and one in "Home", "Work" chosen in the picker.
void writeDataFile(const fs::path& file) {
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = kPassword;
    Store::isVaultLoaded = true;
    Store::enableAutoDistribution = true;
    Store::lastSelectedCategory = "Work";
    for (const char* category : {"Work", "Home"}) {
        ServiceRecordClass service;
        service.ServiceName = std::string(category) + " Mail";
        service.ServiceCategory = category;
        service.ServiceUsername = "alice";
        service.ServicePassword = "pw";
        service.ServiceType = "Username/Password";
        service.ServiceUpdateTime = "3786825600";
        service.ServiceLastUseTime = "0";
        Module1::appendService(service);
    }
    fs::create_directories(file.parent_path());
    CommonModule::writeEncryptedFile(
        fw::FolderItem(file.string()),
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, kPassword), false);
    Module1::clearServiceStore();
    Store::isVaultLoaded = false;
    Store::enableAutoDistribution = false;
}

// The jobs file: the exporter "Team" of "Work", on every change, into
// shared/Team.cxd.
void writeJobsFile(const fs::path& file, const fs::path& shared) {
    using namespace Distribution;
    Login::masterPassword = kPassword;
    Store::importExportPrefsFile = fw::FolderItem(file.string());
    ImportExportName = {"Team"};
    ImportExportType = {"Export"};
    ImportExportEvery = {"OnEveryChange"};
    ImportExportPassword = {kTeamPassword};
    ImportExportFilePathURL = {fileLocationText(fw::FolderItem((shared / "Team.cxd").string()))};
    ImportExportCategories = {"Work"};
    CommonModule::saveImportExportPrefs();
    for (auto* column : {&ImportExportName, &ImportExportType, &ImportExportEvery,
                         &ImportExportPassword, &ImportExportFilePathURL, &ImportExportCategories})
        column->clear();
    Store::importExportPrefsFile = {};
    Login::masterPassword.clear();
}

// name -> password of every service a distribution file carries, opened as
// another machine opens it; empty when it does not open.
std::map<std::string, std::string> servicesOf(const std::string& bytes,
                                              const std::string& password) {
    std::map<std::string, std::string> out;
    if (bytes.size() < 19 || bytes.substr(0, 5) != "cxdd\r") return out;
    const std::string raw = CommonModule::decryptForDistribution(bytes.substr(18), password);
    std::map<std::string, std::string> outer, vault;
    for (const std::string& line :
         fw::splitFields(CommonModule::decryptPreferences(raw, false), "\r"))
        if (auto r = Store::splitRecord(line)) outer[r->key] = r->value;
    for (const std::string& line :
         fw::splitFields(CommonModule::decryptWithMasterKey(outer["xCoreVaultx"],
                                                            Module1::hashMasterPassword(password)),
                         "\r"))
        if (auto r = Store::splitRecord(line)) vault[r->key] = r->value;
    if (vault["xMasterPasswordx"] != password) return out;
    const auto count = static_cast<int64_t>(fw::val(vault["xServiceCountx"]));
    for (int64_t n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n) + "x";
        out[vault["xServiceName" + number]] = vault["xServicePassword" + number];
    }
    return out;
}

class DistributionStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = testsupport::findXvfb();
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base && *base ? base : "/tmp") + "/cx-e2e-XXXXXX";
        ASSERT_TRUE(mkdtemp(name.data())) << "no temporary folder";
        root_ = name;
        for (const char* folder :
             {"home", "config", "share", "runtime", "shots", "stubs", "shared"})
            fs::create_directories(root_ / folder);
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
        const fs::path stub = root_ / "stubs" / "xdg-open";
        std::ofstream(stub) << "#!/bin/sh\nexit 0\n";
        fs::permissions(stub, fs::perms::owner_all);

        program_ = CX_CUSTODEX_PROGRAM;
        ASSERT_TRUE(fs::exists(program_)) << "not built: " << program_;
        server_ = std::make_unique<testsupport::XvfbServer>(xvfb, kScreen);
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        x_ = std::make_unique<e2e::XSession>(server_->display());
        ASSERT_TRUE(x_->connected()) << "cannot connect to " << server_->display();
    }

    void TearDown() override {
        if (root_.empty()) return;
        if (HasFailure()) {
            e2e::keepPictures(root_ / "shots", passed_, x_.get());
            std::cerr << "The run's folder is kept: " << root_.string() << "\n";
        }
        run_.reset();
        x_.reset();
        server_.reset();
        if (!HasFailure()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
        }
    }

    fs::path dataFolder() const { return root_ / "share" / "org.custodex.custodex"; }
    fs::path teamFile() const { return root_ / "shared" / "Team.cxd"; }

    void start() {
        run_ = std::make_unique<e2e::ProgramRun>(
            program_.string(),
            std::map<std::string, std::string>{
                {"HOME", (root_ / "home").string()},
                {"XDG_CONFIG_HOME", (root_ / "config").string()},
                {"XDG_DATA_HOME", (root_ / "share").string()},
                {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"TZ", "UTC"},
                {"PATH", (root_ / "stubs").string() + ":/usr/bin:/bin"},
                {"DISPLAY", server_->display()},
            },
            std::vector<std::string>{"WAYLAND_DISPLAY", "SESSION_MANAGER", "XAUTHORITY"},
            (root_ / "program.log").string());
        ASSERT_TRUE(run_->started());
    }

    std::optional<TopLevel> waitForWindow(const std::string& title, DesignWindow design,
                                          const std::string& what) {
        return e2e::waitForDesignWindow(*x_, title, design, what, kBound, passed_, run_.get());
    }

    static Point centreOf(const TopLevel& window, DesignWindow design, DesignPlace place) {
        const int aboveContent = window.height - design.height;
        return {window.x + place.left + place.width / 2,
                window.y + aboveContent + place.top + place.height / 2};
    }

    void clickAndType(const TopLevel& window, DesignWindow design, DesignPlace field,
                      const std::string& text) {
        x_->click(centreOf(window, design, field));
        x_->typeText(text);
    }

    // Polls until the file holds what wanted accepts, up to the bound.
    template <class Wanted>
    bool waitForFile(const fs::path& file, Wanted wanted) {
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(file) && wanted(readBytes(file))) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    fs::path root_;
    fs::path program_;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<e2e::XSession> x_;
    std::unique_ptr<e2e::ProgramRun> run_;
    e2e::Pictures passed_;
};

TEST_F(DistributionStoryTest, ASavedServiceReachesTheTeamsFolderAtOnceAndIsLogged) {
    using namespace e2e;
    writeDataFile(dataFolder() / "Prefs.txt");
    writeJobsFile(dataFolder() / "ImportExportPrefs.txt", root_ / "shared");
    ASSERT_NO_FATAL_FAILURE(start());

    // 1. The login: the master password and Return.
    const std::optional<TopLevel> loginWindow =
        waitForWindow("Custodex", login::kWindow, "the login window");
    ASSERT_TRUE(loginWindow);
    x_->click(centreOf(*loginWindow, login::kWindow, login::MasterPasswordField));
    x_->typeText(kPassword);
    x_->tapKey("Return");
    const std::optional<TopLevel> mainWindow =
        waitForWindow("Custodex", mainwin::kWindow, "the main window after the login");
    ASSERT_TRUE(mainWindow);
    EXPECT_FALSE(fs::exists(teamFile())) << "nothing has changed yet";

    // 2. A new service in "Work", through the add button and the add window.
    x_->click(centreOf(*mainWindow, mainwin::kWindow, mainwin::AddButton));
    const std::optional<TopLevel> editor =
        waitForWindow(add::kTitle, add::kWindow, "the add window after the add button");
    ASSERT_TRUE(editor);
    clickAndType(*editor, add::kWindow, add::ServiceNameField, "Team Wiki");
    clickAndType(*editor, add::kWindow, add::UsernameField, "bob");
    clickAndType(*editor, add::kWindow, add::PasswordField, "wiki-pw");
    x_->click(centreOf(*editor, add::kWindow, add::SaveButton));

    // 3. The team's file holds the services of "Work" under the team's
    // password, and the run is in the distribution log.
    const std::map<std::string, std::string> shared = {{"Work Mail", "pw"},
                                                       {"Team Wiki", "wiki-pw"}};
    EXPECT_TRUE(waitForFile(
        teamFile(),
        [&](const std::string& bytes) { return servicesOf(bytes, kTeamPassword) == shared; }))
        << "the team's file: " << servicesOf(readBytes(teamFile()), kTeamPassword).size()
        << " services readable";
    EXPECT_TRUE(servicesOf(readBytes(teamFile()), kPassword).empty())
        << "the master password does not open it";
    EXPECT_TRUE(waitForFile(dataFolder() / "DistributionLog.txt", [](const std::string& log) {
        return log.find("Auto-export 'Team' completed at ") != std::string::npos &&
               log.find(" (2 services exported)\r") != std::string::npos;
    })) << readBytes(dataFolder() / "DistributionLog.txt");
}

}  // namespace
