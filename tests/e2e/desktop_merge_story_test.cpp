// A Roamdex user who logs in with a desktop account sees the summary of the
// merge; after quitting, both data files hold the merged services. The real
// roamdex runs from a copy of its program folder on an Xvfb display of the
// test's own, driven only by X events; the two data files are made here
// beforehand with the store's own code, as earlier runs of both programs
// would have left them, and read back the same way.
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
constexpr const char* kPassword = "Tall Oak 42!";

// Midnight of 12/31/23 in the run's zone (UTC) plus hours.
std::string at(int hours) {
    return std::to_string(3786825600LL + hours * 3600LL);
}

struct Service {
    std::string name;
    std::string updateTime;
    std::string password;
};

// A data file of the account "Default" under kPassword, auto-sync on.
void writeDataFile(const fs::path& file, const std::vector<Service>& services) {
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = kPassword;
    Store::autoSyncToDesktop = true;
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
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, kPassword), false);
    Module1::clearServiceStore();
    Login::masterPassword.clear();
    Store::isVaultLoaded = false;
}

// name -> "update time password" of every service of a data file.
std::map<std::string, std::string> servicesOf(const fs::path& file) {
    fw::TextDictionary store;
    Portable::LoadResult loaded;
    Portable::loadNameValuePairs(store, CommonModule::readEncryptedFile(fw::FolderItem(file)),
                                 kPassword, loaded);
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

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesktopMergeStoryTest : public ::testing::Test {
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

        // The program folder as an installation lays it out, its pictures
        // beside it.
        const fs::path built = CX_ROAMDEX_PROGRAM;
        ASSERT_TRUE(fs::exists(built)) << "not built: " << built;
        fs::create_directories(root_ / "portable" / "bin");
        program_ = root_ / "portable" / "bin" / built.filename();
        fs::copy_file(built, program_);
        const fs::path resources = built.parent_path().parent_path() / "Resources";
        if (fs::is_directory(resources))
            fs::copy(resources, root_ / "portable" / "Resources", fs::copy_options::recursive);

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

    fs::path desktopFile() const { return root_ / "share" / "org.custodex.custodex" / "Prefs.txt"; }
    fs::path portableFile() const { return program_.parent_path() / "Data" / "Prefs.txt"; }

    void start() {
        run_ = std::make_unique<e2e::ProgramRun>(
            program_.string(),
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
            (root_ / "program.log").string());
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

    fs::path root_;
    fs::path program_;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<e2e::XSession> x_;
    std::unique_ptr<e2e::ProgramRun> run_;
    e2e::Pictures passed_;
};

TEST_F(DesktopMergeStoryTest, TheLoginMergesShowsTheSummaryAndTheQuitWritesBothFiles) {
    using namespace e2e;
    writeDataFile(desktopFile(), {{"Mailbox", at(21), "desk-new"}, {"Shop", at(9), "shop-pw"}});
    writeDataFile(portableFile(), {{"Mailbox", at(8), "port-old"}, {"Bank", at(10), "bank-pw"}});
    ASSERT_NO_FATAL_FAILURE(start());

    // 1. The login: the master password and Return.
    const std::optional<TopLevel> loginWindow =
        waitForWindow("Roamdex", login::kWindow, "the login window");
    ASSERT_TRUE(loginWindow);
    x_->click(centreOf(*loginWindow, login::kWindow, login::MasterPasswordField));
    x_->typeText(kPassword);
    x_->tapKey("Return");

    // 2. The summary, folded; unfolded, its change lines go to the clipboard.
    std::optional<TopLevel> summaryWindow =
        waitForWindow(summary::kSyncTitle, summary::kFolded, "the change summary");
    ASSERT_TRUE(summaryWindow);
    EXPECT_EQ(summaryWindow->height, summary::kFolded.height) << "it opens folded";
    x_->click(centreOf(*summaryWindow, summary::kFolded, summary::DisclosureTriangle1));
    const std::optional<TopLevel> unfolded = x_->waitForWindow(
        [&](const TopLevel& w) {
            return w.id == summaryWindow->id && w.height == summary::kUnfolded.height;
        },
        kBound);
    ASSERT_TRUE(unfolded) << "the triangle did not unfold the summary; shown:\n"
                          << x_->describeShownWindows();
    summaryWindow = x_->waitUntilSettled(unfolded->id, 2s);
    ASSERT_TRUE(summaryWindow);
    passed_.push_back({"the summary unfolded", x_->capture(summaryWindow->id)});
    x_->click(centreOf(*summaryWindow, summary::kUnfolded, summary::CopyToClipboardButton));
    EXPECT_EQ(clipboardText().value_or("(nothing)"),
              "Desktop service updated: Work / Mailbox (9:00pm 12/31/23)\r"
              "Portable service added: Work / Bank (10:00am 12/31/23)\r"
              "Desktop service added: Work / Shop (9:00am 12/31/23)\r");
    x_->click(centreOf(*summaryWindow, summary::kUnfolded, summary::OKButton));
    ASSERT_TRUE(waitUntilGone(*summaryWindow, "the summary after Close"));

    // 3. The main window, then File > Quit.
    const std::optional<TopLevel> mainWindow =
        waitForWindow("Roamdex", mainwin::kWindow, "the main window after the summary");
    ASSERT_TRUE(mainWindow);
    const int menuBarHeight = mainWindow->height - mainwin::kWindow.height;
    ASSERT_GT(menuBarHeight, 0) << "the main window has no menu bar above its content";
    const Point file{mainWindow->x + 18, mainWindow->y + menuBarHeight / 2};
    x_->click(file);
    const std::optional<TopLevel> fileMenu = x_->waitForWindow(
        [&](const TopLevel& w) {
            return w.overrideRedirect && w.x <= file.x && file.x < w.x + w.width &&
                   std::abs(w.y - (mainWindow->y + menuBarHeight)) <= 4;
        },
        kBound);
    ASSERT_TRUE(fileMenu) << "the File menu did not open; shown:\n" << x_->describeShownWindows();
    x_->click({fileMenu->x + fileMenu->width / 2, fileMenu->y + fileMenu->height - 12});
    const std::optional<int> status = run_->waitForExit(kBound);
    ASSERT_TRUE(status) << "the program did not end after Quit";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

    // 4. Both files hold the merged services: the desktop file is a copy of
    // the portable one.
    const std::map<std::string, std::string> merged = {{"Bank", at(10) + " bank-pw"},
                                                       {"Mailbox", at(21) + " desk-new"},
                                                       {"Shop", at(9) + " shop-pw"}};
    EXPECT_EQ(servicesOf(portableFile()), merged);
    EXPECT_EQ(servicesOf(desktopFile()), merged);
    EXPECT_EQ(readBytes(desktopFile()), readBytes(portableFile()));
}

}  // namespace
