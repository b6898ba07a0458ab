// The store changes of a save and a removal: the checks, the values, the
// reuse of a tombstone, the rename tombstone, the removal tombstone, the
// purge and the on-change exports.
#include "editing/service_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../store/service_store_fixture.h"
#include "distribution/distribution_state.h"
#include "editing/distribution_hook.h"
#include "framework/clock.h"
#include "store/distribution_job_table.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace {

using Editing::ServiceValues;

// A set of values that passes the save's checks when the name does, so a test states just the name
// and category it is about. Fields not set here keep their defaults.
ServiceValues values(const std::string& name, const std::string& category = "Work") {
    ServiceValues v;
    v.name = name;
    v.types = "Username/Password";
    v.username = "user";
    v.password = "pw";
    v.category = category;
    return v;
}

class ServiceChangesTest : public storetest::StoreStateTest {
protected:
    // The job tables are global, so they are emptied before a test adds its own. The runner stands
    // in for real exports and records the index of each job it is given.
    ServiceChangesTest() {
        Distribution::ImportExportName.clear();
        Distribution::ImportExportType.clear();
        Distribution::ImportExportEvery.clear();
        Distribution::ImportExportCategories.clear();
        Distribution::ExportedSinceChangeList.clear();
        Distribution::setDistributionJobRunner([this](int j, bool fromSchedule, bool queued) {
            EXPECT_TRUE(fromSchedule);
            EXPECT_FALSE(queued) << "an on-change run owns no queue entry";
            runs.push_back(j);
        });
    }
    // The runner captures this fixture, so it must be removed before the fixture is gone; a later
    // run would otherwise write to a dead runs list.
    ~ServiceChangesTest() override {
        Distribution::setDistributionJobRunner({});
        Store::enableAutoDistribution = false;
    }
    // A job is one index across these four lists, so all are extended together. The numbers
    // recorded in runs are these indexes, in the order of the calls.
    static void job(const std::string& name, const std::string& type, const std::string& every,
                    const std::string& categories) {
        Distribution::ImportExportName.push_back(name);
        Distribution::ImportExportType.push_back(type);
        Distribution::ImportExportEvery.push_back(every);
        Distribution::ImportExportCategories.push_back(categories);
    }
    std::vector<int> runs;
};

TEST_F(ServiceChangesTest, ChecksRefuseInOrderWithTheirMessages) {
    // The caret value counts only for rows with a message, because an accepted save has no field
    // to send the user back to.
    struct Row {
        std::string name, category, message;
        bool caret;
    };
    // Two rows mark the edge of the reserved names: "No Subcategory" is refused but "No
    // Subcategories" passes. Likewise "R&&D" is refused while "R&D" passes, and "Deleted" is open
    // to the user as a category.
    const Row rows[] = {
        {"", "Work", "Please enter a service name.", true},
        {"   ", "Work", "Please enter a service name.", true},
        {"a_b", "Work", "Underscores cannot be included in service names.", true},
        {"Bank", "",
         "Please select a service category from the popup menu, or type in a new "
         "category name.",
         true},
        {"Bank", "aLL", "This is a reserved category name. Please enter a different category name.",
         false},
        {"Bank", "No Subcategory",
         "This is a reserved category name. Please enter a different category name.", false},
        {"Bank", "all subcategories",
         "This is a reserved category name. Please enter a different category name.", false},
        {"Bank", "No Subcategories", "", false},
        {"R&&D", "Work", "Double ampersands ('&&') cannot be included in a service name.", false},
        {"R&D", "Deleted", "", false},
    };
    for (const Row& r : rows) {
        const Editing::Refusal refusal = Editing::checkBeforeSave(r.name, r.category);
        EXPECT_EQ(refusal.message, r.message) << r.name;
        if (!r.message.empty()) {
            EXPECT_EQ(refusal.placeCaret, r.caret) << r.name;
        }
    }
}

TEST_F(ServiceChangesTest, ValuesAreFormedAsTheStoreKeepsThem) {
    EXPECT_EQ(Editing::withEmptyMarker("", Editing::kNoUsername), "NoUsername");
    // Blanks and tabs count as empty, but a text with anything else in it comes back untouched: "
    // pw " keeps its spaces, so trimming has to happen elsewhere.
    EXPECT_EQ(Editing::withEmptyMarker("  \t", Editing::kNoPassword), "NoPassword");
    EXPECT_EQ(Editing::withEmptyMarker(" pw ", Editing::kNoPassword), " pw ");
    // A carriage return with its line feed is one break and gives one tab. Replacing the two
    // characters separately would give two tabs after "A".
    EXPECT_EQ(Editing::notesForStore("A\r\nB\rC\nD"), "A\tB\tC\tD");
    EXPECT_EQ(Editing::subCategoryValue("Web", "Mail"), "Web/Mail");
    // The second level has no meaning without the first, so "Mail" alone is dropped.
    EXPECT_EQ(Editing::subCategoryValue("", "Mail"), "");
    EXPECT_EQ(Editing::subCategoryValue("Web", ""), "Web");
    EXPECT_EQ(Editing::labelPair("Account No:", "PIN:"), "Account No/PIN");
}

// The result is the index used, or -1 for a live name. Names match in any letter case: "bank"
// meets the live "Bank" and is refused, "OLD" takes over the tombstone at 1, and "New" matches
// nothing and is appended at 2.
TEST_F(ServiceChangesTest, AddReusesATombstoneAndRefusesALiveName) {
    addService("Bank", "Work");
    addService("Old", "Deleted", {{"updated", "-3786825600"}});
    ASSERT_EQ(Store::serviceNames.size(), 2u);

    EXPECT_EQ(Editing::addService(values("bank")), -1);
    EXPECT_EQ(Editing::addService(values("OLD")), 1);
    EXPECT_EQ(Store::serviceNames.size(), 2u) << "the tombstone's entry is reused";
    EXPECT_EQ(Store::serviceNames[1], "OLD");
    EXPECT_EQ(Store::serviceCategories[1], "Work");
    EXPECT_GT(std::stod(Store::serviceUpdateTimes[1]), 0);
    EXPECT_EQ(Store::serviceUseCounts[1], 0);

    EXPECT_EQ(Editing::addService(values("New")), 2);
    EXPECT_EQ(Store::serviceNames.size(), 3u);
}

// A change of letter case alone is not a rename: no tombstone is left, no former category is
// reported, and the use count of 7 survives.
TEST_F(ServiceChangesTest, EditInPlaceKeepsTheUseCountAndTakesTheNewLetterCase) {
    addService("bank", "Work");
    Store::serviceUseCounts[0] = 7;
    int32_t k = 0;
    const auto outcome = Editing::editService(k, values("Bank"));
    EXPECT_EQ(outcome.kind, Editing::EditOutcome::Kind::Stored);
    EXPECT_EQ(outcome.renamedFromCategory, "");
    EXPECT_EQ(Store::serviceNames.size(), 1u);
    EXPECT_EQ(Store::serviceNames[0], "Bank");
    EXPECT_EQ(Store::serviceUseCounts[0], 7);
}

TEST_F(ServiceChangesTest, RenameLeavesATombstoneAndAppendsTheService) {
    addService("Bank", "Home");
    // Passed by reference and moved to where the service ends up, here from 0 to 1, so the caller
    // must go on with the changed index.
    int32_t k = 0;
    const auto outcome = Editing::editService(k, values("Bank 2"));
    // The category before the edit, not the new "Work", so that the caller can learn which other
    // category the rename touched.
    EXPECT_EQ(outcome.renamedFromCategory, "Home");
    ASSERT_EQ(Store::serviceNames.size(), 2u);
    EXPECT_EQ(k, 1);
    EXPECT_EQ(Store::serviceNames[0], "Bank");
    EXPECT_EQ(Store::serviceCategories[0], "Deleted");
    EXPECT_EQ(Store::serviceUsernames[0], "me") << "a rename tombstone keeps its fields";
    EXPECT_EQ(Store::serviceUpdateTimes[0][0], '-');
    EXPECT_EQ(Store::serviceNames[1], "Bank 2");
    EXPECT_EQ(Store::serviceUseCounts[1], 0);
}

// The edited entry lies between the two live names, so a search that stopped at it, or started
// after it, would miss one of them.
TEST_F(ServiceChangesTest, RenameOntoLiveNamesIsRefusedWhereverTheyLie) {
    addService("Before", "Work");
    addService("Edited", "Work");
    addService("After", "Work");
    for (const char* name : {"before", "AFTER"}) {
        int32_t k = 1;
        EXPECT_EQ(Editing::editService(k, values(name)).kind,
                  Editing::EditOutcome::Kind::NameExists)
            << name;
        EXPECT_EQ(Store::serviceNames.size(), 3u);
        EXPECT_EQ(Store::serviceNames[1], "Edited");
    }
}

TEST_F(ServiceChangesTest, RenameOntoATombstoneBeforeTakesItsPlaceWithoutANewTombstone) {
    addService("Gone", "Deleted", {{"updated", "-5"}});
    addService("Edited", "Work");
    // Entry 1 is renamed to the name of the tombstone at 0. The service moves into entry 0 and its
    // old entry is dropped, so k becomes 0, the list shrinks to one, and no tombstone of "Edited"
    // remains.
    int32_t k = 1;
    Editing::editService(k, values("gone"));
    ASSERT_EQ(Store::serviceNames.size(), 1u);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(Store::serviceNames[0], "gone");
    EXPECT_GT(std::stod(Store::serviceUpdateTimes[0]), 0);
}

// The outcome depends on which comes first. Here the tombstone lies after the edited entry and is
// left as it is; entry 0 becomes a tombstone too and the service goes to index 2, giving three
// entries.
TEST_F(ServiceChangesTest, RenameOntoATombstoneAfterKeepsIt) {
    addService("Edited", "Work");
    addService("Gone", "Deleted", {{"updated", "-5"}});
    int32_t k = 0;
    Editing::editService(k, values("Gone"));
    ASSERT_EQ(Store::serviceNames.size(), 3u);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(Store::serviceCategories[0], "Deleted");
    EXPECT_EQ(Store::serviceUpdateTimes[1], "-5");
}

// One service makes 0 the sole valid index. An index of 5 must be reported through the outcome,
// with nothing appended in its place.
TEST_F(ServiceChangesTest, AnEditIndexOutsideTheStoreStoresNothing) {
    addService("Bank", "Work");
    int32_t k = 5;
    EXPECT_EQ(Editing::editService(k, values("Other")).kind,
              Editing::EditOutcome::Kind::OutsideStore);
    EXPECT_EQ(Store::serviceNames.size(), 1u);
}

TEST_F(ServiceChangesTest, RemovalTombstoneClearsTheSecretsAndKeepsTheName) {
    addService("Bank", "Work", {{"web", "https://bank"}, {"notes", "n"}});
    Store::serviceSubCategories[0] = "Web/Mail";
    // Returns the category the service had, because the entry itself says "Deleted" from then on.
    EXPECT_EQ(Editing::tombstoneService(0), "Work");
    EXPECT_EQ(Store::serviceNames[0], "Bank");
    EXPECT_EQ(Store::serviceCategories[0], "Deleted");
    EXPECT_EQ(Store::serviceUsernames[0], "O");
    EXPECT_EQ(Store::servicePasswords[0], "O");
    EXPECT_EQ(Store::serviceNotes[0], "");
    EXPECT_EQ(Store::serviceWebAddresses[0], "");
    // The subcategory is not cleared, unlike the notes and the address.
    EXPECT_EQ(Store::serviceSubCategories[0], "Web/Mail");
    EXPECT_EQ(Store::serviceUpdateTimes[0][0], '-');
    EXPECT_FALSE(Module1::isLiveService(0));
}

// The sign of the update time decides, not the category: "B" is filed under "Deleted" and stays,
// "T3" is filed under "Work" and goes. T1 and T2 are neighbours, which catches a loop that skips
// an entry after removing one.
TEST_F(ServiceChangesTest, PurgeRemovesTombstonesOnlyAndKeepsTheOrder) {
    addService("A", "Work");
    addService("T1", "Deleted", {{"updated", "-1"}});
    addService("T2", "Deleted", {{"updated", "-2"}});
    addService("B", "Deleted");  // a live service the user filed under "Deleted"
    addService("T3", "Work", {{"updated", "-3"}});
    addService("C", "Home");
    EXPECT_EQ(Editing::purgeTombstones(), 3);
    EXPECT_EQ(Store::serviceNames, (std::vector<std::string>{"A", "B", "C"}));
    // The other lists must shrink along with the names, or the entries after a purged one would be
    // paired with the wrong values.
    EXPECT_EQ(Store::serviceLastUseTimes.size(), 3u);
    EXPECT_EQ(Store::serviceUseCounts.size(), 3u);
}

// Six jobs, of which two qualify. E1 names both changed categories yet runs once, and E3 matches
// "work" in another letter case. E2 has another category, I1 is an import, T1 runs on a schedule
// and M1 by hand.
TEST_F(ServiceChangesTest, OnChangeExportsRunTheJobsOfTheCategoriesOnce) {
    job("E1", "Export", "OnEveryChange", "Work\tHome");
    job("E2", "Export", "OnEveryChange", "Other");
    job("E3", "Export", "OnEveryChange", "work");
    job("I1", "Import", "OnEveryChange", "Work");
    job("T1", "Export", "Every 60", "Home");
    job("M1", "Export", "Manually", "Work");
    Distribution::ExportedSinceChangeList = {"X", "T1", "T1"};

    Editing::runOnChangeExports({"Work", "Home"});
    EXPECT_TRUE(runs.empty()) << "auto-distribution is off";
    EXPECT_EQ(Distribution::ExportedSinceChangeList.size(), 3u);

    Store::enableAutoDistribution = true;
    Editing::runOnChangeExports({"Work", "Home"});
    EXPECT_EQ(runs, (std::vector<int>{0, 2}));
    // For the scheduled export T1, whose category changed, one of its two entries is taken out;
    // "X" matches no job and stays.
    EXPECT_EQ(Distribution::ExportedSinceChangeList, (std::vector<std::string>{"X", "T1"}));
}

}  // namespace
