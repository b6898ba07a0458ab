// A Roamdex user who logs in with a desktop account sees the summary of the
// merge; after quitting, both data files hold the merged services. The real
// roamdex runs from a copy of its program folder on an Xvfb display of the
// test's own, driven only by X events; the two data files are made here
// beforehand with the store's own code, as earlier runs of both programs
// would have left them, and read back the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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

    // The change summary after the login: it opens folded; unfolded, its
    // change lines go to the clipboard. The window as unfolded, or none.
    std::optional<TopLevel> unfoldAndCopySummary(const char* pictureName) {
        using namespace e2e;
        std::optional<TopLevel> window =
            waitForWindow(summary::kSyncTitle, summary::kFolded, "the change summary");
        if (!window) return std::nullopt;
        EXPECT_EQ(window->height, summary::kFolded.height) << "it opens folded";
        click(*window, summary::kFolded, summary::DisclosureTriangle1);
        const std::optional<TopLevel> unfolded = x_->waitForWindow(
            [&](const TopLevel& w) {
                return w.id == window->id && w.height == summary::kUnfolded.height;
            },
            kBound);
        if (!unfolded) {
            ADD_FAILURE() << "the triangle did not unfold the summary; shown:\n"
                          << x_->describeShownWindows();
            return std::nullopt;
        }
        window = waitUntilSettled(*unfolded, "the unfolded summary");
        if (!window) return std::nullopt;
        picture(pictureName, *window);
        click(*window, summary::kUnfolded, summary::CopyToClipboardButton);
        return window;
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
    const std::optional<TopLevel> summaryWindow = unfoldAndCopySummary("the summary unfolded");
    ASSERT_TRUE(summaryWindow);
    EXPECT_EQ(clipboardText().value_or("(nothing)"),
              "Desktop service updated: Work / Mailbox (9:00pm 12/31/23)\n"
              "Portable service added: Work / Bank (10:00am 12/31/23)\n"
              "Desktop service added: Work / Shop (9:00am 12/31/23)\n");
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

// The same with thousands of services on each side, only on one side each:
// the desktop file's vault is read as it is deciphered and each store's
// appended services are written on a thread of its own. Passwords of their
// own keep the vault from compressing to almost nothing.
TEST_F(DesktopMergeStoryTest, ALargeMergeShowsEveryChangeAndTheQuitWritesBothFiles) {
    using namespace e2e;
    constexpr int kEachSide = 6'000;
    std::vector<StoredService> desktop, portable;
    std::map<std::string, std::string> merged;
    uint64_t x = 0x9E3779B97F4A7C15ull;
    const auto password = [&] {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(x));
        return std::string(hex);
    };
    for (int i = 1; i <= kEachSide; ++i) {
        desktop.push_back({"Desk " + std::to_string(i), at(9), password()});
        portable.push_back({"Port " + std::to_string(i), at(10), password()});
        merged[desktop.back().name] = desktop.back().updateTime + " " + desktop.back().password;
        merged[portable.back().name] = portable.back().updateTime + " " + portable.back().password;
    }
    writeSyncedDataFile(desktopFile(), desktop);
    writeSyncedDataFile(portableFile(), portable);
    ASSERT_NO_FATAL_FAILURE(start(program_));
    ASSERT_TRUE(enterMasterPassword("Roamdex", kPassword));

    const std::optional<TopLevel> summaryWindow =
        unfoldAndCopySummary("the large merge's summary unfolded");
    ASSERT_TRUE(summaryWindow);
    const std::string lines = clipboardText().value_or("");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2 * kEachSide);
    EXPECT_NE(lines.find("Portable service added: Work / Port 6000 (10:00am 12/31/23)\n"),
              std::string::npos);
    EXPECT_NE(lines.find("Desktop service added: Work / Desk 1 (9:00am 12/31/23)\n"),
              std::string::npos);
    click(*summaryWindow, summary::kUnfolded, summary::OKButton);
    ASSERT_TRUE(waitUntilGone(*summaryWindow, "the summary after Close"));

    const std::optional<TopLevel> mainWindow =
        waitForWindow("Roamdex", mainwin::kWindow, "the main window after the summary");
    ASSERT_TRUE(mainWindow);
    picture("the main window after the large merge", *mainWindow);
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    EXPECT_EQ(servicesOf(portableFile()), merged);
    EXPECT_EQ(servicesOf(desktopFile()), merged);
    EXPECT_EQ(fileBytes(desktopFile()), fileBytes(portableFile()));
}

}  // namespace
