#include "store/store_snapshot.h"

#include "service_store_fixture.h"
#include "store/service_change_list.h"

namespace {

using StoreSnapshotTest = storetest::StoreStateTest;

// A merge that fails part way has appended, overwritten and re-categorised:
// the restore must undo all of it, in every column.
TEST_F(StoreSnapshotTest, RestorePutsEveryColumnBack) {
    addService("Bank", "Finance");
    addService("Mail", "Work");
    Store::categoryList = {"Finance", "Work"};
    Store::ServiceChangeList = {"before"};
    const auto snapshot = Store::StoreSnapshot::take();

    addService("Shop", "Home");
    Store::servicePasswords[0] = "changed";
    Store::serviceUseCounts[1] = 99;
    Store::serviceLastUseTimes[1] = "12345";
    Store::categoryList.push_back("Home");
    Store::ServiceChangeList = {"after"};

    snapshot.restore();
    ASSERT_EQ(Store::serviceNames, (std::vector<std::string>{"Bank", "Mail"}));
    for (const auto* column :
         {&Store::serviceTypes, &Store::serviceUsernames, &Store::servicePasswords,
          &Store::serviceNotes, &Store::serviceCategories, &Store::serviceSubCategories,
          &Store::serviceWebAddresses, &Store::serviceUpdateTimes, &Store::serviceLastUseTimes})
        EXPECT_EQ(column->size(), 2u);
    EXPECT_NE(Store::servicePasswords[0], "changed");
    EXPECT_EQ(Store::serviceUseCounts.size(), 2u);
    EXPECT_NE(Store::serviceUseCounts[1], 99);
    EXPECT_EQ(Store::categoryList, (std::vector<std::string>{"Finance", "Work"}));
    EXPECT_EQ(Store::ServiceChangeList, (std::vector<std::string>{"before"}));
}

// The texts are rewritten where they stand: a list that lost entries since
// the copy grows back to it, one that gained drops the rest.
TEST_F(StoreSnapshotTest, RestoreGrowsAndShrinksEachList) {
    addService("Bank", "Finance");
    addService("Mail", "Work");
    Store::ServiceChangeList = {"one", "two"};
    const auto snapshot = Store::StoreSnapshot::take();

    Store::serviceNames.pop_back();
    Store::serviceNotes.clear();
    Store::ServiceChangeList = {"one", "two", "three"};

    snapshot.restore();
    EXPECT_EQ(Store::serviceNames, (std::vector<std::string>{"Bank", "Mail"}));
    EXPECT_EQ(Store::serviceNotes.size(), 2u);
    EXPECT_EQ(Store::ServiceChangeList, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
