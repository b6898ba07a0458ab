// The organiser's four lists as the user filters them: by category, by both
// subcategory levels and by the search text (its "%" rules), with the count
// line, the "No Subcategory" rows, tombstones left out and the row pictures.
#include "organiser/organiser_fixture.h"
#include "styles/picture_items.h"

namespace {

using organisertest::OrganiserTest;
using organisertest::Service;
using Rows = std::vector<std::string>;

// The strings after the category fill username, password, address, notes, subcategory and a last
// number. The subcategory is a path: "A/x" is first level A, second level x; "/z" has an empty
// first level; and of "b/c/d" the lists show b and c but not d. Ghost and Zero, whose last value
// is negative or "0", are expected in no list, and their levels T and Z give no rows either.
const std::vector<Service> kStore = {
    {"Mail", "Work", "u", "p", "", "", "A"},
    {"Bank", "Work", "u", "p", "", "", "A/x"},
    {"Shop", "Work", "u", "p", "", "", "A/y"},
    {"News", "Work"},
    {"Forum", "Work", "u", "p", "", "", "/z"},
    {"Deep", "Work", "u", "p", "", "", "b/c/d"},
    {"Ghost", "Work", "O", "O", "", "", "T", "-3786825000"},
    {"Zero", "Work", "u", "p", "", "", "Z", "0"},
    {"Yahoo forums", "Bookmark", "u", "p", "forums.yahoo.com"},
    {"Google", "Bookmark", "NoUsername", "NoPassword", "google.com"},
    {"Mailbox", "Other"},
};

// The cases below fill this struct by position, so a member added or moved here shifts the meaning
// of the values after it in each FilterCase.
struct FilterCase {
    // Becomes the end of the test's name, so it has to be unique among the cases and made of
    // letters and digits.
    const char* name;
    // What the user does, in the order of the clicks. An empty string leaves that step out, so the
    // list keeps the selection the dialog gave it.
    std::string category, firstLevel, secondLevel, search;
    // The rows expected in each list, top to bottom. The comparison is exact, so the order and the
    // built-in rows count as much as the names.
    Rows firstLevels, secondLevels, services;
    std::string count;
};

// The parameter goes into a class of its own, so the plain OrganiserTest cases further down run
// once and need no FilterCase.
class OrganiserFilterTest : public OrganiserTest, public testing::WithParamInterface<FilterCase> {};

// Makes the selections of one case from the widest to the narrowest, then reads all three
// dependent lists and the count line. Checking the level lists along with the services shows that
// a search narrows the services but takes no subcategory rows away.
TEST_P(OrganiserFilterTest, ListsWhatPassesTheSelectionsAndTheSearch) {
    const FilterCase& c = GetParam();
    store(kStore);
    organise([&](OrganizeServicesDialog& w) {
        // The category comes first because the rows of both level lists follow from it, and
        // because choosing a category empties the search field.
        choose(w.CategoryListbox, c.category);
        if (!c.firstLevel.empty()) choose(w.MSBSubCategoryListbox, c.firstLevel);
        // Works only after the first level is chosen: x and y are rows of the second list while A
        // is selected, as the FirstLevel case shows.
        if (!c.secondLevel.empty()) choose(w.LSBSubCategoryListbox, c.secondLevel);
        // Typed last, or the category choice would wipe it. Without a leading "%" the text must
        // start the name: "ma" finds Mail and Mailbox. With one it may stand anywhere and further
        // "%" are dropped: "%f%o" searches for "fo" and finds Forum and Yahoo forums. Letter case
        // is ignored, so "%FORU" finds the same two.
        if (!c.search.empty()) testsupport::typeInto(w.SearchEditField, c.search);
        EXPECT_EQ(rowsOf(w.MSBSubCategoryListbox), c.firstLevels);
        EXPECT_EQ(rowsOf(w.LSBSubCategoryListbox), c.secondLevels);
        // With A chosen and no second level, Mail ("A"), Bank ("A/x") and Shop ("A/y") are all
        // listed; "No Subcategory" as second level then leaves Mail alone.
        EXPECT_EQ(rowsOf(w.ServicesListbox), c.services);
        // The noun follows the number: "1 service found", but "0 services found" and "6 services
        // found".
        EXPECT_EQ(w.ServiceCountText.Text(), c.count);
        // The first listed service is selected, or none is there.
        EXPECT_EQ(w.ServicesListbox.ListIndex(), c.services.empty() ? -1 : 0);
    });
}

// The first levels of Work: the two built-in rows, then A once although three services use it,
// then b. Forum's "/z" adds no row here because its first level is empty.
const Rows kWorkLevels = {"All Subcategories", "No Subcategory", "A", "b"};
// The eleven services of kStore less Ghost and Zero make nine, sorted by name and not in store
// order.
const Rows kEveryLive = {"Bank",    "Deep", "Forum", "Google",      "Mail",
                         "Mailbox", "News", "Shop",  "Yahoo forums"};

// Some cases rest on small differences. In NoSubcategory, z is offered as a second level because
// of Forum, yet News alone is listed, since Forum does have a second level. "All" offers just the
// built-in level rows, whatever subcategories the services have. A lone "%" leaves nothing to
// search for and lists all nine, while in "m%" the sign is not in front, is taken as a plain
// character and matches no name. "Mails" is longer than Mail and must not match it.
INSTANTIATE_TEST_SUITE_P(Filters, OrganiserFilterTest,
                         testing::Values(FilterCase{"WholeCategory",
                                                    "Work",
                                                    "",
                                                    "",
                                                    "",
                                                    kWorkLevels,
                                                    {"No Subcategory"},
                                                    {"Bank", "Deep", "Forum", "Mail", "News",
                                                     "Shop"},
                                                    "6 services found"},
                                         FilterCase{"FirstLevel",
                                                    "Work",
                                                    "A",
                                                    "",
                                                    "",
                                                    kWorkLevels,
                                                    {"No Subcategory", "x", "y"},
                                                    {"Bank", "Mail", "Shop"},
                                                    "3 services found"},
                                         FilterCase{"FirstLevelAlone",
                                                    "Work",
                                                    "A",
                                                    "No Subcategory",
                                                    "",
                                                    kWorkLevels,
                                                    {"No Subcategory", "x", "y"},
                                                    {"Mail"},
                                                    "1 service found"},
                                         FilterCase{"SecondLevel",
                                                    "Work",
                                                    "A",
                                                    "x",
                                                    "",
                                                    kWorkLevels,
                                                    {"No Subcategory", "x", "y"},
                                                    {"Bank"},
                                                    "1 service found"},
                                         FilterCase{"NoSubcategory",
                                                    "Work",
                                                    "No Subcategory",
                                                    "",
                                                    "",
                                                    kWorkLevels,
                                                    {"No Subcategory", "z"},
                                                    {"News"},
                                                    "1 service found"},
                                         FilterCase{"TwoSlashes",
                                                    "Work",
                                                    "b",
                                                    "c",
                                                    "",
                                                    kWorkLevels,
                                                    {"No Subcategory", "c"},
                                                    {"Deep"},
                                                    "1 service found"},
                                         FilterCase{"All",
                                                    "All",
                                                    "",
                                                    "",
                                                    "",
                                                    {"All Subcategories", "No Subcategory"},
                                                    {"No Subcategory"},
                                                    kEveryLive,
                                                    "9 services found"},
                                         FilterCase{"Prefix",
                                                    "All",
                                                    "",
                                                    "",
                                                    "ma",
                                                    {"All Subcategories", "No Subcategory"},
                                                    {"No Subcategory"},
                                                    {"Mail", "Mailbox"},
                                                    "2 services found"},
                                         FilterCase{"Anywhere",
                                                    "All",
                                                    "",
                                                    "",
                                                    "%FORU",
                                                    {"All Subcategories", "No Subcategory"},
                                                    {"No Subcategory"},
                                                    {"Forum", "Yahoo forums"},
                                                    "2 services found"},
                                         FilterCase{"EveryPercentDropped",
                                                    "All",
                                                    "",
                                                    "",
                                                    "%f%o",
                                                    {"All Subcategories", "No Subcategory"},
                                                    {"No Subcategory"},
                                                    {"Forum", "Yahoo forums"},
                                                    "2 services found"},
                                         FilterCase{"PercentAlone",
                                                    "All",
                                                    "",
                                                    "",
                                                    "%",
                                                    {"All Subcategories", "No Subcategory"},
                                                    {"No Subcategory"},
                                                    kEveryLive,
                                                    "9 services found"},
                                         FilterCase{"PercentLaterIsPlain",
                                                    "All",
                                                    "",
                                                    "",
                                                    "m%",
                                                    {"All Subcategories", "No Subcategory"},
                                                    {"No Subcategory"},
                                                    {},
                                                    "0 services found"},
                                         FilterCase{"LongerThanTheName",
                                                    "Work",
                                                    "",
                                                    "",
                                                    "Mails",
                                                    kWorkLevels,
                                                    {"No Subcategory"},
                                                    {},
                                                    "0 services found"},
                                         FilterCase{"EmptyCategory",
                                                    "Textclip",
                                                    "",
                                                    "",
                                                    "",
                                                    {"All Subcategories", "No Subcategory"},
                                                    {"No Subcategory"},
                                                    {},
                                                    "0 services found"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two kinds of choice treat the search differently: a new category clears it, a new first
// level keeps it and applies both filters.
TEST_F(OrganiserTest, ChoosingACategoryEmptiesTheSearch) {
    store(kStore);
    organise([&](OrganizeServicesDialog& w) {
        choose(w.CategoryListbox, "All");
        testsupport::typeInto(w.SearchEditField, "ma");
        choose(w.CategoryListbox, "Work");
        EXPECT_EQ(w.SearchEditField.Text(), "");
        // Eight services are in Work and two of them are left out, which gives six. Had "ma" still
        // been filtering, Mail would be the one row.
        EXPECT_EQ(w.ServicesListbox.ListCount(), 6);
        // A first-level choice keeps the search.
        testsupport::typeInto(w.SearchEditField, "b");
        // Bank, Mail and Shop are under A, and the kept "b" leaves Bank.
        choose(w.MSBSubCategoryListbox, "A");
        EXPECT_EQ(w.SearchEditField.Text(), "b");
        EXPECT_EQ(rowsOf(w.ServicesListbox), Rows{"Bank"});
    });
}

// The picture comes from a service's data: an address without a login gives the bookmark, notes
// without address or login give the text clip, and Login, with neither, gives the general picture.
TEST_F(OrganiserTest, RowsShowFoldersAndEachServicesKind) {
    // The first Twin is built like Site and by itself would be a bookmark. The second is built
    // like Login, so the order of these two entries decides what both rows show.
    store({{"Site", "Other", "NoUsername", "NoPassword", "site.org"},
           {"Clip", "Other", "NoUsername", "NoPassword", "", "some notes"},
           {"Login", "Other"},
           {"Twin", "Other", "NoUsername", "NoPassword", "twin.org"},
           {"Twin", "Other"}});
    organise([&](OrganizeServicesDialog& w) {
        choose(w.CategoryListbox, "Other");
        // The extra parentheses are needed: the preprocessor would take the commas inside the
        // braces as separators of macro arguments. The ASSERT stops here if rows are missing, as
        // the checks below use fixed row numbers.
        ASSERT_EQ(rowsOf(w.ServicesListbox), (Rows{"Clip", "Login", "Site", "Twin", "Twin"}));
        // Turns a row's picture back into its name, so that a failure prints readable text and not
        // a pointer or an image.
        const auto pictureOf = [&](int row) {
            return PictureItems::pictureItemName(w.ServicesListbox.RowPicture(row));
        };
        EXPECT_EQ(pictureOf(0), "icontextclip");
        EXPECT_EQ(pictureOf(1), "iconother");
        EXPECT_EQ(pictureOf(2), "iconbookmark");
        // Two rows of one name take the kind of the later service.
        EXPECT_EQ(pictureOf(3), "iconother");
        EXPECT_EQ(pictureOf(4), "iconother");
        // The services here have no subcategory, so the two level lists hold just their built-in
        // rows, and those must show the folder too.
        for (fw::ui::ListBox* list :
             {&w.CategoryListbox, &w.MSBSubCategoryListbox, &w.LSBSubCategoryListbox})
            for (int row = 0; row < list->ListCount(); ++row)
                EXPECT_EQ(PictureItems::pictureItemName(list->RowPicture(row)), "foldericon");
    });
}

// Editing in place must not start on rows that the program itself relies on.
TEST_F(OrganiserTest, ReservedCategoriesAndTheFixedRowsAreNotRenamed) {
    store(kStore);
    organise([&](OrganizeServicesDialog& w) {
        for (const char* reserved : {"All", "Bookmark", "Unsorted"}) {
            // Chosen twice on purpose: the first choice selects the row, and a second one on the
            // selected row is what opens the editor for an ordinary name. After one choice a
            // missing editor would prove nothing.
            choose(w.CategoryListbox, reserved);
            choose(w.CategoryListbox, reserved);
            EXPECT_EQ(openEditor(w.CategoryListbox), nullptr) << reserved;
        }
        // Moves to a category that may be renamed, so that what is tested next is the built-in row
        // of the level list.
        choose(w.CategoryListbox, "Work");
        choose(w.MSBSubCategoryListbox, "All Subcategories");
        choose(w.MSBSubCategoryListbox, "All Subcategories");
        EXPECT_EQ(openEditor(w.MSBSubCategoryListbox), nullptr);
    });
}

}  // namespace
