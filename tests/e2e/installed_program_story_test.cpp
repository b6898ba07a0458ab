// The programs as a Linux user gets them: Custodex installed from its Debian
// package and started from the PATH with a clean home, its pictures and its
// set-up shown; its files known to the desktop by their type, its data
// exports opened with it from a file manager and its distribution files with
// nothing; and Roamdex unpacked from its archive into an empty folder,
// making its Data beside itself. The package and the archive are the ones
// the build made; the package is unpacked as dpkg installs it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "e2e/design_places.h"
#include "e2e/story_data.h"
#include "e2e/story_support.h"
#include "e2e/x_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::TopLevel;

constexpr const char* kMasterPassword = "Tall Oak 42!";
constexpr const char* kExportPassword = "Shared Key 9";
constexpr const char* kAppId = "org.custodex.custodex";

// What a shell command printed, its last line end taken off; nothing when it
// could not run or failed.
std::optional<std::string> outputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string text;
    std::array<char, 512> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        text.append(buffer.data(), n);
    const int status = pclose(pipe);
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string quoted(const fs::path& path) {
    std::string text = "'";
    for (char c : path.string())
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// The processes whose program is that file.
std::set<pid_t> processesOf(const fs::path& program) {
    std::set<pid_t> found;
    std::error_code error;
    const fs::path wanted = fs::weakly_canonical(program, error);
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code ignored;
        if (fs::read_symlink(entry.path() / "exe", ignored) == wanted)
            found.insert(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
}

// The number of colours in a control's place of a window's picture: a drawn
// picture has many, a button without one a few.
size_t coloursIn(const e2e::RgbImage& image, const TopLevel& window, e2e::DesignWindow design,
                 e2e::DesignPlace place) {
    const int aboveContent = window.height - design.height;
    std::set<uint32_t> colours;
    for (int y = place.top; y < place.top + place.height; ++y) {
        for (int x = place.left; x < place.left + place.width; ++x) {
            const int row = y + aboveContent;
            if (x < 0 || row < 0 || x >= image.width || row >= image.height) continue;
            const size_t at = (static_cast<size_t>(row) * image.width + x) * 3;
            colours.insert(image.rgb[at] << 16 | image.rgb[at + 1] << 8 | image.rgb[at + 2]);
        }
    }
    return colours.size();
}

using IconSizes = std::set<std::pair<unsigned long, unsigned long>>;

// The sizes of the program's icon in an icon theme folder.
IconSizes iconSizesIn(const fs::path& theme) {
    IconSizes sizes;
    std::error_code error;
    for (const auto& size : fs::directory_iterator(theme, error)) {
        if (!fs::exists(size.path() / "apps" / (std::string(kAppId) + ".png"))) continue;
        const std::string side = size.path().filename().string();
        const unsigned long n = std::stoul(side.substr(0, side.find('x')));
        sizes.insert({n, n});
    }
    return sizes;
}

// The sizes of the icon a window carries (_NET_WM_ICON: width, height and
// the pixels, for each size).
IconSizes iconSizesOf(e2e::XSession& x, const TopLevel& window) {
    IconSizes sizes;
    const std::vector<unsigned long> icon = x.cardinalProperty(window.id, "_NET_WM_ICON");
    for (size_t at = 0; at + 2 <= icon.size(); at += 2 + icon[at] * icon[at + 1])
        sizes.insert({icon[at], icon[at + 1]});
    return sizes;
}

class InstalledProgramStoryTest : public e2e::StoryTest {
protected:
    InstalledProgramStoryTest() {
        // The desktop's way of finding types and programs: gio, as a GNOME
        // session has it, over the run's own data folders.
        settings_.extraEnvironment = {
            {"TZ", "UTC"}, {"XDG_CURRENT_DESKTOP", "GNOME"}, {"XDG_DATA_DIRS", "/usr/share"}};
    }

    void prepare() override {
        const fs::path installed = root_ / "installed";
        ASSERT_TRUE(fs::exists(CX_CUSTODEX_PACKAGE)) << "not built: " << CX_CUSTODEX_PACKAGE;
        ASSERT_TRUE(outputOf("dpkg -x " + quoted(CX_CUSTODEX_PACKAGE) + " " + quoted(installed)))
            << "dpkg -x failed";
        program_ = installed / "usr" / "bin" / "custodex";
        settings_.extraEnvironment["PATH"] = (installed / "usr" / "bin").string() + ":" +
                                             (root_ / "stubs").string() + ":/usr/bin:/bin";
    }

    void TearDown() override {
        // A program a file manager started is no child of the test's.
        for (pid_t pid : processesOf(program_))
            kill(pid, SIGKILL);
        e2e::StoryTest::TearDown();
    }

    fs::path share() const { return root_ / "share"; }

    // The desktop entry and the MIME package installed for the user, as a
    // desktop's caches take them in.
    void installDesktopFiles() {
        const fs::path installedShare = root_ / "installed" / "usr" / "share";
        fs::create_directories(share() / "applications");
        fs::create_directories(share() / "mime" / "packages");
        fs::copy_file(installedShare / "applications" / (std::string(kAppId) + ".desktop"),
                      share() / "applications" / (std::string(kAppId) + ".desktop"));
        fs::copy_file(installedShare / "mime" / "packages" / (std::string(kAppId) + ".xml"),
                      share() / "mime" / "packages" / (std::string(kAppId) + ".xml"));
        ASSERT_TRUE(outputOf(desktopEnvironment() + " update-mime-database " +
                             quoted(share() / "mime") + " 2>&1"));
        ASSERT_TRUE(outputOf("update-desktop-database " + quoted(share() / "applications")));
    }

    // gio counts a desktop entry only while its program is on the PATH.
    std::string desktopEnvironment() const {
        return "env HOME=" + quoted(root_ / "home") + " XDG_DATA_HOME=" + quoted(share()) +
               " XDG_DATA_DIRS=/usr/share XDG_CURRENT_DESKTOP=GNOME PATH=" +
               quoted(fs::path(settings_.extraEnvironment.at("PATH")));
    }

    std::optional<std::string> desktop(const std::string& command) const {
        return outputOf(desktopEnvironment() + " " + command + " 2>/dev/null");
    }

    // Polls until no program of the installation runs.
    bool programsEnded() {
        return e2e::pollUntil([&] { return processesOf(program_).empty(); });
    }

    // A key's value in the installed desktop entry; empty when it has none.
    std::string desktopEntryValue(const std::string& key) const {
        std::ifstream entry(root_ / "installed" / "usr" / "share" / "applications" /
                            (std::string(kAppId) + ".desktop"));
        std::string line;
        while (std::getline(entry, line))
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        return "";
    }

    // The window belongs to the menu entry, as a dock or task switcher tells:
    // its class is the entry's StartupWMClass, and it carries the program's
    // icon at every size the package installs into the icon theme.
    void expectTheProgramsWindow(const e2e::TopLevel& window) {
        SCOPED_TRACE(window.title);
        const auto [instance, windowClass] = x_->windowClass(window.id);
        EXPECT_EQ(instance, "custodex");
        EXPECT_EQ(windowClass, "Custodex");
        EXPECT_EQ(desktopEntryValue("StartupWMClass"), windowClass);
        const IconSizes installed =
            iconSizesIn(root_ / "installed" / "usr" / "share" / "icons" / "hicolor");
        ASSERT_FALSE(installed.empty());
        EXPECT_EQ(iconSizesOf(*x_, window), installed)
            << "the window does not carry the program's icon";
    }

    fs::path program_;
};

TEST_F(InstalledProgramStoryTest, TheInstalledCustodexShowsItsPicturesAndOpensItsFiles) {
    using namespace e2e;
    // 1. Started from the PATH with a clean home: the set-up window, then
    // the main window with its pictures drawn.
    ASSERT_NO_FATAL_FAILURE(start(program_));
    std::optional<TopLevel> mainWindow = setUpMasterPassword("Custodex", kMasterPassword);
    ASSERT_TRUE(mainWindow);
    const RgbImage shown = x_->capture(mainWindow->id);
    EXPECT_GE(coloursIn(shown, *mainWindow, mainwin::kWindow, mainwin::AddButton), 8u)
        << "the add button's picture is not drawn";
    expectTheProgramsWindow(*mainWindow);
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));

    // 2. The desktop knows both file types; Custodex opens the exports, and
    // no program the distribution files, which it would take for data files.
    ASSERT_NO_FATAL_FAILURE(installDesktopFiles());
    const fs::path exported = root_ / "home" / "CX data 12-27-26.cxe";
    writeDataFile(exported, kExportPassword, {{"Mailbox", at(1), "mail-pw"}}, false);
    EXPECT_EQ(desktop("xdg-mime query filetype " + quoted(exported)),
              "application/x-custodex-export");
    EXPECT_EQ(desktop("xdg-mime query default application/x-custodex-export"),
              std::string(kAppId) + ".desktop");
    EXPECT_EQ(desktop("xdg-mime query default application/x-custodex-distribution").value_or(""),
              "");
    const std::string exportHandlers =
        desktop("gio mime application/x-custodex-export").value_or("");
    EXPECT_NE(exportHandlers.find(kAppId), std::string::npos) << exportHandlers;
    const std::string handlers =
        desktop("gio mime application/x-custodex-distribution").value_or("");
    EXPECT_EQ(handlers.find(kAppId), std::string::npos) << handlers;
    // A distribution file is known by its first line, also without its
    // ending, as the program writes it: "cxdd", the creation time, the data.
    const fs::path distributed = root_ / "home" / "team file";
    std::ofstream(distributed, std::ios::binary) << "cxdd\r000118260000\rQUJDRA==\r";
    EXPECT_EQ(desktop("xdg-mime query filetype " + quoted(distributed)),
              "application/x-custodex-distribution");

    // 3. Opened from the file manager, a distribution file starts no
    // Custodex. gio launches a handler before it ends (it waits for the
    // handler's exec), so once the opener has ended, any Custodex it
    // started is running.
    const fs::path opener = root_ / "open-from-file-manager";
    std::ofstream(opener) << "#!/bin/sh\nexec gio open \"$CX_STORY_FILE\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const fs::path team = root_ / "home" / "team.cxd";
    fs::copy_file(distributed, team);
    settings_.extraEnvironment["CX_STORY_FILE"] = team.string();
    ASSERT_NO_FATAL_FAILURE(start(opener, "opened-cxd.log"));
    EXPECT_TRUE(run_->waitForExit(kBound)) << "gio open of a .cxd did not end";
    EXPECT_TRUE(processesOf(program_).empty()) << "opening a .cxd started Custodex";
    ASSERT_TRUE(programsEnded());

    // 4. Opened from the file manager, the export starts Custodex with it:
    // the login asks for the file's password, and the main window follows.
    settings_.extraEnvironment["CX_STORY_FILE"] = exported.string();
    ASSERT_NO_FATAL_FAILURE(start(opener, "opened.log"));
    const std::optional<TopLevel> login =
        waitForWindow("Custodex", login::kWindow, "the opened file's login");
    ASSERT_TRUE(login);
    expectTheProgramsWindow(*login);
    mainWindow = logIn("Custodex", kExportPassword);
    ASSERT_TRUE(mainWindow) << "the opened file's password did not log in";
    const std::optional<TopLevel> fileMenu = openFileMenu(*mainWindow);
    ASSERT_TRUE(fileMenu);
    x_->click({fileMenu->x + fileMenu->width / 2, fileMenu->y + fileMenu->height - 12});
    EXPECT_TRUE(programsEnded()) << "Custodex did not end after Quit";
}

// The command line as a terminal user meets it: --help and --version need
// no display; an option it does not know is refused once Qt, which needs
// one, has taken its own; and a file that is not there is told as missing.
TEST_F(InstalledProgramStoryTest, TheInstalledCustodexAnswersItsCommandLine) {
    using namespace e2e;
    const std::string bare =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + quoted(program_);
    EXPECT_EQ(outputOf(bare + " --version 2>/dev/null"), "Custodex 8.2.5");
    const std::optional<std::string> help = outputOf(bare + " --help 2>/dev/null");
    ASSERT_TRUE(help) << "--help did not answer 0";
    EXPECT_NE(help->find("Usage: custodex"), std::string::npos) << *help;
    const fs::path runtime = root_ / "terminal-runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string shown =
        "env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + quoted(runtime) + " " + quoted(program_);
    EXPECT_EQ(outputOf(shown + " --bogus 2>/dev/null; echo $?"), "2");
    EXPECT_EQ(outputOf(shown + " -session 1234abc --bogus 2>&1 >/dev/null | head -c 200"),
              "custodex: unknown option '--bogus'\nUsage: custodex [--help | --version | FILE]");

    // A path that is not there: a message, no set-up, and the program ends
    // once it is read, with the status that says it could not open its file.
    settings_.extraEnvironment["CX_STORY_FILE"] = (root_ / "home" / "gone.cxe").string();
    const fs::path starter = root_ / "start-with-missing-file";
    std::ofstream(starter) << "#!/bin/sh\nexec custodex \"$CX_STORY_FILE\"\n";
    fs::permissions(starter, fs::perms::owner_all);
    ASSERT_NO_FATAL_FAILURE(start(starter, "missing.log"));
    // The message box: a window of the program's that is not its splash.
    const std::optional<TopLevel> box = x_->waitForWindow(
        [](const TopLevel& w) {
            return !w.overrideRedirect && w.width > 50 && !(w.width == 377 && w.height == 348);
        },
        kBound);
    ASSERT_TRUE(box) << x_->describeShownWindows();
    const std::optional<TopLevel> settled = x_->waitUntilSettled(box->id, kBound);
    ASSERT_TRUE(settled);
    picture("the missing file's message", *settled);
    EXPECT_NE(settled->title, "Master Password Preferences") << "no set-up for a missing file";
    x_->click({settled->x + settled->width / 2, settled->y + 10});
    x_->tapKey("Return");
    EXPECT_TRUE(programsEnded()) << "Custodex did not end after the message";
    const std::optional<int> status = run_->waitForExit(kBound);
    ASSERT_TRUE(status) << "Custodex did not end after the message";
    EXPECT_TRUE(WIFEXITED(*status)) << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 1);
}

class RoamdexArchiveStoryTest : public e2e::StoryTest {};

TEST_F(RoamdexArchiveStoryTest, TheUnpackedRoamdexRunsAndMakesItsDataBesideItself) {
    using namespace e2e;
    ASSERT_TRUE(fs::exists(CX_ROAMDEX_ARCHIVE)) << "not built: " << CX_ROAMDEX_ARCHIVE;
    const fs::path carried = root_ / "stick";
    fs::create_directories(carried);
    ASSERT_TRUE(outputOf("tar -xzf " + quoted(CX_ROAMDEX_ARCHIVE) + " -C " + quoted(carried)));
    const fs::path program = carried / "roamdex" / "bin" / "roamdex";
    ASSERT_FALSE(fs::exists(carried / "roamdex" / "bin" / "Data"));

    ASSERT_NO_FATAL_FAILURE(start(program));
    const std::optional<TopLevel> mainWindow = setUpMasterPassword("Roamdex", kMasterPassword);
    ASSERT_TRUE(mainWindow);
    const RgbImage shown = x_->capture(mainWindow->id);
    EXPECT_GE(coloursIn(shown, *mainWindow, mainwin::kWindow, mainwin::AddButton), 8u)
        << "the add button's picture is not drawn";
    // Its windows carry the program's icon from the carried folder.
    EXPECT_EQ(x_->windowClass(mainWindow->id),
              (std::pair<std::string, std::string>{"roamdex", "Roamdex"}));
    const IconSizes carriedIcon = iconSizesIn(carried / "roamdex" / "icons" / "hicolor");
    EXPECT_FALSE(carriedIcon.empty());
    EXPECT_EQ(iconSizesOf(*x_, *mainWindow), carriedIcon);
    ASSERT_NO_FATAL_FAILURE(quit(*mainWindow));
    EXPECT_TRUE(fs::is_regular_file(carried / "roamdex" / "bin" / "Data" / "Prefs.txt"));
    // Nothing else is written into the carried folder.
    std::set<std::string> top;
    for (const auto& entry : fs::directory_iterator(carried / "roamdex"))
        top.insert(entry.path().filename().string());
    EXPECT_EQ(top, (std::set<std::string>{"Resources", "bin", "icons"}));
}

}  // namespace
