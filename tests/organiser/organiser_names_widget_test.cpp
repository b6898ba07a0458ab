// Adding, renaming and merging categories and subcategories by editing the
// rows in place: the jobs of "Default", the merge question and its answers,
// the deferred rebuild and save, and the names refused.
#include <algorithm>

#include "organiser/organiser_fixture.h"
#include "store/jobs_file.h"

namespace {

using organisertest::OrganiserTest;
using organisertest::Service;
using Rows = std::vector<std::string>;

// Each entry has a task in the tests: Bank has a second level that must survive a rename of the
// first, Shop's small "b" clashes with a typed "B", and News uses A in another category, where a
// rename inside Work must not reach. The order matters as well, since tests read Store's lists by
// index: 0 is Mail and 1 is Bank.
const std::vector<Service> kStore = {
    {"Mail", "Work", "u", "p", "", "", "A"},
    {"Bank", "Work", "u", "p", "", "", "A/C"},
    {"Shop", "Work", "u", "p", "", "", "b"},
    {"News", "Other", "u", "p", "", "", "A"},
};

// Looks in Store's own list, not in the rows on screen, and compares letter case exactly, so
// "bookmark" does not count as "Bookmark".
bool listed(const std::string& name) {
    return std::find(Store::categoryList.begin(), Store::categoryList.end(), name) !=
           Store::categoryList.end();
}

// Adds what the rename tests share: replacing the text in a row's editor, and a set of import and
// export jobs.
class OrganiserNamesTest : public OrganiserTest {
protected:
    // Selects all the editor holds, deletes it and types the name.
    static void retype(fw::ui::ListBox& list, const std::string& name) {
        QLineEdit* editor = openEditor(list);
        // An ASSERT leaves this function only. The calling test goes on, so its later checks may
        // fail as well when no editor was open.
        ASSERT_NE(editor, nullptr);
        // The old text is removed with its own key press because the new name can be empty: typing
        // nothing over a selection would leave the old name in place.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        typeName(list, name);
    }
    // Fills parallel lists: the entries at one index together describe one job, so each list needs
    // four entries in the same order.
    void jobs() {
        using namespace Distribution;
        ImportExportName = {"One", "Two", "Three", "Four"};
        ImportExportType = {"Export", "Export", "Import", "Export"};
        ImportExportEvery = {"Manually", "Every 60", "Manually", "OnEveryChange"};
        ImportExportPassword = {"a", "b", "c", "d"};
        ImportExportFilePathURL = {"file://a", "file://b", "file://c", "file://d"};
        // Categories of one job are separated by tabs. The four entries try a rename of Work as
        // the first of two, alone, as mere part of a longer name, and in other letter case.
        ImportExportCategories = {"Work\tOther", "Work", "Workshop", "Other\tWORK"};
        // This entry and the next give the rename something to clear; with empty lists the checks
        // for emptiness would pass without proving anything.
        ImportedTimestampList = {"Three:3786000000"};
        ExportedSinceChangeList = {"Two"};
        // Names a file in the test's folder without writing it, so its existence later shows that
        // the rename saved the jobs.
        Store::importExportPrefsFile = folder_.child("ImportExportPrefs.txt");
    }
    // The path is static and would otherwise carry over into the next test. Resetting it here
    // covers tests that fail early and does no harm where jobs() was not called.
    ~OrganiserNamesTest() override { Store::importExportPrefsFile = {}; }
};

// The parameter is the name of the current user.
class CategoryRenameTest : public OrganiserNamesTest,
                           public testing::WithParamInterface<const char*> {};

// Runs the same rename for both accounts. The services change in either case; the jobs, their file
// and the scheduler change for "Default" only.
TEST_P(CategoryRenameTest, RenamesTheCategoryInItsServicesAndTheJobsOfDefault) {
    const bool isDefault = std::string(GetParam()) == "Default";
    store(kStore);
    Store::currentUserName = GetParam();
    jobs();
    // Stands in for the scheduler and counts the alignments asked for. It is created before the
    // rename so that the call is recorded.
    organisertest::RecordingServices scheduler;
    // Moves the clock on after the store is filled, so an update time equal to now() must come
    // from the rename.
    clock_.advanceSeconds(1000);
    // Started by hand so that the test can see the rename stop it for "Default" and leave it
    // running for "Bob".
    main().QuarterMinuteTimer.setMode(fw::Timer::Mode::Multiple);
    organise([&](OrganizeServicesDialog& w) {
        // Store's category list changes at once, while the rebuilt rows and the saved file wait
        // for RebuildTimer. The checks before and after fire() keep these two stages apart.
        rename(w.CategoryListbox, "Work", "Office");
        EXPECT_TRUE(listed("Office"));
        EXPECT_FALSE(listed("Work"));
        EXPECT_TRUE(w.RebuildTimer.enabled());
        EXPECT_FALSE(Store::accountPrefsFile.exists()) << "written one period later";
        // Fired by hand, so the test does not wait for the period to pass.
        w.RebuildTimer.fire();
        EXPECT_EQ(w.CategoryListbox.List(w.CategoryListbox.ListIndex()), "Office");
        EXPECT_EQ(rowsOf(w.ServicesListbox), (Rows{"Bank", "Mail", "Shop"}));
    });
    const auto file = saved();
    EXPECT_EQ(file.at("Mail").category, "Office");
    // A category rename leaves the subcategory path alone.
    EXPECT_EQ(file.at("Bank").subcategory, "A/C");
    EXPECT_EQ(file.at("Bank").updateTime, now());
    EXPECT_EQ(file.at("News").category, "Other");
    // Whole names are compared, without regard to letter case: "Other\tWORK" becomes
    // "Other\tOffice", but "Workshop" stays although it begins with Work.
    const Rows renamedJobs = {"Office\tOther", "Office", "Workshop", "Other\tOffice"};
    const Rows keptJobs = {"Work\tOther", "Work", "Workshop", "Other\tWORK"};
    EXPECT_EQ(Distribution::ImportExportCategories, isDefault ? renamedJobs : keptJobs);
    EXPECT_EQ(Store::importExportPrefsFile.exists(), isDefault);
    EXPECT_EQ(scheduler.alignments, isDefault ? 1 : 0);
    EXPECT_EQ(main().QuarterMinuteTimer.enabled(), !isDefault);
    // Both lists are emptied for either account, unlike the job categories above.
    EXPECT_TRUE(Distribution::ImportedTimestampList.empty());
    EXPECT_TRUE(Distribution::ExportedSinceChangeList.empty());
    // The other windows take the name at Done.
    bool inPopup = false;
    // Searches the whole menu because the place of the new name in it does not matter here.
    for (int row = 0; row < main().CategoryPopupMenu.ListCount(); ++row)
        inPopup = inPopup || main().CategoryPopupMenu.List(row) == "Office";
    EXPECT_TRUE(inPopup);
}

INSTANTIATE_TEST_SUITE_P(Accounts, CategoryRenameTest, testing::Values("Default", "Bob"));

enum class Answer { Yes, No, Return, CloseBox };

// Runs once for each way to leave the question, as Return and the close box must count as a
// refusal too.
class MergeAnswerTest : public OrganiserNamesTest, public testing::WithParamInterface<Answer> {};

TEST_P(MergeAnswerTest, OnlyYesMergesIntoTheExistingName) {
    const Answer answer = GetParam();
    store(kStore);
    // Filled by the handler and read after the dialog has closed. If the question never appeared
    // it stays empty and the comparison fails, whatever the answer.
    std::string question;
    organise([&](OrganizeServicesDialog& w) {
        // Registered before the rename, since the question is modal and is answered while rename()
        // is still running.
        dialogs.onModal<MergeCategoryDialog>([&](MergeCategoryDialog& q) {
            question = q.DescriptionText.Text();
            EXPECT_EQ(q.Title(), "Category Already Exists");
            switch (answer) {
                case Answer::Yes:
                    testsupport::click(q.YesButton);
                    break;
                case Answer::No:
                    testsupport::click(q.NoButton);
                    break;
                case Answer::Return:
                    testsupport::pressKey(q, Qt::Key_Return);
                    break;
                case Answer::CloseBox:
                    q.close();
                    break;
            }
        });
        // Noted before the rename, while the row can still be found by its name; the cell is read
        // at this index afterwards.
        const int row = rowOf(w.CategoryListbox, "Work");
        // The small first letter shows that an existing name is recognised in any letter case.
        rename(w.CategoryListbox, "Work", "bookmark");
        EXPECT_EQ(w.RebuildTimer.enabled(), answer == Answer::Yes);
        if (answer != Answer::Yes) {
            EXPECT_EQ(w.CategoryListbox.Cell(row, 0), "Work") << "declined: the row reads its name";
        }
        // After a refusal nothing is pending, and firing the timer anyway would bring about a
        // rebuild the user never caused.
        if (w.RebuildTimer.enabled()) w.RebuildTimer.fire();
    });
    EXPECT_EQ(question,
              "The category name you have entered already exists. Do you wish to merge the "
              "services with those in the existing category?");
    if (answer == Answer::Yes) {
        EXPECT_FALSE(listed("Work"));
        // The moved services take the spelling as typed, "bookmark", and keep their subcategories.
        EXPECT_EQ(saved().at("Mail").category, "bookmark");
        EXPECT_EQ(saved().at("Bank").subcategory, "A/C");
    } else {
        EXPECT_TRUE(listed("Work"));
        EXPECT_EQ(Store::serviceCategories[0], "Work");
        // A refusal must not save either, so the file has never been written.
        EXPECT_FALSE(Store::accountPrefsFile.exists());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, MergeAnswerTest,
                         testing::Values(Answer::Yes, Answer::No, Answer::Return,
                                         Answer::CloseBox));

// Guards against an answer that outlives its question: if the first Yes were remembered, closing
// the second question would merge as well.
TEST_F(OrganiserNamesTest, ASecondQuestionAfterYesStartsFromNo) {
    store(kStore);
    organise([&](OrganizeServicesDialog& w) {
        // The handlers are used up in the order they are registered: Yes for the first rename, the
        // close box for the second.
        dialogs.onModal<MergeCategoryDialog>(
            [](MergeCategoryDialog& q) { testsupport::click(q.YesButton); });
        dialogs.onModal<MergeCategoryDialog>([](MergeCategoryDialog& q) { q.close(); });
        rename(w.CategoryListbox, "Work", "Other");
        // Completes the first merge, so that the check of the timer below speaks of the second
        // rename alone.
        w.RebuildTimer.fire();
        rename(w.CategoryListbox, "Other", "Bookmark");
        EXPECT_FALSE(w.RebuildTimer.enabled());
    });
    EXPECT_TRUE(listed("Other"));
    // "Other" shows both results at once: the first merge moved Mail out of Work, and the second
    // did not move it on to Bookmark.
    EXPECT_EQ(Store::serviceCategories[0], "Other");
}

TEST_F(OrganiserNamesTest, FirstLevelRenameStaysInItsCategoryAndKeepsSecondLevels) {
    store(kStore);
    clock_.advanceSeconds(1000);
    organise([&](OrganizeServicesDialog& w) {
        // The first-level list shows the levels of the selected category, so Work has to be chosen
        // before A can be renamed in it.
        choose(w.CategoryListbox, "Work");
        rename(w.MSBSubCategoryListbox, "A", "E");
        EXPECT_TRUE(w.RebuildMSBSubcategoryTimer.enabled());
        w.RebuildMSBSubcategoryTimer.fire();
        // Rows sort without regard to letter case. By character code the capital E would come
        // before b.
        EXPECT_EQ(rowsOf(w.MSBSubCategoryListbox),
                  (Rows{"All Subcategories", "No Subcategory", "b", "E"}));
        EXPECT_EQ(w.MSBSubCategoryListbox.ListIndex(), 0);
    });
    const auto file = saved();
    EXPECT_EQ(file.at("Mail").subcategory, "E");
    // Only the part before the slash is replaced: "A/C" becomes "E/C".
    EXPECT_EQ(file.at("Bank").subcategory, "E/C");
    EXPECT_EQ(file.at("Mail").updateTime, now());
    // News has a first level A too, but in Other, so it keeps it.
    EXPECT_EQ(file.at("News").subcategory, "A");
}

TEST_F(OrganiserNamesTest, SecondLevelRenameAndASubcategoryMerge) {
    store(kStore);
    std::string question;
    organise([&](OrganizeServicesDialog& w) {
        // One handler is enough: C to D meets no existing name and asks nothing, so it waits for
        // the later merge of A into b.
        dialogs.onModal<MergeCategoryDialog>([&](MergeCategoryDialog& q) {
            question = q.DescriptionText.Text();
            testsupport::click(q.YesButton);
        });
        choose(w.CategoryListbox, "Work");
        choose(w.MSBSubCategoryListbox, "A");
        rename(w.LSBSubCategoryListbox, "C", "D");
        // The rebuild also saves, which is why the file can be read below while the dialog is
        // still open.
        w.RebuildLSBSubcategoryTimer.fire();
        EXPECT_EQ(rowsOf(w.LSBSubCategoryListbox), (Rows{"No Subcategory", "D"}));
        EXPECT_EQ(saved().at("Bank").subcategory, "A/D");
        // "b" exists: the subcategory question, then one first level.
        rename(w.MSBSubCategoryListbox, "A", "B");
        w.RebuildMSBSubcategoryTimer.fire();
        // One first level, spelt as the first service in store order has it.
        EXPECT_EQ(rowsOf(w.MSBSubCategoryListbox),
                  (Rows{"All Subcategories", "No Subcategory", "B"}));
    });
    EXPECT_EQ(question,
              "The subcategory name you have entered already exists. Do you wish to merge the "
              "services with those in the existing subcategory?");
    EXPECT_EQ(saved().at("Mail").subcategory, "B");
    // Carries both renames: "A/C" became "A/D" with the first and "B/D" with the merge.
    EXPECT_EQ(saved().at("Bank").subcategory, "B/D");
}

// Tries a refused merge on both levels, in one dialog, and expects neither the rows nor the stored
// paths to change.
TEST_F(OrganiserNamesTest, ADeclinedSubcategoryMergeLeavesTheRowItsName) {
    std::vector<Service> services = kStore;
    // Gives A a second level D beside C, so that renaming C to "d" meets an existing name. Card
    // goes to the end and is index 4.
    services.push_back({"Card", "Work", "u", "p", "", "", "A/D"});
    store(services);
    organise([&](OrganizeServicesDialog& w) {
        // One handler for each of the two questions, the first level's and then the second
        // level's.
        dialogs.onModal<MergeCategoryDialog>(
            [](MergeCategoryDialog& q) { testsupport::click(q.NoButton); });
        dialogs.onModal<MergeCategoryDialog>(
            [](MergeCategoryDialog& q) { testsupport::click(q.NoButton); });
        choose(w.CategoryListbox, "Work");
        const int first = rowOf(w.MSBSubCategoryListbox, "A");
        rename(w.MSBSubCategoryListbox, "A", "B");
        EXPECT_EQ(w.MSBSubCategoryListbox.Cell(first, 0), "A");
        // Chosen so that the second list shows C and D, the levels under A.
        choose(w.MSBSubCategoryListbox, "A");
        const int second = rowOf(w.LSBSubCategoryListbox, "C");
        rename(w.LSBSubCategoryListbox, "C", "d");
        EXPECT_EQ(w.LSBSubCategoryListbox.Cell(second, 0), "C");
        EXPECT_FALSE(w.RebuildMSBSubcategoryTimer.enabled() ||
                     w.RebuildLSBSubcategoryTimer.enabled());
    });
    EXPECT_EQ(Store::serviceSubCategories[1], "A/C");
    EXPECT_EQ(Store::serviceSubCategories[4], "A/D");
}

// The new text matches the row's own name when letter case is ignored. That must not count as a
// clash with an existing category, so no question is prepared for, and the stored spelling stays.
TEST_F(OrganiserNamesTest, ALetterCaseChangeIsNoChange) {
    store(kStore);
    organise([&](OrganizeServicesDialog& w) {
        rename(w.CategoryListbox, "Work", "WORK");
        EXPECT_FALSE(w.RebuildTimer.enabled());
        EXPECT_EQ(Store::serviceCategories[0], "Work");
    });
}

enum class Level { Category, First, Second };

// One name that must be refused, the list it is typed into, and whether the row is an existing one
// or was just made with the Add button.
struct RefusedCase {
    const char* name;
    Level level;
    bool added;
    std::string typed;
};

class RefusedNameTest : public OrganiserNamesTest,
                        public testing::WithParamInterface<RefusedCase> {};

// One body serves all three lists, for existing and for new rows. Besides the message it checks
// that nothing is left behind: no pending rebuild, no half-added entry, no change in Store and no
// saved file.
TEST_P(RefusedNameTest, IsRefusedWithItsMessageAndChangesNothing) {
    const RefusedCase& c = GetParam();
    store(kStore);
    dialogs.expectMessage(c.level == Level::Category ? "Please enter a valid category name."
                                                     : "Please enter a valid subcategory name.");
    // Copies, not references, because the lists they are compared with may change during the test.
    const Rows categoriesBefore = Store::categoryList;
    const std::vector<std::string> subcategoriesBefore = Store::serviceSubCategories;
    organise([&](OrganizeServicesDialog& w) {
        // Work and then A are chosen for each case, so that the rows A and C exist and Add on a
        // lower level has a parent to add to.
        choose(w.CategoryListbox, "Work");
        choose(w.MSBSubCategoryListbox, "A");
        fw::ui::ListBox& list = c.level == Level::Category ? w.CategoryListbox
                                : c.level == Level::First  ? w.MSBSubCategoryListbox
                                                           : w.LSBSubCategoryListbox;
        fw::ui::BevelButton& add = c.level == Level::Category ? w.AddCategoryButton
                                   : c.level == Level::First  ? w.AddMSBSubcategoryButton
                                                              : w.AddLSBSubcategoryButton;
        // The name the row must return to. A new row starts as "Untitled" and goes back to that;
        // it is not removed.
        const std::string before = c.added                      ? "Untitled"
                                   : c.level == Level::Category ? "Work"
                                   : c.level == Level::First    ? "A"
                                                                : "C";
        if (c.added) {
            testsupport::click(add);
        } else {
            // The first choice selects the row and the second opens its editor; the Add button in
            // the other branch opens one on the new row by itself.
            choose(list, before);
            choose(list, before);
        }
        // Taken before typing. A new row is the last one, an existing row is the selected one.
        const int row = c.added ? list.ListCount() - 1 : list.ListIndex();
        retype(list, c.typed);
        EXPECT_EQ(list.Cell(row, 0), before) << "the row reads its name again";
        EXPECT_FALSE(w.RebuildTimer.enabled() || w.RebuildMSBSubcategoryTimer.enabled() ||
                     w.RebuildLSBSubcategoryTimer.enabled());
        EXPECT_TRUE(w.NewCategoryArray.empty() && w.NewMSBSubCategoryArray.empty() &&
                    w.NewLSBSubCategoryArray.empty());
        // A flag left set would make the next edit of an existing row pass for the naming of a new
        // one.
        EXPECT_FALSE(w.isNewCategory || w.isNewMSBSubCategory || w.isNewLSBSubCategory);
    });
    EXPECT_EQ(Store::categoryList, categoriesBefore);
    EXPECT_EQ(Store::serviceSubCategories, subcategoriesBefore);
    EXPECT_EQ(Store::serviceCategories[0], "Work");
    EXPECT_FALSE(Store::accountPrefsFile.exists());
}

// One character above the longest name taken, which is 30. The parentheses matter: with braces the
// string would hold two characters, the one with code 31 and an "n".
const std::string k31(31, 'n');

// The slash is refused on both subcategory levels because it separates them in the stored path: a
// first level "x/y" would read back as x with second level y. Categories are stored apart from
// that path and may contain one, so no category case here tries it.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNameTest,
    testing::Values(
        RefusedCase{"EmptyCategory", Level::Category, false, ""},
        RefusedCase{"AllCategory", Level::Category, false, "all"},
        RefusedCase{"DeletedCategory", Level::Category, false, "Deleted"},
        RefusedCase{"LongCategory", Level::Category, false, k31},
        RefusedCase{"AddedLongCategory", Level::Category, true, k31},
        RefusedCase{"AddedAllCategory", Level::Category, true, "All"},
        RefusedCase{"EmptyFirstLevel", Level::First, false, ""},
        RefusedCase{"SlashFirstLevel", Level::First, false, "x/y"},
        RefusedCase{"AddedSlashFirstLevel", Level::First, true, "x/y"},
        RefusedCase{"DeletedSecondLevel", Level::Second, false, "deleted"},
        RefusedCase{"SlashSecondLevel", Level::Second, false, "/"},
        RefusedCase{"AddedEmptySecondLevel", Level::Second, true, ""},
        // The texts of the built-in rows, in any letter case.
        RefusedCase{"NoSubcategoryCategory", Level::Category, false, "No Subcategory"},
        RefusedCase{"AllSubcategoriesCategory", Level::Category, false, "ALL SUBCATEGORIES"},
        RefusedCase{"AddedNoSubcategoryCategory", Level::Category, true, "no subcategory"},
        RefusedCase{"AddedAllSubcategoriesCategory", Level::Category, true, "All Subcategories"},
        RefusedCase{"NoSubcategoryFirstLevel", Level::First, false, "No Subcategory"},
        RefusedCase{"AllSubcategoriesFirstLevel", Level::First, false, "all subcategories"},
        RefusedCase{"AddedNoSubcategoryFirstLevel", Level::First, true, "NO SUBCATEGORY"},
        RefusedCase{"AddedAllSubcategoriesFirstLevel", Level::First, true, "All Subcategories"},
        RefusedCase{"NoSubcategorySecondLevel", Level::Second, false, "no subcategory"},
        RefusedCase{"AllSubcategoriesSecondLevel", Level::Second, false, "All Subcategories"},
        RefusedCase{"AddedNoSubcategorySecondLevel", Level::Second, true, "No Subcategory"},
        RefusedCase{"AddedAllSubcategoriesSecondLevel", Level::Second, true, "all SUBCATEGORIES"}),
    [](const auto& info) { return std::string(info.param.name); });

// After a refusal the same row must be ready for another try, starting from "Work" and not from
// the text that was turned down.
TEST_F(OrganiserNamesTest, ARowRefusedItsNameIsRenamedFromTheNameItHas) {
    store(kStore);
    dialogs.expectMessage("Please enter a valid category name.");
    organise([&](OrganizeServicesDialog& w) {
        choose(w.CategoryListbox, "Work");
        EXPECT_EQ(w.ServiceCountText.Text(), "3 services found");
        const int row = w.CategoryListbox.ListIndex();
        rename(w.CategoryListbox, "Work", "No Subcategory");
        EXPECT_EQ(w.CategoryListbox.Cell(row, 0), "Work");
        // The refusal leaves the selection where it was, so the next rename acts on the same row.
        EXPECT_EQ(w.CategoryListbox.ListIndex(), row);
        rename(w.CategoryListbox, "Work", "Work2");
        w.RebuildTimer.fire();
        EXPECT_EQ(w.CategoryListbox.List(w.CategoryListbox.ListIndex()), "Work2");
        // The services follow the second name, which shows that the refused one was never used to
        // look them up.
        EXPECT_EQ(rowsOf(w.ServicesListbox), (Rows{"Bank", "Mail", "Shop"}));
        EXPECT_EQ(w.ServiceCountText.Text(), "3 services found");
    });
    EXPECT_EQ(saved().at("Mail").category, "Work2");
    EXPECT_EQ(saved().at("Shop").category, "Work2");
    EXPECT_TRUE(listed("Work2"));
    EXPECT_FALSE(listed("Work"));
}

// The counterpart to the refused names: the longest length allowed, and a slash where it has no
// special meaning.
TEST_F(OrganiserNamesTest, ThirtyCharactersAndSlashesInCategoriesAreTaken) {
    store(kStore);
    const std::string name30(30, 'n');
    organise([&](OrganizeServicesDialog& w) {
        rename(w.CategoryListbox, "Work", name30);
        w.RebuildTimer.fire();
        // Done after the first rebuild, so the row "Other" is looked up in the rebuilt list.
        rename(w.CategoryListbox, "Other", "Home/Office");
        w.RebuildTimer.fire();
    });
    EXPECT_EQ(saved().at("Mail").category, name30);
    EXPECT_EQ(saved().at("News").category, "Home/Office");
}

// After a rename's rebuild the services list and the detail line follow the
// selections the lists show, not the rows they showed before the rename.
struct ListsAfterRenameCase {
    const char* name;
    // Decides both the list that is edited and the timer that must be started by it.
    Level level;
    // Chosen before the rename ("" for none).
    std::string category, first;
    // The row's name before the rename and the text typed over it.
    std::string renamed, typed;
    Rows services;
    // The path of the selected service: its category and then its subcategory, joined by a slash.
    std::string detail;
};

class ListsAfterRenameTest : public OrganiserNamesTest,
                             public testing::WithParamInterface<ListsAfterRenameCase> {};

TEST_P(ListsAfterRenameTest, TheServicesAndTheDetailLineFollowTheSelection) {
    const ListsAfterRenameCase& c = GetParam();
    // Alarm sorts first, so it is the service selected after the rebuild, and its two levels make
    // the detail line show all three parts. News shares the level Alpha in another category and
    // must not turn up in the lists.
    store({{"Alarm", "Work", "u", "p", "", "", "Alpha/Deep"},
           {"Bank", "Work", "u", "p", "", "", "Alpha"},
           {"Shop", "Work", "u", "p", "", "", "Beta"},
           {"News", "Other", "u", "p", "", "", "Alpha"}});
    organise([&](OrganizeServicesDialog& w) {
        if (!c.category.empty()) choose(w.CategoryListbox, c.category);
        if (!c.first.empty()) choose(w.MSBSubCategoryListbox, c.first);
        fw::ui::ListBox& list = c.level == Level::Category ? w.CategoryListbox
                                : c.level == Level::First  ? w.MSBSubCategoryListbox
                                                           : w.LSBSubCategoryListbox;
        // Each list has its own rebuild timer, picked here by the same test as the list above.
        fw::Timer& timer = c.level == Level::Category ? w.RebuildTimer
                           : c.level == Level::First  ? w.RebuildMSBSubcategoryTimer
                                                      : w.RebuildLSBSubcategoryTimer;
        rename(list, c.renamed, c.typed);
        // Stops here if the rename was not taken; firing the timer regardless could rebuild the
        // lists and hide that.
        ASSERT_TRUE(timer.enabled());
        timer.fire();
        // A rename of a category or first level puts the first-level list back to its top row.
        // After a second-level rename the chosen first level stays, so that case is left out.
        if (c.level != Level::Second) {
            EXPECT_EQ(w.MSBSubCategoryListbox.ListIndex(), 0) << "All Subcategories";
        }
        EXPECT_EQ(rowsOf(w.ServicesListbox), c.services);
        // The plural is fixed because each case lists two or three services; a case with one would
        // need "1 service found".
        EXPECT_EQ(w.ServiceCountText.Text(), std::to_string(c.services.size()) + " services found");
        EXPECT_EQ(w.ServicesListbox.ListIndex(), 0);
        EXPECT_EQ(w.CategoryText.Text(), c.detail);
    });
}

// In FirstLevel, Shop is expected although it is in Beta, because after the rebuild the selection
// is All Subcategories. In SecondLevel, Alpha stays selected, which keeps Shop out, and Bank is
// listed next to Alarm although it has no second level: the rows are not narrowed to "Deeper".
INSTANTIATE_TEST_SUITE_P(
    Renames, ListsAfterRenameTest,
    testing::Values(ListsAfterRenameCase{"Category", Level::Category, "", "", "Work", "Office",
                                         Rows{"Alarm", "Bank", "Shop"}, "Office/Alpha/Deep"},
                    ListsAfterRenameCase{"FirstLevel", Level::First, "Work", "", "Alpha", "Gamma",
                                         Rows{"Alarm", "Bank", "Shop"}, "Work/Gamma/Deep"},
                    ListsAfterRenameCase{"SecondLevel", Level::Second, "Work", "Alpha", "Deep",
                                         "Deeper", Rows{"Alarm", "Bank"}, "Work/Alpha/Deeper"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
