/*
 * Exercises paths, folders and above all the atomic file write, on real files in temporary
 * folders. The write puts the new content into a temporary file and renames it over the target, so
 * the tests look at what a reader would find after success, after failure and after a kill in the
 * middle. Kills are real: a forked child is ended by the kernel or by a signal, and the parent
 * then inspects the folder. Switches for unnamed temporaries and for the notes file hold for the
 * whole process, so tests that change them in the parent put them back.
 */
#include "framework/folder_item.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "framework/clock.h"
#include "support/bounded_run.h"
#include "support/temp_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testsupport::TempFolder;

// Follows links, so for a link this is the mode of the file it points to. The mask keeps the
// set-id and sticky bits too, so an unexpected one would show up in a comparison. When the stat
// fails, the failure is recorded and 0 is returned.
mode_t permissionsOf(const fw::FolderItem& item) {
    struct stat info {};
    EXPECT_EQ(::stat(item.path().c_str(), &info), 0) << item.path();
    return info.st_mode & 07777;
}

// The names come in the order items() gives, which the tests rely on being sorted. Names with a
// leading dot are included, so a leftover temporary cannot hide from a check of the whole list.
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
    // A slash at the end is ignored and a doubled one counts once. The root has neither a name nor
    // a parent, and a bare relative name has no parent.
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
    // A child of an unset item stays unset; it does not turn into the relative path "b".
    EXPECT_FALSE(fw::FolderItem().child("b").isSet());
}

TEST(FolderItem, MissingItemsAreValidButAbsent) {
    TempFolder temp;
    const fw::FolderItem missing = temp.child("missing");
    EXPECT_TRUE(missing.isSet());
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.isDirectory());
    // Questions about an absent item get a zero or empty answer; reading its content is what
    // throws.
    EXPECT_EQ(missing.length(), 0);
    EXPECT_EQ(missing.modificationSeconds(), 0);
    EXPECT_TRUE(missing.items().empty());
    EXPECT_TRUE(missing.remove());  // nothing is left there
    EXPECT_THROW(fw::readFile(missing), fw::FileError);
}

TEST(FolderItem, FoldersAndTheirItems) {
    TempFolder temp;
    const fw::FolderItem nested = temp.child("a").child("b");
    // The parent "a" does not exist yet, so this also makes the missing folder in between.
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

TEST(FolderItem, FoldersAndMissingParentsAreMadeOwnerOnly) {
    TempFolder temp;
    ASSERT_TRUE(temp.child("kept").createAsFolder());
    // A mode other than the 0700 given to new folders, so that a change to the existing one would
    // be noticed.
    ASSERT_EQ(::chmod(temp.child("kept").path().c_str(), 0755), 0);
    // Under this umask a folder made with the usual 0777 would end up 0755, so the 0700 below
    // shows that the narrow mode is asked for.
    const mode_t previous = ::umask(022);
    const bool made = temp.child("kept").child("a").child("b").child("c").createAsFolder();
    ::umask(previous);
    ASSERT_TRUE(made);
    EXPECT_EQ(permissionsOf(temp.child("kept")), 0755u) << "an existing folder is left alone";
    for (const char* made : {"kept/a", "kept/a/b", "kept/a/b/c"})
        EXPECT_EQ(permissionsOf(fw::FolderItem(temp.path() + "/" + made)), 0700u) << made;
    EXPECT_TRUE(temp.child("kept").createAsFolder()) << "an existing folder is no failure";
    fw::writeFileAtomically(temp.child("file"), "x");
    // A file in the way is a failure, whether it stands in the folder's own place or in that of a
    // parent.
    EXPECT_FALSE(temp.child("file").createAsFolder());
    EXPECT_FALSE(temp.child("file").child("below").createAsFolder());
}

TEST(FolderItem, ModificationSecondsUseTheFrameworkEpoch) {
    TempFolder temp;
    const fw::FolderItem file = temp.child("f");
    fw::writeFileAtomically(file, "x");
    // The first entry is the access time and the second the modification time. The half second
    // checks that the fraction is kept, and the expected value moves the Unix time to the 1904
    // epoch.
    struct timespec times[2] = {{0, 0}, {1'000'000'000, 500'000'000}};  // 2001-09-09 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, file.path().c_str(), times, 0), 0);
    EXPECT_DOUBLE_EQ(file.modificationSeconds(), 1'000'000'000.5 + fw::kUnixToTotalSeconds);
}

// The target is made from the temporary folder, so the folder has to be declared first.
class AtomicWriteTest : public ::testing::Test {
protected:
    TempFolder temp;
    fw::FolderItem target = temp.child("vault.dat");
};

TEST_F(AtomicWriteTest, ReplacesTheContentOwnerOnlyWithNoTemporaryLeft) {
    fw::writeFileAtomically(target, "old content, longer than the new");
    // Wider than what the write gives by default, so the 0600 below shows that the replacement
    // does not take over the old file's mode.
    ASSERT_EQ(::chmod(target.path().c_str(), 0644), 0);

    // Eleven bytes with a NUL in the middle: a write that stopped at the NUL, or one that left the
    // tail of the longer old content, would fail the comparison.
    const std::string bytes("new\0content", 11);
    fw::writeFileAtomically(target, bytes);
    EXPECT_EQ(fw::readFile(target), bytes);
    EXPECT_EQ(permissionsOf(target), 0600u);
    EXPECT_THAT(namesIn(temp.item()), ElementsAre("vault.dat"));
}

TEST_F(AtomicWriteTest, CreatesOwnerOnlyWhateverTheUmask) {
    // No bits are masked here, so the owner-only mode must come from the write. The content is
    // empty as well: that still has to create a file.
    const mode_t previous = ::umask(0);
    fw::writeFileAtomically(target, "");
    ::umask(previous);
    EXPECT_EQ(fw::readFile(target), "");
    EXPECT_EQ(permissionsOf(target), 0600u);
}

TEST_F(AtomicWriteTest, IntoAMissingFolderThrowsAndLeavesNothing) {
    const fw::FolderItem inMissing = temp.child("missing").child("vault.dat");
    // Caught by hand and not with EXPECT_THROW, because the message is checked too: it must name
    // the file that was asked for.
    try {
        fw::writeFileAtomically(inMissing, "data");
        FAIL() << "no FileError";
    } catch (const fw::FileError& error) {
        EXPECT_THAT(error.what(), HasSubstr(inMissing.path()));
    }
    // The missing folder is not created on the way either.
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
    // 250 characters fit the usual limit of 255 for a name, but a dot before them and ".tmp-" with
    // six characters after them would make 262. The name has to be shortened for the temporary
    // file.
    const fw::FolderItem longName = temp.child(std::string(250, 'n'));
    fw::writeFileAtomically(longName, "data");
    EXPECT_EQ(fw::readFile(longName), "data");
    EXPECT_EQ(namesIn(temp.item()).size(), 1u);
}

TEST_F(AtomicWriteTest, ALinkedFileIsReplacedWhereTheLinkPoints) {
    // The data file is a link into another folder, through a second link.
    namespace fs = std::filesystem;
    ASSERT_TRUE(temp.child("real").createAsFolder());
    const fw::FolderItem real = temp.child("real").child("Prefs.txt");
    fw::writeFileAtomically(real, "old");
    // This link is relative and resolves against the folder it stands in, while the next one is
    // absolute, so the write has to follow both kinds.
    fs::create_symlink("real/Prefs.txt", temp.child("hop").path());
    fs::create_symlink(temp.child("hop").path(), target.path());

    fw::writeFileAtomically(target, "new");
    // A rename over the path as given would put a regular file in the link's place and leave the
    // real file with its old content.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target.path())));
    EXPECT_EQ(fs::read_symlink(target.path()), temp.child("hop").path());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp.child("hop").path())));
    EXPECT_EQ(fw::readFile(real), "new");
    EXPECT_EQ(fw::readFile(target), "new");
    EXPECT_EQ(permissionsOf(real), 0600u);
    // Both folders are listed because a temporary could be left beside the link or beside the real
    // file.
    EXPECT_THAT(namesIn(temp.item()), ElementsAre("hop", "real", "vault.dat"));
    EXPECT_THAT(namesIn(temp.child("real")), ElementsAre("Prefs.txt"));

    // A link whose file is missing gets it; a loop of links is a failure
    // that leaves the links as they were.
    fs::create_symlink("real/New.txt", temp.child("dangling").path());
    fw::writeFileAtomically(temp.child("dangling"), "made");
    EXPECT_EQ(fw::readFile(temp.child("real").child("New.txt")), "made");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp.child("dangling").path())));
    fs::create_symlink("loop", temp.child("loop").path());
    EXPECT_THROW(fw::writeFileAtomically(temp.child("loop"), "x"), fw::FileError);
    EXPECT_EQ(fs::read_symlink(temp.child("loop").path()), "loop");
}

TEST_F(AtomicWriteTest, CopyFileToReplacesTheDestination) {
    fw::writeFileAtomically(target, "original");
    const fw::FolderItem copy = temp.child("copy.dat");
    fw::writeFileAtomically(copy, "to be replaced");
    target.copyFileTo(copy);
    EXPECT_EQ(fw::readFile(copy), "original");
    EXPECT_EQ(permissionsOf(copy), 0600u);
    // A copy whose source cannot be read must fail before it touches the destination, which keeps
    // its content.
    EXPECT_THROW(temp.child("missing").copyFileTo(copy), fw::FileError);
    EXPECT_EQ(fw::readFile(copy), "original");
}

// A save killed part-way, for real: a child process writes more than it may
// (RLIMIT_FSIZE), and the kernel ends it inside the write.
void killedWhileWriting(const fw::FolderItem& file) {
    // The limit is set in a child because it holds for the process and ends it when it is passed.
    // The helper returns void since the ASSERT macros return from it; a failure here is recorded
    // but does not stop the calling test by itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A write past the size limit raises SIGXFSZ, whose default action ends the process. With
        // 16 bytes allowed and 4096 to write, that happens inside the write of the content.
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            fw::writeFileAtomically(file, std::string(4096, 'n'));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the write had merely thrown, or had succeeded, the child would have reached its _exit and
    // not ended by a signal; the test would then prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut";
}

TEST(AtomicWrite, AWriteKilledPartWayLeavesNoTemporaryBehind) {
    // The temporary file has no name while it is written: a kill leaves the
    // folder as it was, whatever the folder (a team's shared one too).
    TempFolder temp;
    const fw::FolderItem shared = temp.child("team.cxd");
    fw::writeFileAtomically(shared, "the exported file", fw::FileSharing::AsShared);
    // Repeated, because leftovers would pile up if each kill left one.
    for (int kill = 0; kill < 3; ++kill)
        killedWhileWriting(shared);
    // Here the target did not exist before, so not even an empty file of that name may appear.
    killedWhileWriting(temp.child("new.cxd"));
    EXPECT_THAT(namesIn(temp.item()), ElementsAre("team.cxd"));
    EXPECT_EQ(fw::readFile(shared), "the exported file");
}

// Killed as killedWhileWriting is, with room for the note of its temporary.
void killedWritingWithNotes(const fw::FolderItem& file) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The note is itself a file under this limit. 2048 bytes leave room for it, so the kill
        // falls in the 8192 bytes of content and after the name was noted.
        const rlimit limit{2048, 2048};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            fw::writeFileAtomically(file, std::string(8192, 'n'), fw::FileSharing::AsShared);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was not cut";
}

TEST(NotedTemporaries, WithoutUnnamedFilesTheLeftoversAnywhereAreNotedAndRemoved) {
    TempFolder own;
    TempFolder team;
    const fw::FolderItem notes = own.child(".notes");
    // Both settings are made before the forks, so the children inherit them: their temporaries
    // have names from the start, and each name is written to the notes.
    fw::setUnnamedTemporariesAllowed(false);
    fw::setTemporaryNotes(notes);
    const fw::FolderItem shared = team.child("team.cxd");
    fw::writeFileAtomically(shared, "exported", fw::FileSharing::AsShared);
    killedWritingWithNotes(shared);
    killedWritingWithNotes(team.child("other.cxd"));
    // The notes are switched off before the look-alike is written, so that this write cannot alter
    // the entries the two killed children left behind.
    fw::setTemporaryNotes(fw::FolderItem());
    fw::setUnnamedTemporariesAllowed(true);
    ASSERT_EQ(namesIn(team.item()).size(), 3u) << "two leftovers beside the exported file";

    // A look-alike that was never noted is not the program's to remove.
    fw::writeFileAtomically(team.child(".mine.tmp-AbC123"), "the user's");
    // The count covers the files actually removed, here one for each killed write. The look-alike
    // has the right form of name but no note, and stays.
    EXPECT_EQ(fw::removeNotedTemporaries(notes), 2);
    EXPECT_THAT(namesIn(team.item()), ElementsAre(".mine.tmp-AbC123", "team.cxd"));
    EXPECT_EQ(fw::readFile(shared), "exported");
    EXPECT_FALSE(notes.exists()) << "the notes are emptied";
    // With no notes left there is nothing to do, and a missing notes file is no error.
    EXPECT_EQ(fw::removeNotedTemporaries(notes), 0);
}

TEST(NotedTemporaries, TheNamedPathWritesAndCleansUpAsTheUnnamedOneDoes) {
    TempFolder temp;
    const fw::FolderItem target = temp.child("vault.dat");
    fw::setUnnamedTemporariesAllowed(false);
    fw::writeFileAtomically(target, "old");
    ASSERT_EQ(::chmod(target.path().c_str(), 0644), 0);
    fw::writeFileAtomically(target, "new");
    const fw::FolderItem folderInPlace = temp.child("folder.dat");
    ASSERT_TRUE(folderInPlace.child("inside").createAsFolder());
    // The rename over a folder fails after the temporary was written. A named one does not vanish
    // when it is closed, so the write has to remove it itself before it throws.
    EXPECT_THROW(fw::writeFileAtomically(folderInPlace, "data"), fw::FileError);
    fw::setUnnamedTemporariesAllowed(true);
    EXPECT_EQ(fw::readFile(target), "new");
    EXPECT_EQ(permissionsOf(target), 0600u);
    EXPECT_THAT(namesIn(temp.item()), ElementsAre("folder.dat", "vault.dat"));
}

// A write killed for real at its worst moment: the child process stops once
// its temporary has a name, just before the rename, and is killed there.
void killedBeforeTheRename(const fw::FolderItem& file, const fw::FolderItem& notes, bool unnamed,
                           fw::FileSharing sharing) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // These settings and the hook are made in the child alone, so the parent's later writes
        // run without them.
        fw::setUnnamedTemporariesAllowed(unnamed);
        fw::setTemporaryNotes(notes);
        // SIGSTOP cannot be caught or ignored, so the child halts inside the hook, with the
        // temporary named and the rename still to come.
        fw::setBeforeRenameHook([](const std::string&) { ::raise(SIGSTOP); });
        try {
            fw::writeFileAtomically(file, "the new copy", sharing);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    // WUNTRACED lets the wait return when the child stops and not just when it ends. A child that
    // never reached the hook is reported here as ended, and the assertion below turns that into a
    // failure.
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    const bool stopped = WIFSTOPPED(status);
    ::kill(child, SIGKILL);
    // A stopped child still has to be collected after the kill. One that had already ended was
    // collected by the first wait, and a second wait for it would fail.
    if (stopped) {
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(stopped) << "the write never reached its rename";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

bool unnamedFilesIn(const fw::FolderItem& folder) {
    // Asks for an unnamed file in the folder itself, since support depends on the file system. It
    // never gets a name, so closing it leaves nothing behind.
    const int fd = ::open(folder.path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Whichever way the temporary was made, its name was noted before it had it:
// the next start removes what the kill left, in a team's folder too, and the
// leftover was never more readable than the file it was to become.
TEST(NotedTemporaries, AKillBetweenNamingAndRenamingLeavesNothingAfterTheNextStart) {
    struct Case {
        const char* what;
        bool unnamed;
        fw::FileSharing sharing;
        mode_t leftover;
    };
    // The last column is both the mode given to the existing file and the one the leftover must
    // have: a shared write takes over the mode of the file it replaces, and the owner-only one
    // uses 0600.
    const Case cases[] = {
        {"unnamed, shared", true, fw::FileSharing::AsShared, 0644},
        {"unnamed, owner only", true, fw::FileSharing::OwnerOnly, 0600},
        {"named, shared", false, fw::FileSharing::AsShared, 0644},
        {"named, owner only", false, fw::FileSharing::OwnerOnly, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder own;
        TempFolder team;
        if (c.unnamed && !unnamedFilesIn(team.item())) {
            // A failure and not a quiet skip: otherwise half of the cases could go unchecked
            // without being noticed. The named cases still run.
            ADD_FAILURE() << "the test folder's file system has no unnamed files";
            continue;
        }
        const fw::FolderItem notes = own.child(".notes");
        const fw::FolderItem shared = team.child("team.cxd");
        fw::writeFileAtomically(shared, "the exported file", c.sharing);
        ASSERT_EQ(::chmod(shared.path().c_str(), c.leftover), 0);

        // The notes file is set in the child only; the parent hands the same file to the removal
        // below, as a new start of the program would.
        killedBeforeTheRename(shared, notes, c.unnamed, c.sharing);
        const std::vector<std::string> left = namesIn(team.item());
        ASSERT_EQ(left.size(), 2u) << "the named temporary beside the exported file";
        // The list is sorted and a dot comes before any letter, so the leftover is first and
        // team.cxd second.
        const fw::FolderItem leftover = team.child(left[0]);
        EXPECT_THAT(leftover.name(), HasSubstr(".team.cxd.tmp-"));
        EXPECT_EQ(permissionsOf(leftover), c.leftover);
        EXPECT_EQ(fw::readFile(leftover), "the new copy");

        EXPECT_EQ(fw::removeNotedTemporaries(notes), 1);
        EXPECT_THAT(namesIn(team.item()), ElementsAre("team.cxd"));
        EXPECT_EQ(fw::readFile(shared), "the exported file");
        EXPECT_FALSE(notes.exists());
    }
}

// A note lasts only while its write is under way: writes that end, well or
// not, leave the notes empty.
TEST(NotedTemporaries, AWriteThatEndsEndsItsNote) {
    TempFolder own;
    TempFolder temp;
    const fw::FolderItem notes = own.child(".notes");
    fw::setTemporaryNotes(notes);
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        fw::setUnnamedTemporariesAllowed(unnamed);
        fw::writeFileAtomically(temp.child("vault.dat"), "saved");
        EXPECT_FALSE(notes.exists());
        const fw::FolderItem folderInPlace = temp.child("folder.dat");
        // On the second pass the folder is still there from the first, which is as good as having
        // made it.
        ASSERT_TRUE(folderInPlace.child("inside").createAsFolder() || folderInPlace.isDirectory());
        EXPECT_THROW(fw::writeFileAtomically(folderInPlace, "data"), fw::FileError);
        EXPECT_FALSE(notes.exists());
    }
    fw::setTemporaryNotes(fw::FolderItem());
    fw::setUnnamedTemporariesAllowed(true);
    EXPECT_THAT(namesIn(temp.item()), ElementsAre("folder.dat", "vault.dat"));
    EXPECT_EQ(fw::readFile(temp.child("vault.dat")), "saved");
}

TEST(StaleTemporaries, TheLeftoversOfKilledWritesAreRemovedAndNothingElse) {
    TempFolder temp;
    const fw::FolderItem prefs = temp.child("Prefs.txt");
    fw::writeFileAtomically(prefs, "the data file");
    // What a write killed between naming its file and renaming it leaves, or
    // one on a file system without unnamed files.
    const std::string longName(250, 'n');
    // The ending is six letters or digits, here also at its extremes with only Z and only 0. The
    // long name is cut to its first 200 characters, the most a temporary's name carries over.
    for (const std::string& leftover :
         {std::string(".Prefs.txt.tmp-a1B2c3"), std::string(".Prefs.txt.tmp-ZZZZZZ"),
          std::string(".Prefs.txt.tmp-000000"), "." + longName.substr(0, 200) + ".tmp-q9Q9q9"})
        fw::writeFileAtomically(temp.child(leftover), "half");
    ASSERT_EQ(namesIn(temp.item()).size(), 5u)
        << "three leftovers of Prefs.txt, one of the long name";

    // Look-alikes that are no leftover of the program's, or not its to remove.
    const std::vector<std::string> kept = {
        "Prefs.txt",
        ".Prefs.txt.tmp-AbC12",                       // five letters
        ".Prefs.txt.tmp-AbC1234",                     // seven
        ".Prefs.txt.tmp-AbC_12",                      // not a letter or digit
        "Prefs.txt.tmp-AbC123",                       // no leading dot
        "..tmp-AbC123",                               // no name
        ".Prefs.txt.tmp-AbC123~",                     // more after it
        "." + std::string(201, 'n') + ".tmp-AbC123",  // a name longer than is ever cut
    };
    for (const std::string& name : kept) {
        if (name != "Prefs.txt") fw::writeFileAtomically(temp.child(name), "keep");
    }
    // A folder and a link with fitting names are left alone as well, since a temporary is a
    // regular file.
    ASSERT_TRUE(temp.child(".Folder.tmp-AbC123").createAsFolder());
    fw::writeFileAtomically(temp.child("elsewhere"), "target");
    std::filesystem::create_symlink("elsewhere", temp.child(".Link.tmp-AbC123").path());
    fw::writeFileAtomically(temp.child(".Other.txt.tmp-AbC123"), "another user's");
    // Giving a file to another user normally needs root, so the result decides whether this case
    // can be tested. A group of -1 leaves the group as it is.
    const bool otherUser = ::chown(temp.child(".Other.txt.tmp-AbC123").path().c_str(),
                                   ::geteuid() + 1, static_cast<gid_t>(-1)) == 0;
    if (!otherUser) {
        // Not run as root: no file of another user can be made here.
        ASSERT_TRUE(temp.child(".Other.txt.tmp-AbC123").remove());
    }

    // The three leftovers of Prefs.txt and the one of the long name.
    EXPECT_EQ(fw::removeStaleTemporaries(temp.item()), 4);
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".Folder.tmp-AbC123", ".Link.tmp-AbC123", "elsewhere"});
    if (otherUser) expected.push_back(".Other.txt.tmp-AbC123");
    // Sorted as plain strings, to match the order in which namesIn returns the names.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(temp.item()), expected);
    EXPECT_EQ(fw::readFile(prefs), "the data file");
    EXPECT_EQ(fw::readFile(temp.child("elsewhere")), "target");

    // A second run finds nothing more, and a missing or unset folder counts as one without
    // leftovers.
    EXPECT_EQ(fw::removeStaleTemporaries(temp.item()), 0);
    EXPECT_EQ(fw::removeStaleTemporaries(temp.child("missing")), 0);
    EXPECT_EQ(fw::removeStaleTemporaries(fw::FolderItem()), 0);
}

TEST(AtomicWrite, ASharedFileKeepsItsPermissionsAndANewOneGetsTheUmasks) {
    struct Case {
        const char* name;
        mode_t existing;  // 0: no file there yet
        mode_t umask;
        fw::FileSharing sharing;
        mode_t expected;
    };
    // An existing shared file keeps its mode whatever the umask: 0644 survives 077, and 0664 keeps
    // its group write bit under 022. A new one starts from 0666 less the umask, so 022 gives 0644
    // and 027 gives 0640. Owner-only data gets 0600 in both situations.
    const Case cases[] = {
        {"shared, replaced", 0644, 077, fw::FileSharing::AsShared, 0644},
        {"shared, replaced, group-writable", 0664, 022, fw::FileSharing::AsShared, 0664},
        {"shared, new, umask 022", 0, 022, fw::FileSharing::AsShared, 0644},
        {"shared, new, umask 027", 0, 027, fw::FileSharing::AsShared, 0640},
        {"own data, replaced", 0644, 022, fw::FileSharing::OwnerOnly, 0600},
        {"own data, new", 0, 0, fw::FileSharing::OwnerOnly, 0600},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        const fw::FolderItem file = temp.child("team.cxd");
        if (c.existing != 0) {
            fw::writeFileAtomically(file, "old");
            ASSERT_EQ(::chmod(file.path().c_str(), c.existing), 0);
        }
        // Set only now, so that it bears on the write under test and not on preparing the old
        // file.
        const mode_t previous = ::umask(c.umask);
        fw::writeFileAtomically(file, "new", c.sharing);
        ::umask(previous);
        EXPECT_EQ(fw::readFile(file), "new") << c.name;
        EXPECT_EQ(permissionsOf(file), c.expected) << c.name;
        EXPECT_THAT(namesIn(temp.item()), ElementsAre("team.cxd")) << c.name;
    }
}

TEST(ReadRegularFile, OnlyARegularFileWithinTheLimitIsRead) {
    TempFolder temp;
    const fw::FolderItem file = temp.child("News.txt");
    fw::writeFileAtomically(file, std::string(1000, 'n'));
    // The limit is inclusive: 1000 bytes pass a limit of 1000. One byte too many throws; the
    // content is not cut to fit.
    EXPECT_EQ(fw::readRegularFile(file, 1000), std::string(1000, 'n'));
    EXPECT_THROW(fw::readRegularFile(file, 999), fw::FileError);
    // An absent file gives an empty optional, which callers can tell from a file that is there but
    // cannot be used; that one throws.
    EXPECT_EQ(fw::readRegularFile(temp.child("missing"), 1000), std::nullopt);
    EXPECT_EQ(fw::readRegularFile(fw::FolderItem(), 1000), std::nullopt);
    EXPECT_THROW(fw::readRegularFile(temp.item(), 1000), fw::FileError);

    // A FIFO is never opened: the read neither blocks nor succeeds.
    const fw::FolderItem fifo = temp.child("fifo");
    ASSERT_EQ(::mkfifo(fifo.path().c_str(), 0600), 0);
    const auto refusedInTime = [](const fw::FolderItem& item) {
        // A check that failed inside the child would not reach the parent's results, so the
        // outcome is passed back as a number: 0 for refused, 1 for read.
        return testsupport::resultInBoundedChild([&] {
            try {
                fw::readRegularFile(item, 1000);
                return 1;
            } catch (const fw::FileError&) {
                return 0;
            }
        });
    };
    EXPECT_EQ(refusedInTime(fifo), 0);
    // Nor is a copy made of one.
    const int copied = testsupport::resultInBoundedChild([&] {
        try {
            fifo.copyFileTo(temp.child("copy"));
            return 1;
        } catch (const fw::FileError&) {
            return 0;
        }
    });
    EXPECT_EQ(copied, 0);
    // The refusal has to come before the destination is created.
    EXPECT_FALSE(temp.child("copy").exists());
}

TEST(ReadFile, AFolderIsUnreadable) {
    TempFolder temp;
    // On Linux a folder can be opened for reading and it is the read that fails, so a successful
    // open must not be taken for a readable file.
    EXPECT_THROW(fw::readFile(temp.item()), fw::FileError);
}

}  // namespace
