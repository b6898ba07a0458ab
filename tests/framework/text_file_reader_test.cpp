// The import files' reader: the encodings a file may come in, its line ends,
// and the files it refuses.
#include "framework/text_file_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "framework/text.h"
#include "support/temp_folder.h"

namespace {

using fw::ByteFallback;

// bytes is a std::string rather than a char pointer so that the NUL bytes of UTF-16 text count,
// given an explicit length. text is the expected result in UTF-8.
struct DecodeCase {
    const char* what;
    std::string bytes;
    ByteFallback fallback;
    std::string text;
};

// A mark at the start or valid UTF-8 settles the encoding by itself. The fallback decides for
// bytes that are neither, so "caf\xC3\xA9" gives é even with Mac Roman asked for.
TEST(DecodeTextBytes, ReadsEachEncodingAFileMayComeIn) {
    const std::string e = fw::chr(0xE9);  // é
    // Some literals are split because a hex escape takes in every hex digit after it: "\xBFa"
    // would be one escape, not BF and then a. The surrogate pair 3D D8 00 DE is D83D DE00 in
    // little-endian order, which is 10000 + (3D << 10) + 200 = 1F600 in hex. A surrogate without
    // its partner becomes U+FFFD, and the letter after it is still read.
    const DecodeCase cases[] = {
        {"plain ASCII", "abc", ByteFallback::Windows1252, "abc"},
        {"UTF-8 kept", "caf\xC3\xA9", ByteFallback::MacRoman, "caf" + e},
        {"UTF-8 mark dropped",
         "\xEF\xBB\xBF"
         "a\r",
         ByteFallback::Windows1252, "a\r"},
        {"UTF-8 mark dropped before the table too",
         "\xEF\xBB\xBF"
         "caf\xE9",
         ByteFallback::Windows1252, "caf" + e},
        {"Windows-1252", "caf\xE9 \x80", ByteFallback::Windows1252,
         "caf" + e + " " + fw::chr(0x20AC)},
        {"Windows-1252 quotes", "\x93q\x94", ByteFallback::Windows1252,
         fw::chr(0x201C) + "q" + fw::chr(0x201D)},
        {"Mac Roman", "caf\x8E", ByteFallback::MacRoman, "caf" + e},
        {"Mac Roman's not sign",
         "a\xC2"
         "b",
         ByteFallback::MacRoman, "a" + fw::chr(0xAC) + "b"},
        {"one bad byte makes the whole file single-byte", "\xC3\xA9\xE9", ByteFallback::Windows1252,
         fw::chr(0xC3) + fw::chr(0xA9) + e},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", ByteFallback::Windows1252,
         fw::chr(0xC0) + fw::chr(0xAF)},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "a\0\xE9\0",
                     6),
         ByteFallback::Windows1252, "a" + e},
        {"UTF-16 BE", std::string("\xFE\xFF\0a\0\xE9", 6), ByteFallback::Windows1252, "a" + e},
        {"UTF-16 pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), ByteFallback::Windows1252,
         "\xF0\x9F\x98\x80"},
        {"UTF-16 lone surrogate",
         std::string("\xFF\xFE\x00\xD8"
                     "a\0",
                     6),
         ByteFallback::Windows1252,
         "\xEF\xBF\xBD"
         "a"},
        {"empty", "", ByteFallback::MacRoman, ""},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fw::decodeTextBytes(c.bytes, c.fallback), c.text);
    }
}

// A format that programs on both systems write is read in the encoding the
// file itself shows: Mac Roman where its lines end in CR alone, else
// Windows-1252.
TEST(DecodeTextBytes, AFileFromEitherSystemIsReadInItsOwnEncoding) {
    const ByteFallback either = ByteFallback::MacRomanUnlessWindows;
    // These three tell the tables apart, as their bytes differ: the euro sign is 80 in
    // Windows-1252 and DB in Mac Roman, ä is E4 or 8A, the not sign AC or C2. A wrong choice of
    // table therefore shows in the text.
    const std::string euro = fw::chr(0x20AC), ae = fw::chr(0xE4), notSign = fw::chr(0xAC);
    // A single LF anywhere, alone or after a CR, is enough for Windows-1252, and so is a text with
    // no CR. The line ends count just for the undecided fallback: a caller that names one table
    // gets it whatever the ends are, and valid UTF-8 comes before both.
    const DecodeCase cases[] = {
        {"CR LF: Windows",
         "Geh\x80im!\tGer\xE4te\tA\xAC"
         "B\r\n",
         either, "Geh" + euro + "im!\tGer" + ae + "te\tA" + notSign + "B\r\n"},
        {"CR alone: Mac",
         "Geh\xDBim!\tGer\x8Ate\tA\xC2"
         "B\r",
         either, "Geh" + euro + "im!\tGer" + ae + "te\tA" + notSign + "B\r"},
        {"one CR LF among CRs: Windows", "a\r\x80\r\n", either, "a\r" + euro + "\r\n"},
        {"no CR, a Windows sign: Windows", "\x93q\x94\n", either,
         fw::chr(0x201C) + "q" + fw::chr(0x201D) + "\n"},
        {"LF alone, no byte of 0x80 to 0x9F: Windows", "Ger\xE4te\nB\xFCro\n", either,
         "Ger" + ae + "te\nB" + fw::chr(0xFC) + "ro\n"},
        {"one line with no end: Windows",
         "Gr\xFC\xDF"
         "e",
         either, "Gr" + fw::chr(0xFC) + fw::chr(0xDF) + "e"},
        {"CRs and one LF alone: Windows", "a\rb\n\xE4\r", either, "a\rb\n" + ae + "\r"},
        {"CR alone, no byte of 0x80 to 0x9F: Mac", "caf\xDB\r", either, "caf" + euro + "\r"},
        {"Mac Roman stays Mac Roman", "Geh\xDBim!\r\n", ByteFallback::MacRoman,
         "Geh" + euro + "im!\r\n"},
        {"Windows-1252 stays Windows-1252", "Geh\x80im!\r", ByteFallback::Windows1252,
         "Geh" + euro + "im!\r"},
        {"UTF-8 is UTF-8", "Geh\xE2\x82\xACim!\r\n", either, "Geh" + euro + "im!\r\n"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fw::decodeTextBytes(c.bytes, c.fallback), c.text);
    }
}

// The lines are views into the text passed in. The literals here live as long as the program, but
// other callers must keep their text alive while they use the lines.
TEST(SplitLines, EndsALineAtCRLFOrBoth) {
    using Lines = std::vector<std::string_view>;
    // Empty text has no lines at all, whereas splitFields gives one empty field for it.
    EXPECT_EQ(fw::splitLines(""), Lines{});
    EXPECT_EQ(fw::splitLines("a"), (Lines{"a"}));
    EXPECT_EQ(fw::splitLines("a\rb\nc\r\nd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(fw::splitLines("a\r\n"), (Lines{"a"})) << "a last line end starts no line";
    // The first CR ends "a", the CR LF pair ends an empty line, one LF ends "b" and the last LF
    // ends another empty line.
    EXPECT_EQ(fw::splitLines("a\r\r\nb\n\n"), (Lines{"a", "", "b", ""}));
    EXPECT_EQ(fw::splitLines("\n\r"), (Lines{"", ""})) << "LF then CR is two ends";
}

TEST(ReadTextFile, ReadsDecodesAndRefuses) {
    testsupport::TempFolder folder;
    const fw::FolderItem file = folder.child("in.txt");
    fw::writeFileAtomically(file, "\xEF\xBB\xBFline 1\rline 2");
    const fw::TextFileRead read = fw::readTextFile(file, ByteFallback::Windows1252);
    ASSERT_EQ(read.status, fw::TextFileRead::Status::Read);
    EXPECT_EQ(read.text, "line 1\rline 2");

    // A missing file and a folder give the same status, so a caller cannot tell them apart by it.
    EXPECT_EQ(fw::readTextFile(folder.child("missing.txt"), ByteFallback::MacRoman).status,
              fw::TextFileRead::Status::CannotOpen);
    EXPECT_EQ(fw::readTextFile(folder.item(), ByteFallback::MacRoman).status,
              fw::TextFileRead::Status::CannotOpen);

    // One byte over the limit, as a sparse file.
    const fw::FolderItem large = folder.child("large.txt");
    // The file has to exist first, since truncate changes a file's length but creates none.
    fw::writeFileAtomically(large, "x");
    ASSERT_EQ(::truncate(large.path().c_str(), fw::kTextFileLimit + 1), 0);
    EXPECT_EQ(fw::readTextFile(large, ByteFallback::Windows1252).status,
              fw::TextFileRead::Status::TooLarge);
    // The limit itself is still allowed: the same file, one byte shorter, is read.
    ASSERT_EQ(::truncate(large.path().c_str(), fw::kTextFileLimit), 0);
    const fw::TextFileRead atLimit = fw::readTextFile(large, ByteFallback::Windows1252);
    EXPECT_EQ(atLimit.status, fw::TextFileRead::Status::Read);
    // The bytes are an x and then the zeros that fill the hole. They are ASCII, so decoding keeps
    // their number and the sizes can be compared directly.
    EXPECT_EQ(atLimit.text.size(), static_cast<size_t>(fw::kTextFileLimit));
}

}  // namespace
