// A user imports a browser's bookmark file, in the real Custodex on an Xvfb
// display of the test's own, driven only by X events: after the set-up,
// File > Import opens the import window, "Web Bookmark File" is chosen in
// its format menu, Import opens the open dialog, the file's path is typed
// there, and the change summary lists the links added, which the user
// copies to the clipboard. After Quit the data file holds them as bookmark
// services in their folders.
//
// A failing run keeps its folder with pictures of the windows it passed
// through and of the screen.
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
#include "framework/text_dictionary.h"
#include "portable/portable_store.h"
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
constexpr const char* kMasterPassword = "Tall Oak 42!";

// ImportExportDialog as its class designs it.
namespace importwin {
constexpr const char* kTitle = "Import";
constexpr DesignWindow kWindow{470, 363};
constexpr DesignPlace FormatMenu{22, 36, 250, 20};
constexpr DesignPlace ImportExportButton{251, 319, 80, 25};
constexpr int kWebBookmarkRow = 5;
}  // namespace importwin

// name -> "category|subcategory|web address" of every service of a data
// file.
std::map<std::string, std::string> servicesOf(const fs::path& file) {
    fw::TextDictionary store;
    Portable::LoadResult loaded;
    Portable::loadNameValuePairs(store, CommonModule::readEncryptedFile(fw::FolderItem(file)),
                                 kMasterPassword, loaded);
    std::map<std::string, std::string> out;
    if (!loaded.vaultOpened) return out;
    const auto count = static_cast<int64_t>(fw::val(store.value("xServiceCountx")));
    for (int64_t n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n) + "x";
        out[store.value("xServiceName" + number)] =
            store.value("xServiceCategoryArray" + number) + "|" +
            store.value("xServiceSubCategory" + number) + "|" +
            store.value("xServiceWebAddressArray" + number);
    }
    return out;
}

class BookmarkImportStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = testsupport::findXvfb();
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base && *base ? base : "/tmp") + "/cx-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root_ = name;
        for (const char* folder :
             {"home", "config", "share", "runtime", "shots", "stubs", "imports"})
            fs::create_directories(root_ / folder);
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
        // The first start's tutorial page goes to this opener, not a browser.
        const fs::path stub = root_ / "stubs" / "xdg-open";
        std::ofstream(stub) << "#!/bin/sh\nexit 0\n";
        fs::permissions(stub, fs::perms::owner_all);
        server_ = std::make_unique<testsupport::XvfbServer>(xvfb, "1280x800x24");
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        x_ = std::make_unique<e2e::XSession>(server_->display());
        ASSERT_TRUE(x_->connected());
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
            (root_ / "program.log").string());
        ASSERT_TRUE(run_->started());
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
    void clickAndType(const TopLevel& window, DesignWindow design, DesignPlace field,
                      const std::string& text) {
        x_->click(centreOf(window, design, field));
        x_->typeText(text);
    }

    void addService(const TopLevel& mainWindow, const char* name, const char* password) {
        using namespace e2e;
        x_->click(centreOf(mainWindow, mainwin::kWindow, mainwin::AddButton));
        const std::optional<TopLevel> editor =
            waitForWindow(add::kTitle, add::kWindow, "the add window");
        ASSERT_TRUE(editor);
        clickAndType(*editor, add::kWindow, add::ServiceNameField, name);
        clickAndType(*editor, add::kWindow, add::UsernameField, "alice");
        clickAndType(*editor, add::kWindow, add::PasswordField, password);
        x_->click(centreOf(*editor, add::kWindow, add::SaveButton));
        ASSERT_TRUE(waitUntilGone(*editor, std::string("the add window saving ") + name));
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

    // Opens the main window's File menu with a click on its title; then
    // either chooses the item that many rows down with the arrow keys, or
    // (rowsDown < 0) clicks its last item.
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
        if (rowsDown < 0) {
            x_->click({fileMenu->x + fileMenu->width / 2, fileMenu->y + fileMenu->height - 12});
            return;
        }
        x_->moveTo({fileMenu->x + fileMenu->width / 2, fileMenu->y + fileMenu->height + 40});
        for (int i = 0; i < rowsDown; ++i)
            x_->tapKey("Down");
        x_->tapKey("Return");
    }

    // The open dialog (a window the program does not name) answered with a
    // path typed over its file name.
    void answerFileDialog(const fs::path& path) {
        const std::optional<TopLevel> dialog = x_->waitForWindow(
            [](const TopLevel& w) {
                return !w.overrideRedirect && !w.title.empty() && w.title != "Custodex" &&
                       w.title != importwin::kTitle && w.width > 300;
            },
            kBound);
        ASSERT_TRUE(dialog) << "no open dialog; shown:\n" << x_->describeShownWindows();
        const std::optional<TopLevel> settled = x_->waitUntilSettled(dialog->id, 2s);
        ASSERT_TRUE(settled);
        passed_.push_back({"the open dialog", x_->capture(settled->id)});
        x_->moveTo({settled->x + settled->width / 2, settled->y + settled->height / 2});
        x_->pressKey("Control_L");
        x_->tapKey("a");
        x_->releaseKey("Control_L");
        x_->typeText(path.string());
        x_->tapKey("Return");
        ASSERT_TRUE(waitUntilGone(*settled, "the open dialog"));
    }

    fs::path dataFile() const { return root_ / "share" / "org.custodex.custodex" / "Prefs.txt"; }

    fs::path root_;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<e2e::XSession> x_;
    std::unique_ptr<e2e::ProgramRun> run_;
    e2e::Pictures passed_;
};

TEST_F(BookmarkImportStoryTest, ABrowsersBookmarksBecomeBookmarkServices) {
    using namespace e2e;
    const std::optional<TopLevel> setupWindow =
        waitForWindow(setup::kTitle, setup::kWindow, "the master password set-up");
    ASSERT_TRUE(setupWindow);
    clickAndType(*setupWindow, setup::kWindow, setup::MasterPasswordField, kMasterPassword);
    x_->click(centreOf(*setupWindow, setup::kWindow, setup::SaveButton));
    ASSERT_TRUE(waitUntilGone(*setupWindow, "the set-up after Save"));
    const std::optional<TopLevel> mainWindow =
        waitForWindow("Custodex", mainwin::kWindow, "the main window");
    ASSERT_TRUE(mainWindow);
    const std::optional<TopLevel> quickStart =
        waitForWindow(quickstart::kTitle, quickstart::kWindow, "the quick start help");
    ASSERT_TRUE(quickStart);
    x_->click(centreOf(*quickStart, quickstart::kWindow, quickstart::MyCloseButton));
    ASSERT_TRUE(waitUntilGone(*quickStart, "the quick start help after Close"));

    // File > Import, the format, Import, the file.
    ASSERT_NO_FATAL_FAILURE(chooseFileItem(*mainWindow, 1));
    const std::optional<TopLevel> window =
        waitForWindow(importwin::kTitle, importwin::kWindow, "the import window");
    ASSERT_TRUE(window);
    x_->click(centreOf(*window, importwin::kWindow, importwin::FormatMenu));
    std::this_thread::sleep_for(300ms);
    for (int i = 0; i < importwin::kWebBookmarkRow; ++i)
        x_->tapKey("Down");
    x_->tapKey("Return");
    std::this_thread::sleep_for(300ms);
    passed_.push_back({"the import window", x_->capture(window->id)});
    x_->click(centreOf(*window, importwin::kWindow, importwin::ImportExportButton));
    ASSERT_NO_FATAL_FAILURE(
        answerFileDialog(fs::path(CX_IMPORT_FIXTURES) / "firefox_bookmarks.html"));

    // The summary, unfolded, its lines copied.
    const std::optional<TopLevel> folded =
        waitForWindow(summary::kImportTitle, summary::kFolded, "the import summary");
    ASSERT_TRUE(folded);
    x_->click(centreOf(*folded, summary::kFolded, summary::DisclosureTriangle1));
    const std::optional<TopLevel> unfolded =
        waitForWindow(summary::kImportTitle, summary::kUnfolded, "the unfolded summary");
    ASSERT_TRUE(unfolded);
    x_->click(centreOf(*unfolded, summary::kUnfolded, summary::CopyToClipboardButton));
    const std::optional<std::string> copied = clipboardText();
    ASSERT_TRUE(copied);
    for (const char* line :
         {"Service added: Bookmark / Get Help (https://support.mozilla.org/products/firefox)\r",
          "Service added: Bookmark / News & Views (https://news.example.org/?a=1&b=2)\r",
          "Warning - Duplicate ink (URL): Bookmark / Mail again (https://MAIL.example.com/)\r",
          "New services added: 7\r", "Services ignored (duplicates): 1\r"})
        EXPECT_NE(copied->find(line), std::string::npos) << line << " in\n" << *copied;
    x_->click(centreOf(*unfolded, summary::kUnfolded, summary::OKButton));
    ASSERT_TRUE(waitUntilGone(*unfolded, "the summary after OK"));

    // Quit writes the data file; it holds the bookmarks in their folders.
    ASSERT_NO_FATAL_FAILURE(chooseFileItem(*mainWindow, -1));
    const std::optional<int> status = run_->waitForExit(kBound);
    ASSERT_TRUE(status) << "the program did not end after Quit";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
    const std::map<std::string, std::string> services = servicesOf(dataFile());
    EXPECT_EQ(
        services.at("Get Help"),
        "Bookmark|Bookmarks Menu/Mozilla Firefox|https://support.mozilla.org/products/firefox");
    EXPECT_EQ(services.at("Git \"Forge\""),
              "Bookmark|Bookmarks Toolbar/DevTools|https://git.example.com/");
    EXPECT_EQ(services.at("Shop"),
              "Bookmark|Bookmarks Menu/Other Bookmarks|https://shop.example.com/");
    EXPECT_EQ(services.size(), 7u);
}

}  // namespace
