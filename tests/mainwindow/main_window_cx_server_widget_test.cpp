// The CX Server menu's commands of the main window. The start-up removes that
// menu at its end, so a person never reaches them; here the menu bar is the
// one the program has before that removal, and each item is chosen on it
// with the mouse.
#include "mainwindow/menu_bar.h"
#include "app/monitor_dialog.h"
#include "app/startup.h"
#include "cxserver/cx_server_dialog.h"
#include "distribution/distribution_state.h"
#include "distribution/pseudo_jobs.h"
#include "framework/text.h"
#include "mainwindow/picker_fixture.h"
#include "platform/system_identity.h"
#include "store/distribution_job_table.h"
#include "store/session_state.h"

namespace pickertest {
namespace {

class CXServerMenuTest : public PickerTest {
protected:
    CXServerMenuTest() {
        App::resetShellForTests();
        clearJobs();
    }
    ~CXServerMenuTest() override {
        clearJobs();
        App::destroyMenuBar();
        App::resetShellForTests();
    }
    static void clearJobs() {
        using namespace Distribution;
        for (auto* column :
             {&ImportExportName, &ImportExportType, &ImportExportEvery, &ImportExportPassword,
              &ImportExportFilePathURL, &ImportExportCategories, &ImportExportQueue})
            column->clear();
    }
    bool choose(const std::string& item) {
        return testsupport::chooseMenuItem(shownMain(), "CXServer", item);
    }
};

TEST_F(CXServerMenuTest, ConnectionSettingsShowsTheConnectionWindowWithoutAModalRun) {
    store({{"Bank"}});
    ASSERT_TRUE(choose("Connection Settings..."));
    CXServerDialog& connection = CXServerDialog_ImplicitInstance();
    EXPECT_TRUE(connection.Visible());
    EXPECT_EQ(connection.Title(), "CX Server Connection");
    EXPECT_TRUE(dialogs.modalsRun().empty()) << "shown non-modal";
    EXPECT_TRUE(main().Visible());
}

TEST_F(CXServerMenuTest, ShowActivityMonitorBeginsAnEmptyLogAndLeavesABegunOneAlone) {
    store({{"Bank"}, {"Mail"}});
    ASSERT_TRUE(choose("Show Activity Monitor..."));
    MonitorDialog& monitor = MonitorDialog_ImplicitInstance();
    EXPECT_TRUE(monitor.Visible()) << "the activity monitor, not the CX Server monitor";
    // The monitor's text area gives its lines back ended by CR.
    const std::string begun = "Detected OS: " + App::osName + fw::CR +
                              "Login name: " + platform::loginName() + fw::CR +
                              "Number of services: 2" + fw::CR;
    EXPECT_EQ(monitor.MsgField.Text(), begun);

    ASSERT_TRUE(choose("Show Activity Monitor..."));
    EXPECT_EQ(monitor.MsgField.Text(), begun) << "written only into an empty log";
}

TEST_F(CXServerMenuTest, SyncToServerNowQueuesTheServersDownloadOnceAndOnlyWhenRegistered) {
    store({{"Bank"}});
    ASSERT_TRUE(choose("Sync To Server Now"));
    EXPECT_TRUE(Distribution::ImportExportQueue.empty()) << "no server registration made its jobs";

    Login::masterPassword = "Secret";
    Distribution::setupCXServerSyncJobs();
    ASSERT_TRUE(choose("Sync To Server Now"));
    ASSERT_TRUE(choose("Sync To Server Now"));
    EXPECT_EQ(Distribution::ImportExportQueue,
              std::vector<std::string>{"Import XXXCXServerSyncDownloadXXX"});
    Login::masterPassword.clear();
}

}  // namespace
}  // namespace pickertest
