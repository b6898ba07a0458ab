/*
 * Checks a lock between programs that is kept in a file named after the mutex. The fixture
 * redirects XDG_RUNTIME_DIR to a temporary folder before each test, so the lock files of real
 * programs are not touched, and restores it afterwards. Mutex objects of the same name then
 * compete for one file: TryEnter answers false if another holder has it and throws if the file
 * cannot be used. The last test also passes the holder's name through to whoever was refused.
 */
#include "framework/named_mutex.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/temp_folder.h"

namespace {

// Points the lock files into a folder of the test's own.
class NamedMutexTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // The value is copied because the setenv below may invalidate the pointer that getenv
        // returned.
        if (old != nullptr) saved_ = old;
        // Kept apart from the text so that a variable that was unset is unset again, not left set
        // but empty.
        hadOld_ = old != nullptr;
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_)
            setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    testsupport::TempFolder runtime_;
    std::string saved_;
    bool hadOld_ = false;
};

TEST_F(NamedMutexTest, ASecondHolderIsRefusedUntilTheFirstLeaves) {
    fw::NamedMutex first("Custodex");
    fw::NamedMutex second("Custodex");
    ASSERT_TRUE(first.TryEnter());
    EXPECT_TRUE(first.TryEnter()) << "the holder itself is not refused";
    // Both objects live in one process, so exclusion must work per object and not merely per
    // process.
    EXPECT_FALSE(second.TryEnter());
    first.Leave();
    EXPECT_TRUE(second.TryEnter());
}

TEST_F(NamedMutexTest, OtherNamesDoNotConflict) {
    fw::NamedMutex first("Custodex");
    fw::NamedMutex other("Roamdex");
    ASSERT_TRUE(first.TryEnter());
    EXPECT_TRUE(other.TryEnter());
}

TEST_F(NamedMutexTest, TheLockFileStaysInTheRuntimeFolderWhateverTheName) {
    EXPECT_EQ(fw::NamedMutex::lockFilePath("Custodex"), runtime_.path() + "/Custodex.lock");
    // Each dot and slash becomes an underscore: the three characters of "../" give "___" and the
    // later slash one more, so the name cannot climb out of the folder.
    EXPECT_EQ(fw::NamedMutex::lockFilePath("../x/y"), runtime_.path() + "/___x_y.lock");
}

TEST_F(NamedMutexTest, WithoutARuntimeFolderTheUserIdNamesTheLock) {
    unsetenv("XDG_RUNTIME_DIR");
    const std::string path = fw::NamedMutex::lockFilePath("Custodex");
    EXPECT_NE(path.find("Custodex-" + std::to_string(getuid()) + ".lock"), std::string::npos);
}

TEST_F(NamedMutexTest, AProcessThatDiesHoldingTheLockLeavesNoStaleLock) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        fw::NamedMutex held("Custodex");
        // Ends without releasing anything, as a crash does.
        _exit(held.TryEnter() ? 0 : 1);
    }
    int status = 0;
    // The child must be gone before the lock is tried again, or a refusal could come from a live
    // holder.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    fw::NamedMutex after("Custodex");
    EXPECT_TRUE(after.TryEnter());
}

TEST_F(NamedMutexTest, ALinkPlantedAsTheLockFileIsNotFollowed) {
    const std::string target = runtime_.path() + "/target";
    // The target does not exist, so opening the link with creation allowed would make a new file
    // there.
    ASSERT_EQ(symlink(target.c_str(), fw::NamedMutex::lockFilePath("Custodex").c_str()), 0);
    fw::NamedMutex mutex("Custodex");
    EXPECT_THROW(mutex.TryEnter(), fw::LockFileError) << "no holder: the file is refused";
    EXPECT_FALSE(mutex.held());
    EXPECT_NE(access(target.c_str(), F_OK), 0) << "nothing was created through the link";
}

// Only a lock held by another holder answers false; a file that cannot be
// used says why.
TEST_F(NamedMutexTest, ALockFileThatCannotBeOpenedIsAnErrorWithItsReason) {
    const std::string path = fw::NamedMutex::lockFilePath("Custodex");
    // A folder of that name makes opening the lock file fail even for its owner.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    fw::NamedMutex mutex("Custodex");
    try {
        mutex.TryEnter();
        ADD_FAILURE() << "a folder in the lock file's place was taken for a lock";
    } catch (const fw::LockFileError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.reason(), "Is a directory");
    }
    EXPECT_FALSE(mutex.held());
}

}  // namespace

namespace {

// The holder's name reaches whoever finds the lock taken, plain text only,
// in a file only its owner reads; a holder that wrote none is told as none.
TEST_F(NamedMutexTest, AFinderOfTheTakenLockReadsTheHoldersName) {
    fw::NamedMutex holder("Custodex");
    ASSERT_TRUE(holder.TryEnter());
    fw::NamedMutex finder("Custodex");
    EXPECT_FALSE(finder.TryEnter());
    EXPECT_EQ(finder.otherHolder(), "") << "no name written yet";

    holder.setHolderName("Roamdex");
    // TryEnter is repeated before each look at the name, because the refused attempt is what finds
    // the holder.
    EXPECT_FALSE(finder.TryEnter());
    EXPECT_EQ(finder.otherHolder(), "Roamdex");
    struct stat info {};
    ASSERT_EQ(stat(fw::NamedMutex::lockFilePath("Custodex").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The return, quotes and angle brackets are dropped, leaving "Evilnameb" with 9 characters. 23
    // of the 80 x's follow, which makes 32: the limit counts the characters kept, not those given.
    holder.setHolderName("Evil\r\"name\"<b>" + std::string(80, 'x'));
    EXPECT_FALSE(finder.TryEnter());
    EXPECT_EQ(finder.otherHolder(), "Evilnameb" + std::string(23, 'x'));

    holder.Leave();
    ASSERT_TRUE(finder.TryEnter());
    EXPECT_EQ(finder.otherHolder(), "");
    fw::NamedMutex third("Custodex");
    // The finder now holds the lock and has set no name, so a name read here could only be left
    // over from the first holder.
    EXPECT_FALSE(third.TryEnter());
    EXPECT_EQ(third.otherHolder(), "") << "a holder that left took its name along";
}

}  // namespace
