/*
 * Drives a real program on a private X display the way a person would, and turns each step that
 * does not happen in time into a test failure with a list of the windows shown. SetUp builds the
 * folders, the display and the connection to it; start then launches the program, and the steps
 * find windows by title and design size, click at places computed from the design, and wait for
 * the visible effect before going on. Steps that return an optional or a bool have already
 * recorded the failure when they come back empty or false, so callers only need to stop. Pictures
 * gathered on the way are written out by TearDown if the test failed.
 */
#include "e2e/story_support.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<TopLevel> waitForDesignWindow(XSession& x, const std::string& title,
                                            DesignWindow design, const std::string& what,
                                            std::chrono::seconds bound, Pictures& passed,
                                            ProgramRun* run) {
    auto match = [&](const TopLevel& w) {
        // The width must match exactly but the height may be larger, since a menu bar adds to it:
        // for a design of 800 by 600, a window of 800 by 622 matches and one of 790 by 600 does
        // not. Override-redirect windows, such as menus, are left out.
        return !w.overrideRedirect && w.title == title && w.width == design.width &&
               w.height >= design.height;
    };
    const std::optional<TopLevel> found = x.waitForWindow(match, bound);
    // Appearing and settling each get the full bound, so the whole wait can last up to twice as
    // long. The window returned is the settled one, because the geometry first seen may still
    // change and clicks are computed from it.
    const std::optional<TopLevel> settled =
        found ? x.waitUntilSettled(found->id, bound) : std::nullopt;
    if (!settled) {
        ADD_FAILURE() << what << " (\"" << title << "\", " << design.width << " wide) "
                      << (found ? "did not settle" : "did not appear") << " within "
                      << bound.count() << " s; shown:\n"
                      << x.describeShownWindows()
                      << (run && !run->running() ? "The program has ended.\n" : "");
        return std::nullopt;
    }
    // Only a settled window is pictured, so a failed wait adds nothing to passed; the screen
    // picture taken at the end shows that state instead.
    passed.push_back({what, x.capture(settled->id)});
    return settled;
}

void keepPictures(const fs::path& folder, const Pictures& passed, XSession* x) {
    int n = 0;
    auto keep = [&](const std::string& what, const RgbImage& image) {
        std::string name = std::to_string(++n) + "-" + what + ".png";
        // Keeps the names usable as plain file names: the first picture, "the set-up after Save",
        // becomes "1-the_set-up_after_Save.png". The cast is needed because isalnum is undefined
        // for a negative char.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
        const fs::path path = folder / name;
        if (writePng(image, path.string())) std::cerr << "Picture: " << path.string() << "\n";
    };
    for (const auto& [what, image] : passed)
        keep(what, image);
    // The connection is null or unconnected when SetUp failed early, and then there is no screen
    // to picture.
    if (x && x->connected()) keep("screen at the failure", x->captureScreen());
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds interval) {
    return pollFor(done, kBound, interval);
}

Point centreOf(const TopLevel& window, DesignWindow design, DesignPlace place) {
    // Design places count from the top of the content, so whatever stands above it is added. With
    // the window at y 100 and 622 high, a design height of 600 and a control at top 50, 20 high,
    // the click lands at 100 + 22 + 50 + 10 = 182.
    const int aboveContent = window.height - design.height;
    return {window.x + place.left + place.width / 2,
            window.y + aboveContent + place.top + place.height / 2};
}

RgbImage placeIn(const RgbImage& picture, const TopLevel& window, DesignWindow design,
                 DesignPlace place) {
    // The same shift as in centreOf, but without the window's position, since the picture starts
    // at the window's own corner.
    const int top = window.height - design.height + place.top;
    RgbImage part;
    // A place partly outside the picture gives an empty image instead of a cut one, so that it
    // cannot pass for a new look in newLook.
    if (place.left < 0 || top < 0 || place.left + place.width > picture.width ||
        top + place.height > picture.height)
        return part;
    part.width = place.width;
    part.height = place.height;
    // Copies the place row by row, three bytes to a pixel. In a picture 800 wide, row 10 from left
    // 5 starts at byte (10 * 800 + 5) * 3 = 24015. The cast comes before the multiplication so
    // that it is done in size_t.
    for (int y = top; y < top + place.height; ++y) {
        const auto row =
            picture.rgb.begin() + (static_cast<size_t>(y) * picture.width + place.left) * 3;
        part.rgb.insert(part.rgb.end(), row, row + static_cast<size_t>(place.width) * 3);
    }
    return part;
}

namespace {

bool samePicture(const RgbImage& a, const RgbImage& b) {
    return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// Polls look until it shows something other than before, the same twice in a
// row, up to the bound; what it shows then.
std::optional<RgbImage> newLook(const std::function<RgbImage()>& look, const RgbImage& before) {
    // Taken before the polling starts, so that the first poll already has a picture to compare
    // with.
    RgbImage last = look();
    std::optional<RgbImage> changed;
    pollUntil([&] {
        RgbImage now = look();
        // Each condition rules out a false result: an empty picture, the look from before the
        // step, and a frame still being drawn. If before is A and the polls see A, B, C, C, the
        // second C is returned. A look that changes and returns to A is not reported.
        const bool settled =
            !now.rgb.empty() && !samePicture(now, before) && samePicture(now, last);
        // Must follow the comparison above, since it overwrites last and leaves now moved from.
        last = std::move(now);
        if (settled) changed = last;
        return settled;
    });
    return changed;
}

std::string freshFolder() {
    const char* base = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp. mkdtemp writes the unique name over the
    // X's in this string, so name holds the real path afterwards.
    std::string name = std::string(base && *base ? base : "/tmp") + "/cx-e2e-XXXXXX";
    if (!mkdtemp(name.data())) return "";
    return name;
}

}  // namespace

// Each step relies on the ones before it: the stub needs its folder, the connection needs the
// server, and prepare may use all of them. After a skip or a fatal failure here GoogleTest leaves
// out the test body but still calls TearDown, which therefore has to cope with members that were
// not set.
void StoryTest::SetUp() {
    const std::string xvfb = testsupport::findXvfb();
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    root_ = freshFolder();
    ASSERT_FALSE(root_.empty()) << "no temporary folder";
    for (const char* folder : {"home", "config", "share", "runtime", "shots", "stubs"})
        fs::create_directories(root_ / folder);
    for (const std::string& folder : settings_.extraFolders)
        fs::create_directories(root_ / folder);
    // The XDG base directory rules ask that the runtime folder be accessible to its owner only.
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    writeDesktopOpenerStub();

    server_ = std::make_unique<testsupport::XvfbServer>(xvfb, settings_.screen);
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
    x_ = std::make_unique<XSession>(server_->display());
    ASSERT_TRUE(x_->connected()) << "cannot connect to " << server_->display();
    if (settings_.compositingManager) {
        // An X selection lasts as long as its owner's connection, so x_ has to stay open while the
        // program runs. Claiming it here means the program finds it from its start.
        ASSERT_TRUE(x_->claimSelection("_NET_WM_CM_S0"));
    }
    prepare();
}

void StoryTest::TearDown() {
    // The root is empty when the test was skipped or no folder could be made. The check also keeps
    // remove_all from being given an empty path.
    if (root_.empty()) return;
    if (HasFailure()) {
        // Has to come before x_ is reset, because the last picture is taken from the live screen.
        keepPictures(root_ / "shots", passed_, x_.get());
        std::cerr << "The run's folder is kept: " << root_.string() << "\n";
        for (const std::string& log : logs_)
            if (fs::exists(logPath(log)))
                std::cerr << "Program output: " << logPath(log).string() << "\n";
        // A program that ended before the story did: how it ended.
        if (const std::optional<int> status =
                run_ ? run_->waitForExit(std::chrono::milliseconds(0)) : std::nullopt) {
            // A wait status packs both ways of ending into one int; the macros tell them apart,
            // and each number has meaning only for its own case.
            if (WIFSIGNALED(*status))
                std::cerr << "The program had ended by signal " << WTERMSIG(*status) << "\n";
            else
                std::cerr << "The program had ended with status " << WEXITSTATUS(*status) << "\n";
        }
    }
    // The program goes first, then the test's connection, then the server. In another order the
    // program would lose its display while still running.
    run_.reset();
    x_.reset();
    server_.reset();
    if (!HasFailure()) {
        // The overload with an error code does not throw for file system errors, so a folder that
        // cannot be removed does not fail a test that passed.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
}

// A first start shows the tutorial page through the desktop's opener: found
// first on the program's PATH, this one only notes the address, so that no
// browser of the machine's starts.
void StoryTest::writeDesktopOpenerStub() {
    const fs::path stub = root_ / "stubs" / "xdg-open";
    // The stream is a temporary and closes at the end of the statement, so the script is complete
    // before it is made executable. It appends, so that a story can see every address opened, not
    // just the last.
    std::ofstream(stub) << "#!/bin/sh\necho \"$@\" >> \"" << (root_ / "opened.txt").string()
                        << "\"\n";
    fs::permissions(stub, fs::perms::owner_all);
}

void StoryTest::start(const fs::path& program, const std::string& logName,
                      const std::string& user) {
    ASSERT_TRUE(fs::exists(program)) << "not built: " << program;
    // With an empty user this is the run's folder itself, whose home folders SetUp has already
    // made; a named user gets a set of their own one level down.
    const fs::path home = root_ / user;
    if (!user.empty()) {
        for (const char* folder : {"home", "config", "share", "runtime"})
            fs::create_directories(home / folder);
        fs::permissions(home / "runtime", fs::perms::owner_all);
    }
    std::map<std::string, std::string> environment{
        {"HOME", (home / "home").string()},
        {"XDG_CONFIG_HOME", (home / "config").string()},
        {"XDG_DATA_HOME", (home / "share").string()},
        {"XDG_RUNTIME_DIR", (home / "runtime").string()},
        {"QT_QPA_PLATFORM", "xcb"},
        {"PATH", (root_ / "stubs").string() + ":/usr/bin:/bin"},
        {"DISPLAY", server_->display()},
    };
    // Applied last, so a story's value replaces the one above for the same name, even PATH or
    // DISPLAY.
    for (const auto& [name, value] : settings_.extraEnvironment)
        environment[name] = value;
    // Noted before the launch, so that TearDown can point to the log also when the program did not
    // start.
    logs_.push_back(logName);
    // The new run is constructed before the assignment destroys the old one. A program still
    // running from an earlier start therefore overlaps with the new one for a moment and is then
    // killed; a story that needs them apart has to quit the first beforehand.
    run_ = std::make_unique<ProgramRun>(
        program.string(), environment,
        // Nothing of a desktop session the tests may run in.
        std::vector<std::string>{"WAYLAND_DISPLAY", "SESSION_MANAGER", "XAUTHORITY"},
        logPath(logName).string(), settings_.isolatedNetwork);
    ASSERT_TRUE(run_->started());
}

fs::path StoryTest::installProgram(const fs::path& built, const std::string& folder) {
    if (!fs::exists(built)) {
        ADD_FAILURE() << "not built: " << built;
        return {};
    }
    const fs::path into = root_ / folder;
    fs::create_directories(into / "bin");
    const fs::path program = into / "bin" / built.filename();
    // Throws if the target already exists, so each installation of the same program needs a folder
    // of its own.
    fs::copy_file(built, program);
    // Looks beside the program's bin folder: for out/bin/app it is out/Resources. A program built
    // elsewhere, or without that folder, is installed without pictures.
    const fs::path resources = built.parent_path().parent_path() / "Resources";
    if (built.parent_path().filename() == "bin" && fs::is_directory(resources))
        fs::copy(resources, into / "Resources", fs::copy_options::recursive);
    return program;
}

std::optional<TopLevel> StoryTest::waitForWindow(const std::string& title, DesignWindow design,
                                                 const std::string& what) {
    return waitForDesignWindow(*x_, title, design, what, kBound, passed_, run_.get());
}

bool StoryTest::waitUntilGone(const TopLevel& window, const std::string& what) {
    const bool gone =
        x_->waitUntilGone([&](const TopLevel& w) { return w.id == window.id; }, kBound);
    if (!gone)
        ADD_FAILURE() << what << " is still shown after " << kBound.count() << " s; shown:\n"
                      << x_->describeShownWindows();
    return gone;
}

void StoryTest::picture(const std::string& what, const TopLevel& window) {
    passed_.push_back({what, x_->capture(window.id)});
}

std::optional<TopLevel> StoryTest::waitUntilSettled(const TopLevel& window,
                                                    const std::string& what) {
    // Asks by id and returns fresh geometry; use the result for later clicks, since the window
    // passed in keeps its old size and position.
    const std::optional<TopLevel> settled = x_->waitUntilSettled(window.id, kBound);
    if (!settled)
        ADD_FAILURE() << what << " did not settle within " << kBound.count() << " s; shown:\n"
                      << x_->describeShownWindows();
    return settled;
}

bool StoryTest::waitForKeys(const TopLevel& window, const std::string& what) {
    const bool reached = x_->waitForKeyboard(window.id, kBound);
    if (!reached)
        ADD_FAILURE() << "the keys do not reach " << what << " (\"" << window.title << "\") after "
                      << kBound.count() << " s: the keyboard focus is on " << x_->describeFocus()
                      << "; shown:\n"
                      << x_->describeShownWindows();
    return reached;
}

void StoryTest::click(const TopLevel& window, DesignWindow design, DesignPlace place) {
    x_->click(centreOf(window, design, place));
}

bool StoryTest::clickAndType(const TopLevel& window, DesignWindow design, DesignPlace field,
                             const std::string& text) {
    // The click gives the field the focus, and the wait that follows keeps the text from being
    // sent while the keys still go to another window. Text already in the field is not cleared;
    // typeOverAll is for that.
    click(window, design, field);
    if (!waitForKeys(window, "the window typed into")) return false;
    x_->typeText(text);
    return true;
}

bool StoryTest::typeOverAll(const TopLevel& window, const std::string& text) {
    if (!waitForKeys(window, "the window typed into")) return false;
    // Control is held only around the "a". It must be released before the text, or the letters
    // would arrive as shortcuts.
    x_->pressKey("Control_L");
    x_->tapKey("a");
    x_->releaseKey("Control_L");
    x_->typeText(text);
    return true;
}

RgbImage StoryTest::placePicture(const TopLevel& window, DesignWindow design, DesignPlace place) {
    // Takes a new picture on each call, but crops it by the size stored in window, so a window
    // that has been resized must be looked up again first.
    return placeIn(x_->capture(window.id), window, design, place);
}

std::optional<RgbImage> StoryTest::waitForPlaceChange(const TopLevel& window, DesignWindow design,
                                                      DesignPlace place, const RgbImage& before,
                                                      const std::string& what) {
    // The caller must take before ahead of the step that causes the change. Taken later, it may
    // already show the new look, and the wait would then run out.
    const std::optional<RgbImage> changed =
        newLook([&] { return placePicture(window, design, place); }, before);
    if (!changed)
        ADD_FAILURE() << what << ": nothing changed within " << kBound.count() << " s; shown:\n"
                      << x_->describeShownWindows();
    return changed;
}

bool StoryTest::waitForRedraw(const TopLevel& window, const RgbImage& before,
                              const std::string& what) {
    // Compares the whole window, so a change anywhere in it counts, and one that keeps changing,
    // as with a blinking cursor, counts only when two pictures in a row agree.
    const bool redrawn = newLook([&] { return x_->capture(window.id); }, before).has_value();
    if (!redrawn)
        ADD_FAILURE() << what << ": nothing changed within " << kBound.count()
                      << " s; the keyboard focus is on " << x_->describeFocus() << "; shown:\n"
                      << x_->describeShownWindows();
    return redrawn;
}

bool StoryTest::waitForPlaceLook(const TopLevel& window, DesignWindow design, DesignPlace place,
                                 const RgbImage& look, const std::string& what) {
    // One matching picture is enough here, unlike in newLook, because the look to expect is known
    // exactly.
    const bool shown =
        pollUntil([&] { return samePicture(placePicture(window, design, place), look); });
    if (!shown)
        ADD_FAILURE() << what << ": not shown within " << kBound.count() << " s; shown:\n"
                      << x_->describeShownWindows();
    return shown;
}

std::optional<std::string> StoryTest::clipboard(const std::string& target) {
    // The owner answers when its event loop comes to the request: a busy
    // one late. One that does not own the selection is answered at once.
    return x_->convertSelection("CLIPBOARD", target, kBound);
}

std::optional<std::string> StoryTest::clipboardText() {
    std::optional<std::string> text;
    // An empty text counts as a text; only a conversion that yields nothing is tried again. Each
    // try may itself wait for a slow owner.
    pollUntil([&] { return (text = clipboard("UTF8_STRING")).has_value(); });
    return text;
}

bool StoryTest::clipboardTextBecomes(const std::string& expected) {
    // A conversion that yields nothing is unequal to every string, so it does not pass for an
    // expected empty text.
    return pollUntil([&] { return clipboard("UTF8_STRING") == expected; });
}

std::optional<TopLevel> StoryTest::setUpMasterPassword(const std::string& title,
                                                       const std::string& password) {
    const std::optional<TopLevel> setupWindow =
        waitForWindow(setup::kTitle, setup::kWindow, "the master password set-up");
    if (!setupWindow) return std::nullopt;
    if (!clickAndType(*setupWindow, setup::kWindow, setup::MasterPasswordField, password))
        return std::nullopt;
    click(*setupWindow, setup::kWindow, setup::SaveButton);
    // Waiting for the set-up to go confirms that Save was accepted; a rejected password would be
    // reported here and not as a missing main window.
    if (!waitUntilGone(*setupWindow, "the set-up after Save")) return std::nullopt;
    const std::optional<TopLevel> mainWindow =
        waitForWindow(title, mainwin::kWindow, "the main window after the set-up");
    if (!mainWindow) return std::nullopt;
    // With no service yet, the quick start help follows, over the main
    // window's buttons; the user closes it.
    const std::optional<TopLevel> quickStart =
        waitForWindow(quickstart::kTitle, quickstart::kWindow, "the quick start help");
    if (!quickStart) return std::nullopt;
    click(*quickStart, quickstart::kWindow, quickstart::MyCloseButton);
    if (!waitUntilGone(*quickStart, "the quick start help after Close")) return std::nullopt;
    return mainWindow;
}

std::optional<TopLevel> StoryTest::enterMasterPassword(const std::string& title,
                                                       const std::string& password,
                                                       const std::string& what) {
    // The login and the main window can share a title, so it is the design width that picks out
    // the login here and the main window in logIn.
    const std::optional<TopLevel> loginWindow = waitForWindow(title, login::kWindow, what);
    if (!loginWindow) return std::nullopt;
    if (!clickAndType(*loginWindow, login::kWindow, login::MasterPasswordField, password))
        return std::nullopt;
    // The outcome is not awaited. The caller decides whether the returned window should close, as
    // logIn expects, or stay after a wrong password.
    x_->tapKey("Return");
    return loginWindow;
}

std::optional<TopLevel> StoryTest::logIn(const std::string& title, const std::string& password) {
    if (!enterMasterPassword(title, password)) return std::nullopt;
    return waitForWindow(title, mainwin::kWindow, "the main window after the login");
}

std::optional<TopLevel> StoryTest::saveNewService(const TopLevel& mainWindow,
                                                  const TypedService& service) {
    click(mainWindow, mainwin::kWindow, mainwin::AddButton);
    const std::optional<TopLevel> editor =
        waitForWindow(add::kTitle, add::kWindow, "the add window after the add button");
    if (!editor) return std::nullopt;
    // The fields are filled in order and the first failure ends the chain, so Save is not clicked
    // on a half-filled form.
    if (!clickAndType(*editor, add::kWindow, add::ServiceNameField, service.name) ||
        !clickAndType(*editor, add::kWindow, add::UsernameField, service.user) ||
        !clickAndType(*editor, add::kWindow, add::PasswordField, service.password))
        return std::nullopt;
    // Returns without waiting for the window to close, so that a story can also follow a save that
    // leads to something else; addService is the variant that waits.
    click(*editor, add::kWindow, add::SaveButton);
    return editor;
}

void StoryTest::addService(const TopLevel& mainWindow, const TypedService& service) {
    const std::optional<TopLevel> editor = saveNewService(mainWindow, service);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(waitUntilGone(*editor, std::string("the add window saving ") + service.name));
}

std::optional<TopLevel> StoryTest::waitForMenu(const std::function<bool(const TopLevel&)>& where,
                                               const std::string& what) {
    // A menu replaced by another may still be on the screen for a moment, so isMenu alone is not
    // enough and where has to describe the one meant.
    const std::optional<TopLevel> menu =
        x_->waitForWindow([&](const TopLevel& w) { return w.isMenu() && where(w); }, kBound);
    const std::optional<TopLevel> settled =
        menu ? x_->waitUntilSettled(menu->id, kBound) : std::nullopt;
    if (!settled) {
        ADD_FAILURE() << what << (menu ? " did not settle" : " did not open") << " within "
                      << kBound.count() << " s; shown:\n"
                      << x_->describeShownWindows();
        return std::nullopt;
    }
    picture(what, *settled);
    return settled;
}

std::optional<TopLevel> StoryTest::openFileMenu(const TopLevel& mainWindow) {
    // The height beyond the design is the menu bar's: a window 22 higher than designed has a bar
    // of 22, clicked at its middle, 11 below the window's top.
    const int menuBarHeight = mainWindow.height - mainwin::kWindow.height;
    if (menuBarHeight <= 0) {
        ADD_FAILURE() << "the main window has no menu bar above its content";
        return std::nullopt;
    }
    // The program hands a menu's item to its active window. Without a
    // window manager to activate the main window when a window over it
    // closes, a click on the empty end of its menu bar does.
    if (!x_->waitForFocus(mainWindow.id, std::chrono::milliseconds(0))) {
        // Eight pixels from the right edge lies beyond the menu titles, so the click activates the
        // window without opening a menu. The check before it waits no time at all, so an active
        // window gets no extra click.
        x_->click({mainWindow.x + mainWindow.width - 8, mainWindow.y + menuBarHeight / 2});
        if (!x_->waitForFocus(mainWindow.id, kBound)) {
            ADD_FAILURE() << "the main window was not activated by a click on its menu bar "
                          << "within " << kBound.count() << " s: the keyboard focus is on "
                          << x_->describeFocus();
            return std::nullopt;
        }
    }
    const Point file{mainWindow.x + 18, mainWindow.y + menuBarHeight / 2};
    x_->click(file);
    // The menu must span the click's x and start within 4 pixels of the bar's lower edge: with the
    // window at y 100 and a bar of 22, a top from 118 to 126 is accepted.
    return waitForMenu(
        [&](const TopLevel& w) {
            return w.x <= file.x && file.x < w.x + w.width &&
                   std::abs(w.y - (mainWindow.y + menuBarHeight)) <= 4;
        },
        "the File menu below the menu bar");
}

std::optional<TopLevel> StoryTest::openMenu(const TopLevel& mainWindow, int menusRight) {
    std::optional<TopLevel> menu = openFileMenu(mainWindow);
    // The pointer away from the menu bar and the menus, so that only the
    // keys choose.
    if (menu) x_->moveTo(x_->restingPlace());
    for (int i = 0; menu && i < menusRight; ++i) {
        // A copy, since menu is assigned anew below while the condition still needs the old id and
        // position. The old menu may still be shown, so the next one must differ in id, lie
        // further right and start at about the same height.
        const TopLevel left = *menu;
        x_->tapKey("Right");
        menu = waitForMenu(
            [&](const TopLevel& w) {
                return w.id != left.id && w.x > left.x && std::abs(w.y - left.y) <= 4;
            },
            "the menu " + std::to_string(i + 1) + " right of File");
    }
    return menu;
}

void StoryTest::chooseMenuItem(const TopLevel& mainWindow, int menusRight, int rowsDown) {
    const std::optional<TopLevel> menu = openMenu(mainWindow, menusRight);
    ASSERT_TRUE(menu);
    // Each Down has reached the menu once it has moved the chosen row.
    for (int i = 0; i < rowsDown; ++i) {
        // Taken before the key is sent, so that the redraw it causes can be told from the state
        // before. For the File menu, rowsDown 3 ends on the third item; for a menu reached by
        // Right it ends on the fourth.
        const RgbImage before = x_->capture(menu->id);
        x_->tapKey("Down");
        ASSERT_TRUE(waitForRedraw(*menu, before, "the menu after Down " + std::to_string(i + 1)));
    }
    picture("the menu's row chosen", *menu);
    x_->tapKey("Return");
    // The next step would otherwise click while the menu still holds the pointer and the keys.
    ASSERT_TRUE(x_->waitUntilGone([&](const TopLevel& w) { return w.id == menu->id; }, kBound))
        << "the menu did not close after Return; shown:\n"
        << x_->describeShownWindows();
}

void StoryTest::quit(const TopLevel& mainWindow) {
    const std::optional<TopLevel> fileMenu = openFileMenu(mainWindow);
    ASSERT_TRUE(fileMenu);
    // Quit is the menu's last item.
    x_->click({fileMenu->x + fileMenu->width / 2, fileMenu->y + fileMenu->height - 12});
    // The program's end is the sign that the click worked, so the menu's closing is not checked.
    // The status is fetched here once and then examined: a normal exit with code 0 is required.
    const std::optional<int> status = run_->waitForExit(kBound);
    ASSERT_TRUE(status) << "the program did not end after Quit; shown:\n"
                        << x_->describeShownWindows();
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by a signal: " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

void StoryTest::choosePopupRow(const TopLevel& window, DesignWindow design, DesignPlace popup,
                               const std::vector<std::string>& keys) {
    click(window, design, popup);
    // The list may cover the control or hang below it, so its top is only bounded from below: with
    // the centre at y 200 and a control 20 high, it may start at 220 at the latest, and it must
    // span the centre's x.
    const Point at = centreOf(window, design, popup);
    // The list opens over its control or just below it.
    const std::optional<TopLevel> list = waitForMenu(
        [&](const TopLevel& w) {
            return w.x <= at.x && at.x < w.x + w.width && w.y <= at.y + popup.height;
        },
        "the popup's list");
    ASSERT_TRUE(list);
    // The keys follow one another without a wait for a redraw, unlike in chooseMenuItem; the list
    // has already settled by then.
    for (const std::string& key : keys)
        x_->tapKey(key);
    x_->tapKey("Return");
    ASSERT_TRUE(x_->waitUntilGone([&](const TopLevel& w) { return w.id == list->id; }, kBound))
        << "the popup's list did not close after Return; shown:\n"
        << x_->describeShownWindows();
}

void StoryTest::chooseFormat(const TopLevel& window, int row) {
    // Row 2 sends Down twice, and row 0 sends only Return, which takes the row already chosen when
    // the list opens. The count is relative to that row and must not be negative.
    ASSERT_NO_FATAL_FAILURE(choosePopupRow(window, importexport::kWindow, importexport::FormatMenu,
                                           std::vector<std::string>(row, "Down")));
}

void StoryTest::answerFileDialog(const fs::path& path, const std::string& what,
                                 const std::vector<std::string>& notOf) {
    const std::optional<TopLevel> dialog = x_->waitForWindow(
        [&](const TopLevel& w) {
            // The dialog's title is not known in advance, so it is found by exclusion: menus,
            // untitled windows and windows at most 300 wide are passed over, as are those in
            // notOf. The caller must list the program's own open windows there, or one of them
            // could be taken for the dialog.
            if (w.overrideRedirect || w.title.empty() || w.width <= 300) return false;
            for (const std::string& title : notOf)
                if (w.title == title) return false;
            return true;
        },
        kBound);
    ASSERT_TRUE(dialog) << what << " did not appear; shown:\n" << x_->describeShownWindows();
    const std::optional<TopLevel> settled = waitUntilSettled(*dialog, what);
    ASSERT_TRUE(settled);
    picture(what, *settled);
    x_->moveTo({settled->x + settled->width / 2, settled->y + settled->height / 2});
    // The dialog opens with its name field focused.
    ASSERT_TRUE(typeOverAll(*settled, path.string()));
    x_->tapKey("Return");
    // Return alone does not show that the path was accepted; the dialog's closing does, and it
    // also leaves the window beneath free for the next step.
    ASSERT_TRUE(waitUntilGone(*settled, what));
}

}  // namespace e2e
