// A new user's first run of each real program, on an Xvfb display of the
// test's own and an empty home, driven only by X events a person's mouse
// and keyboard make: the master password set-up, two services added with
// the add button, the search, a password copied to the clipboard and read
// back as a pasting program reads it, the lock and the login, and Quit from
// the File menu. Roamdex runs from a copy of its program folder and keeps
// its data beside it.
//
// Every wait polls the display with a bound and fails with what was shown;
// a failing run keeps its folder with a picture of the screen and of each
// window the story passed through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <string>

#include "e2e/design_places.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::TopLevel;
using e2e::TypedService;

constexpr const char* kMasterPassword = "Tall Oak 42!";
// The search picks the first; the second, added last, is selected before it.
constexpr TypedService kSearched{"Mailbox", "alice", "Wh1te-Horse?"};
constexpr TypedService kOther{"Bank", "alice.b", "Bl4ck Cat"};
constexpr const char* kSearchText = "Mai";

struct Edition {
    const char* name;
    const char* program;
    const char* title;
    bool portable;
};

void PrintTo(const Edition& edition, std::ostream* out) {
    *out << edition.name;
}

const Edition kCustodex{"Custodex", CX_CUSTODEX_PROGRAM, "Custodex", false};
const Edition kRoamdex{"Roamdex", CX_ROAMDEX_PROGRAM, "Roamdex", true};

class FirstUseStoryTest : public e2e::StoryTest, public ::testing::WithParamInterface<Edition> {
protected:
    // Roamdex runs from a copy of its program folder.
    void prepare() override {
        program_ = GetParam().program;
        if (GetParam().portable) {
            program_ = installProgram(program_, "portable");
            ASSERT_FALSE(program_.empty());
        }
    }

    fs::path program_;
};

TEST_P(FirstUseStoryTest, SetUpAddFindCopyLockLogInAndQuit) {
    using namespace e2e;
    const Edition& edition = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(program_));

    // 1. The first start asks for a master password; with no service yet,
    // the quick start help follows, over the main window's buttons, and the
    // user closes it.
    std::optional<TopLevel> mainWindow = setUpMasterPassword(edition.title, kMasterPassword);
    ASSERT_TRUE(mainWindow);

    // 2. Two services through the add button and the add window.
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, kSearched));
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, kOther));

    // 3. The search leaves the first service alone in the picker, selected.
    ASSERT_TRUE(clickAndType(*mainWindow, mainwin::kWindow, mainwin::SearchEditField, kSearchText));

    // 4. Shift and the password button put its password on the clipboard,
    // marked as a secret for clipboard managers.
    x_->pressKey("Shift_L");
    click(*mainWindow, mainwin::kWindow, mainwin::PasswordClipBButton);
    x_->releaseKey("Shift_L");
    EXPECT_TRUE(clipboardTextBecomes(kSearched.password))
        << "the CLIPBOARD holds: " << clipboard("UTF8_STRING").value_or("(nothing)");
    const std::string targets = clipboard("TARGETS").value_or("");
    EXPECT_NE(targets.find("x-kde-passwordManagerHint\n"), std::string::npos)
        << "targets offered:\n"
        << targets;
    EXPECT_EQ(clipboard("x-kde-passwordManagerHint").value_or("(refused)"), "secret");

    // 5. The lock hides the main window behind the login; the master
    // password and Return open it again.
    click(*mainWindow, mainwin::kWindow, mainwin::LockButton);
    ASSERT_TRUE(waitUntilGone(*mainWindow, "the main window after the lock button"));
    const std::optional<TopLevel> loginWindow =
        waitForWindow(edition.title, login::kWindow, "the login window after the lock");
    ASSERT_TRUE(loginWindow);
    EXPECT_NE(clipboard("UTF8_STRING").value_or(""), kSearched.password)
        << "the lock left the password on the clipboard";
    ASSERT_TRUE(
        clickAndType(*loginWindow, login::kWindow, login::MasterPasswordField, kMasterPassword));
    x_->tapKey("Return");
    ASSERT_TRUE(waitUntilGone(*loginWindow, "the login window after Return"));
    mainWindow = waitForWindow(edition.title, mainwin::kWindow, "the main window after the login");
    ASSERT_TRUE(mainWindow);

    // 6. File, then Quit, in the main window's menu bar: the menu opens as
    // a popup window just below the bar, under "File".
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // The data file: owner-only, and no password in it in the clear.
    const fs::path dataFile = edition.portable ? program_.parent_path() / "Data" / "Prefs.txt"
                                               : desktopDataFolder() / "Prefs.txt";
    ASSERT_TRUE(fs::exists(dataFile)) << "no data file at " << dataFile;
    struct stat info {};
    ASSERT_EQ(stat(dataFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string bytes = fileBytes(dataFile);
    EXPECT_FALSE(bytes.empty());
    for (const char* secret : {kMasterPassword, kSearched.password, kOther.password})
        EXPECT_EQ(bytes.find(secret), std::string::npos) << "found in the clear: " << secret;
    // The portable edition leaves no data in the home it ran in.
    if (edition.portable) {
        EXPECT_TRUE(fs::is_empty(root_ / "share")) << "data left in the home";
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, FirstUseStoryTest, ::testing::Values(kCustodex, kRoamdex),
                         [](const ::testing::TestParamInfo<Edition>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
