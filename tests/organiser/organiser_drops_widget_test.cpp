// Moving services by drag and drop: the services list's drag, drops on each
// of the three lists with what the data file holds afterwards, the rows that
// refuse a drop, tombstone names, the hover highlight and the flash.
#include <algorithm>
#include <functional>

#include "organiser/organiser_fixture.h"
#include "store/category_list.h"
#include "store/service_store.h"
#include "styles/picture_items.h"

namespace {

using organisertest::OrganiserTest;
using organisertest::Service;
using organisertest::Stored;
using Rows = std::vector<std::string>;

// Update time expected in the data file for a service that a drop leaves alone. The rows below
// that give no time of their own are compared with it.
constexpr const char* kOld = "3786825600";

// Order matters here. The tests reach into the store by index (2 is Bank, 0 and 6 are tombstones),
// and saved() keys its map by name, so the later of two equal names wins: the live Mail has to
// come after the deleted Mail for file.at("Mail") to return it. The deleted Mail standing first
// also means that a drop which took the first match by name would hit the tombstone.
const std::vector<Service> kStore = {
    {"Mail", "Deleted", "O", "O", "", "", "", "-3786000000"},
    {"Mail", "Work", "u", "p", "", "", "A/x"},
    {"Bank", "Work", "u", "p", "", "", "A"},
    {"News", "Work"},
    {"Site", "Bookmark", "u", "p", "site.org", "", "S/t"},
    {"Shop", "Other", "u", "p", "", "", "Q"},
    {"Gone", "Deleted", "O", "O", "", "", "", "-3786000000"},
};

enum class Target { Category, FirstLevel, SecondLevel };

// One drop and its outcome. An empty moved map means the drop is refused and no data file appears,
// with TombstoneName as the one exception.
struct DropCase {
    // Doubles as the generated test's name, so it must be unique and made of letters and digits.
    // The test body also compares it with "TombstoneName", so renaming that case changes what is
    // checked.
    const char* name;
    std::string category, firstLevel;  // chosen before the drop
    Target target;
    std::string row;  // "" drops below the rows
    std::string text;
    // name -> category, subcategory; moved ones get the drop time.
    std::map<std::string, std::pair<std::string, std::string>> moved;
};

class OrganiserDropTest : public OrganiserTest, public testing::WithParamInterface<DropCase> {};

// Plays one DropCase from start to end: fill the store, move the clock, drop inside the open
// organiser, then compare the data file once Done has closed it. Services missing from moved are
// checked too, so a drop that touches a neighbour fails.
TEST_P(OrganiserDropTest, MovesTheNamedServicesAndWritesTheDataFile) {
    const DropCase& c = GetParam();
    store(kStore);
    // Moves the clock on before the drop, so that a fresh update time can be told from the one the
    // services started with.
    clock_.advanceSeconds(1000);
    // TombstoneName moves nothing either, yet its drop is accepted and the file is written, so it
    // has to go on to the comparisons below.
    const bool refused = c.moved.empty() && c.name != std::string("TombstoneName");
    organise([&](OrganizeServicesDialog& w) {
        choose(w.CategoryListbox, c.category);
        // Left out when empty, so the subcategory lists stay as the choice of category left them.
        // The UnderAllSubcategoriesEmpties case depends on that.
        if (!c.firstLevel.empty()) choose(w.MSBSubCategoryListbox, c.firstLevel);
        // A reference can't be bound later, hence the nested conditional instead of a switch.
        fw::ui::ListBox& list = c.target == Target::Category     ? w.CategoryListbox
                                : c.target == Target::FirstLevel ? w.MSBSubCategoryListbox
                                                                 : w.LSBSubCategoryListbox;
        const auto drag = testsupport::textDrag(c.text);
        if (c.row.empty()) {
            testsupport::dropBelowRows(list, *drag);
        } else {
            testsupport::dropOnRow(list, rowOf(list, c.row), *drag);
        }
    });
    // Checked after the organiser has closed, so this also covers Done: closing after a refused
    // drop must not write the file. The early return is needed because saved() would have no file
    // to read.
    if (refused) {
        EXPECT_FALSE(Store::accountPrefsFile.exists()) << "a refused drop writes nothing";
        return;
    }
    const std::map<std::string, Stored> file = saved();
    for (const Service& s : kStore) {
        // Tombstones are skipped because the map holds one entry per name: the deleted Mail would
        // be compared with the live Mail's record. They are checked by index after the loop.
        if (s.category == "Deleted") continue;
        const auto it = c.moved.find(s.name);
        const Stored& stored = file.at(s.name);
        if (it == c.moved.end()) {
            EXPECT_EQ(stored.category, s.category) << s.name;
            EXPECT_EQ(stored.subcategory, s.subcategory) << s.name;
            EXPECT_EQ(stored.updateTime, kOld) << s.name;
        } else {
            EXPECT_EQ(stored.category, it->second.first) << s.name;
            EXPECT_EQ(stored.subcategory, it->second.second) << s.name;
            EXPECT_EQ(stored.updateTime, now()) << s.name;
            // A move changes the category, subcategory and time; the user name stands for the
            // fields that must come through untouched.
            EXPECT_EQ(stored.username, s.username) << s.name;
        }
    }
    // A name only a tombstone holds stays deleted.
    EXPECT_EQ(Store::serviceCategories[6], "Deleted");
    EXPECT_EQ(Store::serviceUpdateTimes[6], "-3786000000");
    // The deleted Mail shares its name with a live service, so the cases that drop "\tMail" must
    // move index 1 and leave this one alone.
    EXPECT_EQ(Store::serviceCategories[0], "Deleted");
}

// Names arrive with a tab before each, though bare text such as "Shop" is taken as a name too.
// Mail starts at Work with A/x: dropped on Bookmark it keeps A/x, on Other it ends with "", on
// first level A it becomes plain A. Bank starts at A: dropped on second level x under A it becomes
// A/x, and dropped on its own category Work it loses A and still gets a new time. In the letter
// case example Shop is named twice and moves once, while Gone is passed over.
INSTANTIATE_TEST_SUITE_P(
    Drops, OrganiserDropTest,
    testing::Values(
        DropCase{"OnBookmarkKeepsSubcategory",
                 "Work",
                 "",
                 Target::Category,
                 "Bookmark",
                 "\tMail",
                 {{"Mail", {"Bookmark", "A/x"}}}},
        DropCase{"OnOtherLosesIt",
                 "Work",
                 "",
                 Target::Category,
                 "Other",
                 "\tMail\tBank",
                 {{"Mail", {"Other", ""}}, {"Bank", {"Other", ""}}}},
        DropCase{"OnTextclipLosesIt",
                 "Work",
                 "",
                 Target::Category,
                 "Textclip",
                 "\tBank",
                 {{"Bank", {"Textclip", ""}}}},
        DropCase{"OnItsOwnCategory",
                 "Work",
                 "",
                 Target::Category,
                 "Work",
                 "\tBank",
                 {{"Bank", {"Work", ""}}}},
        DropCase{"OnAllRefused", "Work", "", Target::Category, "All", "\tBank", {}},
        DropCase{"BelowTheCategoriesRefused", "Work", "", Target::Category, "", "\tBank", {}},
        DropCase{"PlainTextFromAnotherProgram",
                 "Work",
                 "",
                 Target::Category,
                 "Bookmark",
                 "Shop",
                 {{"Shop", {"Bookmark", "Q"}}}},
        DropCase{"TombstoneName", "Work", "", Target::Category, "Other", "\tGone\t\tNobody", {}},
        DropCase{
            "NamesInAnyOrderAndLetterCase",
            "All",
            "",
            Target::Category,
            "Bookmark",
            "\tshop\tNEWS\tGone\tbank\tShop",
            {{"Shop", {"Bookmark", "Q"}}, {"News", {"Bookmark", ""}}, {"Bank", {"Bookmark", "A"}}}},
        DropCase{"OnNoSubcategory",
                 "Work",
                 "",
                 Target::FirstLevel,
                 "No Subcategory",
                 "\tMail",
                 {{"Mail", {"Work", ""}}}},
        DropCase{"OnAFirstLevel",
                 "Work",
                 "",
                 Target::FirstLevel,
                 "A",
                 "\tNews\tMail",
                 {{"News", {"Work", "A"}}, {"Mail", {"Work", "A"}}}},
        DropCase{"OnAllSubcategoriesRefused",
                 "Work",
                 "",
                 Target::FirstLevel,
                 "All Subcategories",
                 "\tNews",
                 {}},
        DropCase{"OnASecondLevel",
                 "Work",
                 "A",
                 Target::SecondLevel,
                 "x",
                 "\tBank\tNews",
                 {{"Bank", {"Work", "A/x"}}, {"News", {"Work", "A/x"}}}},
        DropCase{"OnTheFirstLevelAlone",
                 "Work",
                 "A",
                 Target::SecondLevel,
                 "No Subcategory",
                 "\tMail",
                 {{"Mail", {"Work", "A"}}}},
        DropCase{"UnderAllSubcategoriesEmpties",
                 "Work",
                 "",
                 Target::SecondLevel,
                 "No Subcategory",
                 "\tMail",
                 {{"Mail", {"Work", ""}}}},
        DropCase{"UnderNoSubcategoryEmpties",
                 "Work",
                 "No Subcategory",
                 Target::SecondLevel,
                 "No Subcategory",
                 "\tBank",
                 {{"Bank", {"Work", ""}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrganiserTest, SelectedServicesAreDraggedOutAndDroppedAsTheUserDoes) {
    store(kStore);
    clock_.advanceSeconds(1000);
    organise([&](OrganizeServicesDialog& w) {
        choose(w.CategoryListbox, "Work");
        ASSERT_EQ(rowsOf(w.ServicesListbox), (Rows{"Bank", "Mail", "News"}));
        choose(w.ServicesListbox, "Bank");
        // Control adds row 2 to the selection and leaves Mail between them unselected, so the
        // dragged text must skip a row.
        testsupport::clickRow(w.ServicesListbox, 2, 0, Qt::ControlModifier);
        // Has to exist before the drag starts, since the dragged text is read from it afterwards.
        testsupport::RecordingTextDrag drags;
        testsupport::dragRowsOut(w.ServicesListbox, 2);
        ASSERT_EQ(drags.texts, Rows{"\tBank\tNews"});
        // Drops the very text the drag produced, so the format written by the services list and
        // the one read by the category list are tested against each other.
        testsupport::dropOnRow(w.CategoryListbox, rowOf(w.CategoryListbox, "Other"),
                               *testsupport::textDrag(drags.texts[0]));
        // The list keeps its place and selects nothing.
        EXPECT_EQ(rowsOf(w.ServicesListbox), Rows{"Mail"});
        EXPECT_EQ(w.ServicesListbox.SelCount(), 0);
        EXPECT_EQ(w.CategoryText.Text(), "");
    });
    EXPECT_EQ(saved().at("Bank").category, "Other");
    EXPECT_EQ(saved().at("News").category, "Other");
    // Services moved by one drop share one update time.
    EXPECT_EQ(saved().at("Bank").updateTime, saved().at("News").updateTime);
}

TEST_F(OrganiserTest, ADropUnderAllRepicturesTheMovedRowsAndKeepsTheListsPlace) {
    std::vector<Service> services;
    for (int i = 0; i < 60; ++i) {
        // The zero padding makes alphabetical order equal numeric order, so row 58 is "Site 58".
        // Without it "Site 6" would sort after "Site 59".
        const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
        services.push_back({"Site " + number, "Work", "u", "p", "site" + number + ".org"});
    }
    store(services);
    organise([&](OrganizeServicesDialog& w) {
        fw::ui::ListBox& list = w.ServicesListbox;
        choose(w.CategoryListbox, "All");
        const std::vector<std::string> rows = rowsOf(list);
        ASSERT_EQ(rows.size(), 60u);
        // Down to the last rows, which the user selects.
        testsupport::clickRow(list, 0);
        testsupport::pressKey(list, Qt::Key_End);
        // Shift extends the selection from row 59, where End left it, up to row 58.
        testsupport::clickRow(list, 58, 0, Qt::ShiftModifier);
        const int scrolled = list.ScrollPosition();
        // With a scroll position of 0 the later check that the list keeps its place would prove
        // nothing.
        ASSERT_GT(scrolled, 0);
        testsupport::RecordingTextDrag drags;
        testsupport::dragRowsOut(list, 59);
        ASSERT_EQ(drags.texts, Rows{"\tSite 58\tSite 59"});
        const auto pictures = [&] {
            std::vector<std::string> names;
            for (int row = 0; row < list.ListCount(); ++row)
                names.push_back(PictureItems::pictureItemName(list.RowPicture(row)));
            return names;
        };
        // Services in Work show "iconother", so the sixty rows start out alike.
        std::vector<std::string> expected(60, "iconother");

        // Captures expected by reference: set the pictures a drop should lead to before calling
        // it. Rows, selection, scroll position and count must come out the same whatever the
        // category.
        const auto dropOn = [&](const char* category, const std::string& text) {
            testsupport::dropOnRow(w.CategoryListbox, rowOf(w.CategoryListbox, category),
                                   *testsupport::textDrag(text));
            EXPECT_EQ(rowsOf(list), rows) << category;
            EXPECT_EQ(pictures(), expected) << category;
            EXPECT_EQ(list.SelCount(), 0) << category;
            EXPECT_EQ(list.ScrollPosition(), scrolled) << category;
            EXPECT_EQ(w.CategoryText.Text(), "") << category;
            EXPECT_EQ(w.ServiceCountText.Text(), "60 services found") << category;
        };
        expected[58] = expected[59] = "iconbookmark";
        dropOn("Bookmark", drags.texts[0]);
        // Unsorted has the same picture as Work, so row 59 goes back while row 58 keeps the
        // bookmark from the first drop. This shows that the second drop repictures its own row and
        // doesn't reset the other.
        expected[59] = "iconother";
        dropOn("Unsorted", "\tSite 59");
        // The list still takes a click on a row it kept.
        testsupport::clickRow(list, 59);
        // The text is category, slash, subcategory; these services have no subcategory, so it ends
        // at the slash.
        EXPECT_EQ(w.CategoryText.Text(), "Unsorted/");
    });
    EXPECT_EQ(saved().at("Site 58").category, "Bookmark");
    EXPECT_EQ(saved().at("Site 59").category, "Unsorted");
}

// Each case alters the store directly while the list still shows the old rows, then drops a
// different service, News. The changed service is thus not part of the drop, and its row can come
// right only if the rebuild reads the whole store.
TEST_F(OrganiserTest, ADropShowsWhatChangedInTheStoreBehindTheList) {
    // A handler that ran while the list was shown (a synchronisation, say)
    // renamed a service or deleted one: the drop's rebuild lists the store
    // as it is, not the rows it had.
    struct Case {
        const char* name;
        std::function<void()> change;
        Rows rows;
    };
    // Index 2 is Bank. Renamed to Savings it must also move, from the first row to between News
    // and Shop. The deletion sets nothing but a negative update time: the category stays Work, and
    // the row must vanish all the same.
    const std::vector<Case> cases = {
        {"renamed", [] { Store::serviceNames[2] = "Savings"; },
         Rows{"Mail", "News", "Savings", "Shop", "Site"}},
        {"deleted", [] { Store::serviceUpdateTimes[2] = "-3786000000"; },
         Rows{"Mail", "News", "Shop", "Site"}},
    };
    for (const Case& c : cases) {
        // Both cases run in one fixture, so the store is emptied first; otherwise the previous
        // change would linger and index 2 might not be Bank.
        Module1::clearServiceStore();
        store(kStore);
        organise([&](OrganizeServicesDialog& w) {
            choose(w.CategoryListbox, "All");
            ASSERT_EQ(rowsOf(w.ServicesListbox), (Rows{"Bank", "Mail", "News", "Shop", "Site"}));
            c.change();
            testsupport::dropOnRow(w.CategoryListbox, rowOf(w.CategoryListbox, "Other"),
                                   *testsupport::textDrag("\tNews"));
            EXPECT_EQ(rowsOf(w.ServicesListbox), c.rows) << c.name;
        });
    }
}

TEST_F(OrganiserTest, ASecondLevelDropSelectsItsRowAgain) {
    store(kStore);
    organise([&](OrganizeServicesDialog& w) {
        choose(w.CategoryListbox, "Work");
        choose(w.MSBSubCategoryListbox, "A");
        choose(w.LSBSubCategoryListbox, "x");
        // Row 1 is "x", the row already selected. Bank goes from A to A/x and joins Mail, and the
        // selection in both subcategory lists has to outlast the refill.
        testsupport::dropOnRow(w.LSBSubCategoryListbox, 1, *testsupport::textDrag("\tBank"));
        EXPECT_EQ(w.MSBSubCategoryListbox.List(w.MSBSubCategoryListbox.ListIndex()), "A");
        EXPECT_EQ(w.LSBSubCategoryListbox.List(w.LSBSubCategoryListbox.ListIndex()), "x");
        EXPECT_EQ(rowsOf(w.ServicesListbox), (Rows{"Bank", "Mail"}));
    });
}

TEST_F(OrganiserTest, TheRowUnderADragIsHighlightedAndTheDropRowFlashesOnce) {
    store(kStore);
    organise([&](OrganizeServicesDialog& w) {
        fw::ui::ListBox& list = w.CategoryListbox;
        const auto item = [&](int row) {
            return PictureItems::pictureItemName(list.RowPicture(row));
        };
        const auto drag = testsupport::textDrag("\tBank");
        testsupport::dragOverRow(list, 0, *drag);
        EXPECT_EQ(item(0), "foldericon") << "All takes no drop";
        testsupport::dragOverRow(list, 3, *drag);
        EXPECT_EQ(item(3), "foldericonhighlight");
        testsupport::dragOverRow(list, 4, *drag);
        // Moving to the next row must put the previous one back, or a trail of highlighted folders
        // would follow the drag.
        EXPECT_EQ(item(3), "foldericon");
        EXPECT_EQ(item(4), "foldericonhighlight");
        testsupport::dragLeave(list);
        EXPECT_EQ(item(4), "foldericon");
        // -1 stands for no row under a drag.
        EXPECT_EQ(w.LastCategoryDropRow, -1);

        const int other = rowOf(list, "Other");
        testsupport::dropOnRow(list, other, *drag);
        EXPECT_EQ(item(other), "foldericon");
        // The drop only starts the timer; the picture is still plain. The test fires the ticks by
        // hand: the first highlights the row, the second restores it and stops the timer, which
        // makes one flash.
        EXPECT_TRUE(w.FolderFlashTimer.enabled());
        w.FolderFlashTimer.fire();
        EXPECT_EQ(item(other), "foldericonhighlight");
        EXPECT_TRUE(w.FolderFlashTimer.enabled());
        w.FolderFlashTimer.fire();
        EXPECT_EQ(item(other), "foldericon");
        EXPECT_FALSE(w.FolderFlashTimer.enabled());
    });
}

TEST_F(OrganiserTest, AnAddedCategoryBecomesRealWithADropAndSurvivesAReload) {
    store(kStore);
    organise([&](OrganizeServicesDialog& w) {
        testsupport::click(w.AddCategoryButton);
        const int row = w.CategoryListbox.ListCount() - 1;
        EXPECT_EQ(w.CategoryListbox.List(row), "Untitled");
        EXPECT_TRUE(w.CategoryListbox.CellItalic(row, 0));
        typeName(w.CategoryListbox, "Travel");
        // Until a service is dropped on it, the new name lives in this array of the dialog and not
        // in the data file.
        EXPECT_EQ(w.NewCategoryArray, Rows{"Travel"});
        EXPECT_FALSE(Store::accountPrefsFile.exists()) << "a name alone is not stored";
        // Dropped by index, as renaming the row has not moved it.
        testsupport::dropOnRow(w.CategoryListbox, row, *testsupport::textDrag("\tShop"));
        // Travel is placed before Work although Work was there first, so the list is not in order
        // of arrival.
        EXPECT_EQ(Store::categoryList, (Rows{"All", "Bookmark", "Textclip", "Unsorted",
                                             "CXDistribution", "Other", "Travel", "Work"}));
    });
    EXPECT_EQ(saved().at("Shop").category, "Travel");

    // The next start rebuilds the category list from the services it loads.
    Store::categoryList.clear();
    Module1::addBuiltInCategories();
    // Travel can come back only through Shop's record, since the list was just cleared. Tombstones
    // are left out so that "Deleted" doesn't become a category.
    for (const auto& [name, stored] : saved())
        if (stored.category != "Deleted") Module1::ensureCategory(stored.category, false);
    EXPECT_NE(std::find(Store::categoryList.begin(), Store::categoryList.end(), "Travel"),
              Store::categoryList.end());
}

}  // namespace
