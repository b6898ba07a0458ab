// What every end-to-end story does around its steps: a display and an empty
// home of the test's own, the program started in a clean environment,
// waiting for a window at its designed size, the steps every story shares
// (the first master password, the login, a service added, File > Quit), and
// keeping the pictures and the folder of a failed run.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/design_places.h"
#include "e2e/png_file.h"
#include "e2e/program_run.h"
#include "e2e/x_session.h"
#include "support/xvfb_server.h"

namespace e2e {

// The windows a story passed through, in order, with what they showed.
using Pictures = std::vector<std::pair<std::string, RgbImage>>;

// A generous bound for anything a person would wait for: every wait of a
// story is for a condition, and this bound only ends a wait for one that
// does not come, also on a machine busy with other work.
inline constexpr std::chrono::seconds kBound{30};

// The shown window titled title at its designed width, once it has settled
// (painted, no longer changing); its picture is added to passed. Otherwise a
// test failure that names what, lists the windows shown and tells whether the
// program has ended.
std::optional<TopLevel> waitForDesignWindow(XSession& x, const std::string& title,
                                            DesignWindow design, const std::string& what,
                                            std::chrono::seconds bound, Pictures& passed,
                                            ProgramRun* run);

// Writes the pictures of a failed run into folder, numbered in their order,
// and one of the whole screen.
void keepPictures(const std::filesystem::path& folder, const Pictures& passed, XSession* x);

// The file's bytes; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);

// Polls done every interval until it holds, up to kBound.
bool pollUntil(const std::function<bool()>& done,
               std::chrono::milliseconds interval = std::chrono::milliseconds(50));

// The middle of a control: the window's client origin, the height of
// anything above the content (the menu bar: the window's height beyond its
// design height), and the control's design place.
Point centreOf(const TopLevel& window, DesignWindow design, DesignPlace place);

// The part of a window's picture where a control stands; empty when the
// picture does not hold it.
RgbImage placeIn(const RgbImage& picture, const TopLevel& window, DesignWindow design,
                 DesignPlace place);

// A service as a user types it into the add window.
struct TypedService {
    const char* name;
    const char* user;
    const char* password;
};

// What differs between the stories' surroundings.
struct StorySettings {
    // Folders made in the run's folder beside the home and the rest.
    std::vector<std::string> extraFolders;
    // Set in the program's environment beside the clean one.
    std::map<std::string, std::string> extraEnvironment;
    std::string screen = "1280x800x24";
    // Claims "_NET_WM_CM_S0" as a compositing manager does, so that the
    // programs offer translucent windows.
    bool compositingManager = false;
    // The program in an empty network of its own; a story whose program
    // talks to a server of the test's on 127.0.0.1 shares the test's.
    bool isolatedNetwork = true;
};

// A story on an Xvfb display of its own, the program in an empty home of a
// fresh folder: home, config, share, runtime, shots (the pictures of a
// failed run) and stubs (programs found first on the program's PATH). A
// story without Xvfb is skipped. A failed run keeps its folder.
class StoryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Called at the end of SetUp, once the display is up: what a story
    // prepares before its first step. A fatal failure there ends the test.
    virtual void prepare() {}

    // Starts program, its output in logName in the run's folder. A user
    // names a home of its own (home, config, share and runtime in the run's
    // folder user), for a story of two people on two installations.
    void start(const std::filesystem::path& program, const std::string& logName = "program.log",
               const std::string& user = "");
    // A copy of the built program in <folder>/bin of the run's folder, its
    // pictures in <folder>/Resources, as an installation lays them out; the
    // copy's path, or an empty one after a failure.
    std::filesystem::path installProgram(const std::filesystem::path& built,
                                         const std::string& folder);

    std::filesystem::path logPath(const std::string& logName = "program.log") const {
        return root_ / logName;
    }
    // The desktop edition's data folder in the run's home, or in user's.
    std::filesystem::path desktopDataFolder(const std::string& user = "") const {
        return root_ / user / "share" / "org.custodex.custodex";
    }

    // Waits for a shown window of this title and design width (windows of
    // one title are told apart by their width: a menu bar adds height only),
    // then until its geometry settles. Pictures it for a failure report.
    std::optional<TopLevel> waitForWindow(const std::string& title, DesignWindow design,
                                          const std::string& what);
    // Polls until the window is no longer shown; a failure that names what.
    bool waitUntilGone(const TopLevel& window, const std::string& what);
    void picture(const std::string& what, const TopLevel& window);

    // Polls until the window has settled again after a step that redraws
    // it; the window, or nothing after a failure that names what.
    std::optional<TopLevel> waitUntilSettled(const TopLevel& window, const std::string& what);
    // Polls until keys typed now reach the window; a failure that names what.
    bool waitForKeys(const TopLevel& window, const std::string& what);

    void click(const TopLevel& window, DesignWindow design, DesignPlace place);
    // A click into the field, then text typed once the keys reach the
    // window; false after a failure.
    bool clickAndType(const TopLevel& window, DesignWindow design, DesignPlace field,
                      const std::string& text);
    // Once the keys reach the window, Control+A selects all of its focused
    // field, then text is typed over it; false after a failure.
    bool typeOverAll(const TopLevel& window, const std::string& text);

    // The picture of a control's place in the window as it is shown now.
    RgbImage placePicture(const TopLevel& window, DesignWindow design, DesignPlace place);
    // Polls until the control's place shows something other than before,
    // the same in two pictures in a row: what the program drew there after
    // a step. The new look, or nothing after a failure that names what.
    std::optional<RgbImage> waitForPlaceChange(const TopLevel& window, DesignWindow design,
                                               DesignPlace place, const RgbImage& before,
                                               const std::string& what);
    // Polls until the window shows something other than before, the same in
    // two pictures in a row: a step's effect on it. False after a failure
    // that names what.
    bool waitForRedraw(const TopLevel& window, const RgbImage& before, const std::string& what);
    // Polls until the control's place shows look again; a failure that names
    // what.
    bool waitForPlaceLook(const TopLevel& window, DesignWindow design, DesignPlace place,
                          const RgbImage& look, const std::string& what);

    // The CLIPBOARD selection's conversion to target, as a pasting program
    // asks for it.
    std::optional<std::string> clipboard(const std::string& target);
    // Polls the CLIPBOARD selection until it holds a text, up to the bound.
    std::optional<std::string> clipboardText();
    // Polls the CLIPBOARD selection until its text is expected.
    bool clipboardTextBecomes(const std::string& expected);

    // The first start's set-up: the master password and Save; then the main
    // window titled title and the quick start help over it, closed. The main
    // window, or nothing after a failure.
    std::optional<TopLevel> setUpMasterPassword(const std::string& title,
                                                const std::string& password);
    // The login window titled title: the master password and Return. The
    // login window, or nothing after a failure.
    std::optional<TopLevel> enterMasterPassword(const std::string& title,
                                                const std::string& password,
                                                const std::string& what = "the login window");
    // The login, then the main window it opens; nothing after a failure.
    std::optional<TopLevel> logIn(const std::string& title, const std::string& password);

    // The add button, the add window's fields and Save; the add window.
    std::optional<TopLevel> saveNewService(const TopLevel& mainWindow, const TypedService& service);
    // saveNewService, then the add window closes.
    void addService(const TopLevel& mainWindow, const TypedService& service);

    // Polls until a shown menu that where accepts has settled; it is
    // pictured. The menu, or nothing after a failure that names what.
    std::optional<TopLevel> waitForMenu(const std::function<bool(const TopLevel&)>& where,
                                        const std::string& what);
    // A click on "File" in the main window's menu bar; the menu that opens
    // just below the bar under it, or nothing after a failure.
    std::optional<TopLevel> openFileMenu(const TopLevel& mainWindow);
    // The File menu, then the Right key as often as menusRight, each time
    // once the next menu has opened; the menu open at the end, or nothing
    // after a failure.
    std::optional<TopLevel> openMenu(const TopLevel& mainWindow, int menusRight);
    // Opens the menu menusRight to the right of File, presses Down rowsDown
    // times and Return; the menu has closed then. The File menu opens by a
    // click with no item chosen, so that the first Down chooses its first
    // item; a menu opened by Right has its first item chosen already.
    void chooseMenuItem(const TopLevel& mainWindow, int menusRight, int rowsDown);
    void chooseFileItem(const TopLevel& mainWindow, int rowsDown) {
        chooseMenuItem(mainWindow, 0, rowsDown);
    }
    // Quit, the File menu's last item, clicked; the program ends well.
    void quit(const TopLevel& mainWindow);

    // A popup control clicked; once its list has opened, keys move in it
    // and Return picks; the list has closed then.
    void choosePopupRow(const TopLevel& window, DesignWindow design, DesignPlace popup,
                        const std::vector<std::string>& keys);
    // The import or export window's format menu opened with a click, the
    // row that many down chosen with the arrow keys.
    void chooseFormat(const TopLevel& window, int row);

    // A file dialog (a shown window of a title none of notOf) answered with
    // path typed over its file name; the dialog has closed then.
    void answerFileDialog(const std::filesystem::path& path, const std::string& what,
                          const std::vector<std::string>& notOf);

    std::filesystem::path root_;
    std::unique_ptr<testsupport::XvfbServer> server_;
    std::unique_ptr<XSession> x_;
    std::unique_ptr<ProgramRun> run_;
    Pictures passed_;
    // A story's constructor sets what differs in its surroundings.
    StorySettings settings_;

private:
    void writeDesktopOpenerStub();

    std::vector<std::string> logs_;
};

}  // namespace e2e
