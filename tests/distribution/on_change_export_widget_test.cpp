// The on-change exporters as a user sets them off: a Save in the add/edit
// window and a removal's Yes write the distribution file of the changed
// service's category, through the main window's buttons and real events.
#include <gtest/gtest.h>

#include <string>

#include "app/window_store_controls.h"
#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "editing/remove_confirm_dialog.h"
#include "fixture.h"
#include "mainwindow/main_window.h"
#include "store/category_popups.h"
#include "store/store_controls.h"
#include "support/picture_buttons.h"
#include "support/press.h"

namespace distributiontest {
namespace {

// Adds to the engine fixture what the main window needs to be clicked: store controls tied to the
// windows, a category "Home" beside "Work", a selection, and pictures on its buttons. The window
// is shown last, after the popups have been rebuilt from the sorted categories.
class OnChangeExportTest : public DistributionTest {
protected:
    OnChangeExportTest() {
        // The controls in force are remembered and put back in the destructor. controls_ belongs
        // to this object, so a pointer to it left behind would dangle after the test.
        previousControls_ = Store::setStoreControls(&controls_);
        Store::categoryList.push_back("Home");
        Module1::sortCategories();
        Store::lastSelectedCategory = "Work";
        Store::lastSelectedService.clear();
        Store::accountPrefsFile = folder_.item().child("Prefs.txt");
        Editing::isAddFromDropBox = false;
        Editing::isAddFromFloater = false;
        Module1::rebuildCategoryPopups();
        testsupport::dressPictureButtons();
        MainWindow_ImplicitInstance().Show();
    }
    ~OnChangeExportTest() override {
        Store::setStoreControls(previousControls_);
        Store::accountPrefsFile = {};
    }
    fw::FolderItem fileOf(const std::string& name) const {
        return folder_.item().child(name + ".cxd");
    }
    // Two exporters run on change and two by the clock, one of each kind per category, so a change
    // in "Work" has to pick out Team alone. HomeHourly needs no real path because it must not run.
    void addJobs() {
        addJob("Team", "Export", Distribution::fileLocationText(fileOf("Team")), "Work",
               "OnEveryChange");
        addJob("Family", "Export", Distribution::fileLocationText(fileOf("Family")), "Home",
               "OnEveryChange");
        addJob("Hourly", "Export", Distribution::fileLocationText(fileOf("Hourly")), "Work",
               "Every 60");
        addJob("HomeHourly", "Export", "file://", "Home", "Every 60");
        // Both timed exporters start as already exported. A change in "Work" should strike off
        // Hourly, whose next due minute then exports again, and leave HomeHourly.
        Distribution::ExportedSinceChangeList = {"Hourly", "HomeHourly"};
        Distribution::ImportExportQueue = {"Import Feed", "Export Hourly"};
    }

    Store::WindowStoreControls controls_;
    Store::StoreControls* previousControls_ = nullptr;
};

TEST_F(OnChangeExportTest, SavingAServiceExportsItsCategoryAtOnce) {
    addJobs();
    // The answer to the dialog is set up before the click, since the modal window opens and closes
    // within the click below. By the time that returns, the export has been written.
    dialogs.onModal<AddServiceDialog>([](AddServiceDialog& w) {
        testsupport::typeInto(w.ServiceNameField, "Mail");
        testsupport::typeInto(w.UsernameField, "me");
        testsupport::typeInto(w.PasswordField, "pw");
        testsupport::click(w.SaveButton);
    });
    testsupport::clickPicture(MainWindow_ImplicitInstance().AddButton);

    // Reading the file back with the job's password shows that the saved service, not just some
    // file, came through both layers and the vault.
    const DistributionFile file = readDistributionFile(fileOf("Team"), "team password");
    EXPECT_EQ(file.vault["xServiceCountx"], "1");
    EXPECT_EQ(file.vault["xServiceName1x"], "Mail");
    EXPECT_EQ(file.vault["xServicePassword1x"], "pw");
    EXPECT_FALSE(fileOf("Family").exists()) << "Home has not changed";
    EXPECT_FALSE(fileOf("Hourly").exists()) << "a timed exporter waits for its minute";
    EXPECT_EQ(Distribution::ExportedSinceChangeList, Rows{"HomeHourly"});
    EXPECT_EQ(Distribution::ImportExportQueue, (Rows{"Import Feed", "Export Hourly"}))
        << "an on-change run owns no queue entry";
    EXPECT_NE(logText().find("Auto-export 'Team' completed at "), std::string::npos);
}

// A removed service is still sent, with its category changed to "Deleted" and a minus sign before
// its update time. Team is chosen by the category the service had before, so that must be used
// before it is overwritten.
TEST_F(OnChangeExportTest, RemovingAServiceExportsItsTombstone) {
    addService("Mail", "Work");
    addService("Photos", "Home");
    // The menu is rebuilt after the selection is set, so the Remove button acts on "Mail" and not
    // on "Photos".
    Store::lastSelectedService = "Mail";
    MainWindow_ImplicitInstance().rebuildServiceMenu();
    addJobs();
    dialogs.onModal<RemoveConfirmDialog>(
        [](RemoveConfirmDialog& w) { testsupport::click(w.YesButton); });
    testsupport::clickPicture(MainWindow_ImplicitInstance().RemoveButton);

    const DistributionFile file = readDistributionFile(fileOf("Team"), "team password");
    EXPECT_EQ(file.vault["xServiceName1x"], "Mail");
    EXPECT_EQ(file.vault["xServiceCategoryArray1x"], "Deleted");
    EXPECT_EQ(fw::left(file.vault["xServiceUpdateTimeArray1x"], 1), "-");
    EXPECT_FALSE(fileOf("Family").exists());
    EXPECT_EQ(Distribution::ExportedSinceChangeList, Rows{"HomeHourly"});
}

// The same save as in the first test, with the master switch off. Hourly also stays on the list of
// exported jobs, so the switch stops the bookkeeping along with the export.
TEST_F(OnChangeExportTest, WithAutoDistributionOffNothingRuns) {
    Store::enableAutoDistribution = false;
    addJobs();
    dialogs.onModal<AddServiceDialog>([](AddServiceDialog& w) {
        testsupport::typeInto(w.ServiceNameField, "Mail");
        testsupport::typeInto(w.PasswordField, "pw");
        testsupport::click(w.SaveButton);
    });
    testsupport::clickPicture(MainWindow_ImplicitInstance().AddButton);
    EXPECT_FALSE(fileOf("Team").exists());
    EXPECT_EQ(Distribution::ExportedSinceChangeList, (Rows{"Hourly", "HomeHourly"}));
}

}  // namespace
}  // namespace distributiontest
