// A user changes the settings of the real Custodex in its Preferences
// window, adds two accounts and deletes one, picks a skin, a button style
// and the transparency, and finds all of it again after a restart: on an
// Xvfb display of the test's own, driven only by X events a person's mouse
// and keyboard make. The test claims the compositing manager's selection, as
// a desktop that draws translucent windows does, so that the transparency is
// offered. What the second run loaded is what its Quit writes: the data file
// is read back after it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/design_places.h"
#include "e2e/png_file.h"
#include "e2e/program_run.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "store/data_file.h"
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
constexpr const char* kMasterPassword = "Tall Oak 42!";
constexpr const char* kTitle = "Custodex";

std::string freshFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string name = std::string(base && *base ? base : "/tmp") + "/cx-e2e-XXXXXX";
    if (!mkdtemp(name.data())) return "";
    return name;
}

class PreferencesStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = testsupport::findXvfb();
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        root_ = freshFolder();
        ASSERT_FALSE(root_.empty()) << "no temporary folder";
        for (const char* folder : {"home", "config", "share", "runtime", "stubs"})
            fs::create_directories(root_ / folder);
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
        // The quick start shows the tutorial page through the desktop's
        // opener; this one only notes the address.
        const fs::path stub = root_ / "stubs" / "xdg-open";
        std::ofstream(stub) << "#!/bin/sh\nexit 0\n";
        fs::permissions(stub, fs::perms::owner_all);
        server_ = std::make_unique<testsupport::XvfbServer>(xvfb, kScreen);
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        x_ = std::make_unique<e2e::XSession>(server_->display());
        ASSERT_TRUE(x_->connected()) << "cannot connect to " << server_->display();
        ASSERT_TRUE(x_->claimSelection("_NET_WM_CM_S0"));
    }

    void TearDown() override {
        if (root_.empty()) return;
        if (HasFailure()) {
            e2e::keepPictures(root_, passed_, x_.get());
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

    fs::path prefFolder() const { return root_ / "share" / "org.custodex.custodex"; }

    void start() {
        run_ = std::make_unique<e2e::ProgramRun>(
            CX_CUSTODEX_PROGRAM,
            std::map<std::string, std::string>{
                {"HOME", (root_ / "home").string()},
                {"XDG_CONFIG_HOME", (root_ / "config").string()},
                {"XDG_DATA_HOME", (root_ / "share").string()},
                {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"PATH", (root_ / "stubs").string() + ":/usr/bin:/bin"},
                {"DISPLAY", server_->display()},
            },
            std::vector<std::string>{"WAYLAND_DISPLAY", "SESSION_MANAGER", "XAUTHORITY"},
            (root_ / ("program-" + std::to_string(++runs_) + ".log")).string());
        ASSERT_TRUE(run_->started());
    }

    std::optional<TopLevel> waitForWindow(const std::string& title, DesignWindow design,
                                          const std::string& what) {
        return e2e::waitForDesignWindow(*x_, title, design, what, kBound, passed_, run_.get());
    }

    bool waitUntilGone(const TopLevel& window, const std::string& what) {
        const bool gone =
            x_->waitUntilGone([&](const TopLevel& w) { return w.id == window.id; }, kBound);
        if (!gone)
            ADD_FAILURE() << what << " is still shown; shown:\n" << x_->describeShownWindows();
        return gone;
    }

    static Point centreOf(const TopLevel& window, DesignWindow design, DesignPlace place) {
        const int aboveContent = window.height - design.height;
        return {window.x + place.left + place.width / 2,
                window.y + aboveContent + place.top + place.height / 2};
    }

    void click(const TopLevel& window, DesignPlace place) {
        x_->click(centreOf(window, e2e::prefs::kWindow, place));
    }

    // Everything in the field selected, then typed over.
    void retype(const TopLevel& window, DesignPlace field, const std::string& text) {
        click(window, field);
        x_->pressKey("Control_L");
        x_->tapKey("a");
        x_->releaseKey("Control_L");
        x_->typeText(text);
    }

    // A popup opened by a click; keys move in its list, Return picks.
    void pickInPopup(const TopLevel& window, DesignPlace popup,
                     const std::vector<std::string>& keys) {
        click(window, popup);
        const auto list =
            x_->waitForWindow([](const TopLevel& w) { return w.overrideRedirect; }, kBound);
        ASSERT_TRUE(list) << "the popup's list did not open";
        for (const std::string& key : keys)
            x_->tapKey(key);
        x_->tapKey("Return");
        ASSERT_TRUE(
            x_->waitUntilGone([](const TopLevel& w) { return w.overrideRedirect; }, kBound));
    }

    // The menu title "File" in the window's menu bar, then Right to the
    // next menu as often as asked; the menu's last item is clicked.
    void chooseLastItem(const TopLevel& window, int menusRight, const std::string& what) {
        const int menuBarHeight = window.height - e2e::mainwin::kWindow.height;
        ASSERT_GT(menuBarHeight, 0);
        x_->click({window.x + 18, window.y + menuBarHeight / 2});
        std::optional<TopLevel> menu =
            x_->waitForWindow([](const TopLevel& w) { return w.overrideRedirect; }, kBound);
        ASSERT_TRUE(menu) << "the File menu did not open";
        for (int i = 0; i < menusRight; ++i) {
            const int left = menu->x;
            x_->tapKey("Right");
            menu = x_->waitForWindow(
                [&](const TopLevel& w) { return w.overrideRedirect && w.x > left; }, kBound);
            ASSERT_TRUE(menu) << "the next menu did not open; shown:\n"
                              << x_->describeShownWindows();
            menu = x_->waitUntilSettled(menu->id, 1s);
            ASSERT_TRUE(menu);
        }
        passed_.push_back({what, x_->capture(menu->id)});
        x_->click({menu->x + menu->width / 2, menu->y + menu->height - 12});
    }

    void quit(const TopLevel& mainWindow) {
        ASSERT_NO_FATAL_FAILURE(chooseLastItem(mainWindow, 0, "the File menu"));
        const std::optional<int> status = run_->waitForExit(kBound);
        ASSERT_TRUE(status) << "the program did not end after Quit";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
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

    fs::path root_;
    int runs_ = 0;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<e2e::XSession> x_;
    std::unique_ptr<e2e::ProgramRun> run_;
    e2e::Pictures passed_;
};

TEST_F(PreferencesStoryTest, EverySettingAccountsSkinStyleAndTransparencyOutlastARestart) {
    using namespace e2e;
    ASSERT_NO_FATAL_FAILURE(start());
    const std::optional<TopLevel> setupWindow =
        waitForWindow(setup::kTitle, setup::kWindow, "the master password set-up");
    ASSERT_TRUE(setupWindow);
    x_->click(centreOf(*setupWindow, setup::kWindow, setup::MasterPasswordField));
    x_->typeText(kMasterPassword);
    x_->click(centreOf(*setupWindow, setup::kWindow, setup::SaveButton));
    ASSERT_TRUE(waitUntilGone(*setupWindow, "the set-up after Save"));
    std::optional<TopLevel> mainWindow = waitForWindow(kTitle, mainwin::kWindow, "the main window");
    ASSERT_TRUE(mainWindow);
    const std::optional<TopLevel> quickStart =
        waitForWindow(quickstart::kTitle, quickstart::kWindow, "the quick start help");
    ASSERT_TRUE(quickStart);
    x_->click(centreOf(*quickStart, quickstart::kWindow, quickstart::MyCloseButton));
    ASSERT_TRUE(waitUntilGone(*quickStart, "the quick start after Close"));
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
    x_->tapKey("Home");
    for (int step = 0; step < 3; ++step)
        x_->tapKey("Right");

    // Two accounts added with "+", the last one deleted with "-" and Yes.
    for (const char* name : {"Bob", "Carl"}) {
        click(*window, prefs::UserAccountField);
        x_->typeText(name);
        click(*window, prefs::AddUserAccountButton);
        const fs::path file = prefFolder() / ("Prefs-" + std::string(name) + ".txt");
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(fs::exists(file)) << name << "'s data file was not made";
        EXPECT_EQ(fs::file_size(file), 0u);
    }
    click(*window, prefs::DeleteUserAccountButton);
    const std::optional<TopLevel> confirm =
        waitForWindow(confirmdelete::kTitle, confirmdelete::kWindow, "the deletion's confirmation");
    ASSERT_TRUE(confirm);
    x_->click(centreOf(*confirm, confirmdelete::kWindow, confirmdelete::YesButton));
    ASSERT_TRUE(waitUntilGone(*confirm, "the confirmation after Yes"));
    EXPECT_FALSE(fs::exists(prefFolder() / "Prefs-Carl.txt"));
    EXPECT_TRUE(fs::exists(prefFolder() / "Prefs-Bob.txt"));
    passed_.push_back({"the Preferences window before Close", x_->capture(window->id)});
    click(*window, prefs::PrefCloseButton);
    ASSERT_TRUE(waitUntilGone(*window, "the Preferences window after Close"));
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // The second run: the login, then Quit, which writes what it loaded.
    ASSERT_NO_FATAL_FAILURE(start());
    const std::optional<TopLevel> loginWindow =
        waitForWindow(kTitle, login::kWindow, "the login window of the second run");
    ASSERT_TRUE(loginWindow);
    x_->click(centreOf(*loginWindow, login::kWindow, login::MasterPasswordField));
    x_->typeText(kMasterPassword);
    x_->tapKey("Return");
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
