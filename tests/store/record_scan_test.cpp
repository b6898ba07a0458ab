// The one-scan reading of a name/value text's records gives what a search
// for each CR and a split at the first blank give.
#include "store/record_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/name_value_text.h"

namespace {

struct Found {
    std::string key;
    std::string value;
    bool operator==(const Found&) const = default;
};

std::vector<Found> byScan(std::string_view text) {
    std::vector<Found> found;
    for (size_t begin = 0; begin <= text.size();) {
        const Store::RecordBounds bounds = Store::scanRecord(text, begin);
        EXPECT_LE(bounds.end, text.size());
        if (const auto record = Store::recordAt(text, begin, bounds))
            found.push_back({std::string(record->key), std::string(record->value)});
        begin = bounds.end + 1;
    }
    return found;
}

std::vector<Found> bySearch(std::string_view text) {
    std::vector<Found> found;
    for (size_t begin = 0; begin <= text.size();) {
        size_t end = text.find('\r', begin);
        if (end == std::string_view::npos) end = text.size();
        if (const auto record = Store::splitRecordView(text.substr(begin, end - begin)))
            found.push_back({std::string(record->key), std::string(record->value)});
        begin = end + 1;
    }
    return found;
}

TEST(RecordScan, FindsTheRecordsASearchAndSplitFind) {
    const std::string sixteen(16, 'k');
    const std::string texts[] = {
        "",
        "\r",
        "\r\r\r",
        "xNoBlankx",
        " leading blank\r",
        "xAutoLockTimex 60000\r",
        "xLastx without its CR",
        "xSkinNamex \rxNotex two  blanks \r",
        // CRs and blanks at and around the sixteen-byte steps.
        "xKeyOfFifteen x\rxNext 1\r",
        "xKeyOfSixteenx 1\r" + sixteen + "\r" + sixteen + " \r",
        sixteen + sixteen + " v\r" + sixteen.substr(1) + " w\r",
        sixteen.substr(0, 15) + "\r " + sixteen + "\r",
        // A blank only after the CR belongs to the next record.
        sixteen.substr(0, 10) + "\r" + "next value\r",
        // A long value, with no CR for many steps.
        "xCoreVaultx " + std::string(1000, 'A') + "\rxAfterx 1\r",
        // Line feeds stay in the records, other bytes too.
        "xOnex a\r\nxTwox b\tc\r\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\r\x80\x81 \xFF\r",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(byScan(text), bySearch(text));
    }
}

TEST(RecordScan, EveryCutOfAStoreTextReadsAlike) {
    // Every length of a text of short and long records ends at every place
    // in a step of sixteen bytes.
    std::string text;
    for (int n = 1; n <= 12; ++n)
        text += "xServiceName" + std::to_string(n) + "x Online Account " + std::to_string(n) +
                " Portal\rxServiceNotes" + std::to_string(n) + "x " + std::string(n * 7, 'n') +
                "\r";
    for (size_t length = 0; length <= text.size(); ++length) {
        const std::string_view cut = std::string_view(text).substr(0, length);
        ASSERT_EQ(byScan(cut), bySearch(cut)) << length;
    }
}

}  // namespace
