// A job's file chosen with "...": the save dialog for an exporter, the open
// dialog of distribution files for an importer, the path shown as the file
// system writes it, a chosen file left untouched, an importer's lost folder
// told; and Export Now writing the selected exporter's file as the window
// holds it, saved or not.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "auto_distribution_fixture.h"
#include "distribution/job_runner.h"
#include "support/http_test_server.h"
#include "support/text_fit.h"

namespace distributiontest {
namespace {

using FilesTest = AutoDistributionWindowTest;

TEST_F(FilesTest, AnExportersFileIsChosenWithTheSaveDialogAndNeverDeleted) {
    const fw::FolderItem chosen = folder_.item().child("Team.cxd");
    fw::writeFileAtomically(chosen, "an older export");
    dialogs.answerSaveFile(std::nullopt);
    dialogs.answerSaveFile(chosen.path());
    openWindow([&](AutoDistributionDialog& w) {
        testsupport::click(w.AddExporterButton);
        testsupport::replaceText(w.NameField, "Team");
        testsupport::typeInto(w.MasterPasswordField, "team pw");
        testsupport::click(w.ExportPathSelectButton);
        EXPECT_EQ(w.AIEDImportExportFilePathURL[0], "") << "cancelled: nothing changes";
        testsupport::click(w.ExportPathSelectButton);
        EXPECT_EQ(w.AIEDImportExportFilePathURL[0], Distribution::fileLocationText(chosen));
        EXPECT_EQ(w.ImportExportFilePathField.Text(), chosen.path());
        EXPECT_EQ(listRow(w, 0), "Team (Export) | On Every Change (5)");
        EXPECT_TRUE(w.ImportExportButton.Enabled());
        testsupport::click(w.MyCancelButton);
    });
    ASSERT_EQ(dialogs.fileDialogsShown().size(), 2u);
    EXPECT_EQ(dialogs.fileDialogsShown()[1].defaultName, "Team.cxd");
    EXPECT_EQ(fw::readFile(chosen), "an older export") << "only an export replaces it";
}

TEST_F(FilesTest, AnImportersFileIsChosenAmongDistributionFiles) {
    const fw::FolderItem chosen = folder_.item().child("feed.cxd");
    fw::writeFileAtomically(chosen, "cxdd");
    dialogs.answerOpenFile(chosen.path());
    openWindow([&](AutoDistributionDialog& w) {
        testsupport::click(w.AddImporterButton);
        testsupport::replaceText(w.MasterPasswordField, "feed pw");
        testsupport::click(w.ExportPathSelectButton);
        EXPECT_EQ(w.AIEDImportExportFilePathURL[0], Distribution::fileLocationText(chosen));
        EXPECT_EQ(w.ImportExportFilePathField.Text(), chosen.path());
        testsupport::click(w.SaveButton);
    });
    ASSERT_EQ(dialogs.fileDialogsShown().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogsShown()[0].filter, "CX_encrypted_dist");
    EXPECT_EQ(dialogs.fileDialogsShown()[0].extensions, Rows{"cxd"});
    EXPECT_EQ(fw::shownFileFilter(dialogs.fileDialogsShown()[0]), "Distribution files (*.cxd)");
    EXPECT_EQ(Distribution::ImportExportFilePathURL, Rows{Distribution::fileLocationText(chosen)});
}

TEST_F(FilesTest, AJobWhoseFolderIsGoneShowsNoPath) {
    const fw::FolderItem gone = folder_.item().child("gone").child("x.cxd");
    addJob("Lost import", "Import", Distribution::fileLocationText(gone), "");
    addJob("Lost export", "Export", Distribution::fileLocationText(gone), "Work");
    dialogs.expectMessage("Error: Import file is missing or inaccessible.");
    openWindow([](AutoDistributionDialog& w) {
        testsupport::clickRow(w.ImporterExporterListBox, 0);
        EXPECT_EQ(w.ImportExportFilePathField.Text(), "");
        EXPECT_TRUE(w.SrcDstFilePathRadioButton.Value());
        testsupport::clickRow(w.ImporterExporterListBox, 1);  // an exporter: no message
        EXPECT_EQ(w.ImportExportFilePathField.Text(), "");
        EXPECT_EQ(w.AIEDImportExportFilePathURL[0].substr(0, 7), "file://") << "kept as it was";
        testsupport::click(w.RemoveButton);
        EXPECT_EQ(w.ImporterExporterListBox.ListCount(), 1);
        EXPECT_EQ(w.ImporterExporterListBox.ListIndex(), -1) << "no neighbour is shown (nor told)";
        testsupport::click(w.MyCancelButton);
    });
}

TEST_F(FilesTest, ExportNowWritesAnUnsavedExporterAsTheWindowHoldsIt) {
    addService("Mail", "Work");
    addService("Bank", "Other");
    const fw::FolderItem target = folder_.item().child("Untitled.cxd");
    dialogs.answerSaveFile(target.path());
    openWindow([&](AutoDistributionDialog& w) {
        testsupport::click(w.AddExporterButton);
        testsupport::click(w.ExportPathSelectButton);
        ASSERT_TRUE(clickCategoryBox(w, "Other"));
        w.UpdateTimer.fire();
        testsupport::replaceText(w.MasterPasswordField, "share pw");
        testsupport::click(w.ImportExportButton);
        EXPECT_TRUE(target.exists());
        testsupport::click(w.MyCancelButton);
    });
    EXPECT_TRUE(jobTable().empty()) << "the exporter was never saved";
    const DistributionFile file = readDistributionFile(target, "share pw");
    EXPECT_EQ(file.header, "cxdd\r");
    EXPECT_EQ(file.vault["xServiceCountx"], "1");
    EXPECT_EQ(file.vault["xServiceName1x"], "Mail");
}

// Runs the event loop until the window's web request has ended; the guard
// only keeps a broken test from hanging.
void waitForTheReply() {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Distribution::RequestPending) loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(20000, &loop, [&] {
        ADD_FAILURE() << "the request did not end";
        loop.quit();
    });
    if (Distribution::RequestPending) loop.exec();
}

TEST_F(FilesTest, ImportNowFetchesTheAddressTypedAndShowsTheResult) {
    // The file another machine wrote of its "Work" services, served on this
    // machine's own web server.
    addService("Mail", "Work");
    addService("Wiki", "Work");
    const fw::FolderItem shared = folder_.item().child("share.cxd");
    addJob("Share", "Export", Distribution::fileLocationText(shared), "Work", "Manually",
           Login::masterPassword);
    Distribution::runDistributionJobs(0, true, false);
    testsupport::HttpTestServer server;
    server.reply("/share.cxd", 200, fw::readFile(shared));
    clearJobTable();
    Module1::clearServiceStore();
    addService("Mail", "Work", "3785000000");  // older here than in the file
    addService("Bank", "Other");

    openWindow([&](AutoDistributionDialog& w) {
        testsupport::click(w.AddImporterButton);
        testsupport::replaceText(w.MasterPasswordField, Login::masterPassword);
        testsupport::click(w.SrcDstURLRadioButton);
        testsupport::typeInto(w.ImportURLField, server.address("/share.cxd"));
        testsupport::click(w.ImportExportButton);
        EXPECT_EQ(w.StatusText.Text(), "Status: Attempting to connect to Web server...");
        waitForTheReply();
        EXPECT_EQ(w.StatusText.Text(), "Success: 1 services added, 1 services updated");
        testsupport::click(w.MyCancelButton);
    });
    EXPECT_EQ(server.requestLines(), Rows{"GET /share.cxd HTTP/1.1"});
    EXPECT_EQ(Store::serviceNames, (Rows{"Mail", "Bank", "Wiki"}));
    EXPECT_EQ(Store::serviceUpdateTimes.front(), "3786000000");
    EXPECT_TRUE(jobTable().empty()) << "the importer was never saved";
}

TEST_F(FilesTest, ImportNowTakesTheChosenFileUnderTheTypedPassword) {
    addService("Mail", "Work");
    const fw::FolderItem shared = folder_.item().child("share.cxd");
    addJob("Share", "Export", Distribution::fileLocationText(shared), "Work", "Manually",
           "team share 7");
    Distribution::runDistributionJobs(0, true, false);
    clearJobTable();
    Module1::clearServiceStore();
    addService("Bank", "Other");

    dialogs.answerOpenFile(shared.path());
    openWindow([&](AutoDistributionDialog& w) {
        testsupport::click(w.AddImporterButton);
        testsupport::replaceText(w.MasterPasswordField, "team share 7");
        testsupport::click(w.ExportPathSelectButton);
        testsupport::click(w.ImportExportButton);
        EXPECT_EQ(w.StatusText.Text(), "Success: 1 services added, 0 services updated");
        testsupport::click(w.MyCancelButton);
    });
    EXPECT_EQ(Store::serviceNames, (Rows{"Bank", "Mail"}));
}

// Import Now and Export Now that fail: the window's status line tells why,
// whatever the failure.
TEST_F(FilesTest, ARunStartedHereThatFailsSaysWhyInTheStatus) {
    addService("Mail", "Work");
    const fw::FolderItem shared = folder_.item().child("share.cxd");
    addJob("Share", "Export", Distribution::fileLocationText(shared), "Work", "Manually",
           "team share 7");
    Distribution::runDistributionJobs(0, true, false);
    clearJobTable();
    testsupport::HttpTestServer server;
    server.reply("/share.cxd", 200, fw::readFile(shared));
    server.hangUp("/drop.cxd");
    // A port where nothing listens: the server of a port taken and given back.
    std::string refused;
    {
        testsupport::HttpTestServer gone;
        refused = gone.address("/share.cxd");
    }
    const std::string wrongPassword = "Error: CXD file password incorrect";
    const std::string noConnection = "Error: Could not connect to Web server";
    const struct {
        const char* what;
        std::string address;  // empty: the file itself, chosen with "..."
        std::string password;
        std::string status;
    } cases[] = {
        {"a file under another password", "", "wrong pw", wrongPassword},
        {"a web file under another password", server.address("/share.cxd"), "wrong pw",
         wrongPassword},
        {"a web file that is not there", server.address("/none.cxd"), "team share 7",
         "Error: CXD file not found on Web server"},
        {"a refused connection", refused, "team share 7", noConnection},
        {"a dropped connection", server.address("/drop.cxd"), "team share 7", noConnection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Distribution::ImportedTimestampList.clear();
        if (c.address.empty()) dialogs.answerOpenFile(shared.path());
        openWindow([&](AutoDistributionDialog& w) {
            testsupport::click(w.AddImporterButton);
            testsupport::replaceText(w.MasterPasswordField, c.password);
            if (c.address.empty()) {
                testsupport::click(w.ExportPathSelectButton);
            } else {
                testsupport::click(w.SrcDstURLRadioButton);
                testsupport::typeInto(w.ImportURLField, c.address);
            }
            testsupport::click(w.ImportExportButton);
            waitForTheReply();
            EXPECT_EQ(w.StatusText.Text(), c.status);
            testsupport::expectTextsFit(w);
            testsupport::click(w.MyCancelButton);
        });
    }
    EXPECT_EQ(Store::serviceNames, Rows{"Mail"}) << "nothing was taken";
}

// With the data file's write gate closed an export writes nothing. One run
// while the window is hidden (a change's export) is told when the window
// next opens; Export Now tells it in the window it was pressed in. A line
// once shown is not shown again at the next opening.
TEST_F(FilesTest, AClosedWriteGatesErrorIsShownInTheWindow) {
    addService("Mail", "Work");
    const fw::FolderItem target = folder_.item().child("Team.cxd");
    fw::writeFileAtomically(target, "the file of the last run");
    addJob("Team", "Export", Distribution::fileLocationText(target), "Work", "OnEveryChange",
           "team pw");
    Store::isVaultLoaded = false;
    Distribution::runDistributionJobs(0, true, false);
    const std::string error = "Error: Could not overwrite CXD export file";
    openWindow([&](AutoDistributionDialog& w) {
        EXPECT_EQ(w.StatusText.Text(), error) << "the hidden run's failure";
        testsupport::clickRow(w.ImporterExporterListBox, 0);
        testsupport::click(w.ImportExportButton);
        EXPECT_EQ(w.StatusText.Text(), error);
        testsupport::click(w.MyCancelButton);
    });
    openWindow([&](AutoDistributionDialog& w) {
        EXPECT_EQ(w.StatusText.Text(), "") << "seen already";
        testsupport::click(w.MyCancelButton);
    });
    EXPECT_EQ(fw::readFile(target), "the file of the last run");
}

}  // namespace
}  // namespace distributiontest
