// The texts of the plain-text exports: which services go out in which order,
// and each format's fields, padding and line ends, case by case.
#include "transfer/text_exports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/clock.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace {

// One service as a case describes it, with defaults for all but the name, so that a case spells
// out just the fields it is about. The fixture's add turns it into a record in the global store,
// which the Transfer functions then read, so what was added before the call decides the text.
// Designated initializers must follow the order declared here, so moving a field breaks the cases
// that set several.
struct Service {
    std::string name;
    std::string category = "Work";
    std::string user = "me";
    std::string password = "secret";
    std::string web = "";
    std::string notes = "";
    std::string updated = "3786825600";
    int32_t useCount = 0;
};

class TextExportsTest : public ::testing::Test {
protected:
    // The store and the category list are global: both are set up here and emptied again in the
    // destructor, or one test's services would show up in the next one's texts.
    TextExportsTest() : inForce_(clock_) {
        Module1::clearServiceStore();
        Store::categoryList = {"All", "Work", "Home"};
    }
    ~TextExportsTest() override {
        Module1::clearServiceStore();
        Store::categoryList.clear();
    }
    // The type and last use time are fixed here, which is why the own-text lines below have
    // Username/Password as fifth field and 0 as last. No sub category is set.
    static void add(const Service& s) {
        ServiceRecordClass r;
        r.ServiceName = s.name;
        r.ServiceCategory = s.category;
        r.ServiceUsername = s.user;
        r.ServicePassword = s.password;
        r.ServiceType = "Username/Password";
        r.ServiceWebAddress = s.web;
        r.ServiceNotes = s.notes;
        r.ServiceUpdateTime = s.updated;
        r.ServiceUseCount = s.useCount;
        r.ServiceLastUseTime = "0";
        Module1::appendService(r);
    }

    fw::TestClock clock_;
    // Must stay declared after clock_: members are built in order and destroyed in reverse, so the
    // clock exists before it is put in force and outlives that.
    fw::ScopedClock inForce_;
};

// The category list decides first, then the store: w1 and w2 lead although h1 was added before
// them. Categories match whatever their case, so "work" falls under Work and "HOME" under Home. A
// service whose category is not in the list, such as Elsewhere, is left out.
TEST_F(TextExportsTest, ServicesGoOutByTheCategoryListsOrderThenStoreOrder) {
    add({.name = "h1", .category = "Home"});
    add({.name = "w1", .category = "work"});  // its own spelling, under "Work"
    add({.name = "gone", .category = "Deleted", .updated = "-3786825600"});
    add({.name = "stray", .category = "Elsewhere"});
    add({.name = "h2", .category = "HOME"});
    add({.name = "w2", .category = "Work"});
    std::vector<std::string> names;
    for (size_t s : Transfer::exportedServices())
        names.push_back(Store::serviceNames[s]);
    EXPECT_EQ(names, (std::vector<std::string>{"w1", "w2", "h1", "h2"}));
    // The service's own spelling goes out, under the list's entry.
    EXPECT_EQ(Transfer::passwordWalletText(),
              "w1\t\tme\tsecret\t\twork\rw2\t\tme\tsecret\t\tWork\r"
              "h1\t\tme\tsecret\t\tHome\rh2\t\tme\tsecret\t\tHOME\r");
}

// The one service in the store has no listed category, so nothing is exported. Only the own text
// still has something to write, its header line and the empty line after it.
TEST_F(TextExportsTest, NoServicesGiveTheHeaderAloneOrNothing) {
    add({.name = "gone", .category = "Deleted", .updated = "-1"});
    EXPECT_EQ(Transfer::cxTabText("CX data 1-1-24"), "CX data 1-1-24\r\r");
    EXPECT_EQ(Transfer::printableText(), "");
    EXPECT_EQ(Transfer::passwordWalletText(), "");
    EXPECT_EQ(Transfer::customText({"Name", "Username", "Password"}), "");
}

// A tab, CR or LF in the name would split the field or the line, so all three are dropped and the
// pieces join to "abcd". In the notes a tab goes out as ">" instead, and a ">" already there stays
// as it is.
TEST_F(TextExportsTest, OwnTabTextFields) {
    const struct {
        Service service;
        std::string line;
    } cases[] = {
        {{.name = "a\tb\rc\nd"},
         "Work\tabcd\tme\tsecret\tUsername/Password\t\t3786825600\t\t\t0\t0\r"},
        {{.name = "n", .notes = "first\tsecond"},
         "Work\tn\tme\tsecret\tUsername/Password\t\t3786825600\tfirst>second\t\t0\t0\r"},
        {{.name = "n", .notes = "a>b"},
         "Work\tn\tme\tsecret\tUsername/Password\t\t3786825600\ta>b\t\t0\t0\r"},
        {{.name = "n", .useCount = 12},
         "Work\tn\tme\tsecret\tUsername/Password\t\t3786825600\t\t\t12\t0\r"},
        {{.name = "n", .user = "NoUsername", .password = "NoPassword", .web = "w"},
         "Work\tn\tNoUsername\tNoPassword\tUsername/Password\tw\t3786825600\t\t\t0\t0\r"},
    };
    for (const auto& c : cases) {
        // Each text covers the whole store, so without this a case would also show the services of
        // the cases before it.
        Module1::clearServiceStore();
        add(c.service);
        EXPECT_EQ(Transfer::cxTabText("H"), "H\r\r" + c.line) << c.service.name;
    }
    // The store keeps the name as it was.
    EXPECT_EQ(Store::serviceNames[0], "n");
}

// Names are filled to 21 characters and usernames to 16: "Bank" gets 17 blanks, "joe" 13. Longer
// values are not cut; 25 letters go out whole with no blank added, and the label's own two leading
// blanks keep the columns apart. The password is filled to 16 only when a web address follows, so
// "pass" gets 12 blanks there and none before notes or the line end. A tab in the notes becomes a
// CR.
TEST_F(TextExportsTest, PrintableRecordsPadTheirColumns) {
    const std::string user = "  Username: ";
    const std::string password = "  Password: ";
    const auto blanks = [](size_t n) { return std::string(n, ' '); };
    const struct {
        Service service;
        std::string record;
    } cases[] = {
        {{.name = "Bank", .user = "joe", .password = "pass"},
         "Service: Bank" + blanks(17) + user + "joe" + blanks(13) + password + "pass\r"},
        {{.name = std::string(20, 'n'), .user = std::string(15, 'u'), .password = "p"},
         "Service: " + std::string(20, 'n') + " " + user + std::string(15, 'u') + " " + password +
             "p\r"},
        {{.name = std::string(25, 'n'), .user = std::string(16, 'u'), .password = "p"},
         "Service: " + std::string(25, 'n') + user + std::string(16, 'u') + password + "p\r"},
        {{.name = "", .user = "u", .password = "p"},
         "Service: " + blanks(21) + user + "u" + blanks(15) + password + "p\r"},
        // Lengths count characters, not bytes.
        {{.name = "caf\xC3\xA9", .user = "u", .password = "p"},
         "Service: caf\xC3\xA9" + blanks(17) + user + "u" + blanks(15) + password + "p\r"},
        {{.name = "Bank", .user = "joe", .password = "pass", .web = "https://b.example"},
         "Service: Bank" + blanks(17) + user + "joe" + blanks(13) + password + "pass" + blanks(12) +
             "  Web: https://b.example\r"},
        {{.name = "Bank", .user = "joe", .password = std::string(16, 'p'), .web = "w"},
         "Service: Bank" + blanks(17) + user + "joe" + blanks(13) + password +
             std::string(16, 'p') + "  Web: w\r"},
        {{.name = "Bank", .user = "joe", .password = "pass", .notes = "first\tsecond"},
         "Service: Bank" + blanks(17) + user + "joe" + blanks(13) + password +
             "pass  Notes: first\rsecond\r"},
        {{.name = "B", .user = "NoUsername", .password = "NoPassword"},
         "Service: B" + blanks(20) + user + "NoUsername" + blanks(6) + password + "NoPassword\r"},
    };
    for (const auto& c : cases) {
        Module1::clearServiceStore();
        add(c.service);
        EXPECT_EQ(Transfer::printableText(), c.record) << c.service.name;
    }
}

// The fields run name, web address, username, password, notes, category. Tabs separate them, so a
// tab inside the notes goes out as the line break mark, the UTF-8 bytes of U+00C2.
TEST_F(TextExportsTest, PasswordWalletLines) {
    add({.name = "n", .web = "", .notes = "first\tsecond"});
    EXPECT_EQ(Transfer::passwordWalletText(), "n\t\tme\tsecret\tfirst\xC3\x82second\tWork\r");
    EXPECT_EQ(Transfer::passwordWalletLineBreak(), "\xC3\x82");
}

// Blank writes an empty field, so as last column it leaves a tab before the CR. Use Count, Sub
// Category and Add To Notes write neither value nor tab, which leaves "n" alone on its line. A tab
// in the notes becomes a blank.
TEST_F(TextExportsTest, CustomColumns) {
    add({.name = "n", .web = "w", .notes = "first\tsecond", .updated = "3786912000"});
    const struct {
        std::vector<std::string> columns;
        std::string line;
    } cases[] = {
        {{"Name", "Username", "Password"}, "n\tme\tsecret\r"},
        {{"Password", "Name", "Username"}, "secret\tn\tme\r"},
        {{"Name", "Blank", "Username", "Password"}, "n\t\tme\tsecret\r"},
        {{"Name", "Username", "Password", "Blank"}, "n\tme\tsecret\t\r"},
        {{"Name", "Notes", "Web Address", "Category", "Type"},
         "n\tfirst second\tw\tWork\tUsername/Password\r"},
        {{"Name", "Use Count", "Sub Category", "Add To Notes"}, "n\r"},
        {{"Last Modified"}, "Monday, 01 Jan 2024 00:00:00 GMT\r"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Transfer::customText(c.columns), c.line) << c.line;
}

// The date text is the update time's UTC moment, whatever the local zone.
TEST_F(TextExportsTest, LastModifiedIsTrulyGMT) {
    add({.name = "n", .updated = "3786912000"});
    // Seconds: none, five hours ahead, eight behind. If the offset were applied, the last would
    // give Sunday, 31 Dec 2023 16:00:00.
    for (int64_t offset : {0, 5 * 3600, -8 * 3600}) {
        clock_.setUtcOffset(offset);
        EXPECT_EQ(Transfer::customText({"Last Modified"}), "Monday, 01 Jan 2024 00:00:00 GMT\r")
            << offset;
    }
}

// From 1 January 2024, 60 days pass January and the leap year's February, and 10 more reach 11
// March. The name puts the month first, without a leading zero, and the year in two digits.
TEST_F(TextExportsTest, ProposedNamesCarryTodaysShortDate) {
    clock_.setTotalSeconds(3786912000.0 + 86400 * 70);  // 11 March 2024
    EXPECT_EQ(Transfer::proposedExportName("CX data "), "CX data 3-11-24");
}

}  // namespace
