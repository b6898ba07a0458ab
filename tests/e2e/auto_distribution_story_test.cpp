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
#include <thread>
#include <vector>

#include "e2e/design_places.h"
#include "e2e/story_data.h"
#include "e2e/story_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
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
        typeOverAll(text);
    }

    // The File menu, then the arrow keys to the third menu, "Sync", and
    // down to its third item, "Auto-Distribution...".
    std::optional<TopLevel> openAutoDistribution(const TopLevel& mainWindow) {
        if (!openFileMenu(mainWindow)) return std::nullopt;
        x_->tapKey("Right");
        std::this_thread::sleep_for(200ms);
        x_->tapKey("Right");
        std::this_thread::sleep_for(300ms);
        x_->tapKey("Down");
        std::this_thread::sleep_for(100ms);
        x_->tapKey("Down");
        std::this_thread::sleep_for(100ms);
        x_->tapKey("Return");
        return waitForWindow(autodist::kTitle, autodist::kWindow, "the auto-distribution window");
    }

    // A file dialog answered with path; the window behind takes input again
    // once the dialog's modal run has ended.
    void answerFileDialog(const fs::path& path, const std::string& what) {
        StoryTest::answerFileDialog(path, what, {"Custodex", autodist::kTitle});
        std::this_thread::sleep_for(500ms);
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
    replaceText(*window, autodist::MasterPasswordField, kTeamPassword);
    click(*window, autodist::ExportPathSelectButton);
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(sharedFile(), "the save dialog"));
    picture("Alice's exporter", *window);
    click(*window, autodist::ImportExportButton);
    ASSERT_TRUE(e2e::pollUntil([&] { return fs::exists(sharedFile()); }))
        << "Export Now wrote no file";
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(
        e2e::distributedServices(e2e::fileBytes(sharedFile()), kTeamPassword),
        (std::map<std::string, std::string>{{"Team Mail", "mail-pw"}, {"Team Wiki", "wiki-pw"}}))
        << "the shared file opens under the team's password";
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
    replaceText(*window, autodist::MasterPasswordField, kTeamPassword);
    click(*window, autodist::ExportPathSelectButton);
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(sharedFile(), "the open dialog"));
    click(*window, autodist::ImportExportButton);
    std::this_thread::sleep_for(500ms);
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
