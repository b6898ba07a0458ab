/*
 * Checks how numbered records in prefDict become rows of the service store, and how those rows are
 * then named, looked up and classed. A load test sets xServiceCountx, puts records under keys made
 * of a prefix, the item's number and a closing x, runs the loader and compares the parallel Store
 * vectors, in which one index stands for one service. The second group appends rows directly and
 * asks the naming, index and kind functions about them. The state is program-wide, so the fixture
 * resets it around each test, and a test that loads several times clears prefDict between rounds.
 * The old rows need no such clearing, as a load replaces them.
 */
#include "store/service_store.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "service_store_fixture.h"
#include "store/category_list.h"
#include "store/pref_dict.h"
#include "store/store_state.h"

namespace {

using namespace Module1;
using storetest::StoreStateTest;
using Strings = std::vector<std::string>;

class LoadServicesTest : public StoreStateTest {
protected:
    // The base constructor has emptied categoryList by now, so the built-in names are back in the
    // list before a test loads anything. The names that a load adds are expected after them.
    LoadServicesTest() { addBuiltInCategories(); }
};

TEST_F(LoadServicesTest, NoCountEmptiesTheStore) {
    // The empty string stands for a count key that is not set at all; the others are a zero, a
    // text that is no number and a negative number.
    for (const char* count : {"", "0", "abc", "-3"}) {
        // Added again in each round, so each kind of count has to remove a row that was really
        // there.
        addService("Old", "Work");
        // A complete item 1, so an empty store can only come from the count and not from a lack of
        // records.
        putLoadable(1, "Mail");
        if (*count) Store::prefDict.set("xServiceCountx", count);
        loadServicesFromPairs();
        EXPECT_TRUE(Store::serviceNames.empty()) << "count '" << count << "'";
        // Columns are parallel, so one that kept its old row would put the later rows of the store
        // out of step.
        for (const auto* column :
             {&Store::serviceTypes, &Store::serviceUpdateTimes, &Store::serviceLastUseTimes}) {
            EXPECT_TRUE(column->empty());
        }
        EXPECT_TRUE(Store::serviceUseCounts.empty());
        Store::prefDict.clear();
    }
}

TEST_F(LoadServicesTest, ReadsEveryFieldOfAFullItem) {
    Store::prefDict.set("xServiceCountx", "1");
    // Each field gets a value of its own, so a loader that put two fields into each other's
    // columns would fail here.
    putItem(1, {{"xServiceName", "Bank"},
                {"xServiceTypeArray", "Card/PIN"},
                {"xServiceUsername", "alice"},
                {"xServicePassword", "S3cret"},
                {"xServiceNotes", "line1\tline2"},
                {"xServiceCategoryArray", "Money"},
                {"xServiceSubCategory", "Cards/Visa"},
                {"xServiceWebAddressArray", "https://bank.example"},
                {"xServiceUpdateTimeArray", "3700000000"},
                {"xServiceUseCount", "7"},
                {"xServiceLastUseTime", "3700000100"}});
    loadServicesFromPairs();

    ASSERT_EQ(Store::serviceNames, Strings{"Bank"});
    EXPECT_EQ(Store::serviceTypes[0], "Card/PIN");
    EXPECT_EQ(Store::serviceUsernames[0], "alice");
    EXPECT_EQ(Store::servicePasswords[0], "S3cret");
    EXPECT_EQ(Store::serviceNotes[0], "line1\tline2");
    EXPECT_EQ(Store::serviceCategories[0], "Money");
    EXPECT_EQ(Store::serviceSubCategories[0], "Cards/Visa");
    EXPECT_EQ(Store::serviceWebAddresses[0], "https://bank.example");
    EXPECT_EQ(Store::serviceUpdateTimes[0], "3700000000");
    EXPECT_EQ(Store::serviceUseCounts[0], 7);
    EXPECT_EQ(Store::serviceLastUseTimes[0], "3700000100");
    // The category was not in the list before: the load itself added it, behind the built-in
    // names.
    EXPECT_EQ(Store::categoryList.back(), "Money");
}

TEST_F(LoadServicesTest, AbsentAndEmptyOptionalKeysGiveTheirDefaults) {
    Store::prefDict.set("xServiceCountx", "2");
    // Item 1 has the three required fields alone. Item 2 adds optional keys with empty values, so
    // the pair shows where an absent key and an empty one differ.
    putItem(1, {{"xServiceName", "Absent"}, {"xServiceUsername", "u"}, {"xServicePassword", "p"}});
    putItem(2, {{"xServiceName", "Empty"},
                {"xServiceUsername", "u"},
                {"xServicePassword", "p"},
                {"xServiceCategoryArray", ""},
                {"xServiceSubCategory", ""},
                {"xServiceUseCount", ""},
                {"xServiceLastUseTime", ""}});
    loadServicesFromPairs();

    ASSERT_EQ(Store::serviceNames, (Strings{"Absent", "Empty"}));
    EXPECT_EQ(Store::serviceCategories, (Strings{"Unsorted", "Unsorted"}));
    EXPECT_EQ(Store::serviceSubCategories, (Strings{"", ""}));
    EXPECT_EQ(Store::serviceUseCounts, (std::vector<int32_t>{0, 0}));
    // Absent: never used; present but empty: stays empty.
    EXPECT_EQ(Store::serviceLastUseTimes, (Strings{"0", ""}));
    // Neither item has a type key, and no default text is put in its place.
    EXPECT_EQ(Store::serviceTypes, (Strings{"", ""}));
}

TEST_F(LoadServicesTest, UseCountsThatAreNoNumberOrTooLargeStaySound) {
    Store::prefDict.set("xServiceCountx", "3");
    // In order: no number at all, a number beyond 32 bits, and a fraction.
    const char* counts[] = {"abc", "99999999999", "12.9"};
    for (int n = 1; n <= 3; ++n) {
        putLoadable(n, "S" + std::to_string(n));
        // Adds to the item that putLoadable made, which has no use count. Items are numbered from
        // 1 and the array from 0, hence n - 1.
        putItem(n, {{"xServiceUseCount", counts[n - 1]}});
    }
    loadServicesFromPairs();
    // A text that is no number counts as 0, a number that is too large stops at the largest
    // int32_t instead of wrapping, and 12.9 loses its fraction.
    EXPECT_EQ(Store::serviceUseCounts, (std::vector<int32_t>{0, 2147483647, 12}));
}

TEST_F(LoadServicesTest, MissingUpdateTimesAllGetTheOneLoadTime) {
    Store::prefDict.set("xServiceCountx", "5");
    putLoadable(1, "Zero", "0");
    putLoadable(2, "Empty", "");
    putItem(3, {{"xServiceName", "Absent"}, {"xServiceUsername", "u"}, {"xServicePassword", "p"}});
    // A negative time marks a deleted service. It is a real value and must survive the load, or
    // the deletion would turn into a live service.
    putLoadable(4, "Tomb", "-3700000000");
    putLoadable(5, "Word", "soon");
    loadServicesFromPairs();

    // The time of the fixture's clock, kNow, in the text form that the column holds.
    const std::string loadTime = "3786825600";
    EXPECT_EQ(Store::serviceUpdateTimes,
              (Strings{loadTime, loadTime, loadTime, "-3700000000", loadTime}));
}

TEST_F(LoadServicesTest, ItemsWithoutNameUserNameOrPasswordAreLeftOut) {
    Store::prefDict.set("xServiceCountx", "6");  // items 5 and 6 are not there
    putLoadable(1, "Kept");
    putLoadable(2, "NoPasswordValue");
    // Overwrites the password just set with an empty one. The category is one that no other item
    // has, so its arrival in the list can be traced to this dropped item.
    putItem(2, {{"xServicePassword", ""}, {"xServiceCategoryArray", "FromDropped"}});
    putLoadable(3, "NoUser");
    // Here the key itself is gone, while item 2 has an empty value: both count as missing.
    Store::prefDict.remove("xServiceUsername3x");
    putLoadable(4, "");
    loadServicesFromPairs();

    EXPECT_EQ(Store::serviceNames, Strings{"Kept"});
    // A dropped item's category still reaches the list; the missing items
    // only confirm "Unsorted".
    EXPECT_EQ(Store::categoryList, (Strings{"All", "Bookmark", "Textclip", "Unsorted",
                                            "CXDistribution", "FromDropped", "Work"}));
}

TEST_F(LoadServicesTest, OfNamesThatDifferInCaseTheFirstIsLoaded) {
    Store::prefDict.set("xServiceCountx", "2");
    putLoadable(1, "Mail", "100", "Work");
    // Both items are live, so the later update time, 200 against 100, does not help the second
    // one.
    putLoadable(2, "mail", "200", "Private");
    loadServicesFromPairs();

    EXPECT_EQ(Store::serviceNames, Strings{"Mail"});
    // The user name shows that the first item stands whole and was not overwritten field by field.
    EXPECT_EQ(Store::serviceUsernames, Strings{"user1"});
    // Added names stand in alphabetical order, so "Private", though read later, comes before
    // "Work".
    EXPECT_EQ(Store::categoryList.back(), "Work");
    EXPECT_NE(std::find(Store::categoryList.begin(), Store::categoryList.end(), "Private"),
              Store::categoryList.end());
}

// A name repeated in a data file: of a live service and a tombstone the one
// changed last stands (on equal times the live one), in whichever order the
// two come; of two live services or two tombstones the first.
TEST_F(LoadServicesTest, OfALiveServiceAndATombstoneTheNewerStands) {
    // The update times of items 1 and 2, which share a name. The sign tells live from deleted and
    // the size tells when: -3786000900 is a deletion made 700 seconds after the live change
    // 3786000200, so the deletion wins.
    struct Case {
        const char* first;
        const char* second;
        // The item that must remain, told by the user name that putLoadable derives from the
        // item's number.
        const char* keptUser;
    } cases[] = {
        {"-3700000000", "3700000001", "user2"},   // older tombstone first: the live one stands
        {"3700000001", "-3700000000", "user1"},   // live first, older tombstone: dropped
        {"-3786000900", "3786000200", "user1"},   // newer tombstone first: the deletion stands
        {"3786000200", "-3786000900", "user2"},   // live first, newer tombstone: it replaces it
        {"-3700000000", "3700000000", "user2"},   // equal times: the live one
        {"3700000000", "-3700000000", "user1"},   // equal times, live first: the live one
        {"-3700000000", "-3700000001", "user1"},  // both tombstones: the first
        {"3700000001", "3700000002", "user1"},    // both live: the first
    };
    for (const Case& c : cases) {
        Store::prefDict.clear();
        Store::prefDict.set("xServiceCountx", "3");
        putLoadable(1, "Shop", c.first);
        putLoadable(2, "SHOP", c.second);
        // Follows the pair to show that a replacement happens in place: "Other" must be row 1
        // whichever of the two won.
        putLoadable(3, "Other");
        loadServicesFromPairs();
        ASSERT_EQ(Store::serviceNames.size(), 2u) << c.first << " " << c.second;
        // Compared without case, because the kept spelling is "Shop" or "SHOP" depending on the
        // winner.
        EXPECT_TRUE(fw::equalsCI(Store::serviceNames[0], "shop"));
        EXPECT_EQ(Store::serviceUsernames[0], c.keptUser) << c.first << " " << c.second;
        EXPECT_EQ(Store::serviceNames[1], "Other");
    }
}

// Each repeat is weighed against what stands by then.
TEST_F(LoadServicesTest, ARepeatedNameEndsWithItsNewestChangeOfState) {
    Store::prefDict.set("xServiceCountx", "3");
    // The live 200 replaces the deletion at 100, then the deletion at 300 replaces that. Weighed
    // against item 1 alone, item 3 would be a second tombstone and lose.
    putLoadable(1, "Shop", "-100");
    putLoadable(2, "Shop", "200");
    putLoadable(3, "shop", "-300");
    loadServicesFromPairs();
    EXPECT_EQ(Store::serviceUpdateTimes, Strings{"-300"});

    Store::prefDict.clear();
    Store::prefDict.set("xServiceCountx", "3");
    // Same start, but the live change at 300 is newer than the deletion at 200, so item 3 is
    // dropped.
    putLoadable(1, "Shop", "-100");
    putLoadable(2, "Shop", "300");
    putLoadable(3, "shop", "-200");
    loadServicesFromPairs();
    EXPECT_EQ(Store::serviceUpdateTimes, Strings{"300"});
}

TEST_F(LoadServicesTest, AHugeCountEndsAtTheLastNumberedItem) {
    // Larger than 32 bits can hold, and far too many steps to walk one by one.
    Store::prefDict.set("xServiceCountx", "999999999999");
    putLoadable(1, "One");
    // The highest number present. Items 2 to 6 are gaps, which must not end the load early.
    putLoadable(7, "Seven");
    std::vector<int64_t> steps;
    fillServiceStoreFromPrefDict([&](int64_t n, int64_t count) {
        steps.push_back(n);
        // The callback is told the count as it was stored, although the loop stops long before it.
        EXPECT_EQ(count, 999999999999);
    });
    EXPECT_EQ(Store::serviceNames, (Strings{"One", "Seven"}));
    // One step for each number from 1 to 7, gaps included.
    EXPECT_EQ(steps.size(), 7u);
}

TEST_F(LoadServicesTest, ItemKeysMatchAsLookupsWouldMatchThem) {
    Store::prefDict.set("xServiceCountx", "3");
    // Any letter case is the same key; a number written with a leading zero
    // is not that item's.
    Store::prefDict.set("XSERVICENAME1X", "Shouted");
    Store::prefDict.set("xserviceusername1x", "u1");
    Store::prefDict.set("xServicePassword1X", "p1");
    // Item 2 gets a user name and a password below, so this key decides alone: were 02 read as 2,
    // "Padded" would be loaded.
    Store::prefDict.set("xServiceName02x", "Padded");
    putItem(2, {{"xServiceUsername", "u2"}, {"xServicePassword", "p2"}});
    putLoadable(3, "Plain");
    // Lowered right before the load, so the check at the end sees just what the load itself
    // reported.
    Store::prefKeyMissing = false;
    loadServicesFromPairs();
    EXPECT_EQ(Store::serviceNames, (Strings{"Shouted", "Plain"}));
    EXPECT_EQ(Store::serviceUsernames[0], "u1");
    EXPECT_TRUE(Store::prefKeyMissing);
}

// Every field's key in capitals, and keys one step away from a field's
// key: each is read exactly when a lookup by the field's key finds it.
TEST_F(LoadServicesTest, EveryFieldsKeyIsRecognisedAsItsLookupWouldFindIt) {
    // In the order of the checks below. The loop gives them the values 10 to 20, all different and
    // all numbers, because the update time and the use count would not keep a word.
    const Strings heads = {
        "XSERVICENAME",        "XSERVICETYPEARRAY",       "XSERVICEUSERNAME",
        "XSERVICEPASSWORD",    "XSERVICENOTES",           "XSERVICECATEGORYARRAY",
        "XSERVICESUBCATEGORY", "XSERVICEWEBADDRESSARRAY", "XSERVICEUPDATETIMEARRAY",
        "XSERVICEUSECOUNT",    "XSERVICELASTUSETIME"};
    Store::prefDict.set("xServiceCountx", "1");
    for (size_t f = 0; f < heads.size(); ++f)
        Store::prefDict.set(heads[f] + "1X", std::to_string(f + 10));
    loadServicesFromPairs();
    ASSERT_EQ(Store::serviceNames, Strings{"10"});
    EXPECT_EQ(Store::serviceTypes[0], "11");
    EXPECT_EQ(Store::serviceUsernames[0], "12");
    EXPECT_EQ(Store::servicePasswords[0], "13");
    EXPECT_EQ(Store::serviceNotes[0], "14");
    EXPECT_EQ(Store::serviceCategories[0], "15");
    EXPECT_EQ(Store::serviceSubCategories[0], "16");
    EXPECT_EQ(Store::serviceWebAddresses[0], "17");
    EXPECT_EQ(Store::serviceUpdateTimes[0], "18");
    EXPECT_EQ(Store::serviceUseCounts[0], 19);
    EXPECT_EQ(Store::serviceLastUseTimes[0], "20");

    // Wrong endings, letters too few or too many, signs, blanks and another field's key. The last
    // one has two non-ASCII bytes in place of the S; its literal is split because the e that
    // follows would be read as one more hex digit of the escape.
    const char* const nearKeys[] = {"xServiceName1",
                                    "xServiceName1xx",
                                    "xServiceNam1x",
                                    "xServiceNamee1x",
                                    "xServiceName 1x",
                                    "xServiceNameA1x",
                                    "yServiceName1x",
                                    "xServiceNotes1x",
                                    "xServiceUse1x",
                                    "xServiceName-1x",
                                    "xServiceName+1x",
                                    "xService1x",
                                    "x\xC5\xBF"
                                    "erviceName1x"};
    for (const char* key : nearKeys) {
        SCOPED_TRACE(key);
        Store::prefDict.clear();
        Store::prefDict.set("xServiceCountx", "1");
        // The rest of the item is complete, so whether it loads depends on the name key alone.
        putItem(1, {{"xServiceUsername", "u"}, {"xServicePassword", "p"}});
        Store::prefDict.set(key, "Odd");
        // The expectation comes from the lookup itself and not from a fixed list, so the loader's
        // own key matching is held to whatever getPrefValue accepts.
        const std::string looked = CommonModule::getPrefValue("xServiceName1x");
        loadServicesFromPairs();
        EXPECT_EQ(Store::serviceNames, looked.empty() ? Strings{} : Strings{looked});
    }
}

TEST_F(LoadServicesTest, ItemsNumberedBeyondTheRecordCountAreStillRead) {
    // prefDict holds six records here, the count and the five of item 40. A loader that took the
    // number of records as its upper limit would stop before reaching it.
    Store::prefDict.set("xServiceCountx", "40");
    putLoadable(40, "Far");
    loadServicesFromPairs();
    EXPECT_EQ(Store::serviceNames, Strings{"Far"});
    EXPECT_EQ(Store::servicePasswords, Strings{"pw40"});
}

TEST_F(LoadServicesTest, AChangeToTheRecordsDuringTheLoadIsSeenByLaterItems) {
    Store::prefDict.set("xServiceCountx", "3");
    for (int n = 1; n <= 3; ++n)
        putLoadable(n, "S" + std::to_string(n));
    // The callback for an item runs before that item is read, so a change made at step 2 already
    // reaches item 2.
    fillServiceStoreFromPrefDict([](int64_t n, int64_t) {
        // Event handlers run between items; one may change the records.
        if (n == 2) {
            Store::prefDict.set("xServicePassword2x", "changed");
            // Too late to matter: item 1 is in the store by now and must stay.
            Store::prefDict.remove("xServiceName1x");
            // Removed and set again instead of overwritten, so a loader that remembered where the
            // old record was would miss the new one.
            Store::prefDict.remove("xServiceName3x");
            Store::prefDict.set("xServiceName3x", "Renamed");
        }
    });
    EXPECT_EQ(Store::serviceNames, (Strings{"S1", "S2", "Renamed"}));
    EXPECT_EQ(Store::servicePasswords, (Strings{"pw1", "changed", "pw3"}));
}

TEST_F(LoadServicesTest, ClearServiceStoreLeavesTheCategoryListAlone) {
    addService("A", "Work");
    Store::categoryList.push_back("Work");
    // The rows and the category list are emptied separately, which is why the fixture's reset
    // clears the list with a call of its own.
    clearServiceStore();
    EXPECT_TRUE(Store::serviceNames.empty());
    EXPECT_TRUE(Store::serviceUseCounts.empty());
    EXPECT_EQ(Store::categoryList.back(), "Work");
}

// These tests append their rows and run no load, so they do without the built-in categories.
class ServiceStoreTest : public StoreStateTest {};

TEST_F(ServiceStoreTest, UniqueServiceNameTakesTheSmallestFreeNumber) {
    EXPECT_EQ(uniqueServiceName("Mail"), "Mail");
    addService("mail", "Work");
    // Names are compared without case, but the result keeps the spelling that was asked for.
    EXPECT_EQ(uniqueServiceName("Mail"), "Mail1");
    addService("MAIL1", "Work", {{"updated", "-5"}});  // tombstones count
    EXPECT_EQ(uniqueServiceName("Mail"), "Mail2");
    EXPECT_EQ(uniqueServiceName("Other"), "Other");
}

TEST_F(ServiceStoreTest, NameIndexPrefersTheLastLiveService) {
    for (int i = 0; i < 8; ++i)
        addService("S" + std::to_string(i), "Work");
    // Rows 3 and 7 now share a name apart from case. The eight rows therefore make seven index
    // entries.
    Store::serviceNames[3] = "Shop";
    Store::serviceNames[7] = "shop";
    // The last live row wins, unlike in a load, where the first of two live items stays. The -1 is
    // the answer for a name that is not in the index.
    EXPECT_EQ(buildServiceNameIndex().value("SHOP", -1), 7);

    // A tombstone after a live service does not take the name from it.
    Store::serviceUpdateTimes[7] = "-3700000000";
    // Kept in a variable because the last two checks use it after the store has changed again.
    auto index = buildServiceNameIndex();
    EXPECT_EQ(index.value("Shop", -1), 3);
    // Only tombstones: the last of them.
    Store::serviceUpdateTimes[3] = "-1";
    EXPECT_EQ(buildServiceNameIndex().value("Shop", -1), 7);
    EXPECT_EQ(index.value("S0", -1), 0);
    EXPECT_EQ(index.count(), 7u);
}

TEST_F(ServiceStoreTest, KindTests) {
    // A bookmark needs a web address and either the Bookmark category or both no-login markers; a
    // clip needs both markers and notes. The category and the user name marker match in any letter
    // case, the password marker only exactly.
    struct Case {
        const char* category;
        const char* user;
        const char* password;
        const char* web;
        const char* notes;
        bool bookmark;
        bool clip;
    } cases[] = {
        {"Bookmark", "me", "pw", "", "", false, false},  // no web address
        {"Work", "nousername", "NoPassword", "https://a.example", "", true, false},
        {"bookmark", "me", "pw", "https://b.example", "", true, false},
        {"Work", "NoUsername", "NoPassword", "", "", false, false},  // no notes
        {"Work", "NoUsername", "NoPassword", "", "text", false, true},
        // A password that merely looks like the marker is a password.
        {"Work", "NoUsername", "nopassword", "", "text", false, false},
        {"Work", "NoUsername", "NOPASSWORD", "https://c.example", "", false, false},
    };
    for (const Case& c : cases) {
        // All rows have the same name, which appending allows, so row i stays case i for the loop
        // below.
        addService(
            "S", c.category,
            {{"user", c.user}, {"password", c.password}, {"web", c.web}, {"notes", c.notes}});
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int index = static_cast<int>(i);
        EXPECT_EQ(isBookmarkCandidate(index), cases[i].bookmark) << index;
        EXPECT_EQ(isEmptyService(index), cases[i].clip) << index;
    }
    // The first index after the last row. Indexes outside the store must give false and must not
    // read the columns.
    const int past = static_cast<int>(std::size(cases));
    for (int outside : {-1, past}) {
        EXPECT_FALSE(isBookmarkCandidate(outside));
        EXPECT_FALSE(isEmptyService(outside));
    }
}

TEST_F(ServiceStoreTest, LiveMeansAnUpdateTimeAboveZero) {
    for (const char* time : {"1", "3786825600"})
        EXPECT_TRUE(isLiveUpdateTime(time)) << time;
    // Nothing, zero, a deletion's negative time and a word: none of them is a number above zero.
    for (const char* time : {"", "0", "-3786825600", "abc"})
        EXPECT_FALSE(isLiveUpdateTime(time));
    addService("A", "Work");
    EXPECT_TRUE(isLiveService(0));
    // The store has one row, so 1 is already past its end.
    EXPECT_FALSE(isLiveService(1));
    EXPECT_FALSE(isLiveService(-1));
}

}  // namespace
