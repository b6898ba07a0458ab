// Editing importers and exporters with the window's controls: adding and
// removing entries, names and their refusals, schedules, categories, the
// password and its popup, the unmask button, the address, and the list texts
// and the run button that follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "auto_distribution_fixture.h"
#include "framework/ui/qt_text.h"
#include "support/text_fit.h"

namespace distributiontest {
namespace {

using EditingTest = AutoDistributionWindowTest;

// A list row is written as its two cells: name and kind, then the schedule, the number of ticked
// categories for an exporter, and a mark while something needed is missing. Both new exporters
// have five categories ticked but no location, hence "(5) - incomplete".
TEST_F(EditingTest, AddGivesUniqueNamesAndSelectsTheNewEntry) {
    openWindow([](AutoDistributionDialog& w) {
        testsupport::click(w.AddExporterButton);
        testsupport::click(w.AddExporterButton);
        EXPECT_EQ(listRows(w), (Rows{"Untitled (Export) | On Every Change (5) - incomplete",
                                     "Untitled 1 (Export) | On Every Change (5) - incomplete"}));
        EXPECT_EQ(w.ImporterExporterListBox.ListIndex(), 1);
        EXPECT_EQ(w.NameField.Text(), "Untitled 1");
        EXPECT_EQ(w.MasterPasswordField.Text(), "") << "the master password is not handed out";
        EXPECT_TRUE(w.NameField.Enabled());
        EXPECT_TRUE(w.CategoryListBox.Visible());
        EXPECT_EQ(w.NameTitleText.Text(), "Name Of Exporter:");
        EXPECT_EQ(w.SrcDstGroupBox.Caption(), "Destination");
        EXPECT_FALSE(w.ImportURLField.Visible());
        EXPECT_TRUE(w.EveryChangeRadioButton.Value());
        EXPECT_EQ(w.AIEDImportExportEvery[1], "OnEveryChange");
        // The expected ticks are built from the window's own categories, so the test follows the
        // fixture's list. The same names are then compared twice, as ticks and as the TAB-joined
        // string in the working copy.
        Rows allButCX;
        for (const std::string& c : windowCategories())
            if (c != "CXDistribution") allButCX.push_back(c);
        EXPECT_EQ(tickedCategories(w), allButCX);
        EXPECT_EQ(w.AIEDImportExportCategories[1], fw::joinFields(allButCX, fw::TAB));
        EXPECT_FALSE(w.ImportExportButton.Enabled()) << "no location yet";

        // Removing row 0 moves the second exporter up to index 0 under its old name, "Untitled 1".
        // The selection goes to no row at all and not to the neighbour, so the edit fields must
        // empty and switch off.
        testsupport::clickRow(w.ImporterExporterListBox, 0);
        testsupport::click(w.RemoveButton);
        EXPECT_EQ(w.AIEDImportExportName, Rows{"Untitled 1"});
        EXPECT_EQ(w.ImporterExporterListBox.ListIndex(), -1);
        EXPECT_FALSE(w.NameField.Enabled()) << "nothing selected, nothing to edit";
        EXPECT_EQ(w.NameField.Text(), "");

        // "Untitled" was freed by the removal while "Untitled 1" is still taken, so the search for
        // a name starts again at the bare word and does not count on to 2. The new row also shows
        // an importer's defaults: every 60 minutes and no category count.
        testsupport::click(w.AddImporterButton);
        EXPECT_EQ(listRow(w, 1), "Untitled (Import) | Every 60 Minutes - incomplete")
            << "the first free name";
        // Add left the importer selected, so Remove takes it without a click on its row. That
        // removal clears the selection, which is why row 0 has to be clicked before the next one.
        testsupport::click(w.RemoveButton);
        testsupport::clickRow(w.ImporterExporterListBox, 0);
        testsupport::click(w.RemoveButton);
        EXPECT_EQ(w.ImporterExporterListBox.ListCount(), 0);
        EXPECT_FALSE(w.NameField.Enabled()) << "the last one gone, nothing to edit";
        EXPECT_EQ(w.NameField.Text(), "");
        EXPECT_FALSE(w.ImportExportButton.Enabled());
        testsupport::click(w.AddImporterButton);
        EXPECT_EQ(w.AIEDImportExportName, Rows{"Untitled"});
        // The same controls serve both kinds of entry, so adding an importer after exporters must
        // turn each of them round: captions, the hidden category list and On Every Change button,
        // and the address field that now shows.
        EXPECT_EQ(w.NameTitleText.Text(), "Name Of Importer:");
        EXPECT_EQ(w.ImportExportButton.Caption(), "Import Now");
        EXPECT_FALSE(w.CategoryListBox.Visible());
        EXPECT_FALSE(w.EveryChangeRadioButton.Visible());
        EXPECT_TRUE(w.ImportURLField.Visible());
        EXPECT_TRUE(w.EveryMinutesRadioButton.Value());
        EXPECT_EQ(w.ImportExportPeriodField.Text(), "60");
        // The importer gets one empty string and not a missing element; without it the category
        // array would fall out of step with the other arrays.
        EXPECT_EQ(w.AIEDImportExportCategories, Rows{""});
        testsupport::click(w.MyCancelButton);
    });
}

const std::string kTaken = "Error: Another importer or exporter has this name.";

// An exporter "Team" and an importer "Feed", whose name the tests type.
class NameTest : public EditingTest {
protected:
    // The order matters: "Team" becomes row 0 and "Feed" row 1, and both typeFeedsName() and the
    // index 1 in the tests rely on it.
    NameTest() {
        addJob("Team", "Export", "", "Work");
        addJob("Feed", "Import", "", "");
    }
    // The row is selected first because the name field edits the selected entry. The focus stays
    // in the field afterwards, so each test decides how the field is left, which is the moment the
    // name is checked.
    static void typeFeedsName(AutoDistributionDialog& w, const std::string& typed) {
        testsupport::clickRow(w.ImporterExporterListBox, 1);
        testsupport::replaceText(w.NameField, typed);
    }
};

TEST_F(NameTest, NamesAreCheckedWholeWhenTheFieldIsLeft) {
    // The keys are shown as typed and nothing is stored while typing; when
    // the field is left the whole name is stored, or refused: the field
    // shows the stored name again and the status line says why.
    const std::string online = "Error: Names may not begin with 'XXXOnlineSync'.";
    const std::string server = "Error: Names may not begin with 'XXXCXServerSync'.";
    const std::string empty = "Error: Importers and exporters need a name.";
    // Names are compared without regard to case, so "tEAM" collides with "Team" and
    // "xxxcxserversync" meets the reserved beginning. The last row is accepted because it has "U"
    // as its fifteenth character where "XXXCXServerSync" has "c", so it does not begin with the
    // reserved word.
    const struct {
        const char* typed;
        const char* stored;
        std::string status;
    } cases[] = {
        {"Team", "Feed", kTaken},
        {"tEAM", "Feed", kTaken},
        {"XXXOnlineSync", "Feed", online},
        {"XXXOnlineSyncMine", "Feed", online},
        {"xxxcxserversync", "Feed", server},
        {"XXXCXServerSyncUploadXXX", "Feed", server},  // the engine's own job
        {"", "Feed", empty},
        {"Team 2", "Team 2", ""},  // "Team" on the way is no refusal
        {"Feed 2", "Feed 2", ""},
        {"XXXCXServerSynUploadXXX", "XXXCXServerSynUploadXXX", ""},
    };
    // Each case opens its own window and cancels it. A status line or a stored name from one case
    // would otherwise reach the next, which expects to start from "Feed" and an empty status.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        openWindow([&](AutoDistributionDialog& w) {
            typeFeedsName(w, c.typed);
            EXPECT_EQ(w.NameField.Text(), c.typed) << "shown as typed";
            EXPECT_EQ(w.AIEDImportExportName[1], "Feed") << "stored only when the field is left";
            EXPECT_EQ(w.StatusText.Text(), "");
            testsupport::pressKey(w.NameField, Qt::Key_Tab);
            // This makes sure the Tab really moved the focus; the check hangs on leaving the
            // field, so the expectations below would otherwise say nothing about it.
            EXPECT_FALSE(w.NameField.lineEdit()->hasFocus());
            EXPECT_EQ(w.AIEDImportExportName[1], c.stored);
            EXPECT_EQ(w.NameField.Text(), c.stored) << "the field shows what is stored";
            EXPECT_EQ(w.ImporterExporterListBox.Cell(1, 0), std::string(c.stored) + " (Import)");
            EXPECT_EQ(w.StatusText.Text(), c.status);
            testsupport::expectTextsFit(w);
            testsupport::click(w.MyCancelButton);
        });
    }
}

// After a refusal the field holds "Feed" again, which is a valid name. Leaving the field a second
// time must not count that as a good name and wipe the message before the user has read it; a
// newly typed name that is accepted does clear it.
TEST_F(NameTest, ARefusalSaysWhyUntilAGoodNameIsStored) {
    openWindow([](AutoDistributionDialog& w) {
        // Left by a click on another control.
        typeFeedsName(w, "Team");
        testsupport::click(w.MasterPasswordField);
        EXPECT_EQ(w.NameField.Text(), "Feed");
        EXPECT_EQ(w.AIEDImportExportName[1], "Feed");
        EXPECT_EQ(w.StatusText.Text(), kTaken);

        // Left again without an edit: the status still says why.
        testsupport::click(w.NameField);
        testsupport::click(w.MasterPasswordField);
        EXPECT_EQ(w.StatusText.Text(), kTaken);

        testsupport::replaceText(w.NameField, "Team 2");
        testsupport::pressKey(w.NameField, Qt::Key_Tab);
        EXPECT_EQ(w.AIEDImportExportName[1], "Team 2");
        EXPECT_EQ(w.StatusText.Text(), "") << "a good name clears the refusal";
        testsupport::click(w.MyCancelButton);
    });
}

// The typed name belongs to the row being left, so it must be checked and stored before the
// selection moves. Done afterwards, "team" would be handled as the name of row 0, whose own name
// it matches apart from case.
TEST_F(NameTest, ANameIsCheckedWhenAnotherRowIsChosen) {
    openWindow([](AutoDistributionDialog& w) {
        typeFeedsName(w, "team");
        testsupport::clickRow(w.ImporterExporterListBox, 0);
        EXPECT_EQ(w.AIEDImportExportName, (Rows{"Team", "Feed"}));
        EXPECT_EQ(w.NameField.Text(), "Team") << "the row chosen";
        EXPECT_EQ(w.StatusText.Text(), kTaken);
        testsupport::clickRow(w.ImporterExporterListBox, 1);
        EXPECT_EQ(w.NameField.Text(), "Feed");

        // An accepted name follows the same order: it lands in entry 1 and in that entry's list
        // row, although row 0 is the selected one by the time the test looks.
        testsupport::replaceText(w.NameField, "Team 2");
        testsupport::clickRow(w.ImporterExporterListBox, 0);
        EXPECT_EQ(w.AIEDImportExportName, (Rows{"Team", "Team 2"}));
        EXPECT_EQ(listRow(w, 1), "Team 2 (Import) | Manually - incomplete");
        EXPECT_EQ(w.StatusText.Text(), "");
        testsupport::click(w.MyCancelButton);
    });
}

TEST_F(NameTest, SaveWithARefusedNameStaysOpenAndSaysWhy) {
    // The table is copied beforehand so that a Save that was held back can be shown to have
    // changed nothing, neither the jobs in memory nor the preferences file.
    const Rows before = jobTable();
    // Save clicked: the field is left for Save.
    openWindow([&](AutoDistributionDialog& w) {
        typeFeedsName(w, "Team");
        // One click does two things: it takes the focus from the field, which refuses "Team" and
        // puts "Feed" back, and it presses Save. The refusal has to stop that Save, or the window
        // would close before the user sees why. The second click finds a valid name and goes
        // through.
        testsupport::click(w.SaveButton);
        EXPECT_TRUE(w.Visible()) << "not saved with the refused name";
        EXPECT_EQ(w.NameField.Text(), "Feed");
        EXPECT_EQ(w.StatusText.Text(), kTaken);
        EXPECT_EQ(jobTable(), before);
        EXPECT_FALSE(Store::importExportPrefsFile.exists());
        testsupport::click(w.SaveButton);
        EXPECT_FALSE(w.Visible()) << "the stored name saved";
    });
    EXPECT_EQ(jobTable(), before);
    // Return presses Save with the focus still in the field.
    openWindow([&](AutoDistributionDialog& w) {
        typeFeedsName(w, "XXXOnlineSync");
        // No focus change comes before this Save, so the check made on leaving the field cannot be
        // relied on; the name has to be checked on the way into saving as well.
        testsupport::pressKey(w.NameField, Qt::Key_Return);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.NameField.Text(), "Feed");
        EXPECT_EQ(w.StatusText.Text(), "Error: Names may not begin with 'XXXOnlineSync'.");
        testsupport::replaceText(w.NameField, "Feed 2");
        testsupport::pressKey(w.NameField, Qt::Key_Return);
        EXPECT_FALSE(w.Visible());
    });
    // The jobs in memory are cleared before loading, so "Feed 2" can only have come from the saved
    // file.
    clearJobTable();
    CommonModule::loadImportExportPrefs();
    EXPECT_EQ(Distribution::ImportExportName, (Rows{"Team", "Feed 2"})) << "read from the file";
}

// Opening the menu takes the focus from a QLineEdit just as leaving it does, but with a popup as
// the reason. If that counted as leaving, "Team" would be refused at once and the field set back
// to "Feed"; here the typing goes on and " 2" completes "Team 2".
TEST_F(NameTest, TheFieldsContextMenuLeavesTheTypingGoingOn) {
    openWindow([](AutoDistributionDialog& w) {
        typeFeedsName(w, "Team");
        testsupport::rightClick(w.NameField);
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr) << "the field's context menu";
        EXPECT_EQ(w.NameField.Text(), "Team");
        EXPECT_EQ(w.StatusText.Text(), "");
        QTest::keyClick(menu, Qt::Key_Escape);
        // The events are processed so that the menu is gone and the focus is back in the field
        // before more keys are sent.
        QCoreApplication::processEvents();
        QTest::keyClicks(w.NameField.lineEdit(), " 2");
        testsupport::pressKey(w.NameField, Qt::Key_Tab);
        EXPECT_EQ(w.AIEDImportExportName[1], "Team 2");
        testsupport::click(w.MyCancelButton);
    });
}

// The floor compares the number, but the text is stored as typed: "007" is 7 and becomes 10, while
// "0012" is 12 and keeps its zeros. In "4x2" the letter is dropped, leaving 42. The field is never
// left here, so the period is stored during the typing.
TEST_F(EditingTest, PeriodsAreStoredWithTheirFloor) {
    const struct {
        const char* typed;
        const char* every;
        const char* listed;
    } cases[] = {
        {"5", "Every 10", "Every 10 Minutes"},        {"007", "Every 10", "Every 10 Minutes"},
        {"0012", "Every 0012", "Every 0012 Minutes"}, {"15", "Every 15", "Every 15 Minutes"},
        {"4x2", "Every 42", "Every 42 Minutes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        openWindow([&](AutoDistributionDialog& w) {
            testsupport::click(w.AddImporterButton);
            // A new importer already shows 60, so the field is emptied first to keep the typed
            // digits from joining the old ones.
            testsupport::replaceText(w.ImportExportPeriodField, "");
            testsupport::typeInto(w.ImportExportPeriodField, c.typed);
            EXPECT_EQ(w.AIEDImportExportEvery[0], c.every);
            EXPECT_EQ(w.ImporterExporterListBox.Cell(0, 1),
                      std::string(c.listed) + " - incomplete");
            testsupport::click(w.MyCancelButton);
        });
    }
}

// The period field counts only while Every is on. Under the other two schedules its text may
// change freely, and it is read, raised to the floor and written back at the moment Every is
// clicked.
TEST_F(EditingTest, ScheduleButtonsSetTheirScheduleAndTheFieldOnlyWithEvery) {
    openWindow([](AutoDistributionDialog& w) {
        testsupport::click(w.AddExporterButton);
        testsupport::click(w.ManuallyRadioButton);
        EXPECT_EQ(w.AIEDImportExportEvery[0], "Manually");
        testsupport::typeInto(w.ImportExportPeriodField, "0");
        EXPECT_EQ(w.AIEDImportExportEvery[0], "Manually") << "Every is not on";

        // The button keeps the floor the field keeps: fewer than 10
        // minutes, or none, run every 10, and the field then shows the
        // minutes stored.
        const struct {
            const char* typed;
            const char* every;
            const char* shown;
        } cases[] = {{"5", "Every 10", "10"},
                     {"007", "Every 10", "10"},
                     {"", "Every 10", "10"},
                     {"0012", "Every 0012", "0012"},
                     {"45", "Every 45", "45"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // Going back to Manually in each round makes the later click on Every a real change of
            // button, and shows that the new text alone stores nothing.
            testsupport::click(w.ManuallyRadioButton);
            testsupport::replaceText(w.ImportExportPeriodField, c.typed);
            EXPECT_EQ(w.AIEDImportExportEvery[0], "Manually");
            testsupport::click(w.EveryMinutesRadioButton);
            EXPECT_EQ(w.AIEDImportExportEvery[0], c.every);
            EXPECT_EQ(w.ImportExportPeriodField.Text(), c.shown)
                << "the field shows what is stored";
        }
        // The same has to hold when coming from On Every Change. The entry is an exporter, so its
        // list text keeps the category count behind the minutes: 5 is raised to 10 and shown as
        // "Every 10 Minutes (5)".
        testsupport::click(w.EveryChangeRadioButton);
        EXPECT_EQ(w.AIEDImportExportEvery[0], "OnEveryChange");
        testsupport::replaceText(w.ImportExportPeriodField, "5");
        testsupport::click(w.EveryMinutesRadioButton);
        EXPECT_EQ(w.ImporterExporterListBox.Cell(0, 1), "Every 10 Minutes (5) - incomplete");
        EXPECT_EQ(w.ImportExportPeriodField.Text(), "10");
        testsupport::click(w.MyCancelButton);
    });
}

// A click changes the tick at once but only starts UpdateTimer; the working copy and the count in
// the list follow when it fires. The test calls fire() itself, so it does not depend on the 10 ms
// passing. Code that reads the stored categories right after a click still sees the old ones.
TEST_F(EditingTest, CategoryClicksAreStoredWhenTheTimerFires) {
    openWindow([this](AutoDistributionDialog& w) {
        testsupport::click(w.AddExporterButton);
        ASSERT_TRUE(clickCategoryBox(w, "Work"));
        EXPECT_FALSE(w.CategoryListBox.CellCheck(categoryRow(w, "Work"), 0));
        EXPECT_TRUE(w.UpdateTimer.enabled());
        EXPECT_NE(w.AIEDImportExportCategories[0].find("Work"), std::string::npos)
            << "stored only when the timer fires";
        w.UpdateTimer.fire();
        EXPECT_EQ(w.AIEDImportExportCategories[0].find("Work"), std::string::npos);
        EXPECT_EQ(w.ImporterExporterListBox.Cell(0, 1), "On Every Change (4) - incomplete");

        // A new exporter leaves CXDistribution unticked, but a click on its own box may still
        // include it. That gives Set All something to take away again.
        ASSERT_TRUE(clickCategoryBox(w, "CXDistribution"));
        w.UpdateTimer.fire();
        EXPECT_NE(w.AIEDImportExportCategories[0].find("CXDistribution"), std::string::npos);
        testsupport::click(w.SetAllButton);
        EXPECT_FALSE(w.CategoryListBox.CellCheck(categoryRow(w, "CXDistribution"), 0))
            << "Set All leaves CXDistribution out";
        // Set All ticks "Work" again and unticks CXDistribution, so the count returns to the five
        // of a new exporter. Neither Set All nor Clear All needs the timer: the list text is right
        // straight after the click.
        EXPECT_EQ(w.ImporterExporterListBox.Cell(0, 1), "On Every Change (5) - incomplete");
        testsupport::click(w.ClearAllButton);
        EXPECT_TRUE(tickedCategories(w).empty());
        EXPECT_EQ(w.AIEDImportExportCategories[0], "");
        EXPECT_EQ(w.ImporterExporterListBox.Cell(0, 1), "On Every Change (0) - incomplete");
        testsupport::click(w.MyCancelButton);
    });
}

// The four jobs each try one condition. An exporter needs a location, a password and at least one
// category; an importer needs the first two only, so "Importer" is complete with no categories
// while "NoCategories" is not.
TEST_F(EditingTest, TheRunButtonFollowsCompleteness) {
    const std::string file = Distribution::fileLocationText(folder_.item().child("t.cxd"));
    addJob("Exporter", "Export", file, "Work");
    addJob("NoCategories", "Export", file, "");
    addJob("NoPassword", "Import", file, "", "Every 60", "");
    addJob("Importer", "Import", "http://127.0.0.1/x.cxd", "");
    openWindow([](AutoDistributionDialog& w) {
        EXPECT_EQ(listRows(w), (Rows{"Exporter (Export) | Manually (1)",
                                     "NoCategories (Export) | Manually (0) - incomplete",
                                     "NoPassword (Import) | Every 60 Minutes - incomplete",
                                     "Importer (Import) | Manually"}));
        const bool enabled[] = {true, false, false, true};
        for (int row = 0; row < 4; ++row) {
            testsupport::clickRow(w.ImporterExporterListBox, row);
            EXPECT_EQ(w.ImportExportButton.Enabled(), enabled[row]) << row;
        }
        EXPECT_EQ(w.ImportURLField.Text(), "127.0.0.1/x.cxd");
        EXPECT_TRUE(w.SrcDstURLRadioButton.Value());
        testsupport::replaceText(w.ImportURLField, "");
        EXPECT_EQ(w.AIEDImportExportFilePathURL[3], "http://");
        EXPECT_FALSE(w.ImportExportButton.Enabled()) << "an address emptied names no place";
        EXPECT_EQ(listRow(w, 3), "Importer (Import) | Manually - incomplete");
        testsupport::typeInto(w.ImportURLField, "host/file.cxd");
        EXPECT_EQ(w.AIEDImportExportFilePathURL[3], "http://host/file.cxd");
        EXPECT_TRUE(w.ImportExportButton.Enabled());

        // Changing the kind of location discards the address, both in the working copy and in the
        // field, so a web address is never left behind as a file path.
        testsupport::click(w.SrcDstFilePathRadioButton);
        EXPECT_EQ(w.AIEDImportExportFilePathURL[3], "");
        EXPECT_EQ(w.ImportURLField.Text(), "");

        // The password was all that "NoPassword" lacked. Its list row and the run button must
        // follow while the field still has the focus, without the row being selected again.
        testsupport::clickRow(w.ImporterExporterListBox, 2);
        testsupport::typeInto(w.MasterPasswordField, "pw");
        EXPECT_EQ(w.AIEDImportExportPassword[2], "pw");
        EXPECT_EQ(listRow(w, 2), "NoPassword (Import) | Every 60 Minutes");
        EXPECT_TRUE(w.ImportExportButton.Enabled());
        testsupport::click(w.MyCancelButton);
    });
}

// Two services share the name "Team Key", and the wrong one comes first in the store. A lookup by
// name alone would return "not this one", so the popup's row has to lead to the service in the
// CXDistribution category.
TEST_F(EditingTest, ThePopupTakesTheLiveDistributionServicesPassword) {
    addService("Team Key", "Work");  // a namesake elsewhere, earlier in the store
    Store::servicePasswords.back() = "not this one";
    addService("Team Key", "CXDistribution");
    Store::servicePasswords.back() = "team key";
    addJob("Feed", "Import", "", "");
    openWindow([](AutoDistributionDialog& w) {
        testsupport::clickRow(w.ImporterExporterListBox, 0);
        // Setting the index from code must leave the job's own password alone; only a choice made
        // by the user applies one. The index then goes back to -1, so that choosing the same row
        // counts as a change.
        w.AutoDistPasswordPopupMenu.setListIndex(0);
        EXPECT_EQ(w.MasterPasswordField.Text(), "team password") << "a change by code";
        w.AutoDistPasswordPopupMenu.setListIndex(-1);
        testsupport::choosePopupRow(w.AutoDistPasswordPopupMenu, "Team Key");
        EXPECT_EQ(w.MasterPasswordField.Text(), "team key");
        EXPECT_EQ(w.AIEDImportExportPassword[0], "team key");
        testsupport::click(w.MyCancelButton);
    });
}

// Qt reads "&" in many captions as the mark of a shortcut key, which would swallow it or turn
// "&&x" into "&x". Each name is used as a service, a job and a category, so one loop covers both
// lists and the popup. The texts are read from the Qt items directly, to see what is really
// displayed.
TEST_F(EditingTest, TypedNamesShowAsTypedInTheListsAndThePopup) {
    const Rows names{"Essen & Trinken", "AT&T", "&&x", "a&"};
    for (const std::string& name : names) {
        addService(name, "CXDistribution");
        addJob(name, "Import", "", name);
        Store::categoryList.push_back(name);
    }
    openWindow([&](AutoDistributionDialog& w) {
        QTreeWidget* jobs = w.ImporterExporterListBox.tree();
        QTreeWidget* categories = w.CategoryListBox.tree();
        QComboBox* passwords = w.AutoDistPasswordPopupMenu.combo();
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            SCOPED_TRACE(name);
            // Jobs and popup rows appear in the order they were added, so the loop index serves
            // for both. The category list also holds the fixture's categories, so its row has to
            // be looked up.
            const int row = static_cast<int>(i);
            EXPECT_EQ(fw::ui::fromQt(jobs->topLevelItem(row)->text(0)), name + " (Import)");
            EXPECT_EQ(fw::ui::fromQt(categories->topLevelItem(categoryRow(w, name))->text(0)),
                      name);
            ASSERT_LT(row, passwords->count());
            EXPECT_EQ(fw::ui::fromQt(passwords->itemText(row)), name);

            testsupport::clickRow(w.ImporterExporterListBox, row);
            EXPECT_EQ(w.NameField.Text(), name);
            w.AutoDistPasswordPopupMenu.setListIndex(-1);
            testsupport::choosePopupRow(w.AutoDistPasswordPopupMenu, row);
            EXPECT_EQ(fw::ui::fromQt(passwords->currentText()), name);
            // Each service has a password made from its own name, such as "AT&T password", so a
            // match proves that the row led to the right service.
            EXPECT_EQ(w.MasterPasswordField.Text(), name + " password");
        }
        testsupport::click(w.MyCancelButton);
    });
}

// Calling fire() stands in for the fifteen seconds. The timer is in Single mode, so it masks the
// field once and does not repeat.
TEST_F(EditingTest, UnmaskShowsThePasswordForFifteenSeconds) {
    openWindow([](AutoDistributionDialog& w) {
        testsupport::click(w.AddImporterButton);
        QLineEdit* field = w.MasterPasswordField.lineEdit();
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        testsupport::clickPicture(w.UnmaskButton);
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Single);
        EXPECT_EQ(w.DisplayPasswordTimer.period(), 15000);
        w.DisplayPasswordTimer.fire();
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);

        // Masking by hand must also stop the timer. If it ran on, it would cut short the next
        // unmasking, hiding the password before its fifteen seconds were over.
        testsupport::clickPicture(w.UnmaskButton);
        testsupport::clickPicture(w.UnmaskButton);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password) << "a second press masks at once";
        EXPECT_FALSE(w.DisplayPasswordTimer.enabled());
        testsupport::click(w.MyCancelButton);
    });
}

// This box writes straight to the Store, unlike the names, schedules and passwords, which stay in
// the window's working copy until Save. Cancel therefore has nothing to undo here, and the value
// is checked again once the window has closed.
TEST_F(EditingTest, TheEnableBoxActsAtOnceAndCancelKeepsIt) {
    Store::enableAutoDistribution = false;
    openWindow([](AutoDistributionDialog& w) {
        testsupport::click(w.EnableAutoDistributionCheckBox);
        EXPECT_TRUE(Store::enableAutoDistribution);
        testsupport::click(w.MyCancelButton);
    });
    EXPECT_TRUE(Store::enableAutoDistribution);
}

}  // namespace
}  // namespace distributiontest
