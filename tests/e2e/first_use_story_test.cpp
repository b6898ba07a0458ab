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
#include <stdlib.h>
#include <sys/stat.h>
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

// A generous bound for anything a person would wait for.
constexpr auto kBound = 10s;
constexpr const char* kScreen = "1280x800x24";

constexpr const char* kMasterPassword = "Tall Oak 42!";
struct Service {
    const char* name;
    const char* user;
    const char* password;
};
// The search picks the first; the second, added last, is selected before it.
constexpr Service kSearched{"Mailbox", "alice", "Wh1te-Horse?"};
constexpr Service kOther{"Bank", "alice.b", "Bl4ck Cat"};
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

std::string freshFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string name = std::string(base && *base ? base : "/tmp") + "/cx-e2e-XXXXXX";
    if (!mkdtemp(name.data())) return "";
    return name;
}

// The program's own folder and the pictures beside it, as an installation
// lays them out: <folder>/bin/<program> and <folder>/Resources.
void copyProgramFolder(const fs::path& program, const fs::path& into) {
    fs::create_directories(into / "bin");
    fs::copy_file(program, into / "bin" / program.filename());
    const fs::path resources = program.parent_path().parent_path() / "Resources";
    if (program.parent_path().filename() == "bin" && fs::is_directory(resources))
        fs::copy(resources, into / "Resources", fs::copy_options::recursive);
}

class FirstUseStoryTest : public ::testing::TestWithParam<Edition> {
protected:
    void SetUp() override {
        const std::string xvfb = testsupport::findXvfb();
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        root_ = freshFolder();
        ASSERT_FALSE(root_.empty()) << "no temporary folder";
        for (const char* folder : {"home", "config", "share", "runtime", "shots", "stubs"})
            fs::create_directories(root_ / folder);
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
        writeDesktopOpenerStub();

        program_ = GetParam().program;
        ASSERT_TRUE(fs::exists(program_)) << "not built: " << program_;
        if (GetParam().portable) {
            copyProgramFolder(program_, root_ / "portable");
            program_ = root_ / "portable" / "bin" / program_.filename();
        }

        server_ = std::make_unique<testsupport::XvfbServer>(xvfb, kScreen);
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        x_ = std::make_unique<e2e::XSession>(server_->display());
        ASSERT_TRUE(x_->connected()) << "cannot connect to " << server_->display();
    }

    void TearDown() override {
        if (root_.empty()) return;
        if (HasFailure()) {
            keepPictures();
            std::cerr << "The run's folder is kept: " << root_.string() << "\n";
            if (fs::exists(logPath()))
                std::cerr << "Program output: " << logPath().string() << "\n";
        }
        run_.reset();
        x_.reset();
        server_.reset();
        if (!HasFailure()) {
            std::error_code ignored;
            fs::remove_all(root_, ignored);
        }
    }

    fs::path logPath() const { return root_ / "program.log"; }

    // A first start shows the tutorial page through the desktop's opener:
    // found first on the program's PATH, this one only notes the address,
    // so that no browser of the machine's starts.
    void writeDesktopOpenerStub() {
        const fs::path stub = root_ / "stubs" / "xdg-open";
        std::ofstream(stub) << "#!/bin/sh\necho \"$@\" >> \"" << (root_ / "opened.txt").string()
                            << "\"\n";
        fs::permissions(stub, fs::perms::owner_all);
    }

    void start() {
        run_ = std::make_unique<e2e::ProgramRun>(
            program_.string(),
            std::map<std::string, std::string>{
                {"HOME", (root_ / "home").string()},
                {"XDG_CONFIG_HOME", (root_ / "config").string()},
                {"XDG_DATA_HOME", (root_ / "share").string()},
                {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
                {"QT_QPA_PLATFORM", "xcb"},
                {"PATH", (root_ / "stubs").string() + ":/usr/bin:/bin"},
                {"DISPLAY", server_->display()},
            },
            // Nothing of a desktop session the tests may run in.
            std::vector<std::string>{"WAYLAND_DISPLAY", "SESSION_MANAGER", "XAUTHORITY"},
            logPath().string());
        ASSERT_TRUE(run_->started());
    }

    // Waits for a shown window of this title and design width (windows of
    // one title are told apart by their width: a menu bar adds height only),
    // then until its geometry settles. Pictures it for a failure report.
    std::optional<TopLevel> waitForWindow(const std::string& title, DesignWindow design,
                                          const std::string& what) {
        return e2e::waitForDesignWindow(*x_, title, design, what, kBound, passed_, run_.get());
    }

    bool waitUntilGone(const TopLevel& window, const std::string& what) {
        const bool gone =
            x_->waitUntilGone([&](const TopLevel& w) { return w.id == window.id; }, kBound);
        if (!gone)
            ADD_FAILURE() << what << " is still shown after " << kBound.count() << " s; shown:\n"
                          << x_->describeShownWindows();
        return gone;
    }

    // The middle of a control: the window's client origin, the height of
    // anything above the content (the menu bar: the window's height beyond
    // its design height), and the control's design place.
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

    std::optional<std::string> clipboard(const std::string& target) {
        return x_->convertSelection("CLIPBOARD", target, 2s);
    }

    // Polls the CLIPBOARD selection until its text is expected.
    bool clipboardTextBecomes(const std::string& expected) {
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (clipboard("UTF8_STRING") == expected) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    void keepPictures() { e2e::keepPictures(root_ / "shots", passed_, x_.get()); }

    void addService(const TopLevel& mainWindow, const Service& service) {
        using namespace e2e;
        x_->click(centreOf(mainWindow, mainwin::kWindow, mainwin::AddButton));
        const std::optional<TopLevel> editor =
            waitForWindow(add::kTitle, add::kWindow, "the add window after the add button");
        ASSERT_TRUE(editor);
        clickAndType(*editor, add::kWindow, add::ServiceNameField, service.name);
        clickAndType(*editor, add::kWindow, add::UsernameField, service.user);
        clickAndType(*editor, add::kWindow, add::PasswordField, service.password);
        x_->click(centreOf(*editor, add::kWindow, add::SaveButton));
        ASSERT_TRUE(waitUntilGone(*editor, std::string("the add window saving ") + service.name));
    }

    fs::path root_;
    fs::path program_;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<e2e::XSession> x_;
    std::unique_ptr<e2e::ProgramRun> run_;
    e2e::Pictures passed_;
};

TEST_P(FirstUseStoryTest, SetUpAddFindCopyLockLogInAndQuit) {
    using namespace e2e;
    const Edition& edition = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());

    // 1. The first start asks for a master password.
    const std::optional<TopLevel> setupWindow =
        waitForWindow(setup::kTitle, setup::kWindow, "the master password set-up");
    ASSERT_TRUE(setupWindow);
    clickAndType(*setupWindow, setup::kWindow, setup::MasterPasswordField, kMasterPassword);
    x_->click(centreOf(*setupWindow, setup::kWindow, setup::SaveButton));
    ASSERT_TRUE(waitUntilGone(*setupWindow, "the set-up after Save"));

    std::optional<TopLevel> mainWindow =
        waitForWindow(edition.title, mainwin::kWindow, "the main window after the set-up");
    ASSERT_TRUE(mainWindow);
    // With no service yet, the quick start help follows, over the main
    // window's buttons; the user closes it.
    const std::optional<TopLevel> quickStart =
        waitForWindow(quickstart::kTitle, quickstart::kWindow, "the quick start help");
    ASSERT_TRUE(quickStart);
    x_->click(centreOf(*quickStart, quickstart::kWindow, quickstart::MyCloseButton));
    ASSERT_TRUE(waitUntilGone(*quickStart, "the quick start help after Close"));

    // 2. Two services through the add button and the add window.
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, kSearched));
    ASSERT_NO_FATAL_FAILURE(addService(*mainWindow, kOther));

    // 3. The search leaves the first service alone in the picker, selected.
    clickAndType(*mainWindow, mainwin::kWindow, mainwin::SearchEditField, kSearchText);

    // 4. Shift and the password button put its password on the clipboard,
    // marked as a secret for clipboard managers.
    x_->pressKey("Shift_L");
    x_->click(centreOf(*mainWindow, mainwin::kWindow, mainwin::PasswordClipBButton));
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
    x_->click(centreOf(*mainWindow, mainwin::kWindow, mainwin::LockButton));
    ASSERT_TRUE(waitUntilGone(*mainWindow, "the main window after the lock button"));
    const std::optional<TopLevel> loginWindow =
        waitForWindow(edition.title, login::kWindow, "the login window after the lock");
    ASSERT_TRUE(loginWindow);
    EXPECT_NE(clipboard("UTF8_STRING").value_or(""), kSearched.password)
        << "the lock left the password on the clipboard";
    clickAndType(*loginWindow, login::kWindow, login::MasterPasswordField, kMasterPassword);
    x_->tapKey("Return");
    ASSERT_TRUE(waitUntilGone(*loginWindow, "the login window after Return"));
    mainWindow = waitForWindow(edition.title, mainwin::kWindow, "the main window after the login");
    ASSERT_TRUE(mainWindow);

    // 6. File, then Quit, in the main window's menu bar: the menu opens as
    // a popup window just below the bar, under "File".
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
    ASSERT_TRUE(fileMenu) << "the File menu did not open below the menu bar; shown:\n"
                          << x_->describeShownWindows();
    passed_.push_back({"the File menu", x_->capture(fileMenu->id)});
    // Quit is the menu's last item.
    x_->click({fileMenu->x + fileMenu->width / 2, fileMenu->y + fileMenu->height - 12});
    const std::optional<int> status = run_->waitForExit(kBound);
    ASSERT_TRUE(status) << "the program did not end after Quit; shown:\n"
                        << x_->describeShownWindows();
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by a signal: " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);

    // The data file: owner-only, and no password in it in the clear.
    const fs::path dataFile = edition.portable
                                  ? program_.parent_path() / "Data" / "Prefs.txt"
                                  : root_ / "share" / "org.custodex.custodex" / "Prefs.txt";
    ASSERT_TRUE(fs::exists(dataFile)) << "no data file at " << dataFile;
    struct stat info {};
    ASSERT_EQ(stat(dataFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(dataFile, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
