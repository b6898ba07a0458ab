#include "framework/binary_stream.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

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
    stream->write(std::string("\0third\n", 7));
    stream->flush();
    EXPECT_EQ(fw::readFile(log), std::string("first\nsecond\n\0third\n", 20));
}

TEST(BinaryStream, CreatesAMissingFileOwnerOnly) {
    TempFolder temp;
    const fw::FolderItem log = temp.child("new.log");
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

}  // namespace
