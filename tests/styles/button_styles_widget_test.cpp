// The custom button styles read at start-up from real folders of PNG files:
// which folders become styles, the report lines for the others in the shown
// activity monitor, the rows of the preferences window's style menu.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/monitor_dialog.h"
#include "app/start_up_looks.h"
#include "util/shell_state.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "prefs/preferences_dialog.h"
#include "styles/button_styles.h"
#include "support/png_files.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::pngBytes;
using testsupport::writeButtonStyle;
using testsupport::writeBytes;

// Expected not only for an absent file: a BMP, a PNG cut short and a file of 50,000 bytes under a
// required name are reported with this same line.
std::string notFound(const std::string& name) {
    return "Required button PNG file '" + name + "' not found.";
}
// Expected for a picture that decodes but has other dimensions. Width comes first, so a 27 x 26
// picture is wrong for target26x27.png.
std::string wrongSize(const std::string& name) {
    return "Required button PNG file '" + name + "' was not the correct hori x vert size.";
}

// Points the program's global style settings at a temporary folder of the test's own. A test
// writes folders below sets(), calls Module1::loadButtonStyles() and then compares the Styles
// lists, the monitor's text and the menu rows.
class ButtonStylesTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        App::logLineEnd = fw::CR;
        forgetStyles();
        // This names a path and creates nothing, so a test that writes no style starts without a
        // Button_Sets folder.
        App::buttonSetsFolder = skins_.child("Button_Sets");
        MonitorDialog_ImplicitInstance().Show();  // it keeps lines only while shown
    }
    void TearDown() override {
        forgetStyles();
        App::buttonSetsFolder = fw::FolderItem();
        WidgetTest::TearDown();
    }
    // The two lists run in parallel, one name and one dictionary for each style, so they have to
    // be cleared together. findButtonStyle() returns a pointer into buttonStyleDicts, so no result
    // may be kept across this call.
    static void forgetStyles() {
        Styles::buttonStyleNames.clear();
        Styles::buttonStyleDicts.clear();
    }

    fw::FolderItem sets() const { return App::buttonSetsFolder; }
    fw::FolderItem style(const std::string& name) const { return sets().child(name); }

    static std::vector<std::string> reportLines() {
        const std::string text =
            fw::replaceAll(MonitorDialog_ImplicitInstance().MsgField.Text(), fw::LF, fw::CR);
        std::vector<std::string> lines = fw::splitFields(text, fw::CR);
        // Splitting leaves an empty string after a closing line end: "a" and a CR give "a" and "".
        // With those removed, a run without reports compares as an empty vector.
        lines.erase(std::remove(lines.begin(), lines.end(), ""), lines.end());
        std::sort(lines.begin(), lines.end());  // their order is not significant
        return lines;
    }
    // This goes through the implicit instance, which makes the preferences window if there is
    // none. A test that expects no such window must check that before it calls this.
    static std::vector<std::string> menuRows() {
        const fw::ui::PopupMenu& menu = PreferencesDialog_ImplicitInstance().ButtonStyleMenu;
        std::vector<std::string> rows;
        for (int i = 0; i < menu.ListCount(); ++i)
            rows.push_back(menu.List(i));
        return rows;
    }
    // Searches the list of open windows, because asking PreferencesDialog_ImplicitInstance() would
    // create the very window being looked for.
    static bool preferencesWindowExists() {
        for (fw::ui::Window* w : fw::ui::allWindows())
            if (dynamic_cast<PreferencesDialog*>(w)) return true;
        return false;
    }

private:
    testsupport::TempFolder skins_;
};

// The rows before a folder is loaded. Loaded styles are appended after them, so the first one gets
// row index 3.
const std::vector<std::string> kBuiltInRows{"Aqua", "Sketch", "WinXP"};

TEST_F(ButtonStylesTest, WithoutStyleFoldersNothingIsLoadedAndTheMenuIsLeftAlone) {
    // The order of the passes matters: the folder made in the second stays on disk, so the pass
    // without a folder has to come first.
    for (bool makeFolder : {false, true}) {
        SCOPED_TRACE(makeFolder ? "empty Button_Sets" : "no Button_Sets");
        if (makeFolder) {
            ASSERT_TRUE(sets().createAsFolder());
        }
        Module1::loadButtonStyles();
        EXPECT_TRUE(Styles::buttonStyleNames.empty());
        EXPECT_TRUE(reportLines().empty());
        EXPECT_FALSE(preferencesWindowExists());
        for (const char* name : {"Origami", "WinXP", "Aqua", ""})
            EXPECT_EQ(Module1::findButtonStyle(name), nullptr) << name;
    }
    // The third case is an item that names no folder at all, as opposed to a path where nothing
    // exists.
    App::buttonSetsFolder = fw::FolderItem();
    Module1::loadButtonStyles();
    EXPECT_TRUE(Styles::buttonStyleNames.empty());
    EXPECT_EQ(menuRows(), kBuiltInRows);
}

TEST_F(ButtonStylesTest, ACompleteFolderBecomesTheFourthRowWithItsEighteenPictures) {
    writeButtonStyle(style("Origami"));
    // Extra files and a sub-folder in the style, files beside the styles.
    writeBytes(style("Origami").child("readme.txt"), "made by hand");
    // A valid PNG whose name is not among the required ones. The count of 18 below shows that it
    // stays out of the dictionary.
    writeBytes(style("Origami").child("extra25x25.png"), pngBytes(25, 25));
    // This sub-folder is a complete style in itself, so it shows that the direct children of
    // Button_Sets are considered and nothing deeper.
    writeButtonStyle(style("Origami").child("Older"));
    writeBytes(sets().child("help25x25.png"), pngBytes(25, 25));
    writeBytes(sets().child("notes.txt"), "not a style");

    Module1::loadButtonStyles();
    EXPECT_TRUE(reportLines().empty());
    EXPECT_EQ(Styles::buttonStyleNames, std::vector<std::string>{"Origami"});
    EXPECT_EQ(menuRows(), (std::vector<std::string>{"Aqua", "Sketch", "WinXP", "Origami"}));
    EXPECT_EQ(PreferencesDialog_ImplicitInstance().ButtonStyleMenu.ListIndex(), 0)
        << "the selection is not changed";

    const Styles::ButtonStyleDict* dict = Module1::findButtonStyle("Origami");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict, &Styles::buttonStyleDicts[0]) << "the stored dictionary, not a copy";
    EXPECT_EQ(dict->count(), 18u);
    for (const testsupport::StyleFile& file : testsupport::styleFiles()) {
        SCOPED_TRACE(file.name);
        const fw::Picture* picture = dict->find(file.name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), file.width);
        EXPECT_EQ(picture->height(), file.height);
        EXPECT_TRUE(picture->transparent());
    }
    // A built-in look has a menu row but no dictionary, so the lookup gives null for it.
    EXPECT_EQ(Module1::findButtonStyle("Aqua"), nullptr);
}

TEST_F(ButtonStylesTest, TwoFoldersLoadInListingOrderEachWithItsOwnPictures) {
    // Zen is written before Aurora while the expected order is by name, so the order of creation
    // cannot make the test pass. The two colours tell later which folder a picture came from.
    writeButtonStyle(style("Zen"), {10, 10, 10});
    writeButtonStyle(style("Aurora"), {200, 100, 0});
    Module1::loadButtonStyles();
    EXPECT_EQ(Styles::buttonStyleNames, (std::vector<std::string>{"Aurora", "Zen"}));
    EXPECT_EQ(menuRows(), (std::vector<std::string>{"Aqua", "Sketch", "WinXP", "Aurora", "Zen"}));
    const Styles::ButtonStyleDict* aurora = Module1::findButtonStyle("Aurora");
    const Styles::ButtonStyleDict* zen = Module1::findButtonStyle("Zen");
    ASSERT_TRUE(aurora && zen);
    EXPECT_EQ(aurora->find("lock25x25.png")->pixel(3, 3), (fw::Color{200, 100, 0}));
    EXPECT_EQ(zen->find("lock25x25.png")->pixel(3, 3), (fw::Color{10, 10, 10}));
}

// A duplicate of a built-in name is not filtered out: the menu shows WinXP twice, and the lookup
// by name finds the loaded dictionary.
TEST_F(ButtonStylesTest, AFolderNamedWinXPIsLoadedLikeAnyOther) {
    writeButtonStyle(style("WinXP"));
    Module1::loadButtonStyles();
    EXPECT_EQ(menuRows(), (std::vector<std::string>{"Aqua", "Sketch", "WinXP", "WinXP"}));
    EXPECT_EQ(Module1::findButtonStyle("WinXP"), &Styles::buttonStyleDicts[0]);
}

TEST_F(ButtonStylesTest, AnIncompleteFolderIsDroppedWithOneLineForEachMissingPicture) {
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;  // empty: the file is removed
        std::string line;
    };
    const std::string png31 = pngBytes(31, 31);
    // The first two pictures decode and fail on their size; the other four yield no accepted
    // picture and share the not-found line. The 50,000-byte file is the near side of the limit
    // whose far side, 49,999, has its own test below.
    const Case cases[] = {
        {"turned on its side", "target26x27.png", pngBytes(27, 26), wrongSize("target26x27.png")},
        {"one pixel too wide", "key31x31.png", pngBytes(32, 31), wrongSize("key31x31.png")},
        {"missing", "help25x25.png", "", notFound("help25x25.png")},
        {"another format under the PNG name", "user25x25.png",
         testsupport::pictureBytes(25, 25, "BMP"), notFound("user25x25.png")},
        {"a PNG cut short", "lock25x25.png", pngBytes(25, 25).substr(0, 60),
         notFound("lock25x25.png")},
        {"exactly 50,000 bytes", "addservice31x31.png", testsupport::paddedPng(png31, 50000),
         notFound("addservice31x31.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one test body, so what SetUp() prepares once has to be put back by hand
        // on each pass: the style lists, the monitor's text and the folder.
        forgetStyles();
        MonitorDialog_ImplicitInstance().MsgField.setText("");
        // On the first pass nothing exists here yet, and removeTree() has to report success for
        // that too.
        ASSERT_TRUE(sets().removeTree());
        // Starting from a complete style and spoiling one file means that the other 17 must cause
        // no line, so exactly one is expected.
        writeButtonStyle(style("Broken"));
        const fw::FolderItem file = style("Broken").child(c.file);
        if (c.bytes.empty()) {
            ASSERT_TRUE(file.remove());
        } else {
            writeBytes(file, c.bytes);
        }
        Module1::loadButtonStyles();
        EXPECT_TRUE(Styles::buttonStyleNames.empty());
        EXPECT_EQ(Module1::findButtonStyle("Broken"), nullptr);
        EXPECT_EQ(reportLines(), std::vector<std::string>{c.line});
    }
    EXPECT_EQ(menuRows(), kBuiltInRows);
}

TEST_F(ButtonStylesTest, APictureOf49999BytesIsAccepted) {
    writeButtonStyle(style("Padded"));
    const fw::FolderItem file = style("Padded").child("addservice31x31.png");
    writeBytes(file, testsupport::paddedPng(pngBytes(31, 31), 49999));
    // Guards the test itself: with another length the padded file would say nothing about the
    // limit.
    ASSERT_EQ(file.length(), 49999);
    Module1::loadButtonStyles();
    EXPECT_TRUE(reportLines().empty());
    ASSERT_NE(Module1::findButtonStyle("Padded"), nullptr);
    EXPECT_EQ(Module1::findButtonStyle("Padded")->find("addservice31x31.png")->width(), 31);
}

// The check does not stop at the first missing picture: one folder without a single required file
// gives a line for each of the 18 names.
TEST_F(ButtonStylesTest, AnUnrelatedFolderGivesEighteenNotFoundLines) {
    writeBytes(style("Holiday photos").child("beach.png"), pngBytes(40, 30));
    Module1::loadButtonStyles();
    std::vector<std::string> expected;
    for (const testsupport::StyleFile& file : testsupport::styleFiles())
        expected.push_back(notFound(file.name));
    // reportLines() returns its lines sorted, so the expected ones need the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reportLines(), expected);
    EXPECT_TRUE(Styles::buttonStyleNames.empty());
    EXPECT_FALSE(preferencesWindowExists());
}

TEST_F(ButtonStylesTest, WhatCannotBeReadDropsOnlyItsOwnFolder) {
    // "A": a FIFO under a required name (never opened: it would wait for a
    // writer), a broken link under another. "B": a required name that reads
    // with an I/O error. "C": a broken link as a style. "D" is complete.
    writeButtonStyle(style("A"));
    ASSERT_TRUE(style("A").child("goweb25x25.png").remove());
    // mkfifo and create_symlink both fail on a name that is taken, which is why the regular file
    // is removed first.
    ASSERT_EQ(::mkfifo(style("A").child("goweb25x25.png").path().c_str(), 0600), 0);
    ASSERT_TRUE(style("A").child("unmask25x25.png").remove());
    std::filesystem::create_symlink("nowhere.png", style("A").child("unmask25x25.png").path());
    writeButtonStyle(style("B"));
    ASSERT_TRUE(style("B").child("help25x25.png").remove());
    // Reading /proc/self/mem from its start fails: no page is mapped there.
    std::filesystem::create_symlink("/proc/self/mem", style("B").child("help25x25.png").path());
    std::filesystem::create_symlink("gone", style("C").path());
    writeButtonStyle(style("D"));

    Module1::loadButtonStyles();
    // D sorts after the three unusable entries, so finding it shows that the run went on past each
    // of them.
    EXPECT_EQ(Styles::buttonStyleNames, std::vector<std::string>{"D"});
    const std::vector<std::string> lines = reportLines();
    // Looks for three lines instead of comparing the whole list, so whatever is reported for C is
    // left open here.
    for (const char* name : {"goweb25x25.png", "unmask25x25.png", "help25x25.png"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), notFound(name)), lines.end()) << name;
    EXPECT_EQ(menuRows(), (std::vector<std::string>{"Aqua", "Sketch", "WinXP", "D"}));
}

TEST_F(ButtonStylesTest, AFolderWithoutReadPermissionIsSkippedAndTheNextLoaded) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    writeButtonStyle(style("Locked"));
    writeButtonStyle(style("Open"));
    // Mode 0 also takes away search permission, so no file inside can be opened; that accounts for
    // the 18 lines expected below.
    ASSERT_EQ(::chmod(style("Locked").path().c_str(), 0), 0);
    Module1::loadButtonStyles();
    ::chmod(style("Locked").path().c_str(), 0700);
    EXPECT_EQ(Styles::buttonStyleNames, std::vector<std::string>{"Open"});
    EXPECT_EQ(reportLines().size(), 18u);
}

TEST_F(ButtonStylesTest, EveryPassOfTheLoopsYieldsToTheEventLoop) {
    writeButtonStyle(style("Origami"));
    writeBytes(sets().child("notes.txt"), "x");
    int yields = 0;
    // The handler holds a reference to the local counter, so the previous handler must be back in
    // place before this function returns.
    const auto previous = fw::setYieldHandler([&] { ++yields; });
    Module1::loadButtonStyles();
    fw::setYieldHandler(previous);
    // Two entries in Button_Sets, 18 files in the style, one menu row.
    EXPECT_EQ(yields, 2 + 18 + 1);
}

}  // namespace
