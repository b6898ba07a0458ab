/*
 * Checks how the category list becomes rows in the editor and picker controls, and how a picker's
 * selected texts lead back to a service index. A recorder replaces the real controls: the store
 * writes rows and selections into it, and the tests read them or set the texts the store will
 * read. Rebuilding comes first where a test selects by name, because the selection looks through
 * the main picker's rows. The service tests skip the rows and set only the selected texts.
 */
#include "store/category_popups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "category_controls_recorder.h"
#include "service_store_fixture.h"
#include "store/category_list.h"
#include "store/preferences_state.h"
#include "store/store_state.h"

namespace {

using namespace Module1;
using storetest::CategoryControlsRecorder;
using storetest::StoreStateTest;
using Strings = std::vector<std::string>;

const std::string kSeparator = Store::StoreControls::kCategorySeparatorRow;

class CategoryPopupsTest : public StoreStateTest {
protected:
    // With the five built-in categories in front, Work and Zoo are at 5 and 6 in the list, but at
    // 6 and 7 in the pickers because of the separator.
    CategoryPopupsTest() {
        addBuiltInCategories();
        Store::categoryList.push_back("Work");
        Store::categoryList.push_back("Zoo");
    }
    CategoryControlsRecorder controls;
};

TEST_F(CategoryPopupsTest, RebuildFillsEveryCategoryControl) {
    Store::lastSelectedCategory = "Zoo";
    rebuildCategoryPopups();

    // The editor leaves out All, which is no category to file a service under, and has no
    // separator.
    const Strings editor = {"Bookmark", "Textclip", "Unsorted", "CXDistribution", "Work", "Zoo"};
    EXPECT_EQ(controls.editorComboRows, editor);
    EXPECT_EQ(controls.editorPopupRows, editor);
    // Zoo's row among the editor's rows, which differs from its row in the pickers.
    EXPECT_EQ(controls.editorComboRow, 5);

    const Strings picker = {"All",      "Bookmark", "Textclip", "Unsorted", "CXDistribution",
                            kSeparator, "Work",     "Zoo"};
    EXPECT_EQ(controls.main.categoryRows, picker);
    EXPECT_EQ(controls.floater.categoryRows, picker);
    EXPECT_EQ(controls.main.categoryRows.size(), Store::categoryList.size() + 1);
    // The last category is still found past the separator, in both pickers
    // while neither window is shown.
    EXPECT_EQ(controls.main.categoryRow, 7);
    EXPECT_EQ(controls.floater.categoryRow, 7);
    // With neither window shown, both pickers get the row but only the main one is clicked.
    EXPECT_TRUE(controls.main.categoryClicked);
    EXPECT_TRUE(Store::categoryRowSelected);
}

// All is missing from the editor's rows and Gone is missing everywhere, so both lead to Unsorted
// at row 2. The pickers go to All at row 0.
TEST_F(CategoryPopupsTest, TheEditorFallsBackToUnsortedThenToNoRow) {
    for (const char* remembered : {"All", "Gone"}) {
        Store::lastSelectedCategory = remembered;
        rebuildCategoryPopups();
        EXPECT_EQ(controls.editorComboRow, 2) << remembered;
        EXPECT_EQ(controls.main.categoryRow, 0) << remembered;
    }
    // Without Unsorted there is nothing to fall back to, hence -1.
    Store::categoryList = {"All", "Work"};
    rebuildCategoryPopups();
    EXPECT_EQ(controls.editorComboRow, -1);
}

TEST_F(CategoryPopupsTest, SelectCategoryRowClicksOnlyTheShownWindow) {
    rebuildCategoryPopups();
    // The rebuild has already clicked the main picker, so its mark is cleared to make the next
    // click visible. The floater's needs no clearing.
    controls.main.categoryClicked = false;
    controls.floater.categoryRow = -1;

    controls.mainShown = true;
    selectCategoryRow("work");
    EXPECT_EQ(controls.main.categoryRow, 6);
    EXPECT_TRUE(controls.main.categoryClicked);
    EXPECT_EQ(controls.floater.categoryRow, -1);
    EXPECT_FALSE(controls.floater.categoryClicked);

    controls.mainShown = false;
    controls.floaterShown = true;
    selectCategoryRow("Bookmark");
    EXPECT_EQ(controls.floater.categoryRow, 1);
    EXPECT_TRUE(controls.floater.categoryClicked);
    // The main picker keeps the row from the earlier selection.
    EXPECT_EQ(controls.main.categoryRow, 6);
}

TEST_F(CategoryPopupsTest, TheSeparatorIsNeverSelectedForAName) {
    // The separator is at row 2, so a plain text search would find it; the result must be row 0
    // instead.
    controls.main.categoryRows = {"All", "CXDistribution", kSeparator, "Work"};
    selectCategoryRow(kSeparator);
    EXPECT_EQ(controls.main.categoryRow, 0);
}

TEST_F(CategoryPopupsTest, SelectCategoryByTextSelectsInBothWindows) {
    // Service rows hold a doubled ampersand, and the text to select is compared in that form,
    // ignoring case. Only the main window's rows are read, yet both windows are set.
    controls.main.serviceRows = {"Bank", "R&&D", "Shop"};
    selectCategoryByText("r&&d");
    EXPECT_EQ(controls.main.serviceRow, 1);
    EXPECT_EQ(controls.floater.serviceRow, 1);
    // An unknown text selects the first row rather than leaving the old selection.
    selectCategoryByText("Missing");
    EXPECT_EQ(controls.main.serviceRow, 0);
    EXPECT_EQ(controls.floater.serviceRow, 0);
}

class SelectedServiceTest : public CategoryPopupsTest {};

TEST_F(SelectedServiceTest, TheEmptyListRowSelectsNothing) {
    // A service with this very name exists at index 0, so -1 shows that the row is turned away
    // before any lookup by name.
    addService(" ", "Work");
    controls.selectedService = " ";
    EXPECT_EQ(findSelectedServiceIndex(), -1);
}

// The first live match wins: Mail in All gives 0, but in Work it gives 2, because service 0 is
// filed under Private. A negative updated value marks a deleted service, so Old in All skips 3 and
// gives 4, and Renamed gives -1.
TEST_F(SelectedServiceTest, FindsTheLiveServiceTheCategoryLetsIn) {
    addService("Mail", "Private");                                   // 0
    addService("R&D", "Work");                                       // 1
    addService("mail", "Work");                                      // 2
    addService("Old", "Deleted", {{"updated", "-3700000000"}});      // 3
    addService("Old", "Work");                                       // 4
    addService("Renamed", "Deleted", {{"updated", "-3700000000"}});  // 5

    struct Case {
        const char* row;
        const char* category;
        int expected;
    } cases[] = {
        {"Mail", "All", 0},     {"MAIL", "work", 2},    {"Mail", "Other", -1},
        {"R&&D", "Work", 1},    {"R&D", "Work", 1},     {"Old", "All", 4},
        {"Old", "Deleted", -1}, {"Renamed", "All", -1}, {"", "All", -1},
    };
    for (const Case& c : cases) {
        controls.selectedService = c.row;
        controls.selectedCategory = c.category;
        EXPECT_EQ(findSelectedServiceIndex(), c.expected) << c.row << " in " << c.category;
    }
}

// Bookmark and Textclip also admit services by their content. Without user name and password, a
// web address makes a bookmark and a note makes a text clip. Login has a web address but lacks
// those two markers, so Bookmark refuses it.
TEST_F(SelectedServiceTest, TheKindViewsFindServicesFiledElsewhere) {
    addService(
        "Link", "Work",
        {{"user", "NoUsername"}, {"password", "NoPassword"}, {"web", "https://a.example"}});  // 0
    addService("Clip", "Work",
               {{"user", "NoUsername"}, {"password", "NoPassword"}, {"notes", "some text"}});  // 1
    addService("Login", "Work", {{"web", "https://b.example"}});                               // 2

    struct Case {
        const char* row;
        const char* category;
        int expected;
    } cases[] = {
        {"Link", "Bookmark", 0},  {"Clip", "TextClip", 1},  {"Clip", "Textclip", 1},
        {"Clip", "Bookmark", -1}, {"Link", "Textclip", -1}, {"Login", "Bookmark", -1},
    };
    for (const Case& c : cases) {
        controls.selectedService = c.row;
        controls.selectedCategory = c.category;
        EXPECT_EQ(findSelectedServiceIndex(), c.expected) << c.row << " in " << c.category;
    }
}

TEST_F(SelectedServiceTest, ATombstoneBeforeTheLiveServiceIsPassedOver) {
    // Filed under Bookmark rather than Deleted, so only the negative updated value rules it out.
    // The live one is let in by its content, although it is filed under Work.
    addService("Shop", "Bookmark", {{"updated", "-3700000000"}, {"web", "https://s.example"}});
    addService("Shop", "Work",
               {{"web", "https://s.example"}, {"user", "NoUsername"}, {"password", "NoPassword"}});
    controls.selectedService = "Shop";
    controls.selectedCategory = "Bookmark";
    EXPECT_EQ(findSelectedServiceIndex(), 1);
}

}  // namespace
