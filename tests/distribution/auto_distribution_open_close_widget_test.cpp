// Opening the auto-distribution window from the Sync menu and leaving it:
// the scheduler held while it is up, the job table shown in the list, and
// Save (the jobs file written), Cancel and the close button (nothing
// written), each ending with the scheduler aligned to the clock again.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QLineEdit>
#include <QTcpServer>

#include "auto_distribution_fixture.h"
#include "distribution/pseudo_jobs.h"
#include "distribution/scheduler.h"
#include "framework/ui/menu.h"

namespace distributiontest {
namespace {

class OpenCloseTest : public AutoDistributionWindowTest {
protected:
    std::string teamFile() const {
        return Distribution::fileLocationText(folder_.item().child("Team.cxd"));
    }
    void addSampleJobs() {
        addJob("Team", "Export", teamFile(), "Work" + fw::TAB + "Other", "OnEveryChange");
        addJob("Feed", "Import", "http://192.168.1.20/team.cxd", "", "Every 15");
        addJob("XXXOnlineSyncDownloadXXX", "Import", "QuillonSoftwareServer", "", "Manually");
        addJob("Spare", "Export", "", "", "Manually", "");
    }
};

TEST_F(OpenCloseTest, OpeningHoldsTheSchedulerAndShowsTheTableUnselected) {
    addSampleJobs();
    Distribution::ImportExportQueue = {"Import Feed", "Export Team"};
    Distribution::CurrentJobScheduled = true;
    Distribution::MinuteCounter = 77;
    Distribution::QuarterMinuteCounter = 9;
    MainWindow& main = MainWindow_ImplicitInstance();
    main.QuarterMinuteTimer.setMode(fw::Timer::Mode::Multiple);
    addService("Old Key", "CXDistribution", "-3786000000");
    addService("Team Key", "CXDistribution");
    addService("Mail", "Work");
    addService("Site Key", "CXDistribution");

    openWindow([&](AutoDistributionDialog& w) {
        EXPECT_FALSE(main.QuarterMinuteTimer.enabled());
        EXPECT_TRUE(Distribution::ImportExportQueue.empty());
        EXPECT_FALSE(Distribution::CurrentJobScheduled) << "no reply may take a later head";
        EXPECT_EQ(Distribution::MinuteCounter, 0);
        EXPECT_EQ(Distribution::QuarterMinuteCounter, 0);
        EXPECT_TRUE(Login::DialogOpen);
        EXPECT_TRUE(Login::isLoginPending);
        EXPECT_EQ(w.Left(), main.Left() + 20);
        EXPECT_EQ(w.Top(), main.Top() + 20);
        EXPECT_EQ(w.StatusText.Text(), "");

        EXPECT_EQ(jobTable().size(), 3u) << "the online-sync rows leave the table";
        EXPECT_EQ(w.AIEDImportExportName, (Rows{"Team", "Feed", "Spare"}));
        EXPECT_EQ(listRows(w),
                  (Rows{"Team (Export) | On Every Change (2)", "Feed (Import) | Every 15 Minutes",
                        "Spare (Export) | Manually (0) - incomplete"}));
        EXPECT_EQ(w.ImporterExporterListBox.ListIndex(), -1);
        EXPECT_EQ(w.NameTitleText.Text(), "Name Of Importer:");
        EXPECT_EQ(w.ImportExportButton.Caption(), "Import Now");
        EXPECT_FALSE(w.ImportExportButton.Enabled());
        EXPECT_FALSE(w.NameField.Enabled());
        EXPECT_FALSE(w.RemoveButton.Enabled());
        EXPECT_FALSE(w.UnmaskButton.Visible());
        EXPECT_TRUE(w.AddExporterButton.Enabled());
        EXPECT_EQ(w.ImportExportPeriodField.Text(), "60");
        EXPECT_TRUE(w.EveryChangeRadioButton.Value());
        EXPECT_TRUE(w.SrcDstFilePathRadioButton.Value());
        EXPECT_EQ(tickedCategories(w), windowCategories());

        ASSERT_EQ(w.AutoDistPasswordPopupMenu.ListCount(), 2) << "live CXDistribution only";
        EXPECT_EQ(w.AutoDistPasswordPopupMenu.List(0), "Team Key");
        EXPECT_EQ(w.AutoDistPasswordPopupMenu.List(1), "Site Key");
        testsupport::click(w.MyCancelButton);
    });
    EXPECT_FALSE(AutoDistributionDialog_ImplicitInstance().Visible());
}

TEST_F(OpenCloseTest, TheItemIsForTheDefaultAccountOnly) {
    Store::currentUserName = "bob";
    EXPECT_NONFATAL_FAILURE(
        testsupport::chooseMenuItem(shownMain(), "Sync", "Auto-Distribution..."), "is disabled");
}

TEST_F(OpenCloseTest, SaveWritesTheWorkingCopyIntoTheTableAndTheJobsFile) {
    addSampleJobs();
    openWindow([](AutoDistributionDialog& w) {
        testsupport::clickRow(w.ImporterExporterListBox, 2);
        testsupport::click(w.RemoveButton);
        testsupport::click(w.AddImporterButton);
        testsupport::replaceText(w.NameField, "Mirror");
        testsupport::replaceText(w.MasterPasswordField, "mirror pw");
        testsupport::click(w.SrcDstURLRadioButton);
        testsupport::typeInto(w.ImportURLField, "127.0.0.1/m.cxd");
        testsupport::click(w.SaveButton);
    });
    const Rows saved = {
        "Team|Export|OnEveryChange|team password|" + teamFile() + "|Work\tOther",
        "Feed|Import|Every 15|team password|http://192.168.1.20/team.cxd|",
        "Mirror|Import|Every 60|mirror pw|http://127.0.0.1/m.cxd|",
    };
    EXPECT_EQ(jobTable(), saved);
    EXPECT_FALSE(Login::DialogOpen);
    EXPECT_FALSE(AutoDistributionDialog_ImplicitInstance().Visible());

    clearJobTable();
    CommonModule::loadImportExportPrefs();
    EXPECT_EQ(jobTable(), saved) << "read back from the file";
}

// The file of a new exporter is read by others with its password: the
// user's master password is not handed to them by default, and Save wants
// a password typed for every exporter but the engine's own jobs.
TEST_F(OpenCloseTest, ANewExporterHasNoPasswordAndSaveWantsOne) {
    addService("Mail", "Work");
    Store::CXServerNextSyncPeriod = "1";
    Distribution::setupCXServerSyncJobs();
    // The CX Server's upload sends no file of its own: no password is asked
    // of it.
    Distribution::ImportExportPassword[1].clear();
    const Rows engineJobs = jobTable();
    ASSERT_EQ(engineJobs.size(), 2u);
    const fw::FolderItem shared = folder_.item().child("Untitled.cxd");
    const std::string refusal =
        "Error: Exporter 'Untitled' has no password. Enter the password that those who import "
        "its file will use.";
    dialogs.answerSaveFile(shared.path());
    dialogs.expectMessage(refusal);
    openWindow([&](AutoDistributionDialog& w) {
        testsupport::click(w.AddExporterButton);
        EXPECT_EQ(w.MasterPasswordField.Text(), "");
        EXPECT_EQ(w.AIEDImportExportPassword.back(), "");
        testsupport::click(w.ExportPathSelectButton);
        EXPECT_FALSE(w.ImportExportButton.Enabled()) << "no password, no file";
        testsupport::click(w.SaveButton);
        EXPECT_EQ(dialogs.messages(), Rows{refusal});
        EXPECT_TRUE(w.Visible()) << "Save refused";
        EXPECT_EQ(jobTable(), engineJobs);
        EXPECT_FALSE(Store::importExportPrefsFile.exists());

        testsupport::replaceText(w.MasterPasswordField, "team pw");
        testsupport::click(w.ImportExportButton);
        testsupport::click(w.SaveButton);
    });
    EXPECT_EQ(readDistributionFile(shared, "team pw").vault["xMasterPasswordx"], "team pw");
    const Rows saved = jobTable();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(Rows(saved.begin(), saved.begin() + 2), engineJobs)
        << "the engine's jobs keep their passwords";
    EXPECT_EQ(saved[2].substr(0, saved[2].find('|', saved[2].find("team pw"))),
              "Untitled|Export|OnEveryChange|team pw");
    EXPECT_TRUE(Store::importExportPrefsFile.exists());
}

// A new importer keeps no copy of the master password in force, so its
// password field and eye never show it; Save wants the password its file was
// exported under.
TEST_F(OpenCloseTest, ANewImporterHoldsNoCopyOfTheMasterPasswordAndSaveWantsOne) {
    ASSERT_FALSE(Login::masterPassword.empty());
    const std::string refusal =
        "Error: Importer 'Untitled' has no password. Enter the password its file was exported "
        "under.";
    dialogs.expectMessage(refusal);
    openWindow([&](AutoDistributionDialog& w) {
        testsupport::click(w.AddImporterButton);
        EXPECT_EQ(w.AIEDImportExportPassword.back(), "");
        QLineEdit* field = w.MasterPasswordField.lineEdit();
        testsupport::clickPicture(w.UnmaskButton);
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(field->text().toStdString(), "") << "the eye shows the password in force";
        testsupport::clickPicture(w.UnmaskButton);
        testsupport::click(w.SrcDstURLRadioButton);
        testsupport::typeInto(w.ImportURLField, "127.0.0.1/m.cxd");
        testsupport::click(w.SaveButton);
        EXPECT_EQ(dialogs.messages(), Rows{refusal});
        EXPECT_TRUE(w.Visible()) << "Save refused";
        EXPECT_TRUE(jobTable().empty());
        EXPECT_FALSE(Store::importExportPrefsFile.exists());

        testsupport::replaceText(w.MasterPasswordField, "team pw");
        testsupport::click(w.SaveButton);
    });
    const Rows saved = {"Untitled|Import|Every 60|team pw|http://127.0.0.1/m.cxd|"};
    EXPECT_EQ(jobTable(), saved);
    clearJobTable();
    CommonModule::loadImportExportPrefs();
    EXPECT_EQ(jobTable(), saved) << "read back from the file";
}

TEST_F(OpenCloseTest, CancelAndTheCloseButtonChangeNeitherTableNorFile) {
    addSampleJobs();
    CommonModule::saveImportExportPrefs();
    const std::string fileBefore = fw::readFile(Store::importExportPrefsFile);
    const Rows tableBefore = {
        "Team|Export|OnEveryChange|team password|" + teamFile() + "|Work\tOther",
        "Feed|Import|Every 15|team password|http://192.168.1.20/team.cxd|",
        "Spare|Export|Manually|||",
    };
    const std::function<void(AutoDistributionDialog&)> leave[] = {
        [](AutoDistributionDialog& w) { testsupport::click(w.MyCancelButton); },
        [](AutoDistributionDialog& w) { w.close(); },
    };
    for (const auto& leaveWindow : leave) {
        Distribution::ImportedTimestampList = {"Feed:123"};
        Distribution::ExportedSinceChangeList = {"Team"};
        Distribution::SecondsToQuarterReset = 0;
        openWindow([&](AutoDistributionDialog& w) {
            testsupport::click(w.AddExporterButton);
            testsupport::clickRow(w.ImporterExporterListBox, 0);
            testsupport::click(w.RemoveButton);
            testsupport::clickRow(w.ImporterExporterListBox, 0);
            testsupport::replaceText(w.NameField, "Renamed");
            leaveWindow(w);
        });
        EXPECT_EQ(jobTable(), tableBefore);
        EXPECT_EQ(fw::readFile(Store::importExportPrefsFile), fileBefore);
        EXPECT_FALSE(Login::DialogOpen);
        EXPECT_TRUE(Distribution::ImportedTimestampList.empty());
        EXPECT_TRUE(Distribution::ExportedSinceChangeList.empty());
        EXPECT_EQ(Distribution::SecondsToQuarterReset, 10) << "aligned to 10:00:05";
        EXPECT_EQ(Distribution::MinuteCounter, 600);
    }
}

TEST_F(OpenCloseTest, CancelHidesTheWindowAndTheCloseButtonEndsIt) {
    openWindow([](AutoDistributionDialog& w) {
        testsupport::click(w.AddImporterButton);
        testsupport::click(w.MyCancelButton);
    });
    AutoDistributionDialog* kept = &AutoDistributionDialog_ImplicitInstance();
    EXPECT_EQ(kept->AIEDImportExportName, Rows{"Untitled"}) << "hidden, not ended";

    openWindow([](AutoDistributionDialog& w) {
        EXPECT_TRUE(w.AIEDImportExportName.empty()) << "each opening copies the table afresh";
        w.close();
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(AutoDistributionDialog_ImplicitInstance().AIEDImportExportName.empty());
    EXPECT_EQ(AutoDistributionDialog_ImplicitInstance().StatusText.Text(), "Label:")
        << "a new instance in its design state";
}

// The closing reset drops a web request of a job; a CX Server request goes on
// under its own time-out, still counted as pending.
TEST_F(OpenCloseTest, LeavingDropsAWebRequestButNotACXServerRequest) {
    MainWindow& main = MainWindow_ImplicitInstance();
    openWindow([&](AutoDistributionDialog& w) {
        Distribution::RequestPending = true;
        main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
        testsupport::click(w.MyCancelButton);
    });
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_FALSE(main.ImportTimeoutTimer.enabled());

    // A server on this machine that takes the connection and never answers.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    main.CXServerSocket.Post("https://127.0.0.1:" + std::to_string(silent.serverPort()) +
                             "/cxs.cmd");
    ASSERT_TRUE(main.CXServerSocket.isBusy());
    openWindow([&](AutoDistributionDialog& w) {
        Distribution::RequestPending = true;
        main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
        testsupport::click(w.MyCancelButton);
    });
    EXPECT_TRUE(Distribution::RequestPending);
    EXPECT_TRUE(main.ImportTimeoutTimer.enabled()) << "its time-out still ends it";
    EXPECT_FALSE(Login::DialogOpen);
    main.CXServerSocket.Close();
}

}  // namespace
}  // namespace distributiontest
