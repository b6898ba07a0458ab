// Two users share services through the auto-distribution window: Alice opens
// Sync > Auto-Distribution, adds an exporter, gives it the team's password
// and a file in the shared folder through the save dialog, runs Export Now
// and saves; Bob, on an installation of his own, adds an importer with the
// same password, picks that file in the open dialog, runs Import Now and
// saves, and his data file, written at his Quit, holds Alice's services. The
// real custodex runs on an Xvfb display of the test's own, driven only by X
// events; the two data files are made beforehand with the store's own code.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/design_places.h"
#include "e2e/story_data.h"
#include "e2e/story_support.h"

namespace {

namespace fs = std::filesystem;
using e2e::DesignPlace;
using e2e::DesignWindow;
using e2e::TopLevel;

constexpr const char* kAlice = "Tall Oak 42!";
constexpr const char* kBob = "Blue Gate 7";
constexpr const char* kTeamPassword = "team share 7";

// AutoDistributionDialog as its class designs it.
namespace autodist {
constexpr const char* kTitle = "Auto-Distribution";
constexpr DesignWindow kWindow{610, 605};
constexpr DesignPlace AddImporterButton{468, 61, 120, 25};
constexpr DesignPlace AddExporterButton{468, 98, 120, 25};
constexpr DesignPlace MasterPasswordField{252, 194, 170, 22};
constexpr DesignPlace ImportExportFilePathField{287, 276, 224, 22};
constexpr DesignPlace ExportPathSelectButton{523, 274, 50, 25};
constexpr DesignPlace ImportExportButton{247, 566, 120, 25};
constexpr DesignPlace SaveButton{405, 566, 80, 25};
}  // namespace autodist

class AutoDistributionStoryTest : public e2e::StoryTest {
protected:
    AutoDistributionStoryTest() {
        settings_.extraFolders = {"shared"};
        settings_.extraEnvironment = {{"TZ", "UTC"}};
    }

    fs::path dataFile(const std::string& user) const {
        return desktopDataFolder(user) / "Prefs.txt";
    }
    fs::path sharedFile() const { return root_ / "shared" / "Team.cxd"; }

    // name -> password of every service of a user's data file.
    std::map<std::string, std::string> servicesOf(const std::string& user,
                                                  const std::string& password) const {
        return e2e::storedServices(dataFile(user), password, {"xServicePassword"}, "");
    }

    void click(const TopLevel& window, DesignPlace place) {
        StoryTest::click(window, autodist::kWindow, place);
    }
    // Clicks into the field and types text over what it holds.
    void replaceText(const TopLevel& window, DesignPlace field, const std::string& text) {
        click(window, field);
        ASSERT_TRUE(typeOverAll(window, text));
    }

    // The File menu, then the arrow keys to the third menu, "Sync", and
    // down to its third item, "Auto-Distribution..." (the first is chosen
    // when a menu opens by the keys).
    std::optional<TopLevel> openAutoDistribution(const TopLevel& mainWindow) {
        chooseMenuItem(mainWindow, 2, 2);
        if (HasFatalFailure()) return std::nullopt;
        return waitForWindow(autodist::kTitle, autodist::kWindow, "the auto-distribution window");
    }

    // The select button's file dialog answered with path. The dialog's modal
    // run has ended, and the window behind takes input again, once the path
    // field shows the path chosen.
    void choosePath(const TopLevel& window, const fs::path& path, const std::string& what) {
        const e2e::RgbImage before =
            placePicture(window, autodist::kWindow, autodist::ImportExportFilePathField);
        click(window, autodist::ExportPathSelectButton);
        ASSERT_NO_FATAL_FAILURE(
            StoryTest::answerFileDialog(path, what, {"Custodex", autodist::kTitle}));
        ASSERT_TRUE(waitForPlaceChange(window, autodist::kWindow,
                                       autodist::ImportExportFilePathField, before,
                                       "the path field after " + what));
    }
};

TEST_F(AutoDistributionStoryTest, AnExporterAndAnImporterCarryServicesToAnotherUser) {
    using e2e::at;
    e2e::writeDataFile(dataFile("alice"), kAlice,
                       {{"Team Wiki", at(1), "wiki-pw"}, {"Team Mail", at(1), "mail-pw"}}, false);
    e2e::writeDataFile(dataFile("bob"), kBob, {{"Bank", at(1), "bank-pw"}}, false);

    // 1. Alice: an exporter of every category but CXDistribution, under the
    // team's password, into the shared folder; Export Now, then Save.
    ASSERT_NO_FATAL_FAILURE(start(CX_CUSTODEX_PROGRAM, "alice.log", "alice"));
    std::optional<TopLevel> mainWindow = logIn("Custodex", kAlice);
    ASSERT_TRUE(mainWindow);
    std::optional<TopLevel> window = openAutoDistribution(*mainWindow);
    ASSERT_TRUE(window);
    click(*window, autodist::AddExporterButton);
    ASSERT_NO_FATAL_FAILURE(replaceText(*window, autodist::MasterPasswordField, kTeamPassword));
    ASSERT_NO_FATAL_FAILURE(choosePath(*window, sharedFile(), "the save dialog"));
    picture("Alice's exporter", *window);
    click(*window, autodist::ImportExportButton);
    const std::map<std::string, std::string> team{{"Team Mail", "mail-pw"},
                                                  {"Team Wiki", "wiki-pw"}};
    EXPECT_TRUE(e2e::pollUntil([&] {
        return e2e::distributedServices(e2e::fileBytes(sharedFile()), kTeamPassword) == team;
    })) << "the shared file opens under the team's password: "
        << (fs::exists(sharedFile()) ? "it does not" : "Export Now wrote no file");
    click(*window, autodist::SaveButton);
    ASSERT_TRUE(waitUntilGone(*window, "the auto-distribution window after Save"));
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // 2. Bob: an importer under the same password, the file chosen in the
    // open dialog; Import Now, Save and Quit.
    ASSERT_NO_FATAL_FAILURE(start(CX_CUSTODEX_PROGRAM, "bob.log", "bob"));
    mainWindow = logIn("Custodex", kBob);
    ASSERT_TRUE(mainWindow);
    window = openAutoDistribution(*mainWindow);
    ASSERT_TRUE(window);
    click(*window, autodist::AddImporterButton);
    ASSERT_NO_FATAL_FAILURE(replaceText(*window, autodist::MasterPasswordField, kTeamPassword));
    ASSERT_NO_FATAL_FAILURE(choosePath(*window, sharedFile(), "the open dialog"));
    click(*window, autodist::ImportExportButton);
    // The import logs its run once it has merged the services.
    const fs::path log = desktopDataFolder("bob") / "DistributionLog.txt";
    EXPECT_TRUE(e2e::pollUntil([&] {
        const std::string text = e2e::fileBytes(log);
        return text.find("Auto-import '") != std::string::npos &&
               text.find(" (2 added, 0 updated)") != std::string::npos;
    })) << "Import Now logged no import: "
        << e2e::fileBytes(log);
    ASSERT_TRUE(waitUntilSettled(*window, "the auto-distribution window after Import Now"));
    picture("Bob's importer after Import Now", *window);
    click(*window, autodist::SaveButton);
    ASSERT_TRUE(waitUntilGone(*window, "the auto-distribution window after Save"));
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // 3. Bob's data file, under his own password, holds Alice's services
    // beside his own.
    EXPECT_EQ(servicesOf("bob", kBob),
              (std::map<std::string, std::string>{
                  {"Bank", "bank-pw"}, {"Team Mail", "mail-pw"}, {"Team Wiki", "wiki-pw"}}));
}

}  // namespace
