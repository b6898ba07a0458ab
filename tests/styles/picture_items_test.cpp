// The picture items read from a Resources folder of the test's own, found
// through the executable file as the programs find theirs.
#include "styles/picture_items.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "framework/executable_file.h"
#include "support/png_files.h"
#include "support/temp_folder.h"

namespace {

using testsupport::pngBytes;
using testsupport::writeBytes;

// Lays out a temporary folder like an installed program, with bin/custodex and Resources side by
// side. PictureItems keeps loaded pictures for the whole process, so they are forgotten both
// before and after each test.
class PictureItemsTest : public ::testing::Test {
protected:
    // root_ is a member and so already exists when this body runs, which useOwnExecutable()
    // depends on.
    PictureItemsTest() {
        useOwnExecutable();
        PictureItems::forgetForTesting();
    }
    ~PictureItemsTest() override {
        PictureItems::forgetForTesting();
        // An empty path brings back the real executable of the running process, as the first test
        // shows.
        fw::setExecutableFile("");
    }

    // Sets a path and writes no program file: the Resources folder is worked out from the path
    // alone, as the folder beside the one that holds the executable.
    void useOwnExecutable() { fw::setExecutableFile(root_.child("bin").child("custodex").path()); }
    fw::FolderItem resources() const { return root_.child("Resources"); }
    // Writes the file or replaces it without telling PictureItems, so a picture loaded earlier
    // stays as it was. The default size serves the tests that do not look at dimensions.
    void put(const std::string& fileName, int width = 9, int height = 9) {
        writeBytes(resources().child(fileName), pngBytes(width, height));
    }

private:
    testsupport::TempFolder root_;
};

// Compares identity, not content: both pictures must share one implementation object. Two empty
// pictures do not count as the same, so a pair of failed loads cannot pass.
bool same(const fw::Picture& a, const fw::Picture& b) {
    return !a.isNull() && a.impl() == b.impl();
}

TEST_F(PictureItemsTest, TheFolderIsResourcesBesideTheExecutablesFolder) {
    EXPECT_EQ(PictureItems::resourcesFolder(), resources());

    fw::setExecutableFile("");
    // On Linux this link names the running program. For /a/bin/test the two parent steps lead to
    // /a, and the expected folder is /a/Resources.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(PictureItems::resourcesFolder().path(),
              (executable.parent_path().parent_path() / "Resources").string());
}

TEST_F(PictureItemsTest, EveryItemReadsTheFileOfItsOwnName) {
    using Item = fw::Picture (*)();
    // Pairs each function with the name of the file it must read. The position in this list also
    // sets the width of the test picture, so reordering rows is harmless while both loops use the
    // same list.
    const std::vector<std::pair<std::string, Item>> items{
        {"exporticonmac", PictureItems::exporticonmac},
        {"exporticon", PictureItems::exporticon},
        {"exporticonsketch", PictureItems::exporticonsketch},
        {"importiconmac", PictureItems::importiconmac},
        {"importicon", PictureItems::importicon},
        {"importiconsketch", PictureItems::importiconsketch},
        {"targetmac", PictureItems::targetmac},
        {"target", PictureItems::target},
        {"targetsketch", PictureItems::targetsketch},
        {"upaddservicemac", PictureItems::upaddservicemac},
        {"upaddservice", PictureItems::upaddservice},
        {"upaddservicesketch", PictureItems::upaddservicesketch},
        {"upeditservicemac", PictureItems::upeditservicemac},
        {"upeditservice", PictureItems::upeditservice},
        {"upeditservicesketch", PictureItems::upeditservicesketch},
        {"upgeneratepasswordmac", PictureItems::upgeneratepasswordmac},
        {"upgeneratepassword", PictureItems::upgeneratepassword},
        {"upgeneratepasswordsketch", PictureItems::upgeneratepasswordsketch},
        {"upgowebmac", PictureItems::upgowebmac},
        {"upgoweb", PictureItems::upgoweb},
        {"upgowebsketch", PictureItems::upgowebsketch},
        {"upkeysmac", PictureItems::upkeysmac},
        {"upkeys", PictureItems::upkeys},
        {"upkeyssketch", PictureItems::upkeyssketch},
        {"uplockbigmac", PictureItems::uplockbigmac},
        {"uplockbig", PictureItems::uplockbig},
        {"uplockbigsketch", PictureItems::uplockbigsketch},
        {"uplookmac", PictureItems::uplookmac},
        {"uplook", PictureItems::uplook},
        {"uplooksketch", PictureItems::uplooksketch},
        {"upmaximize2mac", PictureItems::upmaximize2mac},
        {"upmaximize2", PictureItems::upmaximize2},
        {"upmaximize2sketch", PictureItems::upmaximize2sketch},
        {"upminimize2mac", PictureItems::upminimize2mac},
        {"upminimize2", PictureItems::upminimize2},
        {"upminimize2sketch", PictureItems::upminimize2sketch},
        {"uporganizeservicemac", PictureItems::uporganizeservicemac},
        {"uporganizeservice", PictureItems::uporganizeservice},
        {"uporganizeservicesketch", PictureItems::uporganizeservicesketch},
        {"uppasswordbigmac", PictureItems::uppasswordbigmac},
        {"uppasswordbig", PictureItems::uppasswordbig},
        {"uppasswordbigsketch", PictureItems::uppasswordbigsketch},
        {"uppasswordhelpmac", PictureItems::uppasswordhelpmac},
        {"uppasswordhelp", PictureItems::uppasswordhelp},
        {"uppasswordhelpsketch", PictureItems::uppasswordhelpsketch},
        {"upremoveservicemac", PictureItems::upremoveservicemac},
        {"upremoveservice", PictureItems::upremoveservice},
        {"upremoveservicesketch", PictureItems::upremoveservicesketch},
        {"uptextclipmac", PictureItems::uptextclipmac},
        {"uptextclip", PictureItems::uptextclip},
        {"uptextclipsketch", PictureItems::uptextclipsketch},
        {"upuserbigmac", PictureItems::upuserbigmac},
        {"upuserbig", PictureItems::upuserbig},
        {"upuserbigsketch", PictureItems::upuserbigsketch},
        {"BrushedPlatinum", PictureItems::BrushedPlatinum},
        {"WhiteMarble", PictureItems::WhiteMarble},
        {"WhiteMarbleFW3", PictureItems::WhiteMarbleFW3},
        {"foldericon", PictureItems::foldericon},
        {"foldericonhighlight", PictureItems::foldericonhighlight},
        {"iconbookmark", PictureItems::iconbookmark},
        {"icontextclip", PictureItems::icontextclip},
        {"iconother", PictureItems::iconother},
        {"stateall", PictureItems::stateall},
        {"statelogin", PictureItems::statelogin},
        {"statebookmark", PictureItems::statebookmark},
        {"statetextclip2", PictureItems::statetextclip2},
        {"stateothers", PictureItems::stateothers},
        {"statealphabet", PictureItems::statealphabet},
        {"statemostused", PictureItems::statemostused},
        {"staterecentlyused", PictureItems::staterecentlyused},
        {"statesubcatnone", PictureItems::statesubcatnone},
        {"statesubcatset", PictureItems::statesubcatset},
        {"quillonsoftwarelg", PictureItems::quillonsoftwarelg},
        {"cxiconnew", PictureItems::cxiconnew},
        {"steelsafe", PictureItems::steelsafe},
        {"importwarningicon", PictureItems::importwarningicon},
    };
    // A row added or dropped has to be matched here: 18 button pictures in three looks make 54,
    // and the 22 single ones bring the sum to 76.
    ASSERT_EQ(items.size(), 76u);
    // Each file gets a width of its own, so a picture tells which file it is.
    for (size_t i = 0; i < items.size(); ++i)
        put(items[i].first + ".png", static_cast<int>(i) + 1, 3);
    // Starts after all the files are written, so a function that reads the wrong file still gets a
    // picture and is given away by its width: targetmac at index 6 must be 7 wide.
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& [name, item] = items[i];
        SCOPED_TRACE(name);
        const fw::Picture picture = item();
        EXPECT_EQ(picture.width(), static_cast<int>(i) + 1);
        // The way back from a picture to its name works for the object the function handed out,
        // and the lookup by name, with or without the extension, gives that same object.
        EXPECT_EQ(PictureItems::pictureItemName(picture), name);
        EXPECT_TRUE(same(PictureItems::pictureItem(name), picture));
        EXPECT_TRUE(same(PictureItems::pictureItem(name + ".png"), picture));
    }
}

TEST_F(PictureItemsTest, ASecondRequestGivesTheSameObjectWithoutOpeningTheFile) {
    put("stateall.png");
    const fw::Picture first = PictureItems::stateall();
    ASSERT_FALSE(first.isNull());
    // With the file gone, a second read would give an empty picture, so the checks below can pass
    // only with the kept object.
    ASSERT_TRUE(resources().child("stateall.png").remove());
    EXPECT_TRUE(same(PictureItems::stateall(), first));
    EXPECT_TRUE(same(PictureItems::pictureItem("stateall"), first));
}

// A failed load is not remembered: the request is made twice without the file, and a third one
// succeeds once the file is there. From then on the picture is kept.
TEST_F(PictureItemsTest, AMissingFileGivesNothingUntilItIsPutInPlace) {
    ASSERT_TRUE(resources().createAsFolder());
    EXPECT_TRUE(PictureItems::statelogin().isNull());
    EXPECT_TRUE(PictureItems::statelogin().isNull());
    put("statelogin.png");
    const fw::Picture found = PictureItems::statelogin();
    EXPECT_FALSE(found.isNull());
    EXPECT_TRUE(same(PictureItems::statelogin(), found));
}

TEST_F(PictureItemsTest, ChangingTheFileLaterChangesNothing) {
    put("steelsafe.png", 5, 5);
    const fw::Picture held = PictureItems::steelsafe();
    // The new size differs in both directions, so a fresh read would show in the width as well as
    // in the height.
    put("steelsafe.png", 7, 8);
    const fw::Picture again = PictureItems::steelsafe();
    EXPECT_TRUE(same(again, held));
    EXPECT_EQ(again.width(), 5);
    EXPECT_EQ(again.height(), 5);
}

// Here the folder itself is missing, not just a file in it. cxiconnew is among the names that fail
// first, so its later success shows that the failure left nothing behind.
TEST_F(PictureItemsTest, WithoutAResourcesFolderEveryItemGivesNothingAndTriesAgain) {
    for (const char* name : {"upaddservicemac", "target", "BrushedPlatinum", "cxiconnew"})
        EXPECT_TRUE(PictureItems::pictureItem(name).isNull()) << name;
    put("cxiconnew.png");
    EXPECT_FALSE(PictureItems::cxiconnew().isNull());
}

TEST_F(PictureItemsTest, OnlyTheLogoIsMadeTransparent) {
    put("quillonsoftwarelg.png");
    put("cxiconnew.png");
    EXPECT_TRUE(PictureItems::quillonsoftwarelg().transparent());
    // The second request is served from the kept picture, which must still be transparent.
    EXPECT_TRUE(PictureItems::quillonsoftwarelg().transparent());
    EXPECT_FALSE(PictureItems::cxiconnew().transparent());
}

// Four kinds of unusable entry under a required name: a FIFO, a folder, plain text and a truncated
// PNG. Each must give an empty picture and no error.
TEST_F(PictureItemsTest, WhatIsNoReadablePictureGivesNothing) {
    ASSERT_TRUE(resources().createAsFolder());
    // Opening a FIFO would wait for a writer: it must not be opened.
    ASSERT_EQ(::mkfifo(resources().child("stateall.png").path().c_str(), 0600), 0);
    EXPECT_TRUE(PictureItems::stateall().isNull());
    ASSERT_TRUE(resources().child("stateothers.png").createAsFolder());
    EXPECT_TRUE(PictureItems::stateothers().isNull());
    writeBytes(resources().child("statebookmark.png"), "not a picture at all");
    EXPECT_TRUE(PictureItems::statebookmark().isNull());
    // The PNG signature and header chunk take 33 bytes, so a cut at 40 leaves the dimensions
    // readable but no picture data. A good header alone must not be enough.
    writeBytes(resources().child("statemostused.png"), pngBytes(9, 9).substr(0, 40));
    EXPECT_TRUE(PictureItems::statemostused().isNull());
}

TEST_F(PictureItemsTest, NamesAndStylesThatAreNoItemGiveNothing) {
    // Both files exist, so the empty results below come from the names and styles asked for and
    // not from missing files.
    put("upgoweb.png");
    put("stateall.png");
    // Names are matched exactly, upper and lower case included. Of the extensions tried, .png is
    // the one that may be added, and on its own it leaves an empty name, which is no item.
    for (const char* name : {"nothing", "upgoweb.jpg", "UPGOWEB", ".png", ""})
        EXPECT_TRUE(PictureItems::pictureItem(name).isNull()) << name;
    // stateall has a file but no variants for the looks, so it is not a style item. Origami fails
    // the other way round: the base name is good and the style is not a built-in one.
    EXPECT_TRUE(PictureItems::styleItem("stateall", "WinXP").isNull());
    EXPECT_TRUE(PictureItems::styleItem("upgoweb", "Origami").isNull());
    EXPECT_EQ(PictureItems::pictureItemName(fw::Picture(9, 9)), "");
    // A copy has the same pixels but is another object, so no name is found for it: the search
    // goes by identity.
    EXPECT_EQ(PictureItems::pictureItemName(PictureItems::upgoweb().copy()), "");
}

// The look decides the ending added to the base name: "mac" for Aqua, nothing for WinXP and
// "sketch" for Sketch. The three files have equal sizes, so same() is what tells the pictures
// apart.
TEST_F(PictureItemsTest, AStyleItemIsTheBaseNameInThatStyle) {
    put("upgowebmac.png");
    put("upgoweb.png");
    put("upgowebsketch.png");
    EXPECT_TRUE(same(PictureItems::styleItem("upgoweb", "Aqua"), PictureItems::upgowebmac()));
    EXPECT_TRUE(same(PictureItems::styleItem("upgoweb", "WinXP"), PictureItems::upgoweb()));
    EXPECT_TRUE(same(PictureItems::styleItem("upgoweb", "Sketch"), PictureItems::upgowebsketch()));
}

// A path without enough parent folders is an error for the caller, unlike a missing file or
// folder, which gives an empty picture.
TEST_F(PictureItemsTest, WithoutTheExecutablesFoldersTheErrorReachesTheCaller) {
    put("stateall.png");
    fw::setExecutableFile("/custodex");  // its folder is the root, which has no parent
    EXPECT_THROW(PictureItems::stateall(), fw::NilObjectError);
    EXPECT_THROW(PictureItems::resourcesFolder(), fw::NilObjectError);
    // A bare file name fails one step earlier than "/custodex": there is not even a first folder
    // to start from.
    fw::setExecutableFile("custodex");  // no folder at all
    EXPECT_THROW(PictureItems::resourcesFolder(), fw::NilObjectError);
    // The executable's path is consulted again on a later request, so setting a usable one is
    // enough to recover; nothing has to be forgotten first.
    useOwnExecutable();
    EXPECT_FALSE(PictureItems::stateall().isNull()) << "the failed requests left the slot empty";
}

}  // namespace
