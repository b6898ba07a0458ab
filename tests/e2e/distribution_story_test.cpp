// A user who shares a category with a team by a folder: the Default
// account's exporter "Team" carries "Work" on every change, so the Save of a
// new service writes the team's distribution file into the shared folder at
// once, readable under the team's password, and the run is logged in
// DistributionLog.txt. The real custodex runs on an Xvfb display of the
// test's own, driven only by X events; the data file and the jobs file are
// made here beforehand with the store's own code, as earlier runs and the
// auto-distribution window would have left them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "distribution/job_table.h"
#include "e2e/design_places.h"
#include "e2e/story_data.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "store/data_file.h"
#include "store/default_preferences.h"
#include "store/distribution_job_table.h"
#include "store/jobs_file.h"
#include "store/master_store_text.h"
#include "store/name_value_text.h"
#include "store/preferences_state.h"
#include "store/service_record.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::TopLevel;

constexpr const char* kPassword = "Tall Oak 42!";
constexpr const char* kTeamPassword = "team share 7";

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

class DistributionStoryTest : public e2e::StoryTest {
protected:
    DistributionStoryTest() {
        settings_.extraFolders = {"shared"};
        settings_.extraEnvironment = {{"TZ", "UTC"}};
    }

    fs::path teamFile() const { return root_ / "shared" / "Team.cxd"; }

    // Polls until the file holds what wanted accepts, up to the bound.
    template <class Wanted>
    bool waitForFile(const fs::path& file, Wanted wanted) {
        return e2e::pollUntil([&] { return fs::exists(file) && wanted(e2e::fileBytes(file)); },
                              100ms);
    }
};

TEST_F(DistributionStoryTest, ASavedServiceReachesTheTeamsFolderAtOnceAndIsLogged) {
    using namespace e2e;
    writeDataFile(desktopDataFolder() / "Prefs.txt");
    writeJobsFile(desktopDataFolder() / "ImportExportPrefs.txt", root_ / "shared");
    ASSERT_NO_FATAL_FAILURE(start(CX_CUSTODEX_PROGRAM));

    // 1. The login: the master password and Return.
    const std::optional<TopLevel> mainWindow = logIn("Custodex", kPassword);
    ASSERT_TRUE(mainWindow);
    EXPECT_FALSE(fs::exists(teamFile())) << "nothing has changed yet";

    // 2. A new service in "Work", through the add button and the add window.
    ASSERT_TRUE(saveNewService(*mainWindow, {"Team Wiki", "bob", "wiki-pw"}));

    // 3. The team's file holds the services of "Work" under the team's
    // password, and the run is in the distribution log.
    const std::map<std::string, std::string> shared = {{"Work Mail", "pw"},
                                                       {"Team Wiki", "wiki-pw"}};
    EXPECT_TRUE(waitForFile(teamFile(),
                            [&](const std::string& bytes) {
                                return e2e::distributedServices(bytes, kTeamPassword) == shared;
                            }))
        << "the team's file: "
        << e2e::distributedServices(fileBytes(teamFile()), kTeamPassword).size()
        << " services readable";
    EXPECT_TRUE(e2e::distributedServices(fileBytes(teamFile()), kPassword).empty())
        << "the master password does not open it";
    EXPECT_TRUE(waitForFile(desktopDataFolder() / "DistributionLog.txt",
                            [](const std::string& log) {
                                return log.find("Auto-export 'Team' completed at ") !=
                                           std::string::npos &&
                                       log.find(" (2 services exported)\n") != std::string::npos;
                            }))
        << fileBytes(desktopDataFolder() / "DistributionLog.txt");
}

}  // namespace
