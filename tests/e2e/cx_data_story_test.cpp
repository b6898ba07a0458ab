// Two Roamdex users move services by an encrypted data file: one exports
// hers by File > Export, the other imports the file by File > Import under
// her password, sees the summary, and after quitting his data file holds
// both users' services. Each real roamdex runs from a copy of its program
// folder on an Xvfb display of the test's own, driven only by X events; the
// data files are made beforehand with the store's own code and read back
// the same way.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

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
#include "e2e/design_places.h"
#include "e2e/png_file.h"
#include "e2e/program_run.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"
#include "framework/folder_item.h"
#include "login/master_password_state.h"
#include "portable/portable_store.h"
#include "store/data_file.h"
#include "store/default_preferences.h"
#include "store/master_store_text.h"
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
constexpr const char* kAlice = "Tall Oak 42!";
constexpr const char* kBob = "Blue Gate 7";

// Midnight of 12/31/23 in the run's zone (UTC) plus hours.
std::string at(int hours) {
    return std::to_string(3786825600LL + hours * 3600LL);
}

struct Service {
    std::string name;
    std::string updateTime;
    std::string password;
};

// A data file of the account "Default" under password.
void writeDataFile(const fs::path& file, const std::string& password,
                   const std::vector<Service>& services) {
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = password;
    // No merge with a desktop account at the login.
    Store::autoSyncToDesktop = false;
    Store::isVaultLoaded = true;
    for (const Service& s : services) {
        ServiceRecordClass service;
        service.ServiceName = s.name;
        service.ServiceCategory = "Work";
        service.ServiceUsername = "alice";
        service.ServicePassword = s.password;
        service.ServiceType = "Username/Password";
        service.ServiceUpdateTime = s.updateTime;
        service.ServiceLastUseTime = "0";
        Module1::appendService(service);
    }
    fs::create_directories(file.parent_path());
    CommonModule::writeEncryptedFile(
        fw::FolderItem(file.string()),
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, password), false);
    Module1::clearServiceStore();
    Login::masterPassword.clear();
    Store::isVaultLoaded = false;
}

// name -> "update time password" of every service of a data file.
std::map<std::string, std::string> servicesOf(const fs::path& file, const std::string& password) {
    fw::TextDictionary store;
    Portable::LoadResult loaded;
    Portable::loadNameValuePairs(store, CommonModule::readEncryptedFile(fw::FolderItem(file)),
                                 password, loaded);
    std::map<std::string, std::string> out;
    if (!loaded.vaultOpened) return out;
    const auto count = static_cast<int64_t>(fw::val(store.value("xServiceCountx")));
    for (int64_t n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n) + "x";
        out[store.value("xServiceName" + number)] =
            store.value("xServiceUpdateTimeArray" + number) + " " +
            store.value("xServicePassword" + number);
    }
    return out;
}

class CxDataStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = testsupport::findXvfb();
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base && *base ? base : "/tmp") + "/cx-e2e-XXXXXX";
        ASSERT_TRUE(mkdtemp(name.data())) << "no temporary folder";
        root_ = name;
        for (const char* folder : {"home", "config", "share", "runtime", "shots", "stubs"})
            fs::create_directories(root_ / folder);
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
        const fs::path stub = root_ / "stubs" / "xdg-open";
        std::ofstream(stub) << "#!/bin/sh\nexit 0\n";
        fs::permissions(stub, fs::perms::owner_all);

        // Two program folders as installations lay them out, their pictures
        // beside them.
        const fs::path built = CX_ROAMDEX_PROGRAM;
        ASSERT_TRUE(fs::exists(built)) << "not built: " << built;
        const fs::path resources = built.parent_path().parent_path() / "Resources";
        for (const char* installation : {"alice", "bob"}) {
            fs::create_directories(root_ / installation / "bin");
            fs::copy_file(built, root_ / installation / "bin" / built.filename());
            if (fs::is_directory(resources))
                fs::copy(resources, root_ / installation / "Resources",
                         fs::copy_options::recursive);
        }
        programName_ = built.filename();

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

    fs::path program(const std::string& installation) const {
        return root_ / installation / "bin" / programName_;
    }
    fs::path dataFile(const std::string& installation) const {
        return root_ / installation / "bin" / "Data" / "Prefs.txt";
    }

    void start(const std::string& installation) {
        run_ = std::make_unique<e2e::ProgramRun>(
            program(installation).string(),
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
            (root_ / (installation + ".log")).string());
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

    // Polls the CLIPBOARD selection until it holds a text, up to the bound.
    std::optional<std::string> clipboardText() {
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (auto text = x_->convertSelection("CLIPBOARD", "UTF8_STRING", 2s)) return text;
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

    // The login window: the password and Return; then the main window.
    std::optional<TopLevel> logIn(const std::string& password) {
        const std::optional<TopLevel> loginWindow =
            waitForWindow("Roamdex", e2e::login::kWindow, "the login window");
        if (!loginWindow) return std::nullopt;
        x_->click(centreOf(*loginWindow, e2e::login::kWindow, e2e::login::MasterPasswordField));
        x_->typeText(password);
        x_->tapKey("Return");
        return waitForWindow("Roamdex", e2e::mainwin::kWindow, "the main window");
    }

    // Opens the main window's File menu with a click on its title and
    // chooses the item that many rows down with the arrow keys.
    void chooseFileItem(const TopLevel& mainWindow, int rowsDown) {
        const int menuBarHeight = mainWindow.height - e2e::mainwin::kWindow.height;
        ASSERT_GT(menuBarHeight, 0) << "the main window has no menu bar above its content";
        const Point file{mainWindow.x + 18, mainWindow.y + menuBarHeight / 2};
        x_->click(file);
        const std::optional<TopLevel> fileMenu = x_->waitForWindow(
            [&](const TopLevel& w) {
                return w.overrideRedirect && w.x <= file.x && file.x < w.x + w.width &&
                       std::abs(w.y - (mainWindow.y + menuBarHeight)) <= 4;
            },
            kBound);
        ASSERT_TRUE(fileMenu) << "the File menu did not open; shown:\n"
                              << x_->describeShownWindows();
        x_->moveTo({fileMenu->x + fileMenu->width / 2, fileMenu->y + fileMenu->height + 40});
        for (int i = 0; i < rowsDown; ++i)
            x_->tapKey("Down");
        x_->tapKey("Return");
    }

    // A file dialog (any window not named by the program) answered with a
    // path typed over its file name.
    void answerFileDialog(const fs::path& path, const std::string& what) {
        const std::optional<TopLevel> dialog = x_->waitForWindow(
            [](const TopLevel& w) {
                return !w.overrideRedirect && !w.title.empty() && w.title != "Roamdex" &&
                       w.title != e2e::importdata::kTitle && w.width > 300;
            },
            kBound);
        ASSERT_TRUE(dialog) << what << " did not appear; shown:\n" << x_->describeShownWindows();
        const std::optional<TopLevel> settled = x_->waitUntilSettled(dialog->id, 2s);
        ASSERT_TRUE(settled);
        passed_.push_back({what, x_->capture(settled->id)});
        x_->moveTo({settled->x + settled->width / 2, settled->y + settled->height / 2});
        x_->pressKey("Control_L");
        x_->tapKey("a");
        x_->releaseKey("Control_L");
        x_->typeText(path.string());
        x_->tapKey("Return");
        ASSERT_TRUE(waitUntilGone(*settled, what));
    }

    // File > Quit, clicked as the menu's last item; the program ends.
    void quit(const TopLevel& mainWindow) {
        const int menuBarHeight = mainWindow.height - e2e::mainwin::kWindow.height;
        const Point file{mainWindow.x + 18, mainWindow.y + menuBarHeight / 2};
        x_->click(file);
        const std::optional<TopLevel> fileMenu = x_->waitForWindow(
            [&](const TopLevel& w) {
                return w.overrideRedirect && w.x <= file.x && file.x < w.x + w.width &&
                       std::abs(w.y - (mainWindow.y + menuBarHeight)) <= 4;
            },
            kBound);
        ASSERT_TRUE(fileMenu) << "the File menu did not open; shown:\n"
                              << x_->describeShownWindows();
        x_->click({fileMenu->x + fileMenu->width / 2, fileMenu->y + fileMenu->height - 12});
        const std::optional<int> status = run_->waitForExit(kBound);
        ASSERT_TRUE(status) << "the program did not end after Quit";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    }

    fs::path root_;
    fs::path programName_;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<e2e::XSession> x_;
    std::unique_ptr<e2e::ProgramRun> run_;
    e2e::Pictures passed_;
};

TEST_F(CxDataStoryTest, ServicesMoveBetweenTwoInstallationsByAnEncryptedDataFile) {
    using namespace e2e;
    writeDataFile(dataFile("alice"), kAlice,
                  {{"Mailbox", at(21), "alice-new"}, {"Travel", at(9), "trip-pw"}});
    writeDataFile(dataFile("bob"), kBob, {{"Mailbox", at(8), "bob-old"}, {"Shop", at(10), "shop"}});
    const fs::path exported = root_ / "home" / "From Alice.cxe";

    // 1. Alice: File > Export, a file name, and Quit.
    ASSERT_NO_FATAL_FAILURE(start("alice"));
    std::optional<TopLevel> mainWindow = logIn(kAlice);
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
    mainWindow = logIn(kBob);
    ASSERT_TRUE(mainWindow);
    ASSERT_NO_FATAL_FAILURE(chooseFileItem(*mainWindow, 1));
    const std::optional<TopLevel> passwordWindow =
        waitForWindow(importdata::kTitle, importdata::kWindow, "the data-import password window");
    ASSERT_TRUE(passwordWindow);
    x_->click(centreOf(*passwordWindow, importdata::kWindow, importdata::MasterPasswordField));
    x_->pressKey("Control_L");
    x_->tapKey("a");
    x_->releaseKey("Control_L");
    x_->typeText(kAlice);
    x_->tapKey("Return");
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(exported, "the open dialog"));
    const std::optional<TopLevel> summaryWindow =
        waitForWindow(summary::kImportTitle, summary::kFolded, "the import summary");
    ASSERT_TRUE(summaryWindow);
    x_->click(centreOf(*summaryWindow, summary::kFolded, summary::OKButton));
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
