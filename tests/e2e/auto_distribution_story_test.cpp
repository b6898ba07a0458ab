// Two users share services through the auto-distribution window: Alice opens
// Sync > Auto-Distribution, adds an exporter, gives it the team's password
// and a file in the shared folder through the save dialog, runs Export Now
// and saves; Bob, on an installation of his own, adds an importer with the
// same password, picks that file in the open dialog, runs Import Now and
// saves, and his data file, written at his Quit, holds Alice's services. The
// real custodex runs on an Xvfb display of the test's own, driven only by X
// events; the two data files are made beforehand with the store's own code.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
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
#include "e2e/program_run.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "login/master_password_keys.h"
#include "login/master_password_state.h"
#include "portable/portable_store.h"
#include "store/category_list.h"
#include "store/data_file.h"
#include "store/default_preferences.h"
#include "store/master_store_text.h"
#include "store/name_value_text.h"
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

struct Service {
    std::string name;
    std::string category;
    std::string password;
};

// A data file of the account "Default" under password.
void writeDataFile(const fs::path& file, const std::string& password,
                   const std::vector<Service>& services) {
    CommonModule::setDefaultPreferences("Default");
    Login::masterPassword = password;
    Store::isVaultLoaded = true;
    for (const Service& s : services) {
        ServiceRecordClass service;
        service.ServiceName = s.name;
        service.ServiceCategory = s.category;
        service.ServiceUsername = "user";
        service.ServicePassword = s.password;
        service.ServiceType = "Username/Password";
        service.ServiceUpdateTime = "3786825600";
        service.ServiceLastUseTime = "0";
        Module1::appendService(service);
        Module1::ensureCategory(s.category, false);
    }
    fs::create_directories(file.parent_path());
    CommonModule::writeEncryptedFile(
        fw::FolderItem(file.string()),
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, password), false);
    Module1::clearServiceStore();
    Login::masterPassword.clear();
    Store::isVaultLoaded = false;
}

// name -> password of every service of a data file.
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
        out[store.value("xServiceName" + number)] = store.value("xServicePassword" + number);
    }
    return out;
}

// name -> password of every service a distribution file carries, opened as
// another machine opens it; empty when it does not open.
std::map<std::string, std::string> distributedServices(const fs::path& file,
                                                       const std::string& password) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::map<std::string, std::string> out;
    if (bytes.size() < 19 || bytes.substr(0, 5) != "cxdd\r") return out;
    const std::string raw = CommonModule::decryptForDistribution(bytes.substr(18), password);
    std::map<std::string, std::string> outer, vault;
    for (const std::string& line :
         fw::splitFields(CommonModule::decryptPreferences(raw, false), "\r"))
        if (auto r = Store::splitRecord(line)) outer[r->key] = r->value;
    for (const std::string& line :
         fw::splitFields(CommonModule::decryptWithMasterKey(outer["xCoreVaultx"],
                                                            Module1::hashMasterPassword(password)),
                         "\r"))
        if (auto r = Store::splitRecord(line)) vault[r->key] = r->value;
    if (vault["xMasterPasswordx"] != password) return out;
    const auto count = static_cast<int64_t>(fw::val(vault["xServiceCountx"]));
    for (int64_t n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n) + "x";
        out[vault["xServiceName" + number]] = vault["xServicePassword" + number];
    }
    return out;
}

class AutoDistributionStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = testsupport::findXvfb();
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base && *base ? base : "/tmp") + "/cx-e2e-XXXXXX";
        ASSERT_TRUE(mkdtemp(name.data())) << "no temporary folder";
        root_ = name;
        for (const char* folder : {"shots", "stubs", "shared"})
            fs::create_directories(root_ / folder);
        for (const char* user : {"alice", "bob"}) {
            for (const char* folder : {"home", "config", "share", "runtime"})
                fs::create_directories(root_ / user / folder);
            fs::permissions(root_ / user / "runtime", fs::perms::owner_all);
        }
        const fs::path stub = root_ / "stubs" / "xdg-open";
        std::ofstream(stub) << "#!/bin/sh\nexit 0\n";
        fs::permissions(stub, fs::perms::owner_all);

        program_ = CX_CUSTODEX_PROGRAM;
        ASSERT_TRUE(fs::exists(program_)) << "not built: " << program_;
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

    fs::path dataFile(const std::string& user) const {
        return root_ / user / "share" / "org.custodex.custodex" / "Prefs.txt";
    }
    fs::path sharedFile() const { return root_ / "shared" / "Team.cxd"; }

    void start(const std::string& user) {
        const fs::path home = root_ / user;
        run_ = std::make_unique<e2e::ProgramRun>(
            program_.string(),
            std::map<std::string, std::string>{
                {"HOME", (home / "home").string()},
                {"XDG_CONFIG_HOME", (home / "config").string()},
                {"XDG_DATA_HOME", (home / "share").string()},
                {"XDG_RUNTIME_DIR", (home / "runtime").string()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"TZ", "UTC"},
                {"PATH", (root_ / "stubs").string() + ":/usr/bin:/bin"},
                {"DISPLAY", server_->display()},
            },
            std::vector<std::string>{"WAYLAND_DISPLAY", "SESSION_MANAGER", "XAUTHORITY"},
            (root_ / (user + ".log")).string());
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
        x_->click(centreOf(window, autodist::kWindow, place));
    }

    // Clicks into the field, selects what it holds and types text over it.
    void replaceText(const TopLevel& window, DesignPlace field, const std::string& text) {
        click(window, field);
        x_->pressKey("Control_L");
        x_->tapKey("a");
        x_->releaseKey("Control_L");
        x_->typeText(text);
    }

    std::optional<TopLevel> logIn(const std::string& password) {
        const std::optional<TopLevel> loginWindow =
            waitForWindow("Custodex", e2e::login::kWindow, "the login window");
        if (!loginWindow) return std::nullopt;
        x_->click(centreOf(*loginWindow, e2e::login::kWindow, e2e::login::MasterPasswordField));
        x_->typeText(password);
        x_->tapKey("Return");
        return waitForWindow("Custodex", e2e::mainwin::kWindow, "the main window");
    }

    // The main window's menu bar: a click on "File", its first title, then
    // the arrow keys to the third menu, "Sync", whose first enabled item is
    // "Auto-Distribution...".
    std::optional<TopLevel> openAutoDistribution(const TopLevel& mainWindow) {
        const int menuBarHeight = mainWindow.height - e2e::mainwin::kWindow.height;
        EXPECT_GT(menuBarHeight, 0) << "the main window has no menu bar above its content";
        const Point file{mainWindow.x + 18, mainWindow.y + menuBarHeight / 2};
        x_->click(file);
        const std::optional<TopLevel> fileMenu = x_->waitForWindow(
            [&](const TopLevel& w) {
                return w.overrideRedirect && w.x <= file.x && file.x < w.x + w.width &&
                       std::abs(w.y - (mainWindow.y + menuBarHeight)) <= 4;
            },
            kBound);
        if (!fileMenu) {
            ADD_FAILURE() << "the File menu did not open; shown:\n" << x_->describeShownWindows();
            return std::nullopt;
        }
        x_->tapKey("Right");
        std::this_thread::sleep_for(200ms);
        x_->tapKey("Right");
        std::this_thread::sleep_for(300ms);
        // Past Setup Online Sync... and Do Online Sync Now.
        x_->tapKey("Down");
        std::this_thread::sleep_for(100ms);
        x_->tapKey("Down");
        std::this_thread::sleep_for(100ms);
        x_->tapKey("Return");
        return waitForWindow(autodist::kTitle, autodist::kWindow, "the auto-distribution window");
    }

    // A file dialog (any window the program does not name) answered with a
    // path typed over its file name.
    void answerFileDialog(const fs::path& path, const std::string& what) {
        const std::optional<TopLevel> dialog = x_->waitForWindow(
            [](const TopLevel& w) {
                return !w.overrideRedirect && !w.title.empty() && w.title != "Custodex" &&
                       w.title != autodist::kTitle && w.width > 300;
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
        // The window behind takes input again once the dialog's modal run
        // has ended.
        std::this_thread::sleep_for(500ms);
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
    fs::path program_;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<e2e::XSession> x_;
    std::unique_ptr<e2e::ProgramRun> run_;
    e2e::Pictures passed_;
};

TEST_F(AutoDistributionStoryTest, AnExporterAndAnImporterCarryServicesToAnotherUser) {
    using namespace e2e;
    writeDataFile(dataFile("alice"), kAlice,
                  {{"Team Wiki", "Work", "wiki-pw"}, {"Team Mail", "Work", "mail-pw"}});
    writeDataFile(dataFile("bob"), kBob, {{"Bank", "Home", "bank-pw"}});

    // 1. Alice: an exporter of every category but CXDistribution, under the
    // team's password, into the shared folder; Export Now, then Save.
    ASSERT_NO_FATAL_FAILURE(start("alice"));
    std::optional<TopLevel> mainWindow = logIn(kAlice);
    ASSERT_TRUE(mainWindow);
    std::optional<TopLevel> window = openAutoDistribution(*mainWindow);
    ASSERT_TRUE(window);
    click(*window, autodist::AddExporterButton);
    replaceText(*window, autodist::MasterPasswordField, kTeamPassword);
    click(*window, autodist::ExportPathSelectButton);
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(sharedFile(), "the save dialog"));
    passed_.push_back({"Alice's exporter", x_->capture(window->id)});
    click(*window, autodist::ImportExportButton);
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (!fs::exists(sharedFile()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(sharedFile())) << "Export Now wrote no file";
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(
        distributedServices(sharedFile(), kTeamPassword),
        (std::map<std::string, std::string>{{"Team Mail", "mail-pw"}, {"Team Wiki", "wiki-pw"}}))
        << "the shared file opens under the team's password";
    click(*window, autodist::SaveButton);
    ASSERT_TRUE(waitUntilGone(*window, "the auto-distribution window after Save"));
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // 2. Bob: an importer under the same password, the file chosen in the
    // open dialog; Import Now, Save and Quit.
    ASSERT_NO_FATAL_FAILURE(start("bob"));
    mainWindow = logIn(kBob);
    ASSERT_TRUE(mainWindow);
    window = openAutoDistribution(*mainWindow);
    ASSERT_TRUE(window);
    click(*window, autodist::AddImporterButton);
    replaceText(*window, autodist::MasterPasswordField, kTeamPassword);
    click(*window, autodist::ExportPathSelectButton);
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(sharedFile(), "the open dialog"));
    click(*window, autodist::ImportExportButton);
    std::this_thread::sleep_for(500ms);
    passed_.push_back({"Bob's importer after Import Now", x_->capture(window->id)});
    click(*window, autodist::SaveButton);
    ASSERT_TRUE(waitUntilGone(*window, "the auto-distribution window after Save"));
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // 3. Bob's data file, under his own password, holds Alice's services
    // beside his own.
    EXPECT_EQ(servicesOf(dataFile("bob"), kBob),
              (std::map<std::string, std::string>{
                  {"Bank", "bank-pw"}, {"Team Mail", "mail-pw"}, {"Team Wiki", "wiki-pw"}}));
}

}  // namespace
