// A user exports the services in every plain-text format, in the real
// Custodex on an Xvfb display of the test's own, driven only by X events:
// after the set-up and one service added, File > Export opens the export
// window, a format is chosen in its format menu, Export
// opens the save dialog, a path is typed there, and the file holds the
// service in that format, readable by its owner only. Four times, one per
// format.
//
// A failing run keeps its folder with pictures of the windows it passed
// through and of the screen.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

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

#include "e2e/design_places.h"
#include "e2e/png_file.h"
#include "e2e/program_run.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"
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
constexpr const char* kService = "Mailbox";
constexpr const char* kPassword = "Wh1te-Horse?";

// ImportExportDialog as its class designs it.
namespace exportwin {
constexpr const char* kTitle = "Export";
constexpr DesignWindow kWindow{470, 363};
constexpr DesignPlace FormatMenu{22, 36, 250, 20};
constexpr DesignPlace ImportExportButton{251, 319, 80, 25};
}  // namespace exportwin

class ExportStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = testsupport::findXvfb();
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base && *base ? base : "/tmp") + "/cx-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root_ = name;
        for (const char* folder :
             {"home", "config", "share", "runtime", "shots", "stubs", "exports"})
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

    std::string fileBytes(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // File > Export from the main window's menu bar ("File" its first
    // title, "Export..." its second item), the format menu's row chosen by
    // its keys, Export, then the path typed into the save dialog's name
    // field over the proposed name.
    void exportAs(const TopLevel& mainWindow, int formatRow, const fs::path& file) {
        using namespace e2e;
        const int menuBarHeight = mainWindow.height - mainwin::kWindow.height;
        x_->click({mainWindow.x + 14, mainWindow.y + menuBarHeight / 2});
        std::this_thread::sleep_for(300ms);
        x_->tapKey("Down");
        x_->tapKey("Down");
        x_->tapKey("Return");
        const std::optional<TopLevel> window =
            waitForWindow(exportwin::kTitle, exportwin::kWindow, "the export window");
        ASSERT_TRUE(window);
        x_->click(centreOf(*window, exportwin::kWindow, exportwin::FormatMenu));
        std::this_thread::sleep_for(300ms);
        for (int i = 0; i < formatRow; ++i)
            x_->tapKey("Down");
        x_->tapKey("Return");
        std::this_thread::sleep_for(300ms);
        passed_.push_back(
            {"the export window, format " + std::to_string(formatRow), x_->capture(window->id)});
        x_->click(centreOf(*window, exportwin::kWindow, exportwin::ImportExportButton));
        const std::optional<TopLevel> save = x_->waitForWindow(
            [](const TopLevel& w) { return !w.overrideRedirect && w.title == "Save As"; }, kBound);
        ASSERT_TRUE(save) << "no save dialog; shown:\n" << x_->describeShownWindows();
        x_->waitUntilSettled(save->id, 2s);
        passed_.push_back({"the save dialog", x_->capture(save->id)});
        x_->pressKey("Control_L");
        x_->tapKey("a");
        x_->releaseKey("Control_L");
        x_->typeText(file.string());
        x_->tapKey("Return");
        ASSERT_TRUE(waitUntilGone(*window, "the export window after Export"));
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(fs::exists(file)) << file;
    }

    fs::path root_;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<e2e::XSession> x_;
    std::unique_ptr<e2e::ProgramRun> run_;
    e2e::Pictures passed_;
};

TEST_F(ExportStoryTest, EveryTextFormatIsExportedForTheOwnerOnly) {
    using namespace e2e;
    const std::optional<TopLevel> setupWindow =
        waitForWindow(setup::kTitle, setup::kWindow, "the master password set-up");
    ASSERT_TRUE(setupWindow);
    clickAndType(*setupWindow, setup::kWindow, setup::MasterPasswordField, kMasterPassword);
    x_->click(centreOf(*setupWindow, setup::kWindow, setup::SaveButton));
    ASSERT_TRUE(waitUntilGone(*setupWindow, "the set-up after Save"));
    std::optional<TopLevel> mainWindow =
        waitForWindow("Custodex", mainwin::kWindow, "the main window");
    ASSERT_TRUE(mainWindow);
    const std::optional<TopLevel> quickStart =
        waitForWindow(quickstart::kTitle, quickstart::kWindow, "the quick start help");
    ASSERT_TRUE(quickStart);
    x_->click(centreOf(*quickStart, quickstart::kWindow, quickstart::MyCloseButton));
    ASSERT_TRUE(waitUntilGone(*quickStart, "the quick start help after Close"));
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, kService, kPassword));

    const std::string fields = std::string(kService) + "\t";
    const struct {
        int row;
        const char* file;
        std::string begins;
        std::string holds;
    } formats[] = {
        {1, "tab.txt", "CX data ", "\t" + fields + "alice\t" + kPassword + "\tUsername/Password\t"},
        {2, "wallet.txt", fields, fields + "\talice\t" + kPassword + "\t\t"},
        {3, "printable.txt", "Service: Mailbox ",
         "  Username: alice" + std::string(11, ' ') + "  Password: " + kPassword + "\r"},
        {4, "custom.txt", fields, fields + "alice\t" + kPassword + "\r"},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.file);
        const fs::path file = root_ / "exports" / f.file;
        ASSERT_NO_FATAL_FAILURE(exportAs(*mainWindow, f.row, file));
        const std::string bytes = fileBytes(file);
        EXPECT_EQ(bytes.rfind(f.begins, 0), 0u) << bytes;
        EXPECT_NE(bytes.find(f.holds), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find('\n'), std::string::npos) << "lines end with CR alone";
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

}  // namespace
