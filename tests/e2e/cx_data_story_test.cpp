// Two Roamdex users move services by an encrypted data file: one exports
// hers by File > Export, the other imports the file by File > Import under
// her password, sees the summary, and after quitting his data file holds
// both users' services. Each real roamdex runs from a copy of its program
// folder on an Xvfb display of the test's own, driven only by X events; the
// data files are made beforehand with the store's own code and read back
// the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "e2e/design_places.h"
#include "e2e/story_data.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::at;
using e2e::TopLevel;

constexpr const char* kAlice = "Tall Oak 42!";
constexpr const char* kBob = "Blue Gate 7";

// name -> "update time password" of every service of a data file.
std::map<std::string, std::string> servicesOf(const fs::path& file, const std::string& password) {
    return e2e::storedServices(file, password, {"xServiceUpdateTimeArray", "xServicePassword"},
                               " ");
}

class CxDataStoryTest : public e2e::StoryTest {
protected:
    CxDataStoryTest() { settings_.extraEnvironment = {{"TZ", "UTC"}}; }

    // Two program folders as installations lay them out, their pictures
    // beside them.
    void prepare() override {
        for (const char* installation : {"alice", "bob"})
            ASSERT_FALSE(installProgram(CX_ROAMDEX_PROGRAM, installation).empty());
    }

    fs::path program(const std::string& installation) const {
        return root_ / installation / "bin" / fs::path(CX_ROAMDEX_PROGRAM).filename();
    }
    fs::path dataFile(const std::string& installation) const {
        return root_ / installation / "bin" / "Data" / "Prefs.txt";
    }

    void start(const std::string& installation) {
        ASSERT_NO_FATAL_FAILURE(
            e2e::StoryTest::start(program(installation), installation + ".log"));
    }

    // The file dialog (any window not named by the program) answered with a
    // path typed over its file name.
    void answerFileDialog(const fs::path& path, const std::string& what) {
        ASSERT_NO_FATAL_FAILURE(
            e2e::StoryTest::answerFileDialog(path, what, {"Roamdex", e2e::importdata::kTitle}));
    }
};

TEST_F(CxDataStoryTest, ServicesMoveBetweenTwoInstallationsByAnEncryptedDataFile) {
    using namespace e2e;
    // Data files of the account "Default"; no merge with a desktop account
    // at the login.
    writeDataFile(dataFile("alice"), kAlice,
                  {{"Mailbox", at(21), "alice-new"}, {"Travel", at(9), "trip-pw"}}, false);
    writeDataFile(dataFile("bob"), kBob, {{"Mailbox", at(8), "bob-old"}, {"Shop", at(10), "shop"}},
                  false);
    const fs::path exported = root_ / "home" / "From Alice.cxe";

    // 1. Alice: File > Export, a file name, and Quit.
    ASSERT_NO_FATAL_FAILURE(start("alice"));
    std::optional<TopLevel> mainWindow = logIn("Roamdex", kAlice);
    ASSERT_TRUE(mainWindow);
    ASSERT_NO_FATAL_FAILURE(chooseFileItem(*mainWindow, 2));
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(exported, "the save dialog"));
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));
    EXPECT_EQ(servicesOf(exported, kAlice),
              (std::map<std::string, std::string>{{"Mailbox", at(21) + " alice-new"},
                                                  {"Travel", at(9) + " trip-pw"}}));

    // 2. Bob: File > Import, Alice's password over his own, the file, the
    // summary closed, and Quit.
    ASSERT_NO_FATAL_FAILURE(start("bob"));
    mainWindow = logIn("Roamdex", kBob);
    ASSERT_TRUE(mainWindow);
    ASSERT_NO_FATAL_FAILURE(chooseFileItem(*mainWindow, 1));
    const std::optional<TopLevel> passwordWindow =
        waitForWindow(importdata::kTitle, importdata::kWindow, "the data-import password window");
    ASSERT_TRUE(passwordWindow);
    click(*passwordWindow, importdata::kWindow, importdata::MasterPasswordField);
    ASSERT_TRUE(typeOverAll(*passwordWindow, kAlice));
    x_->tapKey("Return");
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(exported, "the open dialog"));
    const std::optional<TopLevel> summaryWindow =
        waitForWindow(summary::kImportTitle, summary::kFolded, "the import summary");
    ASSERT_TRUE(summaryWindow);
    click(*summaryWindow, summary::kFolded, summary::OKButton);
    ASSERT_TRUE(waitUntilGone(*summaryWindow, "the summary after Close"));
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // 3. Bob's data file holds the newer Mailbox, Alice's Travel and his Shop,
    // under his own password.
    EXPECT_EQ(servicesOf(dataFile("bob"), kBob),
              (std::map<std::string, std::string>{{"Mailbox", at(21) + " alice-new"},
                                                  {"Shop", at(10) + " shop"},
                                                  {"Travel", at(9) + " trip-pw"}}));
}

}  // namespace
