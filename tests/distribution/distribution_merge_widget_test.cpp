// The merge of a distribution file's services as the import hands it a
// loaded set: one service per name whatever its letter case, no more
// records than the set holds names, a service appended without an update
// time stamped with the import's time, and an announced count that is
// missing or wrong changing nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distribution/distribution_import_fixture.h"
#include "portable/portable_merge.h"
#include "store/name_value_text.h"
#include "store/service_change_list.h"
#include "store/store_state.h"

namespace {

using distributiontest::at;
using distributiontest::DistributionImportTest;
using distributiontest::service;
using distributiontest::Strings;

struct Record {
    std::string name, category, username, password, updateTime;
};

class DistributionMergeTest : public DistributionImportTest {
protected:
    // The set as the import loads it: the records numbered from 1 and the
    // count the set announces (none when empty).
    void loadSet(const std::vector<Record>& records, const std::string& count) {
        fw::TextDictionary& set = main().PortablePrefName;
        set = fw::TextDictionary();
        if (!count.empty()) set.set("xServiceCountx", count);
        for (size_t i = 0; i < records.size(); ++i) {
            const int64_t n = static_cast<int64_t>(i) + 1;
            const Record& r = records[i];
            set.set(Store::numberedKey("xServiceName", n), r.name);
            set.set(Store::numberedKey("xServiceCategoryArray", n), r.category);
            set.set(Store::numberedKey("xServiceUsername", n), r.username);
            set.set(Store::numberedKey("xServicePassword", n), r.password);
            set.set(Store::numberedKey("xServiceUpdateTimeArray", n), r.updateTime);
        }
    }
    AutoDistributionDialog& window() { return AutoDistributionDialog_ImplicitInstance(); }
};

TEST_F(DistributionMergeTest, NamesMatchWhateverTheirCaseAndEachIsAddedOnce) {
    logInAs("Bob", "BobMaster", {service("Mail", "Work", at(2))});
    loadSet({{"MAIL", "Work", "u1", "p1", at(4)},
             {"Shop", "Home", "u2", "p2", at(3)},
             {"shop", "Home", "u3", "p3", at(5)}},
            "3");
    ASSERT_TRUE(window().AIEDupdateServiceArrays());
    EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(4), "shop|Home|" + at(5)}));
    EXPECT_EQ(Store::serviceUsernames, (Strings{"u1", "u3"}));
    EXPECT_EQ(window().UpdatedCount, 1);
    EXPECT_EQ(window().NewCount, 1);
    EXPECT_EQ(window().RecordsCheckedCount, 3);
}

// No empty field reaches the store in a form the next load would drop or
// hide: the markers for user name and password, the import's time for the
// update time, and the add line shows that time.
TEST_F(DistributionMergeTest, AnAppendedServiceGetsMarkersAndTheImportTime) {
    logInAs("Bob", "BobMaster", {});
    clock_.setTotalSeconds(3786825600.0 + 7200);
    loadSet({{"Note", "Work", "", "", ""}, {"Dated", "Work", "u", "p", at(1)}}, "2");
    ASSERT_TRUE(window().AIEDupdateServiceArrays());
    EXPECT_EQ(services(), (Strings{"Note|Work|" + at(2), "Dated|Work|" + at(1)}));
    EXPECT_EQ(Store::serviceUsernames, (Strings{"NoUsername", "u"}));
    EXPECT_EQ(Store::servicePasswords, (Strings{"NoPassword", "p"}));
    EXPECT_EQ(Store::ServiceChangeList,
              (Strings{"Service added: Work / Note (" +
                           Portable::changeTimeText(3786825600.0 + 7200) + ")",
                       "Service added: Work / Dated (" +
                           Portable::changeTimeText(3786825600.0 + 3600) + ")"}));
}

TEST_F(DistributionMergeTest, TheAnnouncedCountReadsNoMoreThanTheSetHolds) {
    const struct {
        const char* label;
        const char* count;
        int checked;
        Strings names;
    } cases[] = {
        {"absent", "", 0, {"Mail"}},
        {"zero", "0", 0, {"Mail"}},
        {"negative", "-3", -3, {"Mail"}},
        {"not a number", "many", 0, {"Mail"}},
        {"below the records", "1", 1, {"Mail", "One"}},
        {"far above them", "2000000000", 2000000000, {"Mail", "One", "Two"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        logInAs("Bob", "BobMaster", {service("Mail", "Work", at(2))});
        loadSet({{"One", "Work", "u", "p", at(1)}, {"Two", "Work", "u", "p", at(1)}}, c.count);
        ASSERT_TRUE(window().AIEDupdateServiceArrays());
        EXPECT_EQ(window().RecordsCheckedCount, c.checked);
        Strings names = Store::serviceNames;
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(window().NewCount, static_cast<int>(c.names.size()) - 1);
        EXPECT_EQ(Store::ServiceChangeList.size(), c.names.size() - 1);
    }
}

}  // namespace
