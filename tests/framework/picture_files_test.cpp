// Pictures from files: any format for openPicture, PNG only and header first
// for the PNG reader, and never a FIFO or device opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "framework/executable_file.h"
#include "framework/picture_file.h"
#include "framework/png_reader.h"
#include "support/png_files.h"
#include "support/temp_folder.h"

namespace {

using testsupport::pngBytes;
using testsupport::writeBytes;
using Outcome = fw::PngReader::Outcome;

TEST(PngHeaderSize, IsReadFromTheIhdrChunkAlone) {
    const std::string png = pngBytes(26, 27);
    EXPECT_EQ(fw::pngHeaderSize(png), (fw::PictureSize{26, 27}));
    // 24 bytes are just enough: 8 of signature, 4 of chunk length, 4 of chunk type, then 4 each
    // for width and height. The 23 bytes tried below lack the last byte of the height.
    EXPECT_EQ(fw::pngHeaderSize(png.substr(0, 24)), (fw::PictureSize{26, 27}));

    std::string zeroWide = png;
    // Bytes 16 to 19 hold the width; a width of zero is refused.
    zeroWide.replace(16, 4, std::string(4, '\0'));
    std::string hugeHigh = png;
    // The length is passed because the literal contains null bytes and would otherwise end after
    // the first one. Read high byte first, it is 2147483648, one more than a signed 32-bit number
    // can hold.
    hugeHigh.replace(20, 4, "\x80\0\0\0", 4);
    std::string otherChunk = png;
    // Bytes 12 to 15 name the chunk. The size counts only if the first chunk is IHDR, even when
    // the numbers behind it are intact.
    otherChunk.replace(12, 4, "IDAT");
    std::string badSignature = png;
    badSignature[1] = 'p';
    for (const std::string& bytes :
         {png.substr(0, 23), zeroWide, hugeHigh, otherChunk, badSignature,
          testsupport::pictureBytes(26, 27, "BMP"), std::string()})
        EXPECT_EQ(fw::pngHeaderSize(bytes), std::nullopt);
}

class PictureFilesTest : public ::testing::Test {
protected:
    // Gives only a path inside the test's folder; the file need not exist, which the tests of
    // missing files rely on.
    fw::FolderItem file(const std::string& name) const { return folder_.child(name); }

private:
    testsupport::TempFolder folder_;
};

TEST_F(PictureFilesTest, ThePngReaderDecodesOnlyAPngOfTheExpectedSize) {
    const fw::PngReader reader(50000);
    writeBytes(file("right.png"), pngBytes(25, 25));
    const fw::PngReader::Result right = reader.open(file("right.png"), {25, 25});
    EXPECT_EQ(right.outcome, Outcome::Picture);
    EXPECT_EQ(right.picture.width(), 25);
    EXPECT_FALSE(right.picture.transparent());

    EXPECT_EQ(reader.open(file("right.png"), {25, 26}).outcome, Outcome::WrongSize);
    // Only the header is looked at for the size: the broken rest is never
    // decoded when the size is wrong, and refused when it is right.
    writeBytes(file("cut.png"), pngBytes(25, 25).substr(0, 40));
    // 40 bytes keep the signature and the whole IHDR chunk, 8 + 25 = 33, so the size can still be
    // read although the image data is cut off.
    EXPECT_EQ(reader.open(file("cut.png"), {31, 31}).outcome, Outcome::WrongSize);
    EXPECT_EQ(reader.open(file("cut.png"), {25, 25}).outcome, Outcome::NoPicture);

    for (const char* format : {"BMP", "JPG", "PPM"}) {
        // The name still ends in .png, so the refusal must come from the content.
        writeBytes(file("other.png"), testsupport::pictureBytes(25, 25, format));
        EXPECT_EQ(reader.open(file("other.png"), {25, 25}).outcome, Outcome::NoPicture) << format;
    }
    EXPECT_EQ(reader.open(file("missing.png"), {25, 25}).outcome, Outcome::NoPicture);
    EXPECT_EQ(reader.open(fw::FolderItem(), {25, 25}).outcome, Outcome::NoPicture);
}

TEST_F(PictureFilesTest, ThePngReaderRefusesAFileOfTheLimitOrMore) {
    const fw::PngReader reader(50000);
    const std::string png = pngBytes(31, 31);
    // The limit itself is already too long: 49999 bytes pass, 50000 do not.
    for (const auto& [length, outcome] :
         {std::pair{49999, Outcome::Picture}, std::pair{50000, Outcome::NoPicture},
          std::pair{50001, Outcome::NoPicture}}) {
        writeBytes(file("padded.png"), testsupport::paddedPng(png, length));
        // Makes sure the padding gave the intended length; otherwise the outcome would say nothing
        // about the limit.
        ASSERT_EQ(file("padded.png").length(), length);
        EXPECT_EQ(reader.open(file("padded.png"), {31, 31}).outcome, outcome) << length;
    }
}

TEST_F(PictureFilesTest, NothingButARegularFileIsOpened) {
    const fw::PngReader reader(50000);
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so code that
    // opened it would hang the test. Likewise /dev/zero never reaches an end.
    ASSERT_EQ(::mkfifo(file("fifo.png").path().c_str(), 0600), 0);
    ASSERT_TRUE(file("folder.png").createAsFolder());
    for (const fw::FolderItem& item :
         {file("fifo.png"), file("folder.png"), fw::FolderItem("/dev/zero")}) {
        SCOPED_TRACE(item.path());
        EXPECT_EQ(reader.open(item, {25, 25}).outcome, Outcome::NoPicture);
        EXPECT_TRUE(fw::openPicture(item).isNull());
    }
    // A link is followed to what it points to.
    writeBytes(file("real.png"), pngBytes(4, 5));
    // The target is relative and is resolved from the link's own folder, not from the working
    // directory.
    std::filesystem::create_symlink("real.png", file("link.png").path());
    EXPECT_EQ(reader.open(file("link.png"), {4, 5}).outcome, Outcome::Picture);
    EXPECT_EQ(fw::openPicture(file("link.png")).height(), 5);
}

TEST_F(PictureFilesTest, AFileThatCannotBeReadIsAFileErrorForTheReaderAndNoPictureOtherwise) {
    // Reading /proc/self/mem from its start fails: no page is mapped there.
    std::filesystem::create_symlink("/proc/self/mem", file("mem.png").path());
    // The link leads to something that counts as a regular file, so it gets past the check of the
    // file type and fails only when read. The reader throws here, so a caller can tell a read
    // failure from a file that holds no usable picture.
    EXPECT_THROW(fw::PngReader(50000).open(file("mem.png"), {25, 25}), fw::FileError);
    EXPECT_TRUE(fw::openPicture(file("mem.png")).isNull());
}

TEST_F(PictureFilesTest, OpenPictureReadsAnyFormatItKnows) {
    for (const char* format : {"PNG", "BMP", "JPG"}) {
        // The file name has no extension, so the format has to be found from the bytes. Each round
        // overwrites the same file.
        writeBytes(file("picture"), testsupport::pictureBytes(7, 3, format));
        const fw::Picture picture = fw::openPicture(file("picture"));
        EXPECT_EQ(picture.width(), 7) << format;
        EXPECT_EQ(picture.height(), 3) << format;
        EXPECT_FALSE(picture.transparent());
    }
    writeBytes(file("text.png"), "hello");
    EXPECT_TRUE(fw::openPicture(file("text.png")).isNull());
    EXPECT_TRUE(fw::openPicture(file("missing.png")).isNull());
}

TEST(ExecutableFile, IsTheRunningProgramUnlessATestSetsAnother) {
    // On Linux, /proc/self/exe is a link to the program that is running, here the test program.
    EXPECT_EQ(fw::executableFile().path(),
              std::filesystem::read_symlink("/proc/self/exe").string());
    fw::setExecutableFile("/opt/custodex/bin/custodex");
    EXPECT_EQ(fw::executableFile().path(), "/opt/custodex/bin/custodex");
    // Takes the override back. It is kept for the whole process, so later tests would otherwise
    // see the made-up path.
    fw::setExecutableFile("");
    EXPECT_EQ(fw::executableFile().path(),
              std::filesystem::read_symlink("/proc/self/exe").string());
}

}  // namespace
