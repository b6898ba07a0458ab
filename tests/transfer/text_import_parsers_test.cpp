// The text-import formats read into records: the header test, the field
// counts and the three-record rule, each format's fields and defaults, the
// separators and the lines not imported.
#include "transfer/import/text_import_parsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/text.h"

namespace {

using Strings = std::vector<std::string>;
// The fixture clock's moment as the digit text that records keep. The parsers are given it as the
// import time, so a record without a usable time of its own must show exactly this value.
const std::string kNow = "3786912000";

class TextParsersTest : public ::testing::Test {
protected:
    fw::TestClock clock{3786912000.0};
    fw::ScopedClock scoped{clock};
};

// Names in reading order, so one comparison shows which lines became records.
Strings names(const Transfer::ParsedTextImport& parsed) {
    Strings out;
    for (const auto& r : parsed.records)
        out.push_back(r.name);
    return out;
}

// Builds a well-formed line of eight fields: Work, the name and the six in rest. It has no line
// end; callers add the CR, and a text's last line may go without one.
std::string cx(const std::string& name,
               const std::string& rest = "u\tp\tUsername/Password\tw\t5\tn") {
    return "Work\t" + name + "\t" + rest;
}

TEST_F(TextParsersTest, TheOwnTextsHeaderIsItsFirstTwoLines) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"", false},
        {"CX dat", false},
        {"CX data", true},
        {"cx DATA 1-2-24\r", true},
        {"CX data 1-2-24\r\r", true},
        {"My CX data\r\r", false},
        {"CX data\rWork\tA\tu\tp\tt\tw\t5\tn\r", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = Transfer::parseCXTabText(c.text, kNow);
        EXPECT_EQ(parsed.refusal.empty(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(parsed.refusal, "The file is not a Custodex service data file.");
        }
    }
}

TEST_F(TextParsersTest, AMalformedLineEndsTheReadingOnlyAmongTheFirstThreeRecords) {
    const std::string head = "CX data\r\r";
    // Line 5 is malformed after two records: the reading ends there.
    auto parsed = Transfer::parseCXTabText(
        head + cx("A") + "\r" + cx("B") + "\r\ra\tb\r" + cx("C") + "\r\r" + cx("D") + "\r", kNow);
    EXPECT_EQ(names(parsed), (Strings{"A", "B"}));
    EXPECT_TRUE(parsed.malformed);
    EXPECT_EQ(parsed.lastFieldCount, 2);
    EXPECT_EQ(parsed.expectedCount, 8);
    EXPECT_EQ(parsed.notImported.count, 3) << "the malformed line and the two never read";
    EXPECT_EQ(parsed.notImported.firstLine, 6);
    EXPECT_EQ(Transfer::linesNotImportedText(parsed.notImported),
              "Lines not imported: 3, the first is line 6.");

    // After three records it is passed over.
    parsed = Transfer::parseCXTabText(head + cx("A") + "\r" + cx("B") + "\r" + cx("C") +
                                          "\ra\tb\tc\td\te\tf\tg\th\ti\r" + cx("D"),
                                      kNow);
    EXPECT_EQ(names(parsed), (Strings{"A", "B", "C", "D"}));
    // Five data lines were read, but the nine-field one is not among the records checked. Own-text
    // lines are accepted with eight fields, as here, or eleven, as in the next test.
    EXPECT_EQ(parsed.recordsChecked, 4);
    EXPECT_EQ(parsed.notImported.count, 1);
    EXPECT_EQ(parsed.notImported.firstLine, 6);
    EXPECT_EQ(parsed.lastFieldCount, 8) << "the last line's count";

    // A first data line that is malformed ends it at once.
    parsed = Transfer::parseCXTabText(head + "x\r" + cx("A"), kNow);
    // With no record read yet, the single-field line stops the reading before the well-formed A
    // behind it.
    EXPECT_TRUE(parsed.records.empty());
    EXPECT_EQ(parsed.lastFieldCount, 1);
}

// The first line has all eleven fields, the second only eight, so its sub category, use count and
// last use time take their empty values. An unknown type label falls back to Username/Password, a
// known one is kept. In the notes ">" is read as a tab, the reverse of what the export writes.
TEST_F(TextParsersTest, TheOwnTextsFieldsAndTheFormsTheLoaderKeeps) {
    const std::string eleven =
        "\tLong name " + std::string(60, 'x') + "\t\t\tBad/Label\thttps://w\t\ta>b\tSub/2\t7\t12a";
    const auto parsed = Transfer::parseCXTabText(
        "CX data\r\r" + eleven + "\rHome\tB\tbob\tpw\tAccount No/PIN\t\tabc\t\r", kNow);
    ASSERT_EQ(parsed.records.size(), 2u);
    const auto& a = parsed.records[0];
    EXPECT_EQ(a.category, "");
    // The name has 70 characters, "Long name " and 60 more, and is cut to 60.
    EXPECT_EQ(fw::len(a.name), 60);
    EXPECT_EQ(a.username, "NoUsername");
    EXPECT_EQ(a.password, "NoPassword");
    EXPECT_EQ(a.type, "Username/Password");
    EXPECT_EQ(a.updateTime, kNow) << "an empty update time is the import time";
    EXPECT_EQ(a.notes, "a\tb");
    EXPECT_EQ(a.subCategory, "Sub/2");
    EXPECT_EQ(a.useCount, 7);
    EXPECT_EQ(a.lastUseTime, "") << "not all digits";
    EXPECT_EQ(a.line, 3);
    const auto& b = parsed.records[1];
    EXPECT_EQ(b.type, "Account No/PIN");
    EXPECT_EQ(b.updateTime, kNow) << "not digits: the current time";
    EXPECT_EQ(b.subCategory, "");
    EXPECT_EQ(b.useCount, 0);
    EXPECT_EQ(b.lastUseTime, "");
}

// Over-long values are cut, not refused: the name from 70 characters to 60, the web address from
// 600 to 500, the username from 150 to 100 and the password from 1200 to 1000. Characters 194 and
// 172 in the notes both become tabs.
TEST_F(TextParsersTest, PasswordWalletCutsFillsAndReadsBothLineBreakMarks) {
    const std::string notes = "one" + fw::chr(194) + "two" + fw::chr(0xAC) + "three";
    const auto parsed = Transfer::parsePasswordWalletText(
        std::string(70, 'n') + "\t" + std::string(600, 'w') + "\t" + std::string(150, 'u') + "\t" +
            std::string(1200, 'p') + "\t" + notes +
            "\tFinance\r\t\t\t\t\t\r\rshort\tline\rA\tb\tc\td\te\tf\r",
        kNow);
    ASSERT_EQ(parsed.records.size(), 2u);
    const auto& a = parsed.records[0];
    EXPECT_EQ(fw::len(a.name), 60);
    EXPECT_EQ(fw::len(a.webAddress), 500);
    EXPECT_EQ(fw::len(a.username), 100);
    EXPECT_EQ(fw::len(a.password), 1000);
    EXPECT_EQ(a.notes, "one\ttwo\tthree");
    EXPECT_EQ(a.category, "Finance");
    EXPECT_EQ(a.updateTime, kNow);
    EXPECT_EQ(a.lastUseTime, kNow);
    // Five tabs alone make six empty fields, which is a valid record, unlike an empty line. This
    // format fills in "Username" and "Password" where the own text has "NoUsername" and
    // "NoPassword".
    const auto& b = parsed.records[1];
    EXPECT_EQ(b.name, "") << "the frame names it";
    EXPECT_EQ(b.username, "Username");
    EXPECT_EQ(b.password, "Password");
    EXPECT_EQ(b.type, "Username/Password");
    EXPECT_TRUE(parsed.malformed);
    EXPECT_EQ(parsed.lastFieldCount, 2);
    EXPECT_EQ(parsed.expectedCount, 6);
    EXPECT_EQ(parsed.notImported.count, 2);
    EXPECT_EQ(parsed.notImported.firstLine, 4);
}

// The x, y and z in front are thrown away. Mail has six fields, Shop five, its notes being absent
// and so empty, and the third line seven, which is refused. No column gives a category, so it is
// "Unsorted", and character 194 stays in the notes instead of becoming a tab.
TEST_F(TextParsersTest, WebConfidentialSkipsItsFirstFieldAndTakesFiveOrSix) {
    const auto parsed =
        Transfer::parseWebConfidentialText("x\tMail\thttp://m\tme\tpw\tnote" + fw::chr(194) +
                                               "kept\ry\tShop\t\t\t\rz\t1\t2\t3\t4\t5\t6\r",
                                           kNow);
    ASSERT_EQ(parsed.records.size(), 2u);
    EXPECT_EQ(parsed.records[0].name, "Mail");
    EXPECT_EQ(parsed.records[0].webAddress, "http://m");
    EXPECT_EQ(parsed.records[0].notes, "note" + fw::chr(194) + "kept");
    EXPECT_EQ(parsed.records[0].category, "Unsorted");
    EXPECT_EQ(parsed.records[1].username, "Username");
    EXPECT_EQ(parsed.records[1].notes, "");
    EXPECT_EQ(parsed.lastFieldCount, 7);
    EXPECT_EQ(parsed.expectedCount, 6);
}

// Quotes enclose a field only with ";" and ",": there they are taken off, a separator inside them
// is text, and a doubled quote stands for one. With "|" and tab they are ordinary characters and
// stay in the value.
TEST_F(TextParsersTest, CustomSeparators) {
    struct Case {
        const char* separator;
        std::string line;
        Strings fields;  // name, user, password
    };
    const Case cases[] = {
        {";", "\"a\";\"b\";\"c\";", {"a", "b", "c"}},
        {";", "\"a;b\";c;d", {"a;b", "c", "d"}},
        {";", "a;\"say \"\"hi\"\"\";c", {"a", "say \"hi\"", "c"}},
        {",", "\"a,b\",c,d", {"a,b", "c", "d"}},
        {"|", "\"a\"|b|c", {"\"a\"", "b", "c"}},
        {"<tab>", "\"a\"\tb\tc", {"\"a\"", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Transfer::CustomTextLayout layout{{"Name", "Username", "Password"},
                                          Transfer::separatorNamed(c.separator)};
        const auto parsed = Transfer::parseCustomText(c.line, layout, kNow);
        // Stops the test here if the line gave no record, because the next line indexes the first
        // one; the message then shows how many fields were found.
        ASSERT_EQ(parsed.records.size(), 1u) << parsed.lastFieldCount;
        const auto& r = parsed.records[0];
        EXPECT_EQ((Strings{r.name, r.username, r.password}), c.fields);
    }
    // A final ";" is dropped only with ";": with "," it is a character of
    // the last field, with "|" too.
    Transfer::CustomTextLayout comma{{"Name", "Username", "Password"}, Transfer::Separator::Comma};
    EXPECT_EQ(Transfer::parseCustomText("a,b,c;", comma, kNow).records.at(0).password, "c;");
    Transfer::CustomTextLayout semi{{"Name", "Username", "Password"},
                                    Transfer::Separator::Semicolon};
    // A quoted empty field at the end counts as a third field, so the record is read and its empty
    // password gets the default.
    EXPECT_EQ(Transfer::parseCustomText("a;b;\"\"", semi, kNow).records.at(0).password,
              "NoPassword");
    // Here the final ";" is dropped, which leaves two fields for three columns.
    EXPECT_EQ(Transfer::parseCustomText("a;b;", semi, kNow).lastFieldCount, 2);
}

// Both Add To Notes columns feed one notes text, joined by a tab only when something is there
// already: A gives "x" and a tab, B just "y". A quoted line break and the marks <#13><#10> or
// <#13> each become one tab, and a plain ">" is dropped, so "c>d" ends as "cd". D has eight fields
// for nine columns and is not imported.
TEST_F(TextParsersTest, CustomColumnsTimesNotesAndDefaults) {
    Transfer::CustomTextLayout layout{{"Name", "Username", "Password", "Category", "Type",
                                       "Last Modified", "Add To Notes", "Blank", "Add To Notes"},
                                      Transfer::Separator::Comma};
    const auto parsed = Transfer::parseCustomText(
        "A,,,,Name/PIN,0,x,skip,\n"
        "B,u,p,Home,Foo/Bar,-5,,,y\n"
        "C,u,p,Home,,3786000000,\"one\ntwo\",,a<#13><#10>b<#13>c>d\n"
        "D,u,p,Home,,abc,,\n",
        layout, kNow);
    ASSERT_EQ(parsed.records.size(), 3u);
    const auto& a = parsed.records[0];
    EXPECT_EQ(a.username, "NoUsername");
    EXPECT_EQ(a.password, "NoPassword");
    EXPECT_EQ(a.category, "Unsorted");
    EXPECT_EQ(a.type, "Name/PIN");
    // Zero is all digits but not positive, so the import time replaces it, as it does for -5 in
    // the next record.
    EXPECT_EQ(a.updateTime, kNow);
    EXPECT_EQ(a.notes, "x\t") << "an empty second column after a first";
    EXPECT_EQ(a.lastUseTime, kNow);
    const auto& b = parsed.records[1];
    EXPECT_EQ(b.type, "Username/Password");
    EXPECT_EQ(b.updateTime, kNow) << "only a positive whole number is a time";
    EXPECT_EQ(b.notes, "y");
    const auto& c = parsed.records[2];
    EXPECT_EQ(c.updateTime, "3786000000");
    EXPECT_EQ(c.notes, "one\ttwo\ta\tb\tcd");
    EXPECT_EQ(parsed.lastFieldCount, 8);
    EXPECT_EQ(parsed.notImported.count, 1);
    EXPECT_EQ(parsed.notImported.firstLine, 5) << "the line the quoted break pushed on";
}

// The layout's last value, true, allows a record to lack one field. B has eight of nine, so its
// category counts as empty and becomes "Unsorted"; C has seven and is still malformed. The Blank
// columns take up their fields without storing them.
TEST_F(TextParsersTest, PasswordDepotGivesAShortRecordAnEmptyLastField) {
    Transfer::CustomTextLayout layout{{"Name", "Blank", "Password", "Blank", "Blank", "Username",
                                       "Web Address", "Notes", "Category"},
                                      Transfer::Separator::Semicolon,
                                      true};
    const auto parsed = Transfer::parseCustomText(
        "\"A\";\"1\";\"p\";\"\";\"\";\"u\";\"w\";\"n\";\"Cat\"\r\n"
        "\"B\";\"1\";\"p\";\"\";\"\";\"u\";\"w\";\"n\"\r\n"
        "\"C\";\"1\";\"p\";\"\";\"\";\"u\";\"w\"\r\n",
        layout, kNow);
    EXPECT_EQ(names(parsed), (Strings{"A", "B"}));
    EXPECT_EQ(parsed.records[1].category, "Unsorted");
    EXPECT_EQ(parsed.lastFieldCount, 7);
    EXPECT_EQ(parsed.expectedCount, 9);
}

// Each text is a title line alone, so only the titles decide the refusal. An invalid title wins
// over a repeated one, as "Name;name;Bogus" shows. Titles are not trimmed, and a final ";" makes
// an empty, invalid title. Quotes come off with every separator tried, even around the whole line
// with "|" and tab, where data fields keep theirs.
TEST_F(TextParsersTest, TitledTextsTitleLine) {
    struct Case {
        std::string titles;
        const char* separator;
        std::string refusal;  // "" accepted
    };
    const std::string invalid =
        "Error in import data file.\r\rAn invalid title was used - only 'Name', 'Username', "
        "'Password', 'WebAddress', 'Category', 'AddToNotes' and 'Ignore' are valid.";
    const std::string repeated =
        "Error in import data file.\r\rOnly the 'AddToNotes' and 'Ignore' column titles can "
        "be used more than once.";
    const Case cases[] = {
        {"name;username;password", ";", ""}, {"Name;Type;WebAddress;Category", ";", ""},
        {"Name;LastModified", ";", invalid}, {"Name;Name", ";", repeated},
        {"Name;name;Bogus", ";", invalid},   {"Name;AddToNotes;AddToNotes;Ignore;Ignore", ";", ""},
        {"Name;Username;", ";", invalid},    {"Name; Username", ";", invalid},
        {"\"Name\";\"Username\"", ";", ""},  {"\"Name\",\"Username\"", ",", ""},
        {"\"Name|Username\"", "|", ""},      {"\"Name\tUsername\"", "<tab>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles);
        const auto parsed = Transfer::parseTitledCustomText(
            c.titles + "\r\n", Transfer::separatorNamed(c.separator), kNow);
        EXPECT_EQ(parsed.refusal, c.refusal);
    }
}

// Columns missing from the titles give defaults: no Name leaves it empty, no Password gives
// "NoPassword". The two AddToNotes columns are joined by a tab, after <#13><#10> has become a tab
// and the ">" of "c>" has gone, which gives a, b and c with tabs between.
TEST_F(TextParsersTest, TitledTextsRecords) {
    const auto parsed = Transfer::parseTitledCustomText(
        "Category;AddToNotes;Username;AddToNotes;Type\n"
        "Home;a<#13><#10>b;u;c>;Account No/PIN\n"
        "\n"
        ";;;x;Foo/Bar\n"
        "Home;;u;;\n"
        "a;b\n"
        "Home;;u;;\n",
        Transfer::Separator::Semicolon, kNow);
    ASSERT_EQ(parsed.records.size(), 3u);
    const auto& a = parsed.records[0];
    EXPECT_EQ(a.name, "") << "the frame names it";
    EXPECT_EQ(a.notes, "a\tb\tc");
    EXPECT_EQ(a.type, "Account No/PIN");
    EXPECT_EQ(a.password, "NoPassword");
    EXPECT_EQ(a.updateTime, kNow);
    const auto& b = parsed.records[1];
    EXPECT_EQ(b.notes, "x") << "an empty first column adds nothing";
    EXPECT_EQ(b.type, "Username/Password");
    EXPECT_EQ(b.category, "Unsorted");
    EXPECT_EQ(b.username, "NoUsername");
    EXPECT_EQ(parsed.expectedCount, 5);
    EXPECT_EQ(parsed.lastFieldCount, 2);
    EXPECT_EQ(parsed.notImported.count, 2);
    EXPECT_EQ(parsed.notImported.firstLine, 6);
}

}  // namespace
