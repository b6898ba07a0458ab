// Copying a folder tree, links as links.
#include "util/folder_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/folder_item.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Paths in the tests are relative to root, and GoogleTest builds a new fixture, with its own
// TempFolder, for each test.
class FolderCopyTest : public ::testing::Test {
protected:
    fw::FolderItem at(const std::string& relative) const {
        return fw::FolderItem(root.path() + "/" + relative);
    }
    // Creates the parent folder first so that the file has somewhere to land. Some tests have
    // already made that folder, so createAsFolder has to accept one that exists.
    void write(const std::string& relative, const std::string& content) {
        at(relative).parent().createAsFolder();
        fw::writeFileAtomically(at(relative), content);
    }
    testsupport::TempFolder root;
};

TEST_F(FolderCopyTest, MissingOrFileSourceDoesNothing) {
    write("file.txt", "x");
    // Three ways of not being a folder: an item without a path, a path where nothing exists, and a
    // plain file. In each case not even an empty destination may appear.
    for (const fw::FolderItem& source : {fw::FolderItem(), at("absent"), at("file.txt")}) {
        Module1::copyFolder(source, at("copy"));
        EXPECT_FALSE(at("copy").exists()) << source.path();
    }
}

TEST_F(FolderCopyTest, CopiesFilesAndSubFoldersIntoANewDestination) {
    at("source/Backups").createAsFolder();
    write("source/Prefs.txt", "prefs");
    write("source/Backups/PrefsDOW-Default-1.txt", "backup");
    // Neither "target" nor "inner" exists yet, so both levels have to be made. The entries of the
    // source land directly in "inner", not in a folder named "source" below it.
    Module1::copyFolder(at("source"), at("target/inner"));
    EXPECT_EQ(fw::readFile(at("target/inner/Prefs.txt")), "prefs");
    EXPECT_EQ(fw::readFile(at("target/inner/Backups/PrefsDOW-Default-1.txt")), "backup");
    EXPECT_EQ(fw::readFile(at("source/Prefs.txt")), "prefs") << "the source is unchanged";
}

TEST_F(FolderCopyTest, ExistingDestinationReceivesTheEntriesAndKeepsItsOwn) {
    at("source").createAsFolder();
    write("source/News.txt", "new");
    // This file has no counterpart in the source, so it shows that the folders are merged, while
    // News.txt exists on both sides and is overwritten.
    write("target/Other.txt", "kept");
    write("target/News.txt", "old");
    Module1::copyFolder(at("source"), at("target"));
    EXPECT_EQ(fw::readFile(at("target/News.txt")), "new");
    EXPECT_EQ(fw::readFile(at("target/Other.txt")), "kept");
}

TEST_F(FolderCopyTest, LinksAreCopiedAsLinksNeverFollowed) {
    at("elsewhere").createAsFolder();
    write("elsewhere/big.txt", "not to be copied");
    at("source").createAsFolder();
    fs::create_directory_symlink(root.path() + "/elsewhere", root.path() + "/source/linked");
    // A relative target is resolved from the folder that holds the link. As "source" and "target"
    // are siblings, the copied text "../elsewhere/big.txt" still leads to the same file.
    fs::create_symlink("../elsewhere/big.txt", root.path() + "/source/file-link");
    Module1::copyFolder(at("source"), at("target"));
    // symlink_status looks at the link itself; plain status would follow it and report the folder
    // behind it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root.path() + "/target/linked")));
    EXPECT_EQ(fs::read_symlink(root.path() + "/target/linked"), root.path() + "/elsewhere");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root.path() + "/target/file-link")));
    EXPECT_FALSE(fs::exists(root.path() + "/elsewhere/linked")) << "nothing copied into the link";
}

TEST_F(FolderCopyTest, ADestinationInsideTheSourceIsRefused) {
    write("source/a.txt", "a");
    at("source/x/y").createAsFolder();
    // Through the alias, "alias/x/copy" is the same folder as "source/x/copy" although its text
    // does not begin with the source path, so comparing the paths as written is not enough.
    fs::create_directory_symlink(root.path() + "/source", root.path() + "/alias");
    // Inside however it is written: at any depth, through a link to the
    // source, or with dots in the path. Nothing is created or copied.
    for (const char* inside : {"source/copy", "source/x/copy", "source/x/y/copy", "alias/x/copy",
                               "source/x/../x/y/../copy", "source"}) {
        // The dotted path goes into x, back, into x and y, back again, and so ends at
        // source/x/copy. The last case, the source itself, counts as inside too.
        Module1::copyFolder(at("source"), at(inside));
        EXPECT_FALSE(at("source/copy").exists()) << inside;
        EXPECT_FALSE(at("source/x/copy").exists()) << inside;
        EXPECT_FALSE(at("source/x/y/copy").exists()) << inside;
        // source/x/y exists beforehand, so a stray copy could land there without any new folder
        // being made.
        EXPECT_FALSE(at("source/x/y/a.txt").exists()) << inside;
    }
    EXPECT_EQ(fw::readFile(at("source/a.txt")), "a");
}

TEST_F(FolderCopyTest, ASiblingWhoseNameStartsLikeTheSourceIsNotInsideIt) {
    write("source/a.txt", "a");
    // As plain text "sourcecopy" begins with "source", so the test for being inside has to compare
    // whole path components.
    Module1::copyFolder(at("source"), at("sourcecopy"));
    Module1::copyFolder(at("source"), at("source2/inner"));
    EXPECT_EQ(fw::readFile(at("sourcecopy/a.txt")), "a");
    EXPECT_EQ(fw::readFile(at("source2/inner/a.txt")), "a");
}

TEST_F(FolderCopyTest, AnEntryThatCannotBeCopiedIsPassedOver) {
    write("source/a.txt", "a");
    write("source/b.txt", "b");
    write("source/c.txt", "c");
    at("target/b.txt").createAsFolder();  // no file can take its place
    // The failure on b.txt must neither reach the caller nor end the copying, because both of the
    // other files are expected, in whatever order the folder lists them.
    Module1::copyFolder(at("source"), at("target"));
    EXPECT_EQ(fw::readFile(at("target/a.txt")), "a");
    EXPECT_TRUE(at("target/b.txt").isDirectory());
    EXPECT_EQ(fw::readFile(at("target/c.txt")), "c");
}

}  // namespace
