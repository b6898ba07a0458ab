// Separated values as RFC 4180 writes them.
#include "util/csv_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

struct Case {
    const char* what;
    std::string text;
    char separator;
    std::vector<Fields> records;
};

// Keeps the fields alone, so the table can leave out the line number and the quoted mark, which
// have a test of their own.
std::vector<Fields> fieldsOf(const std::vector<Util::CsvRecord>& records) {
    std::vector<Fields> out;
    for (const auto& r : records)
        out.push_back(r.fields);
    return out;
}

TEST(SplitCsvRecords, ReadsQuotedFieldsAsWritten) {
    // A CR LF inside quotes comes back as one LF. A line end closes its record and opens none
    // after it, so "a;b\rc;d\r" gives two records, not three. An empty line gives a record with no
    // field, while ",," gives three empty fields.
    const Case cases[] = {
        {"plain", "a,b,c", ',', {{"a", "b", "c"}}},
        {"quoted separator", "\"a,b\",c", ',', {{"a,b", "c"}}},
        {"doubled quote is one", "\"say \"\"hi\"\"\";x", ';', {{"say \"hi\"", "x"}}},
        {"line break inside quotes",
         "\"one\r\ntwo\",b\r\nc,d",
         ',',
         {{"one\ntwo", "b"}, {"c", "d"}}},
        {"TAB kept inside quotes", "\"a\tb\";c", ';', {{"a\tb", "c"}}},
        {"empty fields", ",,", ',', {{"", "", ""}}},
        {"empty line has no field", "a\n\nb", ',', {{"a"}, {}, {"b"}}},
        {"final separator gives an empty field", "a;b;\n", ';', {{"a", "b", ""}}},
        {"quote inside an unquoted field kept", "a\"b,c", ',', {{"a\"b", "c"}}},
        {"text after a closing quote kept", "\"a\"b,c", ',', {{"ab", "c"}}},
        {"open quote runs to the end", "\"a,b\nc", ',', {{"a,b\nc"}}},
        {"CR line ends", "a;b\rc;d\r", ';', {{"a", "b"}, {"c", "d"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fieldsOf(Util::splitCsvRecords(c.text, c.separator)), c.records);
    }
}

TEST(SplitCsvRecords, TellsEachRecordsLineAndAQuotedLastField) {
    const auto records = Util::splitCsvRecords("a\n\"b\nc\"\nd;\"\"\ne;", ';');
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[2].line, 4);
    EXPECT_TRUE(records[2].lastFieldQuoted);
    EXPECT_EQ(records[3].line, 5);
    EXPECT_FALSE(records[3].lastFieldQuoted);
}

}  // namespace
