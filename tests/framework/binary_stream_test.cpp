/*
 * Exercises the append stream on real files: where the bytes land, which permissions a new file
 * gets, what a closed stream does with a write, and which kinds of path are refused. Contents are
 * read back with fw::readFile and not through the stream, so the checks see what reached the file.
 * Opens that could block run in a bounded child process, where a hang comes back as a wrong result
 * and does not stall the whole test run.
 */
#include "framework/binary_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/bounded_run.h"
#include "support/temp_folder.h"

namespace {

using testsupport::TempFolder;

TEST(BinaryStream, AppendsToTheEndOfAnExistingFile) {
    TempFolder temp;
    const fw::FolderItem log = temp.child("log.txt");
    fw::writeFileAtomically(log, "first\n");

    auto stream = fw::BinaryStream::openForAppend(log);
    ASSERT_TRUE(stream->isOpen());
    stream->write("second\n");
    // Each write reaches the file at once: a reader sees it without a flush.
    EXPECT_EQ(fw::readFile(log), "first\nsecond\n");
    // The length is given because the text begins with a NUL; built from the pointer alone the
    // string would be empty. The 7 bytes are the NUL, five letters and the newline, and the 20
    // below are 6 + 7 + 7.
    stream->write(std::string("\0third\n", 7));
    stream->flush();
    EXPECT_EQ(fw::readFile(log), std::string("first\nsecond\n\0third\n", 20));
}

TEST(BinaryStream, CreatesAMissingFileOwnerOnly) {
    TempFolder temp;
    const fw::FolderItem log = temp.child("new.log");
    // With the umask cleared nothing is taken from the mode the open asks for, so the 0600 below
    // must come from the stream itself. The umask belongs to the whole process and is put back
    // straight after the open.
    const mode_t previous = ::umask(0);
    auto stream = fw::BinaryStream::openForAppend(log);
    ::umask(previous);
    stream->write("x");
    struct stat info {};
    ASSERT_EQ(::stat(log.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(fw::readFile(log), "x");
}

TEST(BinaryStream, AWriteAfterCloseIsDropped) {
    TempFolder temp;
    const fw::FolderItem log = temp.child("log.txt");
    auto stream = fw::BinaryStream::openForAppend(log);
    stream->write("kept");
    stream->close();
    EXPECT_FALSE(stream->isOpen());
    EXPECT_NO_THROW(stream->write("dropped"));
    stream->close();  // again: nothing happens
    EXPECT_EQ(fw::readFile(log), "kept");
}

TEST(BinaryStream, OpeningInAMissingFolderThrows) {
    TempFolder temp;
    EXPECT_THROW(fw::BinaryStream::openForAppend(temp.child("missing").child("log.txt")),
                 fw::FileError);
}

TEST(BinaryStream, OnlyARegularFileIsOpenedAndNothingElseBlocksTheOpen) {
    TempFolder temp;
    const fw::FolderItem fifo = temp.child("fifo.log");
    ASSERT_EQ(::mkfifo(fifo.path().c_str(), 0600), 0);
    // With a reader at the other end a FIFO opens at once, and must still be
    // refused; without one the open must neither block nor succeed.
    const int reader = ::open(fifo.path().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const fw::FolderItem real = temp.child("real.log");
    fw::writeFileAtomically(real, "kept");
    // The link's target is a regular file that could be appended to, so the link itself is the
    // reason for the refusal.
    const fw::FolderItem link = temp.child("link.log");
    std::filesystem::create_symlink(real.path(), link.path());
    ASSERT_TRUE(temp.child("folder.log").createAsFolder());

    struct Case {
        const char* name;
        fw::FolderItem file;
        bool withReader;
    };
    const Case cases[] = {{"a FIFO with a reader", fifo, true},
                          {"a FIFO without one", fifo, false},
                          {"a link to a regular file", link, false},
                          {"a folder", temp.child("folder.log"), false},
                          {"a device", fw::FolderItem("/dev/null"), false}};
    for (const Case& c : cases) {
        // Closing the test's own reader turns the same FIFO into the one without a reader, so that
        // case has to stand after the one with a reader in the table.
        if (!c.withReader && reader >= 0 && c.file == fifo) ::close(reader);
        // 0: refused with FileError; 1: opened; -1: hung or crashed.
        const int result = testsupport::resultInBoundedChild([&] {
            try {
                fw::BinaryStream::openForAppend(c.file)->write("entry\n");
                return 1;
            } catch (const fw::FileError&) {
                return 0;
            }
        });
        EXPECT_EQ(result, 0) << c.name;
    }
    EXPECT_EQ(fw::readFile(real), "kept") << "nothing written through the link";
}

}  // namespace
