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

}  // namespace
