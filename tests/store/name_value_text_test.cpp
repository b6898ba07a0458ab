// The record form of name/value texts and the sequential readers of the
// first product generation's texts.
#include "store/name_value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "store_files_fixture.h"

namespace {

using namespace Store;
using storefiles::StoreFilesTest;

// Checks how a record of key, blank and value is split, written and counted, and how older texts
// are read from the front in order. The writing side ends a record with one CR, and the counting
// and reading sides rely on that CR as the only record boundary. The sequential calls share two
// pieces of state: the caller's string, shortened as records are consumed, and
// Store::prefKeyMissing, which tells an absent key from an empty value. Their order therefore
// matters, since each read starts where the last successful one stopped.
TEST(NameValueRecord, SplitsAtTheFirstBlankAndSkipsMalformedRecords) {
    struct Case {
        const char* record;
        bool valid;
        const char* key;
        const char* value;
    };
    // Only the first blank splits, so "12:30 pm" keeps its inner blank and trailing blanks stay in
    // the value. A leading blank would leave the key empty, which makes the record malformed,
    // while a line feed is an ordinary byte of the key.
    const Case cases[] = {
        {"xAutoLockTimex 60000", true, "xAutoLockTimex", "60000"},
        {"xSkinNamex ", true, "xSkinNamex", ""},
        {"xOnlineSyncTimex 12:30 pm", true, "xOnlineSyncTimex", "12:30 pm"},
        {"xNotex trailing  ", true, "xNotex", "trailing  "},
        {"xNoBlankx", false, "", ""},
        {"", false, "", ""},
        {" xLeadingBlankx 1", false, "", ""},
        {"\nxAfterLFx 1", true, "\nxAfterLFx", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const auto record = splitRecord(c.record);
        // Stops the test on a mismatch, because the lines below dereference the optional.
        ASSERT_EQ(record.has_value(), c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(record->key, c.key);
        EXPECT_EQ(record->value, c.value);
    }
}

// The closing CR must be the only one in the record: a lone CR in the value becomes a tab, and a
// CR LF pair becomes a single tab, not two.
TEST(NameValueRecord, WritesOneLineWhateverTheValueHolds) {
    EXPECT_EQ(nameValueRecord("xSkinNamex", ""), "xSkinNamex \r");
    EXPECT_EQ(nameValueRecord("xNamex", "a b "), "xNamex a b \r");
    // A line break in a value must not start a record of its own.
    EXPECT_EQ(nameValueRecord("xName1x", "evil\rxCountx 9\r\nx"), "xName1x evil\txCountx 9\tx\r");
    EXPECT_EQ(numberedKey("xServiceName", 12), "xServiceName12x");
    EXPECT_EQ(CommonModule::booleanText(true), "true");
    EXPECT_EQ(CommonModule::booleanText(false), "false");
}

TEST(NameValueRecord, ItemCountsAreTrustedOnlyAsFarAsTheTextGoes) {
    const std::string threeLines = "xAx 1\rxBx 2\r";  // two records and the empty last piece
    struct Case {
        double count;
        int64_t expected;
    };
    // Fractions are cut off (2.9 gives 2), negatives and NaN give 0, and anything above the three
    // lines, infinity included, gives 3.
    const Case cases[] = {
        {2, 2},
        {3, 3},
        {2.9, 2},
        {0, 0},
        {-4, 0},
        {1e300, 3},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(boundedItemCount(c.count, threeLines), c.expected);
    }
    // Lines are the CRs plus one, so even an empty text counts as one.
    EXPECT_EQ(lineCount(""), 1);
}

// A count is held to the lines of a text of many stretches, however far
// into it the count's last line lies.
TEST(BoundedItemCount, HoldsToTheLinesOfALongText) {
    std::string text;
    // Every seventh record is longer, so the CRs do not fall at one regular distance.
    for (int i = 0; i < 10000; ++i)
        text += i % 7 ? "ab\r" : "a longer record of this text\r";
    const int64_t lines = lineCount(text);
    ASSERT_EQ(lines, 10001);
    // 10001 is the exact line count and 10002 the first count beyond it; both must give 10001.
    for (const double count : {1.0, 2.5, 1500.0, 4096.0, 9999.0, 10001.0, 10002.0, 1e300}) {
        SCOPED_TRACE(count);
        // The cap at 1e18 comes before the cast because converting 1e300 to int64_t is undefined
        // behaviour.
        EXPECT_EQ(boundedItemCount(count, text),
                  std::min<int64_t>(lines, static_cast<int64_t>(std::min(count, 1e18))));
    }
}

// Returns in every place of a word and past its end, beside bytes that are
// one bit away from a return and bytes of multibyte characters.
TEST(LineCount, CountsEveryReturnAndNothingElse) {
    for (size_t length = 0; length <= 19; ++length) {
        for (size_t at = 0; at < length; ++at) {
            std::string text(length, 'a');
            text[at] = '\r';
            // 0x8d is a CR with its top bit set, and 0x0c below differs from a CR in the lowest
            // bit; neither may raise the count above 2.
            if (at + 1 < length) text[at + 1] = '\x8d';
            if (at > 0) text[at - 1] = '\x0c';
            SCOPED_TRACE(::testing::Message() << length << " " << at);
            EXPECT_EQ(lineCount(text), 2);
        }
    }
    EXPECT_EQ(lineCount(std::string(17, '\r')), 18);
    // Two CRs, one written as \x0d, give three lines; the LF adds none.
    EXPECT_EQ(lineCount("\xc3\xa9\r\n\x0d\x8d\xff\x0e"), 3);
}

class SequentialReading : public StoreFilesTest {};

TEST_F(SequentialReading, ConsumesTheFrontRecordOrLeavesTheRestAlone) {
    std::string rest = "xVersionx 1.0\rxMasterPasswordx pass word \r";
    EXPECT_EQ(CommonModule::getSequentialPrefValue("xVersionx", rest), "1.0");
    EXPECT_EQ(rest, "xMasterPasswordx pass word \r");
    EXPECT_FALSE(Store::prefKeyMissing);

    // The front key shares a long beginning with this one, but the whole key must match.
    EXPECT_EQ(CommonModule::getSequentialPrefValue("xMasterPasswordLastx", rest), "");
    EXPECT_TRUE(Store::prefKeyMissing);
    EXPECT_EQ(rest, "xMasterPasswordx pass word \r");

    // Keys compare without regard to letter case; blanks in the value stay.
    EXPECT_EQ(CommonModule::getSequentialPrefValue("XMASTERPASSWORDX", rest), "pass word ");
    EXPECT_EQ(rest, "");
}

// The key matches, yet without a closing CR the record counts as absent and stays in the text.
TEST_F(SequentialReading, ALastRecordWithoutItsCRCannotBeRead) {
    std::string rest = "xSkinNamex White Marble";
    EXPECT_EQ(CommonModule::getSequentialPrefValue("xSkinNamex", rest), "");
    EXPECT_TRUE(Store::prefKeyMissing);
    EXPECT_EQ(rest, "xSkinNamex White Marble");
}

// Unlike splitRecord, which rejects a record without a blank, the sequential reader accepts a bare
// key: it is consumed and not reported missing.
TEST_F(SequentialReading, ARecordEndingAtItsKeyGivesAnEmptyValue) {
    std::string rest = "xSkinNamex\rxNextx 1\r";
    EXPECT_EQ(CommonModule::getSequentialPrefValue("xSkinNamex", rest), "");
    EXPECT_EQ(rest, "xNextx 1\r");
    EXPECT_FALSE(Store::prefKeyMissing);
}

// The end mark is the key followed by "Endx". It is consumed together with its own CR, while line
// breaks before it belong to the value.
TEST_F(SequentialReading, DelimitedNotesSpanLinesUpToTheirEndMark) {
    std::string rest =
        "xServiceNotesx Zürich café\rsecond line\r\nxServiceNotesxEndx\rxServiceNamex Next\r";
    EXPECT_EQ(CommonModule::getDelimitedPrefValue("xServiceNotesx", rest),
              "Zürich café\rsecond line\r\n");
    EXPECT_EQ(rest, "xServiceNamex Next\r");
    EXPECT_FALSE(Store::prefKeyMissing);
}

TEST_F(SequentialReading, DelimitedNotesWithoutKeyOrEndMarkAreAbsent) {
    for (std::string rest : {std::string("xServiceNotesx no end\rxServiceNamex A\r"),
                             std::string("xServiceNamex A\rxServiceNotesxEndx\r")}) {
        SCOPED_TRACE(rest);
        // Cleared on each pass so that the flag checked below was set by this pass's call.
        Store::prefKeyMissing = false;
        const std::string before = rest;
        EXPECT_EQ(CommonModule::getDelimitedPrefValue("xServiceNotesx", rest), "");
        EXPECT_TRUE(Store::prefKeyMissing);
        EXPECT_EQ(rest, before);
    }
}

TEST_F(SequentialReading, AReaderReadsOnFromItsLastRecordAndLeavesTheRestOnce) {
    const std::string text =
        "xServiceNamex A\rxServiceNotesx one\rtwo\rXSERVICENOTESXENDX\r"
        "xServiceNamex B\rxServiceNotesx no end\rxServiceNamex C\rxTailx";
    std::string rest = text;
    {
        // The inner block matters: the consumed records are cut from rest only when the reader is
        // destroyed, so the final check has to follow the closing brace.
        CommonModule::SequentialReader reader(rest);
        EXPECT_EQ(reader.value("xServiceNamex"), "A");
        EXPECT_EQ(reader.delimitedValue("xServiceNotesx"), "one\rtwo\r");  // letter case aside
        EXPECT_EQ(reader.value("xServiceNamex"), "B");
        EXPECT_FALSE(Store::prefKeyMissing);
        EXPECT_EQ(rest, text) << "nothing leaves the text while it is read";

        // No end mark: the notes are absent and the reader stays put.
        EXPECT_EQ(reader.delimitedValue("xServiceNotesx"), "");
        EXPECT_TRUE(Store::prefKeyMissing);
        EXPECT_EQ(reader.delimitedValue("xServiceNotesx"), "");
        // Reading the same record as a plain value shows that the two failed delimited reads did
        // not move the reader.
        EXPECT_EQ(reader.value("xServiceNotesx"), "no end");
        EXPECT_EQ(reader.value("xServiceNamex"), "C");
        EXPECT_EQ(reader.value("xTailx"), "") << "no CR after it";
    }
    // Everything through C's record is gone, and the unterminated tail remains.
    EXPECT_EQ(rest, "xTailx");
}

}  // namespace
