#include "store/store_journal.h"

#include <stdexcept>

#include "service_store_fixture.h"
#include "store/service_change_list.h"

namespace {

using StoreJournalTest = storetest::StoreStateTest;

// A merge that fails part way has appended, overwritten rows it kept, added a
// category and written change lines: the restore undoes all of it, in every
// column, and leaves the rows it never kept as they were.
TEST_F(StoreJournalTest, RestorePutsEveryColumnBack) {
    addService("Bank", "Finance", {{"user", "bank user"}});
    addService("Mail", "Work", {{"notes", "a note longer than a short text's own bytes"}});
    addService("Shop", "Home");
    Store::categoryList = {"Finance", "Home", "Work"};
    Store::ServiceChangeList = {"before"};
    const auto columns = {&Store::serviceNames,        &Store::serviceTypes,
                          &Store::serviceUsernames,    &Store::servicePasswords,
                          &Store::serviceNotes,        &Store::serviceCategories,
                          &Store::serviceSubCategories, &Store::serviceWebAddresses,
                          &Store::serviceUpdateTimes,  &Store::serviceLastUseTimes};
    std::vector<std::vector<std::string>> before;
    for (const auto* column : columns)
        before.push_back(*column);
    const std::vector<int32_t> useCountsBefore = Store::serviceUseCounts;

    Store::StoreJournal journal = Store::StoreJournal::begin();
    EXPECT_TRUE(Store::ServiceChangeList.empty());
    // Rows 1 and 0 overwritten, in that order; row 2 never kept.
    for (size_t row : {size_t{1}, size_t{0}}) {
        journal.keep(row);
        EXPECT_EQ(Store::serviceNames[row], before[0][row]) << "the name stays";
        Store::servicePasswords[row] = "changed";
        Store::serviceNotes[row] = "changed";
        Store::serviceCategories[row] = "Imported";
        Store::serviceUseCounts[row] = 99;
    }
    addService("Post", "Imported");
    Store::categoryList.push_back("Imported");
    Store::ServiceChangeList = {"after", "after"};

    journal.restore();
    size_t c = 0;
    for (const auto* column : columns)
        EXPECT_EQ(*column, before[c++]);
    EXPECT_EQ(Store::serviceUseCounts, useCountsBefore);
    EXPECT_EQ(Store::categoryList, (std::vector<std::string>{"Finance", "Home", "Work"}));
    EXPECT_EQ(Store::ServiceChangeList, (std::vector<std::string>{"before"}));
}

// A row that some column lacks (the columns out of step) is refused before
// any of its texts moves, so the restore cannot empty the others.
TEST_F(StoreJournalTest, ARowSomeColumnLacksIsRefusedWholeAndChangesNothing) {
    addService("Mail", "Work");
    const std::vector<std::string> categories = Store::serviceCategories;
    const std::vector<std::string> updateTimes = Store::serviceUpdateTimes;
    Store::serviceTypes.clear();
    Store::StoreJournal journal = Store::StoreJournal::begin();
    EXPECT_THROW(journal.keep(0), std::out_of_range);
    EXPECT_EQ(Store::serviceCategories, categories);
    journal.restore();
    EXPECT_EQ(Store::serviceCategories, categories);
    EXPECT_EQ(Store::serviceUpdateTimes, updateTimes);
    EXPECT_TRUE(Store::serviceTypes.empty());
}

}  // namespace
