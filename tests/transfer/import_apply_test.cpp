// The one step that puts read records and links into the store: the search
// by name and the newer time, free names, limits, tombstones, known
// addresses, and a failure part way that leaves the store as it was.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/category_list.h"
#include "store/load_test_support.h"
#include "store/service_change_list.h"
#include "transfer/import/bookmark_import.h"
#include "transfer/import/text_import_apply.h"

namespace {

using Strings = std::vector<std::string>;
using Transfer::ImportRecord;

// Gives a time as the store's decimal text, in whole hours after midnight UTC on 31 December 2023:
// at(0) is "3786825600" and at(6) is "3786847200", which the change lines show as 6:00am 12/31/23.
// The tests put "-" in front of it for the deletion time of a tombstone.
std::string at(int hours) {
    return std::to_string(3786825600LL + hours * 3600LL);
}

// The default category differs from the one local() gives, so a row of store() shows whether the
// incoming record or the stored service won.
ImportRecord record(const std::string& name, const std::string& updateTime,
                    const std::string& category = "Work", int64_t line = 1) {
    ImportRecord r;
    r.name = name;
    r.updateTime = updateTime;
    r.category = category;
    r.username = "in-user";
    r.password = "in-pass";
    r.type = "Username/Password";
    r.line = line;
    return r;
}

class ImportApplyTest : public ::testing::Test {
protected:
    // The store is global, so it is emptied before and after each test. The change list is cleared
    // separately, last here, so that a test's expected lines start from an empty list.
    ImportApplyTest() {
        loadtest::resetLoadState();
        Module1::addBuiltInCategories();
        Store::ServiceChangeList.clear();
    }
    ~ImportApplyTest() override {
        loadtest::resetLoadState();
        Store::ServiceChangeList.clear();
    }
    // A journal of the store as it stands now, for one apply.
    Transfer::StoreJournal& journal() { return journal_.emplace(); }
    static void local(const std::string& name, const std::string& updateTime,
                      const std::string& category = "Home", const std::string& web = "") {
        ServiceRecordClass s = loadtest::makeService(name, category, updateTime);
        s.ServiceWebAddress = web;
        Module1::appendService(s);
    }
    // Walks the columns by the number of names, so it needs columns of equal length. The
    // damaged-store test compares the columns themselves instead.
    static Strings store() {
        Strings out;
        for (size_t i = 0; i < Store::serviceNames.size(); ++i)
            out.push_back(Store::serviceNames[i] + "|" + Store::serviceCategories[i] + "|" +
                          Store::serviceUpdateTimes[i]);
        return out;
    }

    std::optional<Transfer::StoreJournal> journal_;
    // Equal to at(0). It must stay declared before scopedClock, which is constructed from it and
    // destroyed first.
    fw::TestClock clock{3786825600.0};
    fw::ScopedClock scopedClock{clock};
};

TEST_F(ImportApplyTest, ByNameTheLargerTimeWinsATombstoneByItsDeletionTime) {
    local("Mail", at(5));
    local("Old", "-" + at(3), "Deleted");
    local("Gone", "-" + at(8), "Deleted");
    local("Bank", at(4));
    // "mail" finds "Mail" whatever the case. "Old" at hour 4 beats a deletion at hour 3 and
    // revives the service, while "Gone" at hour 7 loses to a deletion at hour 8. "new" matches the
    // "New" added earlier in the same call, and the last "New" has an equal time, so it changes
    // nothing.
    const auto result = Transfer::applyTextImport(
        {record("mail", at(6)), record("Old", at(4)), record("Gone", at(7)),
         record("Bank", "-" + at(9), "Deleted"), record("New", at(1)), record("new", at(2)),
         record("New", at(2)), record("", at(3), "Work", 9)},
        true, journal());
    // An update also takes over the incoming spelling and category, and keeps the row's position.
    EXPECT_EQ(store(), (Strings{"mail|Work|" + at(6), "Old|Work|" + at(4), "Gone|Deleted|-" + at(8),
                                "Bank|Deleted|-" + at(9), "new|Work|" + at(2)}));
    EXPECT_EQ(result.added, 1);
    // mail, Old, Bank and new. A record that loses on time, such as Gone, counts neither as
    // updated nor as not imported.
    EXPECT_EQ(result.updated, 4);
    EXPECT_EQ(result.notImported.count, 1) << "the record without a name";
    EXPECT_EQ(result.notImported.firstLine, 9);
    EXPECT_EQ(Store::ServiceChangeList,
              (Strings{"Service updated: Work / mail (6:00am 12/31/23)",
                       "Service updated: Work / Old (4:00am 12/31/23)",
                       "Service updated: Deleted / Bank (9:00am 12/31/23)",
                       "Service added: Work / New (1:00am 12/31/23)",
                       "Service updated: Work / new (2:00am 12/31/23)"}));
}

TEST_F(ImportApplyTest, LimitsRefuseOnlyLongerFieldsAndKeepTheirCategory) {
    struct Case {
        size_t user, password, web;
        bool taken;
    };
    // The first case sits exactly on all three limits and is taken; each of the others exceeds one
    // limit by a single character.
    const Case cases[] = {
        {100, 1000, 500, true}, {101, 1, 1, false}, {1, 1001, 1, false}, {1, 1, 501, false}};
    int n = 0;
    for (const Case& c : cases) {
        ImportRecord r = record("S" + std::to_string(n), at(1), "Cat" + std::to_string(n), n + 1);
        r.username = std::string(c.user, 'u');
        r.password = std::string(c.password, 'p');
        r.webAddress = std::string(c.web, 'w');
        // The flag alternates, so refusals are seen both when matching by name (n = 2) and when
        // adding under free names (n = 1 and 3).
        const auto result = Transfer::applyTextImport({r}, n % 2 == 0, journal());
        EXPECT_EQ(result.added, c.taken ? 1 : 0) << n;
        EXPECT_EQ(result.notImported.count, c.taken ? 0 : 1) << n;
        // Checked for refused records too: their category joins the list although the service does
        // not.
        EXPECT_NE(std::find(Store::categoryList.begin(), Store::categoryList.end(),
                            "Cat" + std::to_string(n)),
                  Store::categoryList.end());
        ++n;
    }
}

TEST_F(ImportApplyTest, AddingUnderFreeNamesNeverTouchesAStoredService) {
    local("Mail", at(5));
    local("Old", "-" + at(3), "Deleted");
    const auto result =
        Transfer::applyTextImport({record("mail", at(9)), record("Old", at(9)), record("", at(9)),
                                   record("", at(9)), record("Mail", at(9))},
                                  false, journal());
    EXPECT_EQ(result.added, 5);
    // Names are taken regardless of case and tombstones hold theirs, so "mail" becomes "mail1" and
    // "Old" becomes "Old1". The later "Mail" finds both "Mail" and "mail1" occupied and becomes
    // "Mail2". An empty name gets the default one, whose trailing blank stays in front of the
    // number.
    EXPECT_EQ(store(),
              (Strings{"Mail|Home|" + at(5), "Old|Deleted|-" + at(3), "mail1|Work|" + at(9),
                       "Old1|Work|" + at(9), "Service Name |Work|" + at(9),
                       "Service Name 1|Work|" + at(9), "Mail2|Work|" + at(9)}));
}

TEST_F(ImportApplyTest, AFailurePartWayLeavesStoreCategoriesAndChangeLinesAsTheyWere) {
    // A damaged store: three names, one update time.
    local("A", at(1));
    // "C" sits at index 2, which has no update time. Even a time appended for "X" would only fill
    // index 1, so comparing times for "C" still throws.
    Store::serviceNames.push_back("B");
    Store::serviceNames.push_back("C");
    // A line from before the apply must survive, so undoing cannot simply empty the list.
    Store::ServiceChangeList = {"earlier line"};
    const Strings categories = Store::categoryList;
    EXPECT_THROW(Transfer::applyTextImport(
                     {record("X", at(2), "Fresh"), record("C", at(3), "Fresher")}, true, journal()),
                 std::out_of_range);
    // The fixture still holds the journal at this point, so the store has to be restored by the
    // time the exception reaches the test, not when the journal is destroyed.
    EXPECT_EQ(Store::serviceNames, (Strings{"A", "B", "C"}));
    EXPECT_EQ(Store::serviceUpdateTimes, (Strings{at(1)}));
    EXPECT_EQ(Store::categoryList, categories);
    EXPECT_EQ(Store::ServiceChangeList, Strings{"earlier line"});
}

TEST_F(ImportApplyTest, BookmarksSkipAddressesTheStoresBookmarksHold) {
    local("Site", at(1), "Bookmark", "https://known.example/");
    local("Login", at(1), "Work", "https://login.example/");
    local("Dead", "-" + at(1), "Deleted", "https://dead.example/");
    const std::string now = "3786825600";
    // "Known" matches the address of Site although scheme and host differ in case. The addresses
    // of Login and Dead are held by a Work service and a tombstone, not by bookmarks, so both are
    // added, under free names because their own are taken. The second "Twice" repeats an address
    // added a moment before in the same call.
    const auto result = Transfer::applyBookmarks({{"Known", "HTTPS://KNOWN.example/", "A/"},
                                                  {"Login", "https://login.example/", "A/"},
                                                  {"Dead", "https://dead.example/", ""},
                                                  {"Twice", "https://twice.example/", "A/B"},
                                                  {"Twice", "https://Twice.example/", "A/B"}},
                                                 now);
    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.duplicates, 2);
    EXPECT_EQ(store(), (Strings{"Site|Bookmark|" + at(1), "Login|Work|" + at(1),
                                "Dead|Deleted|-" + at(1), "Login1|Bookmark|" + now,
                                "Dead1|Bookmark|" + now, "Twice|Bookmark|" + now}));
    // The last row is the first "Twice": a bookmark brings no login, so placeholders are stored,
    // its folder path becomes the subcategory, and the passed time serves as both update and
    // last-use time.
    EXPECT_EQ(Store::serviceUsernames.back(), "NoUsername");
    EXPECT_EQ(Store::servicePasswords.back(), "NoPassword");
    EXPECT_EQ(Store::serviceSubCategories.back(), "A/B");
    EXPECT_EQ(Store::serviceLastUseTimes.back(), now);
    // The lines carry the bookmark's own name, "Login", even where the store has "Login1". The
    // totals follow after an empty line.
    EXPECT_EQ(Store::ServiceChangeList,
              (Strings{"Warning - Duplicate ink (URL): Bookmark / Known (HTTPS://KNOWN.example/)",
                       "Service added: Bookmark / Login (https://login.example/)",
                       "Service added: Bookmark / Dead (https://dead.example/)",
                       "Service added: Bookmark / Twice (https://twice.example/)",
                       "Warning - Duplicate ink (URL): Bookmark / Twice (https://Twice.example/)",
                       "", "New services added: 3", "Services ignored (duplicates): 2"}));
}

}  // namespace
