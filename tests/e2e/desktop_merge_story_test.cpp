// A Roamdex user who logs in with a desktop account sees the summary of the
// merge; after quitting, both data files hold the merged services. The real
// roamdex runs from a copy of its program folder on an Xvfb display of the
// test's own, driven only by X events; the two data files are made here
// beforehand with the store's own code, as earlier runs of both programs
// would have left them, and read back the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/design_places.h"
#include "e2e/story_data.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::at;
using e2e::kBound;
using e2e::TopLevel;

constexpr const char* kPassword = "Tall Oak 42!";

// A data file of the account "Default" under kPassword, auto-sync on.
void writeSyncedDataFile(const fs::path& file, const std::vector<e2e::StoredService>& services) {
    e2e::writeDataFile(file, kPassword, services, true);
}

// name -> "update time password" of every service of a data file.
std::map<std::string, std::string> servicesOf(const fs::path& file) {
    return e2e::storedServices(file, kPassword, {"xServiceUpdateTimeArray", "xServicePassword"},
                               " ");
}

class DesktopMergeStoryTest : public e2e::StoryTest {
protected:
    DesktopMergeStoryTest() { settings_.extraEnvironment = {{"TZ", "UTC"}}; }

    // The program folder as an installation lays it out, its pictures
    // beside it.
    void prepare() override {
        program_ = installProgram(CX_ROAMDEX_PROGRAM, "portable");
        ASSERT_FALSE(program_.empty());
    }

    fs::path desktopFile() const { return desktopDataFolder() / "Prefs.txt"; }
    fs::path portableFile() const { return program_.parent_path() / "Data" / "Prefs.txt"; }

    fs::path program_;
};

TEST_F(DesktopMergeStoryTest, TheLoginMergesShowsTheSummaryAndTheQuitWritesBothFiles) {
    using namespace e2e;
    writeSyncedDataFile(desktopFile(),
                        {{"Mailbox", at(21), "desk-new"}, {"Shop", at(9), "shop-pw"}});
    writeSyncedDataFile(portableFile(),
                        {{"Mailbox", at(8), "port-old"}, {"Bank", at(10), "bank-pw"}});
    ASSERT_NO_FATAL_FAILURE(start(program_));

    // 1. The login: the master password and Return.
    ASSERT_TRUE(enterMasterPassword("Roamdex", kPassword));

    // 2. The summary, folded; unfolded, its change lines go to the clipboard.
    std::optional<TopLevel> summaryWindow =
        waitForWindow(summary::kSyncTitle, summary::kFolded, "the change summary");
    ASSERT_TRUE(summaryWindow);
    EXPECT_EQ(summaryWindow->height, summary::kFolded.height) << "it opens folded";
    click(*summaryWindow, summary::kFolded, summary::DisclosureTriangle1);
    const std::optional<TopLevel> unfolded = x_->waitForWindow(
        [&](const TopLevel& w) {
            return w.id == summaryWindow->id && w.height == summary::kUnfolded.height;
        },
        kBound);
    ASSERT_TRUE(unfolded) << "the triangle did not unfold the summary; shown:\n"
                          << x_->describeShownWindows();
    summaryWindow = x_->waitUntilSettled(unfolded->id, 2s);
    ASSERT_TRUE(summaryWindow);
    picture("the summary unfolded", *summaryWindow);
    click(*summaryWindow, summary::kUnfolded, summary::CopyToClipboardButton);
    EXPECT_EQ(clipboardText().value_or("(nothing)"),
              "Desktop service updated: Work / Mailbox (9:00pm 12/31/23)\r"
              "Portable service added: Work / Bank (10:00am 12/31/23)\r"
              "Desktop service added: Work / Shop (9:00am 12/31/23)\r");
    click(*summaryWindow, summary::kUnfolded, summary::OKButton);
    ASSERT_TRUE(waitUntilGone(*summaryWindow, "the summary after Close"));

    // 3. The main window, then File > Quit.
    const std::optional<TopLevel> mainWindow =
        waitForWindow("Roamdex", mainwin::kWindow, "the main window after the summary");
    ASSERT_TRUE(mainWindow);
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // 4. Both files hold the merged services: the desktop file is a copy of
    // the portable one.
    const std::map<std::string, std::string> merged = {{"Bank", at(10) + " bank-pw"},
                                                       {"Mailbox", at(21) + " desk-new"},
                                                       {"Shop", at(9) + " shop-pw"}};
    EXPECT_EQ(servicesOf(portableFile()), merged);
    EXPECT_EQ(servicesOf(desktopFile()), merged);
    EXPECT_EQ(fileBytes(desktopFile()), fileBytes(portableFile()));
}

}  // namespace
