#include "framework/folder_item.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/clock.h"
#include "support/temp_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::TempFolder;

mode_t permissionsOf(const fw::FolderItem& item) {
    struct stat info {};
    EXPECT_EQ(::stat(item.path().c_str(), &info), 0) << item.path();
    return info.st_mode & 07777;
}

std::vector<std::string> namesIn(const fw::FolderItem& folder) {
    std::vector<std::string> names;
    for (const auto& item : folder.items())
        names.push_back(item.name());
    return names;
}

TEST(FolderItem, PathsNamesAndParents) {
    struct Case {
        const char* path;
        const char* name;
        const char* parent;
    };
    const Case cases[] = {
        {"/home/user/vault.cdx", "vault.cdx", "/home/user"},
        {"/home/user/", "user", "/home"},
        {"/top", "top", "/"},
        {"/", "", ""},
        {"relative", "relative", ""},
        {"a//b", "b", "a"},
    };
    for (const Case& c : cases) {
        const fw::FolderItem item(c.path);
        EXPECT_EQ(item.name(), c.name) << c.path;
        EXPECT_EQ(item.parent().path(), c.parent) << c.path;
    }
    EXPECT_EQ(fw::FolderItem("/a").child("b").path(), "/a/b");
    EXPECT_EQ(fw::FolderItem("/").child("b").path(), "/b");
    EXPECT_FALSE(fw::FolderItem().child("b").isSet());
}

TEST(FolderItem, MissingItemsAreValidButAbsent) {
    TempFolder temp;
    const fw::FolderItem missing = temp.child("missing");
    EXPECT_TRUE(missing.isSet());
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.isDirectory());
    EXPECT_EQ(missing.length(), 0);
    EXPECT_EQ(missing.modificationSeconds(), 0);
    EXPECT_TRUE(missing.items().empty());
    EXPECT_TRUE(missing.remove());  // nothing is left there
    EXPECT_THROW(fw::readFile(missing), fw::FileError);
}

TEST(FolderItem, FoldersAndTheirItems) {
    TempFolder temp;
    const fw::FolderItem nested = temp.child("a").child("b");
    EXPECT_TRUE(nested.createAsFolder());
    EXPECT_TRUE(nested.isDirectory());
    fw::writeFileAtomically(temp.child("z.txt"), "zz");
    fw::writeFileAtomically(temp.child("m.txt"), "m");
    EXPECT_THAT(namesIn(temp.item()), ElementsAre("a", "m.txt", "z.txt"));
    EXPECT_EQ(temp.child("z.txt").length(), 2);

    EXPECT_FALSE(temp.child("a").remove());  // not empty
    EXPECT_TRUE(temp.child("a").removeTree());
    EXPECT_FALSE(temp.child("a").exists());
    EXPECT_TRUE(temp.child("m.txt").remove());
    EXPECT_THAT(namesIn(temp.item()), ElementsAre("z.txt"));
}

TEST(FolderItem, ModificationSecondsUseTheFrameworkEpoch) {
    TempFolder temp;
    const fw::FolderItem file = temp.child("f");
    fw::writeFileAtomically(file, "x");
    struct timespec times[2] = {{0, 0}, {1'000'000'000, 500'000'000}};  // 2001-09-09 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, file.path().c_str(), times, 0), 0);
    EXPECT_DOUBLE_EQ(file.modificationSeconds(), 1'000'000'000.5 + fw::kUnixToTotalSeconds);
}

class AtomicWriteTest : public ::testing::Test {
protected:
    TempFolder temp;
    fw::FolderItem target = temp.child("vault.dat");
};

TEST_F(AtomicWriteTest, ReplacesTheContentOwnerOnlyWithNoTemporaryLeft) {
    fw::writeFileAtomically(target, "old content, longer than the new");
    ASSERT_EQ(::chmod(target.path().c_str(), 0644), 0);

    const std::string bytes("new\0content", 11);
    fw::writeFileAtomically(target, bytes);
    EXPECT_EQ(fw::readFile(target), bytes);
    EXPECT_EQ(permissionsOf(target), 0600u);
    EXPECT_THAT(namesIn(temp.item()), ElementsAre("vault.dat"));
}

TEST_F(AtomicWriteTest, CreatesOwnerOnlyWhateverTheUmask) {
    const mode_t previous = ::umask(0);
    fw::writeFileAtomically(target, "");
    ::umask(previous);
    EXPECT_EQ(fw::readFile(target), "");
    EXPECT_EQ(permissionsOf(target), 0600u);
}

TEST_F(AtomicWriteTest, IntoAMissingFolderThrowsAndLeavesNothing) {
    const fw::FolderItem inMissing = temp.child("missing").child("vault.dat");
    try {
        fw::writeFileAtomically(inMissing, "data");
        FAIL() << "no FileError";
    } catch (const fw::FileError& error) {
        EXPECT_THAT(error.what(), HasSubstr(inMissing.path()));
    }
    EXPECT_TRUE(namesIn(temp.item()).empty());
}

TEST_F(AtomicWriteTest, AFailedRenameRemovesTheTemporaryFile) {
    // A folder in the target's place: the temporary file is written, the
    // rename over it fails.
    ASSERT_TRUE(temp.child("vault.dat").child("inside").createAsFolder());
    EXPECT_THROW(fw::writeFileAtomically(target, "data"), fw::FileError);
    EXPECT_THAT(namesIn(temp.item()), ElementsAre("vault.dat"));
    EXPECT_TRUE(target.isDirectory());
}

TEST_F(AtomicWriteTest, LongNamesStillGetATemporaryFile) {
    const fw::FolderItem longName = temp.child(std::string(250, 'n'));
    fw::writeFileAtomically(longName, "data");
    EXPECT_EQ(fw::readFile(longName), "data");
    EXPECT_EQ(namesIn(temp.item()).size(), 1u);
}

TEST_F(AtomicWriteTest, CopyFileToReplacesTheDestination) {
    fw::writeFileAtomically(target, "original");
    const fw::FolderItem copy = temp.child("copy.dat");
    fw::writeFileAtomically(copy, "to be replaced");
    target.copyFileTo(copy);
    EXPECT_EQ(fw::readFile(copy), "original");
    EXPECT_EQ(permissionsOf(copy), 0600u);
    EXPECT_THROW(temp.child("missing").copyFileTo(copy), fw::FileError);
    EXPECT_EQ(fw::readFile(copy), "original");
}

TEST(ReadFile, AFolderIsUnreadable) {
    TempFolder temp;
    EXPECT_THROW(fw::readFile(temp.item()), fw::FileError);
}

}  // namespace
