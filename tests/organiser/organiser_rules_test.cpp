// The organiser's plain rules: which names it takes, the two levels of a
// subcategory value, the jobs' category lists after a rename and the count
// line.
#include <gtest/gtest.h>

#include "organiser/organiser_changes.h"
#include "organiser/organiser_lists.h"
#include "organiser/organiser_names.h"
#include "store/distribution_job_table.h"

namespace {

using Organiser::NameLevel;

// One name with the verdict isValidName must give at each level. The two verdicts are kept apart
// because the levels differ: "Home/Office" passes as a category but not as a subcategory, where
// the slash divides the two levels.
struct NameCase {
    std::string name;
    bool category;
    bool subcategory;
};

TEST(OrganiserNames, RefusesNamesThatWouldLoseServicesOrSplitLists) {
    // Thirty of these make 60 bytes but 30 characters, and a category of that length still passes,
    // so the limit counts characters and not bytes. One more character, 31 in all, is refused for
    // a category and accepted for a subcategory.
    const std::string e = "\xC3\xA9";  // one character, two bytes
    std::string thirty, thirtyOne;
    for (int i = 0; i < 30; ++i)
        thirty += e;
    thirtyOne = thirty + "x";
    // Reserved names are matched as whole names and without regard to case: "ALL" and "deleted"
    // are refused while "All Work" passes. Control characters are refused at both levels, TAB
    // among them, since it separates the categories in a job's list.
    const std::vector<NameCase> cases = {
        {"Travel", true, true},
        {"", false, false},
        {"ALL", false, false},
        {"deleted", false, false},
        {"Tab\there", false, false},
        {"Bell\x07", false, false},
        {"Del\x7f", false, false},
        {"Line\rend", false, false},
        {"Home/Office", true, false},
        {"/", true, false},
        {thirty, true, true},
        {thirtyOne, false, true},
        {"All Work", true, true},
        {"Bookmark", true, true},
        // The built-in rows of the subcategory lists.
        {"No Subcategory", false, false},
        {"all subcategories", false, false},
        {"No Subcategories", true, true},

    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(Organiser::isValidName(c.name, NameLevel::Category), c.category) << c.name;
        EXPECT_EQ(Organiser::isValidName(c.name, NameLevel::Subcategory), c.subcategory) << c.name;
    }
    EXPECT_STREQ(Organiser::invalidNameMessage(NameLevel::Category),
                 "Please enter a valid category name.");
    EXPECT_STREQ(Organiser::invalidNameMessage(NameLevel::Subcategory),
                 "Please enter a valid subcategory name.");
}

TEST(OrganiserLists, SplitsASubcategoryIntoItsTwoLevels) {
    using Levels = std::pair<std::string, std::string>;
    EXPECT_EQ(Organiser::subcategoryLevels(""), (Levels{"", ""}));
    EXPECT_EQ(Organiser::subcategoryLevels("A"), (Levels{"A", ""}));
    EXPECT_EQ(Organiser::subcategoryLevels("A/x"), (Levels{"A", "x"}));
    EXPECT_EQ(Organiser::subcategoryLevels("/x"), (Levels{"", "x"}));
    // Parts after the second are dropped, so the pair cannot always be joined back into the value
    // it came from. In the same way "a/" and "a" both give an empty second level.
    EXPECT_EQ(Organiser::subcategoryLevels("a/b/c"), (Levels{"a", "b"}));
    EXPECT_EQ(Organiser::subcategoryLevels("a/"), (Levels{"a", ""}));
}

TEST(OrganiserLists, CountLine) {
    EXPECT_EQ(Organiser::serviceCountText(0), "0 services found");
    EXPECT_EQ(Organiser::serviceCountText(1), "1 service found");
    // The number is written without a thousands separator, and only 1 takes the singular.
    EXPECT_EQ(Organiser::serviceCountText(10000), "10000 services found");
}

TEST(OrganiserChanges, RenamesACategoryInTheJobsWholeEntriesOnly) {
    // Each element is one job's categories with TAB between them. The rows cover a match at the
    // start, alone and at the end, a longer word that must stay ("Workshop"), another letter case
    // ("work") and an empty list. In the last row only the first of the two matches changes.
    Distribution::ImportExportCategories = {"Work\tOther", "Work", "Workshop",
                                            "Other\twork", "",     "Home\tWork\tWork"};
    Organiser::renameJobCategory("Work", "Office");
    EXPECT_EQ(Distribution::ImportExportCategories,
              (std::vector<std::string>{"Office\tOther", "Office", "Workshop", "Other\tOffice", "",
                                        "Home\tOffice\tWork"}));
    // The job table is global, so it is emptied for the tests that run after this one.
    Distribution::ImportExportCategories.clear();
}

TEST(OrganiserChanges, TheLinkLineAndTheLastUse) {
    EXPECT_EQ(Organiser::linkDetailText("http://a.org"), "http://a.org");
    EXPECT_EQ(Organiser::linkDetailText("HTTPS://a.org"), "HTTPS://a.org");
    EXPECT_EQ(Organiser::linkDetailText(""), "");
    EXPECT_EQ(Organiser::linkDetailText("a.org"), "http://a.org");
    EXPECT_EQ(Organiser::lastUseDetailText(""), "-");
    // A stored "0" stands for no use yet, and text that is no number gets the same dash.
    EXPECT_EQ(Organiser::lastUseDetailText("0"), "-");
    EXPECT_EQ(Organiser::lastUseDetailText("never"), "-");
}

}  // namespace
