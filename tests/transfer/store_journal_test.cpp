#include "transfer/import/store_journal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../store/service_store_fixture.h"
#include "store/service_change_list.h"

namespace {

using StoreJournalTest = storetest::StoreStateTest;

// A merge that fails part way has appended, overwritten services it kept
// (one of them twice), added a category and written change lines: the
// restore undoes all of it, in every column, and leaves the services it
// never kept as they were.
TEST_F(StoreJournalTest, RestorePutsEveryColumnBack) {
    addService("Bank", "Finance", {{"user", "bank user"}});
    addService("Mail", "Work", {{"notes", "a note longer than a short text's own bytes"}});
    addService("Shop", "Home");
    Store::categoryList = {"Finance", "Home", "Work"};
    Store::ServiceChangeList = {"before"};
    const auto columns = {&Store::serviceNames,         &Store::serviceTypes,
                          &Store::serviceUsernames,     &Store::servicePasswords,
                          &Store::serviceNotes,         &Store::serviceCategories,
                          &Store::serviceSubCategories, &Store::serviceWebAddresses,
                          &Store::serviceUpdateTimes,   &Store::serviceLastUseTimes};
    std::vector<std::vector<std::string>> before;
    for (const auto* column : columns)
        before.push_back(*column);
    const std::vector<int32_t> useCountsBefore = Store::serviceUseCounts;

    Transfer::StoreJournal journal;
    for (size_t row : {size_t{1}, size_t{0}, size_t{1}}) {
        journal.beforeOverwrite(row);
        Store::serviceNames[row] += " renamed";
        Store::servicePasswords[row] = "changed";
        Store::serviceNotes[row] += " and more";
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

// A text import that meets a name twice overwrites the service it appended
// for the first: the restore drops that service with the other appends and
// still puts back what came before it.
TEST_F(StoreJournalTest, AServiceAppendedThenOverwrittenGoesWithTheRestore) {
    addService("Mail", "Work");
    const std::vector<std::string> names = Store::serviceNames;
    const std::vector<std::string> passwords = Store::servicePasswords;
    Store::ServiceChangeList = {"before"};
    Transfer::StoreJournal journal;
    journal.beforeOverwrite(0);
    Store::servicePasswords[0] = "changed";
    addService("Post", "Imported");
    journal.beforeOverwrite(1);
    Store::servicePasswords[1] = "changed too";
    Store::ServiceChangeList = {"after", "after"};

    journal.restore();
    EXPECT_EQ(Store::serviceNames, names);
    EXPECT_EQ(Store::servicePasswords, passwords);
    EXPECT_EQ(Store::serviceUseCounts.size(), 1u);
    EXPECT_EQ(Store::ServiceChangeList, (std::vector<std::string>{"before"}));
}

// An index some array lacks (the arrays out of step) is refused before
// anything is kept, so the restore writes nothing over the others.
TEST_F(StoreJournalTest, AnIndexSomeArrayLacksIsRefusedAndKeepsNothing) {
    addService("Mail", "Work");
    addService("Shop", "Home");
    const std::vector<std::string> categories = Store::serviceCategories;
    Store::serviceTypes.resize(1);
    Transfer::StoreJournal journal;
    EXPECT_THROW(journal.beforeOverwrite(1), std::out_of_range);
    Store::serviceCategories[1] = "changed";
    journal.restore();
    EXPECT_EQ(Store::serviceCategories, (std::vector<std::string>{"Work", "changed"}));
    EXPECT_EQ(Store::serviceTypes.size(), 1u);
}

}  // namespace
