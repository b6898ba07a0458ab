// A user files a service with the service organiser, in the real Custodex
// on an Xvfb display of the test's own, driven only by X events: after the
// set-up and two services added, the organise button opens the organiser,
// "All" is chosen, one service is dragged onto the category "Bookmark" and
// the data file changes at once, while the organiser is still open; after
// Done, the main window's category "Bookmark" lists that service, and its
// password is copied from there.
//
// A failing run keeps its folder with pictures of the windows it passed
// through and of the screen.
#include <gtest/gtest.h>
#include <stdlib.h>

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
constexpr const char* kMoved = "Mailbox";
constexpr const char* kMovedPassword = "Wh1te-Horse?";
constexpr const char* kStays = "Bank";

class OrganiserStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string xvfb = testsupport::findXvfb();
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        const char* base = std::getenv("TMPDIR");
        std::string name = std::string(base && *base ? base : "/tmp") + "/cx-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root_ = name;
        for (const char* folder : {"home", "config", "share", "runtime", "shots", "stubs"})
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
    // The middle of a list's row: below the list's frame, rows 19 high.
    static Point rowOf(const TopLevel& window, DesignWindow design, DesignPlace list, int row) {
        const int aboveContent = window.height - design.height;
        return {window.x + list.left + list.width / 2 - 20, window.y + aboveContent + list.top + 2 +
                                                                row * e2e::organiser::kRowHeight +
                                                                e2e::organiser::kRowHeight / 2};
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

    std::string dataFileBytes() const {
        std::ifstream in(root_ / "share" / "org.custodex.custodex" / "Prefs.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool clipboardTextBecomes(const std::string& expected) {
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (x_->convertSelection("CLIPBOARD", "UTF8_STRING", 2s) == expected) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    fs::path root_;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<e2e::XSession> x_;
    std::unique_ptr<e2e::ProgramRun> run_;
    e2e::Pictures passed_;
};

TEST_F(OrganiserStoryTest, AServiceDraggedOntoACategoryIsSavedAtOnceAndShownAfterDone) {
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
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, kMoved, kMovedPassword));
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, kStays, "Bl4ck Cat"));

    // The organise button opens the organiser; "All" lists both services,
    // "Bank" first.
    x_->click(centreOf(*mainWindow, mainwin::kWindow, mainwin::OrganizeServiceButton));
    const std::optional<TopLevel> organiserWindow =
        waitForWindow(organiser::kTitle, organiser::kWindow, "the organiser");
    ASSERT_TRUE(organiserWindow);
    x_->click(rowOf(*organiserWindow, organiser::kWindow, organiser::CategoryListbox, 0));
    std::this_thread::sleep_for(200ms);
    const std::string before = dataFileBytes();
    ASSERT_FALSE(before.empty());

    // Mailbox (row 1) dragged onto "Bookmark" (row 1 of the categories).
    x_->drag(rowOf(*organiserWindow, organiser::kWindow, organiser::ServicesListbox, 1),
             rowOf(*organiserWindow, organiser::kWindow, organiser::CategoryListbox, 1));
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (dataFileBytes() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    EXPECT_NE(dataFileBytes(), before) << "the drop was not written at once";
    passed_.push_back({"the organiser after the drop", x_->capture(organiserWindow->id)});

    x_->click(centreOf(*organiserWindow, organiser::kWindow, organiser::DoneButton));
    ASSERT_TRUE(waitUntilGone(*organiserWindow, "the organiser after Done"));

    // The main window's category "Bookmark" (the row after "All") lists the
    // moved service alone; its password is copied from there.
    x_->click(centreOf(*mainWindow, mainwin::kWindow, mainwin::CategoryPopupMenu));
    std::this_thread::sleep_for(300ms);
    x_->tapKey("Down");
    x_->tapKey("Return");
    std::this_thread::sleep_for(300ms);
    passed_.push_back({"the main window on Bookmark", x_->capture(mainWindow->id)});
    x_->pressKey("Shift_L");
    x_->click(centreOf(*mainWindow, mainwin::kWindow, mainwin::PasswordClipBButton));
    x_->releaseKey("Shift_L");
    EXPECT_TRUE(clipboardTextBecomes(kMovedPassword))
        << "the CLIPBOARD holds: "
        << x_->convertSelection("CLIPBOARD", "UTF8_STRING", 2s).value_or("(nothing)");
}

}  // namespace
