// A user changes the settings of the real Custodex in its Preferences
// window, adds two accounts and deletes one, picks a skin, a button style
// and the transparency, and finds all of it again after a restart: on an
// Xvfb display of the test's own, driven only by X events a person's mouse
// and keyboard make. The test claims the compositing manager's selection, as
// a desktop that draws translucent windows does, so that the transparency is
// offered. What the second run loaded is what its Quit writes: the data file
// is read back after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/design_places.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "store/data_file.h"

namespace {

namespace fs = std::filesystem;
using e2e::DesignPlace;
using e2e::Point;
using e2e::TopLevel;

constexpr const char* kMasterPassword = "Tall Oak 42!";
constexpr const char* kTitle = "Custodex";

class PreferencesStoryTest : public e2e::StoryTest {
protected:
    PreferencesStoryTest() { settings_.compositingManager = true; }

    fs::path prefFolder() const { return desktopDataFolder(); }

    void start() {
        ASSERT_NO_FATAL_FAILURE(e2e::StoryTest::start(
            CX_CUSTODEX_PROGRAM, "program-" + std::to_string(++runs_) + ".log"));
    }

    using e2e::StoryTest::click;
    void click(const TopLevel& window, DesignPlace place) {
        click(window, e2e::prefs::kWindow, place);
    }

    // Everything in the field selected, then typed over.
    void retype(const TopLevel& window, DesignPlace field, const std::string& text) {
        click(window, field);
        ASSERT_TRUE(typeOverAll(window, text));
    }

    // A popup opened by a click; keys move in its list, Return picks.
    void pickInPopup(const TopLevel& window, DesignPlace popup,
                     const std::vector<std::string>& keys) {
        ASSERT_NO_FATAL_FAILURE(choosePopupRow(window, e2e::prefs::kWindow, popup, keys));
    }

    // The menu title "File" in the window's menu bar, then Right to the
    // next menu as often as asked; the menu's last item is clicked.
    void chooseLastItem(const TopLevel& window, int menusRight, const std::string& what) {
        const std::optional<TopLevel> menu = openMenu(window, menusRight);
        ASSERT_TRUE(menu) << what;
        x_->click({menu->x + menu->width / 2, menu->y + menu->height - 12});
    }

    // The preference lines of the data file, as the program reads them.
    std::map<std::string, std::string> storedPreferences() {
        const std::string text =
            CommonModule::readEncryptedFile(fw::FolderItem((prefFolder() / "Prefs.txt").string()));
        std::map<std::string, std::string> values;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\r', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            const size_t blank = line.find(' ');
            values[line.substr(0, blank)] =
                blank == std::string::npos ? "" : line.substr(blank + 1);
            start = end + 1;
        }
        return values;
    }

    int runs_ = 0;
};

TEST_F(PreferencesStoryTest, EverySettingAccountsSkinStyleAndTransparencyOutlastARestart) {
    using namespace e2e;
    ASSERT_NO_FATAL_FAILURE(start());
    std::optional<TopLevel> mainWindow = setUpMasterPassword(kTitle, kMasterPassword);
    ASSERT_TRUE(mainWindow);
    // The set-up wrote the defaults; the check boxes are turned from them.
    const std::map<std::string, std::string> defaults = storedPreferences();
    ASSERT_FALSE(defaults.empty()) << "the set-up wrote no readable data file";
    auto turned = [&](const char* key) {
        return defaults.at(key) == "true" ? std::string("false") : std::string("true");
    };

    // Edit is the menu right of File; Preferences... is its last item.
    ASSERT_NO_FATAL_FAILURE(chooseLastItem(*mainWindow, 1, "the Edit menu"));
    const std::optional<TopLevel> window =
        waitForWindow(prefs::kTitle, prefs::kWindow, "the Preferences window");
    ASSERT_TRUE(window);
    click(*window, prefs::NumericRadioButton);
    click(*window, prefs::DragAndDropRadioButton);
    click(*window, prefs::MaskPasswordsCheckBox);
    click(*window, prefs::AutoEnterKeyPressCheckBox);
    click(*window, prefs::GetNewsOnLaunchCheckBox);
    retype(*window, prefs::PasswordSizeField, "24");
    retype(*window, prefs::TimedPasteField, "5");
    retype(*window, prefs::AutoLockTimeField, "90");
    ASSERT_NO_FATAL_FAILURE(pickInPopup(*window, prefs::SkinMenu, {"Home", "Down"}));
    ASSERT_NO_FATAL_FAILURE(pickInPopup(*window, prefs::ButtonStyleMenu, {"Home", "Down"}));
    // The slider's knob at its left end takes the focus; three steps right.
    const Point knob = centreOf(*window, prefs::kWindow, prefs::TransparencySlider);
    x_->click({knob.x - prefs::TransparencySlider.width / 2 + 4, knob.y});
    ASSERT_TRUE(waitForKeys(*window, "the Preferences window"));
    x_->tapKey("Home");
    for (int step = 0; step < 3; ++step)
        x_->tapKey("Right");

    // Two accounts added with "+", the last one deleted with "-" and Yes.
    for (const char* name : {"Bob", "Carl"}) {
        ASSERT_TRUE(clickAndType(*window, prefs::kWindow, prefs::UserAccountField, name));
        click(*window, prefs::AddUserAccountButton);
        const fs::path file = prefFolder() / ("Prefs-" + std::string(name) + ".txt");
        pollUntil([&] { return fs::exists(file); });
        ASSERT_TRUE(fs::exists(file)) << name << "'s data file was not made";
        EXPECT_EQ(fs::file_size(file), 0u);
    }
    click(*window, prefs::DeleteUserAccountButton);
    const std::optional<TopLevel> confirm =
        waitForWindow(confirmdelete::kTitle, confirmdelete::kWindow, "the deletion's confirmation");
    ASSERT_TRUE(confirm);
    click(*confirm, confirmdelete::kWindow, confirmdelete::YesButton);
    ASSERT_TRUE(waitUntilGone(*confirm, "the confirmation after Yes"));
    EXPECT_FALSE(fs::exists(prefFolder() / "Prefs-Carl.txt"));
    EXPECT_TRUE(fs::exists(prefFolder() / "Prefs-Bob.txt"));
    picture("the Preferences window before Close", *window);
    click(*window, prefs::PrefCloseButton);
    ASSERT_TRUE(waitUntilGone(*window, "the Preferences window after Close"));
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // The second run: the login, then Quit, which writes what it loaded.
    ASSERT_NO_FATAL_FAILURE(start());
    const std::optional<TopLevel> loginWindow =
        enterMasterPassword(kTitle, kMasterPassword, "the login window of the second run");
    ASSERT_TRUE(loginWindow);
    ASSERT_TRUE(waitUntilGone(*loginWindow, "the login window after Return"));
    mainWindow = waitForWindow(kTitle, mainwin::kWindow, "the main window of the second run");
    ASSERT_TRUE(mainWindow);
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    std::map<std::string, std::string> stored = storedPreferences();
    const std::map<std::string, std::string> expected{
        {"xPasswordGeneratorTypex", "Numeric"},
        {"xUsernamePasswordTransferTypex", "DragAndDrop"},
        {"xPasswordSizex", "24"},
        {"xTimedPasteTimex", "5"},
        {"xAutoLockTimex", "90000"},
        {"xMaskPasswordsx", turned("xMaskPasswordsx")},
        {"xAutoEnterKeyPressx", turned("xAutoEnterKeyPressx")},
        {"xGetNewsOnLaunchx", turned("xGetNewsOnLaunchx")},
        {"xSkinNamex", "White Marble"},
        {"xButtonStylex", "Sketch"},
        {"xWindowTransparencyx", "3"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(stored[key], value) << key;
    EXPECT_TRUE(fs::exists(prefFolder() / "Prefs-Bob.txt"));
    EXPECT_FALSE(fs::exists(prefFolder() / "Prefs-Carl.txt"));
}

}  // namespace
