#include "store/category_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "category_controls_recorder.h"
#include "service_store_fixture.h"
#include "store/store_state.h"

namespace {

using namespace Module1;
using storetest::StoreStateTest;
using Strings = std::vector<std::string>;

const Strings kBuiltIn = {"All", "Bookmark", "Textclip", "Unsorted", "CXDistribution"};

class CategoryListTest : public StoreStateTest {
protected:
    CategoryListTest() { addBuiltInCategories(); }
};

TEST_F(CategoryListTest, StartsWithTheFiveReservedCategories) {
    EXPECT_EQ(Store::categoryList, kBuiltIn);
    for (const std::string& name : kBuiltIn)
        EXPECT_TRUE(isReservedCategory(name));
    EXPECT_TRUE(isReservedCategory("textclip"));
    for (const char* name : {"Work", "Other", "Deleted", ""})
        EXPECT_FALSE(isReservedCategory(name));
}

TEST(SortCategories, ReservedFirstInTheirOrderThenTheRestIgnoringCase) {
    Store::categoryList = {"zebra", "Unsorted", "apple", "all", "Mango"};
    sortCategories();
    // The reserved entry takes its own spelling; missing ones are not added.
    EXPECT_EQ(Store::categoryList, (Strings{"All", "Unsorted", "apple", "Mango", "zebra"}));

    Store::categoryList = {"Work", "CXDistribution", "Bookmark", "bank", "Textclip", "All"};
    sortCategories();
    EXPECT_EQ(Store::categoryList,
              (Strings{"All", "Bookmark", "Textclip", "CXDistribution", "bank", "Work"}));
    Store::categoryList.clear();
}

TEST_F(CategoryListTest, EnsureCategoryLeavesDeletedAndEmptyOut) {
    for (const char* name : {"Deleted", "deleted", "DELETED"}) {
        EXPECT_EQ(ensureCategory(name, false), name);
    }
    EXPECT_EQ(ensureCategory("", false), "Unsorted");
    EXPECT_EQ(Store::categoryList, kBuiltIn);
}

TEST_F(CategoryListTest, EnsureCategoryKeepsTheCallersCaseForAListedName) {
    Store::categoryList.push_back("Work");
    EXPECT_EQ(ensureCategory("WORK", false), "WORK");
    EXPECT_EQ(ensureCategory("unsorted", false), "unsorted");
    EXPECT_EQ(Store::categoryList.size(), kBuiltIn.size() + 1);
}

TEST_F(CategoryListTest, EnsureCategoryAddsANewNameCutTo30AndSorts) {
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789wxyz";
    const std::string thirty = forty.substr(0, 30);
    EXPECT_EQ(ensureCategory(forty, false), thirty);
    EXPECT_EQ(ensureCategory("Archive", false), "Archive");
    EXPECT_EQ(Store::categoryList, (Strings{"All", "Bookmark", "Textclip", "Unsorted",
                                            "CXDistribution", thirty, "Archive"}));
}

TEST_F(CategoryListTest, EnsureCategoryCutsByCharactersNotBytes) {
    std::string name;
    for (int i = 0; i < 35; ++i)
        name += "\xC3\xA9";  // é
    const std::string cut = ensureCategory(name, false);
    EXPECT_EQ(cut.size(), 60u);
    EXPECT_EQ(Store::categoryList.back(), cut);
}

// The stored category is always one the list holds.
TEST_F(CategoryListTest, ALongNameWhoseStartIsListedGivesThatEntry) {
    Store::categoryList.push_back("Projects of the year 2024 team");  // 30 characters
    const std::string longer = "projects of the year 2024 team and more";
    EXPECT_EQ(ensureCategory(longer, false), "Projects of the year 2024 team");
    EXPECT_EQ(Store::categoryList.size(), kBuiltIn.size() + 1);

    // A listed name longer than 30 (the editor adds such) stays whole.
    const std::string editorName = "A category name longer than thirty";
    Store::categoryList.push_back(editorName);
    EXPECT_EQ(ensureCategory(editorName, false), editorName);
    EXPECT_EQ(Store::categoryList.size(), kBuiltIn.size() + 2);
}

TEST_F(CategoryListTest, EnsureCategoryRefillsThePopupsOnlyWhenAsked) {
    storetest::CategoryControlsRecorder controls;
    ensureCategory("First", false);
    EXPECT_TRUE(controls.editorComboRows.empty());
    ensureCategory("Second", true);
    EXPECT_EQ(controls.editorComboRows,
              (Strings{"Bookmark", "Textclip", "Unsorted", "CXDistribution", "First", "Second"}));
    const size_t writes = controls.log.size();
    ensureCategory("second", true);  // listed: nothing to refill
    EXPECT_EQ(controls.log.size(), writes);
}

// A load's new names are sorted in once, when its batch ends: the list is
// then what adding them one by one leaves, and the names found meanwhile are
// the ones a lookup without a batch finds.
TEST_F(CategoryListTest, ABatchEndsWithTheListAFullSortLeaves) {
    ensureCategory("Work", false);
    const Strings names = {"zeta", "Alpha", "WORK", "bookmark", "alpha", "Gamma",
                           "A name much longer than thirty characters", "Beta"};
    Strings oneByOne;
    Strings givenOneByOne;
    {
        const Strings before = Store::categoryList;
        for (const std::string& name : names)
            givenOneByOne.push_back(ensureCategory(name, false));
        oneByOne = Store::categoryList;
        Store::categoryList = before;
    }
    Strings given;
    {
        const CategoryLoadBatch outer;
        {
            const CategoryLoadBatch inner;
            for (const std::string& name : names)
                given.push_back(ensureCategory(name, false));
        }
        // Only the outermost batch's end sorts.
        EXPECT_EQ(Store::categoryList.back(), "Beta");
    }
    EXPECT_EQ(given, givenOneByOne);
    EXPECT_EQ(Store::categoryList, oneByOne);
    // The index follows the sorted list after the batch.
    EXPECT_EQ(ensureCategory("gamma", false), "gamma");
    EXPECT_EQ(Store::categoryList, oneByOne);
}

}  // namespace

namespace {

// The list is a plain vector other code changes too: whatever it holds,
// ensureCategory answers from it as a scan of it would, and a new name lands
// where a full sort puts it.
TEST_F(CategoryListTest, EnsureCategoryFollowsChangesMadeBehindItsBack) {
    EXPECT_EQ(ensureCategory("Work", false), "Work");
    EXPECT_EQ(ensureCategory("Alpha", false), "Alpha");

    // Reordered at the same size, and an entry replaced in place.
    Store::categoryList = {"All", "Work", "Zeta", "Alpha", "Bookmark", "Textclip", "Unsorted"};
    EXPECT_EQ(ensureCategory("zeta", false), "zeta");
    Store::categoryList[2] = "Omega";
    EXPECT_EQ(ensureCategory("omega", false), "omega");
    Store::categoryList.push_back("Gamma");
    EXPECT_EQ(ensureCategory("GAMMA", false), "GAMMA");
    EXPECT_EQ(Store::categoryList.size(), 8u);

    // A new name in an unsorted list: the list ends sorted, as before.
    Strings expected = Store::categoryList;
    expected.push_back("Beta");
    ensureCategory("Beta", false);
    std::swap(Store::categoryList, expected);
    sortCategories();
    std::swap(Store::categoryList, expected);
    EXPECT_EQ(Store::categoryList, expected);

    // In a sorted list, names added one by one end as a full sort leaves them.
    for (const char* name : {"delta", "Delta2", "bank", "Zoo", "alpha2", "CXdist", "textclips"}) {
        Strings sorted = Store::categoryList;
        sorted.push_back(name);
        ensureCategory(name, false);
        std::swap(Store::categoryList, sorted);
        sortCategories();
        std::swap(Store::categoryList, sorted);
        EXPECT_EQ(Store::categoryList, sorted) << name;
    }
}

}  // namespace
