// The sync service's reply words served to an ordinary web-address importer
// by a web server of the test's own on 127.0.0.1: each is answered as the
// sync jobs' replies are, with its monitor line and the online account
// window's status line, and is never imported as a file. A body that is not
// the word as a whole is still read as a distribution file.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "delivery/floater_window.h"
#include "distribution/distribution_import_fixture.h"
#include "distribution/import_runs.h"
#include "onlinesync/online_sync_dialog.h"
#include "styles/picture_items.h"
#include "support/http_test_server.h"

namespace {

using distributiontest::at;
using distributiontest::service;
using distributiontest::Strings;

class WebImporterReplyWordTest : public distributiontest::DistributionImportTest {
protected:
    ~WebImporterReplyWordTest() override {
        window().StatusText.setText("");
        window().enableControls(true);
    }
    static OnlineSyncDialog& window() { return OnlineSyncDialog_ImplicitInstance(); }

    // The importer "Web" as the queue's head, with another job behind it,
    // until its request has ended.
    void runQueued(const std::string& path) {
        const Distribution::DistributionJob job =
            importer("Web", "http://" + server.address(path), "JobPw");
        Distribution::ImportExportQueue = {"Import Web", "Export Other"};
        asRunner(job);
        Distribution::runWebAddressImport(job, true);
        ASSERT_TRUE(Distribution::RequestPending);
        EXPECT_TRUE(QTest::qWaitFor([] { return !Distribution::RequestPending; }, 20000))
            << "the request did not end";
    }

    testsupport::HttpTestServer server;
};

TEST_F(WebImporterReplyWordTest, EachReplyWordSetsItsLinesAndIsNotImported) {
    const std::string user = "Bob";
    const struct {
        const char* body;
        const char* monitorLine;  // after "Auto-Distribution - "; "" for none
        const char* status;
        bool controlsBack;
    } cases[] = {
        {"SyncUploadSuccessful",
         "Uploaded the updated online file to the server. Data synchronized successfully for "
         "user: Bob",
         "Status: Data synchronized successfully.", true},
        {"WrongUsernameOrPassword",
         "Username or password incorrect for user: Bob. Terminating sync.",
         "Status: Username or password incorrect.", true},
        {"pwfilewriteerror", "", "Status: File write failure.", true},
        {"PWFileReadError", "", "Status: File read failure.", true},
        {"InvalidParameterSize", "", "Status: Username/Password invalid.", true},
        {"PWFileNotExists", "Online file does not yet exist on server.",
         "Status: File check in progress...", false},
    };
    logInAs(user, "BobMaster", {service("Mail", "Work", at(2))});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server.reply("/share.cxd", 200, c.body);
        window().enableControls(false);
        window().StatusText.setText("");
        const size_t logged = logLines().size();
        monitorLines();
        runQueued("/share.cxd");

        EXPECT_EQ(Distribution::ImportExportQueue, Strings{"Export Other"});
        EXPECT_EQ(Distribution::CurrentJobName, "");
        EXPECT_EQ(window().StatusText.Text(), c.status);
        EXPECT_EQ(window().MyCloseButton.Caption(), c.controlsBack ? "Close" : "Stop");
        EXPECT_EQ(window().SyncNowButton.Enabled(), c.controlsBack);
        const std::string monitorLine = c.monitorLine;
        EXPECT_EQ(monitorLines(),
                  monitorLine.empty() ? Strings{} : Strings{"Auto-Distribution - " + monitorLine});
        // Not read as a file: no format error, no warning, nothing merged.
        EXPECT_EQ(logLines().size(), logged);
        EXPECT_EQ(main().ImportExportIconTimer.mode(), fw::Timer::Mode::Off);
        EXPECT_EQ(PictureItems::pictureItemName(main().ImportExportCanvas.Backdrop()), "");
        EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(2)}));
    }
}

// Nothing is trimmed: a word with a line end is a body like any other.
TEST_F(WebImporterReplyWordTest, AWordWithALineEndIsReadAsAFile) {
    logInAs("Bob", "BobMaster", {});
    server.reply("/share.cxd", 200, "PWFileWriteError\n");
    window().StatusText.setText("Status: Downloading data...");
    runQueued("/share.cxd");
    EXPECT_EQ(Distribution::ImportExportQueue, Strings{"Export Other"});
    EXPECT_EQ(statusLine(), "Error: CXD file format error");
    EXPECT_EQ(window().StatusText.Text(), "Status: Downloading data...");
    EXPECT_EQ(PictureItems::pictureItemName(
                  FloaterWindow_ImplicitInstance().ImportExportCanvas.Backdrop()),
              "importwarningicon");
}

}  // namespace
