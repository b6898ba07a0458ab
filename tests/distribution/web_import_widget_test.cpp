// A web-address importer against a web server of the test's own on
// 127.0.0.1: the distribution file it serves is imported; an error page, a
// missing file, a server error, a body past the cap, a dropped connection
// and no reply at all each end the run with their lines, and a queued run's
// head leaves the queue exactly once whatever the end.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "cxserver/cx_server_monitor_dialog.h"
#include "delivery/floater_window.h"
#include "distribution/distribution_import_fixture.h"
#include "distribution/import_request.h"
#include "distribution/import_runs.h"
#include "styles/picture_items.h"
#include "support/http_test_server.h"
#include "support/paced_http_server.h"
#include "util/date_texts.h"

namespace {

using distributiontest::at;
using distributiontest::DistributionImportTest;
using distributiontest::service;
using distributiontest::Strings;

class WebImportTest : public DistributionImportTest {
protected:
    // Runs the event loop until done holds; a local server answers at once,
    // the guard only keeps a broken test from hanging.
    static void waitUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done()) loop.quit();
        });
        poll.start(5);
        QTimer::singleShot(20000, &loop, [&] {
            ADD_FAILURE() << "the request did not end";
            loop.quit();
        });
        if (!done()) loop.exec();
    }

    // Alice's "Work" file, served at /share.cxd; Bob's machine imports it.
    void serveAlicesFile() {
        exportAs({service("Mail", "Work", at(5)), service("New", "Work", at(3))}, {"Work"},
                 "JobPw");
        server.reply("/share.cxd", 200, fw::readFile(sharedFile()));
        logInAs("Bob", "BobMaster", {service("Mail", "Work", at(2))});
    }

    // Runs the importer of path as the queue's head, with another job
    // queued behind it, until its request has ended.
    void runQueued(const std::string& path, const std::string& typedScheme = "") {
        const Distribution::DistributionJob job =
            importer("Web", "http://" + typedScheme + server.address(path), "JobPw");
        Distribution::ImportExportQueue = {"Import Web", "Export Other"};
        asRunner(job);
        Distribution::runWebAddressImport(job, true);
        EXPECT_TRUE(Distribution::RequestPending);
        EXPECT_EQ(main().ImportTimeoutTimer.mode(), fw::Timer::Mode::Single);
        EXPECT_EQ(statusLine(), "Status: Attempting to connect to Web server...");
        waitUntil([] { return !Distribution::RequestPending; });
    }

    void expectRunEnded() {
        EXPECT_EQ(Distribution::ImportExportQueue, (Strings{"Export Other"}));
        EXPECT_FALSE(Distribution::RequestPending);
        EXPECT_EQ(main().ImportTimeoutTimer.mode(), fw::Timer::Mode::Off);
    }
    std::string errorLine(const std::string& message) {
        return "Auto-Import 'Web' error at " + Module1::timeDateStamp() + ": " + message;
    }

    testsupport::HttpTestServer server;
};

TEST_F(WebImportTest, AServedFileIsFetchedAndImported) {
    serveAlicesFile();
    monitorLines();
    runQueued("/share.cxd");

    expectRunEnded();
    EXPECT_EQ(server.requestLines(), (Strings{"GET /share.cxd HTTP/1.1"}));
    EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(5), "New|Work|" + at(3)}));
    EXPECT_EQ(statusLine(), "Success: 1 services added, 1 services updated");
    EXPECT_EQ(Distribution::CurrentJobName, "");
    const Strings lines = monitorLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              "Auto-Distribution - Online file downloaded from server for user: Bob");
    EXPECT_EQ(logLines().at(1), "Auto-import 'Web' completed at " + Module1::timeDateStamp() +
                                    " (1 added, 1 updated)");

    // Fetched again, the same file brings nothing new.
    runQueued("/share.cxd");
    expectRunEnded();
    EXPECT_EQ(statusLine(), "Success: CXD file loaded, but no fresh data");
}

TEST_F(WebImportTest, ATypedSchemeIsKept) {
    const struct {
        const char* location;
        const char* url;
    } cases[] = {{"http://example.org/share.cxd", "http://example.org/share.cxd"},
                 {"http://https://example.org/share.cxd", "https://example.org/share.cxd"},
                 {"http://HTTP://example.org/a.cxd", "HTTP://example.org/a.cxd"},
                 {"http://ftp://example.org/a.cxd", "http://ftp://example.org/a.cxd"},
                 {"http://", "http://"}};
    for (const auto& c : cases)
        EXPECT_EQ(Distribution::webAddressUrl(c.location), c.url);

    serveAlicesFile();
    runQueued("/share.cxd", "http://");
    expectRunEnded();
    EXPECT_EQ(server.requestLines(), (Strings{"GET /share.cxd HTTP/1.1"}));
    EXPECT_EQ(statusLine(), "Success: 1 services added, 1 services updated");
}

TEST_F(WebImportTest, AMissingFileIsReportedAndItsHeadGoes) {
    logInAs("Bob", "BobMaster", {});
    monitorLines();
    runQueued("/missing.cxd");
    expectRunEnded();
    EXPECT_EQ(monitorLines(), (Strings{"Auto-Distribution - Import file not found on web server"}));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(WebImportTest, AServerErrorIsReportedLoggedAndItsHeadGoes) {
    logInAs("Bob", "BobMaster", {});
    server.reply("/share.cxd", 500, "oops");
    monitorLines();
    runQueued("/share.cxd");
    expectRunEnded();
    EXPECT_EQ(statusLine(), "Error: Web server HTTP code: 500");
    EXPECT_EQ(monitorLines(), (Strings{"OnlineSync - Server returned the error code: 500"}));
    EXPECT_EQ(logLines(), (Strings{"", errorLine("Web server HTTP code: 500")}));
}

// An error page served with status 200: nothing to import, the warning
// picture on both windows' canvases for a while.
TEST_F(WebImportTest, AnErrorPageWithStatus200IsNotFoundAndWarns) {
    logInAs("Bob", "BobMaster", {service("Mail", "Work", at(2))});
    server.reply("/share.cxd", 200, "<html><body>Error 404: no such page</body></html>");
    runQueued("/share.cxd");
    expectRunEnded();
    EXPECT_EQ(statusLine(), "Error: CXD file not found on Web server");
    EXPECT_EQ(logLines(), (Strings{"", errorLine("File not found on Web server")}));
    EXPECT_EQ(PictureItems::pictureItemName(main().ImportExportCanvas.Backdrop()),
              "importwarningicon");
    EXPECT_EQ(PictureItems::pictureItemName(
                  FloaterWindow_ImplicitInstance().ImportExportCanvas.Backdrop()),
              "importwarningicon");
    EXPECT_EQ(main().ImportExportIconTimer.mode(), fw::Timer::Mode::Single);
    EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(2)}));
}

// A file under a password inside that differs is tried once more under the
// master password in force before the last change.
TEST_F(WebImportTest, AMismatchIsTriedOnceMoreUnderThePreviousMasterPassword) {
    logInAs("Alice", "AliceMaster", {service("Mail", "Work", at(5))});
    Distribution::DistributionPassword = "JobPw";
    server.reply("/share.cxd", 200,
                 CommonModule::writeEncryptedFile(
                     {}, CommonModule::buildMasterNameValuePairs({"Work"}, "Other"), true));
    logInAs("Bob", "BobMaster", {});
    monitorLines();
    runQueued("/share.cxd");
    expectRunEnded();
    EXPECT_EQ(Distribution::DistributionPassword, "BobMaster-before");
    const Strings lines = monitorLines();
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(
        has("Auto-Distribution - Trying older 'Master Password' to decrypt import file "
            "(it was recently changed)."));
    EXPECT_TRUE(
        has("Auto-Distribution - Decryption of import file with older 'Master Password' "
            "unsuccessful."));
}

TEST_F(WebImportTest, FailedConnectionsAreLoggedAndTheirHeadGoes) {
    logInAs("Bob", "BobMaster", {});
    server.hangUp("/hangup.cxd");
    const size_t logged = logLines().size();
    monitorLines();
    runQueued("/hangup.cxd");
    expectRunEnded();
    const Strings log = logLines();
    ASSERT_EQ(log.size(), logged + 2);
    EXPECT_EQ(log.back(), errorLine("Could not connect to web server"));
    EXPECT_EQ(statusLine(), "Error: Could not connect to Web server");
    EXPECT_EQ(monitorLines(),
              (Strings{"Auto-Distribution - HTTP network error (code: " +
                       std::to_string(fw::HTTPSocket::kErrorConnectionDropped) + ") occurred"}));
}

// The server was reached and answered past the cap, whatever the reply's
// form: the run says the reply was too large, at once, and nothing of it is
// imported.
TEST_F(WebImportTest, AReplyPastTheCapIsTooLargeNotAFailedConnection) {
    logInAs("Bob", "BobMaster", {service("Mail", "Work", at(2))});
    server.reply("/huge.cxd", 200, std::string(Distribution::kMaxImportBodyBytes + 4096, 'x'));
    testsupport::PacedHttpServer endless(testsupport::PacedHttpServer::endless());
    testsupport::PacedHttpServer bomb(testsupport::PacedHttpServer::gzipBomb(256u << 20));
    const struct {
        const char* what;
        std::string address;
    } cases[] = {{"a length past the cap", server.address("/huge.cxd")},
                 {"chunks without end", endless.address("/share.cxd")},
                 {"a gzip that inflates past the cap", bomb.address("/share.cxd")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Distribution::DistributionJob job = importer("Web", "http://" + c.address, "JobPw");
        Distribution::ImportExportQueue = {"Import Web", "Export Other"};
        asRunner(job);
        const size_t logged = logLines().size();
        monitorLines();
        Distribution::runWebAddressImport(job, true);
        waitUntil([] { return !Distribution::RequestPending; });
        expectRunEnded();
        EXPECT_EQ(statusLine(), "Error: Web server reply too large");
        const Strings log = logLines();
        ASSERT_EQ(log.size(), logged + 2);
        EXPECT_EQ(log.back(), errorLine("Web server reply too large"));
        EXPECT_EQ(monitorLines(),
                  (Strings{"Auto-Distribution - HTTP network error (code: " +
                           std::to_string(fw::HTTPSocket::kErrorTooLarge) + ") occurred"}));
        EXPECT_FALSE(main().ImportHTTPSocket.isBusy());
    }
    EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(2)}));
}

TEST_F(WebImportTest, NoReplyEndsAtTheTimeOut) {
    logInAs("Bob", "BobMaster", {});
    server.stayQuiet("/quiet.cxd");
    const Distribution::DistributionJob job =
        importer("Web", "http://" + server.address("/quiet.cxd"), "JobPw");
    Distribution::ImportExportQueue = {"Import Web", "Export Other"};
    asRunner(job);
    Distribution::runWebAddressImport(job, true);
    waitUntil([&] { return !server.requestLines().empty(); });
    waitUntil([] { return statusLine() == "Status: Connected to Web server..."; });
    CXServerMonitorDialog& cxMonitor = CXServerMonitorDialog_ImplicitInstance();
    cxMonitor.Show();
    cxMonitor.MsgField.setText("");

    main().ImportTimeoutTimer.fire();
    expectRunEnded();
    EXPECT_EQ(statusLine(), "Error: Could not download CXD file (timeout)");
    EXPECT_NE(
        cxMonitor.MsgField.Text().find("ImportTimeoutTimer - Timeout occurred on HTTP import"),
        std::string::npos);
    cxMonitor.Hide();
    EXPECT_EQ(logLines(), (Strings{"", errorLine("Could not download CXD file (timeout)")}));
    EXPECT_FALSE(main().ImportHTTPSocket.isBusy());
    // A late firing finds nothing left to end.
    main().ImportTimeoutTimer.fire();
    EXPECT_EQ(Distribution::ImportExportQueue, (Strings{"Export Other"}));
}

// Alice's file announced whole and cut off after nine bytes: a download
// that failed, never an import of what came.
TEST_F(WebImportTest, ABodyCutShortIsAFailedDownloadAndNothingIsImported) {
    exportAs({service("Mail", "Work", at(5))}, {"Work"}, "JobPw");
    const std::string file = fw::readFile(sharedFile());
    ASSERT_GT(file.size(), 9u);
    testsupport::PacedHttpServer cutShort(
        testsupport::PacedHttpServer::cutShort(file.substr(0, 9), file.size()));
    logInAs("Bob", "BobMaster", {service("Mail", "Work", at(2))});
    const Distribution::DistributionJob job =
        importer("Web", "http://" + cutShort.address("/share.cxd"), "JobPw");
    Distribution::ImportExportQueue = {"Import Web", "Export Other"};
    asRunner(job);
    monitorLines();
    Distribution::runWebAddressImport(job, true);
    waitUntil([] { return !Distribution::RequestPending; });

    expectRunEnded();
    EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(2)}));
    EXPECT_EQ(statusLine(), "Error: Could not download CXD file");
    EXPECT_EQ(logLines(), (Strings{"", errorLine("Could not download CXD file")}));
    EXPECT_EQ(monitorLines(),
              (Strings{"Auto-Distribution - HTTP network error (code: " +
                       std::to_string(fw::HTTPSocket::kErrorBodyCutShort) + ") occurred"}));
}

// Chunks that break off at a bad size after the first good one bring half
// of Alice's file as a page. Its start deciphers under the job's password:
// the file is told and logged as damaged or incomplete, not as a wrong
// password; under a wrong password the same half is still a wrong password.
TEST_F(WebImportTest, AFileBrokenOffAfterItsFirstChunkIsDamagedNotAWrongPassword) {
    exportAs({service("Mail", "Work", at(5)), service("New", "Work", at(3))}, {"Work"}, "JobPw");
    const std::string file = fw::readFile(sharedFile());
    const std::string half = file.substr(0, file.size() / 2);
    char size[16];
    std::snprintf(size, sizeof size, "%zx", half.size());
    testsupport::PacedHttpServer broken(testsupport::PacedHttpServer::chunkedAsIs(
        std::string(size) + "\r\n" + half + "\r\nZZZ\r\n" + file.substr(half.size())));
    logInAs("Bob", "BobMaster", {service("Mail", "Work", at(2))});
    const struct {
        const char* password;
        const char* status;
        Strings log;
    } cases[] = {
        {"JobPw",
         "Error: CXD file damaged or incomplete",
         {"", errorLine("CXD file damaged or incomplete")}},
        {"jobpw", "Error: CXD file password incorrect", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        const size_t logged = logLines().size();
        const Distribution::DistributionJob job =
            importer("Web", "http://" + broken.address("/share.cxd"), c.password);
        Distribution::ImportExportQueue = {"Import Web", "Export Other"};
        asRunner(job);
        Distribution::runWebAddressImport(job, true);
        waitUntil([] { return !Distribution::RequestPending; });

        expectRunEnded();
        EXPECT_EQ(statusLine(), c.status);
        const Strings log = logLines();
        EXPECT_EQ(Strings(log.begin() + static_cast<long>(logged), log.end()), c.log);
        EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(2)}));
    }
}

// A server that sends a byte at a time holds no connection past the
// request's time-out.
TEST_F(WebImportTest, TheTimeOutClosesTheConnectionOfATrickledFile) {
    logInAs("Bob", "BobMaster", {});
    testsupport::PacedHttpServer trickler(testsupport::PacedHttpServer::trickle(300, 50));
    const Distribution::DistributionJob job =
        importer("Web", "http://" + trickler.address("/share.cxd"), "JobPw");
    Distribution::ImportExportQueue = {"Import Web", "Export Other"};
    asRunner(job);
    Distribution::runWebAddressImport(job, true);
    waitUntil([&] { return trickler.bodyBytesSent() >= 3; });
    main().ImportTimeoutTimer.fire();
    expectRunEnded();
    EXPECT_EQ(statusLine(), "Error: Could not download CXD file (timeout)");
    waitUntil([&] { return trickler.closedByClient() + trickler.servedToTheEnd() > 0; });
    EXPECT_EQ(trickler.closedByClient(), 1);
}

// The CX Server client sends nothing for an address that is not valid: the
// run ends at once, no request open, and the queue's head is left to the
// runner, as a folder import's is.
TEST_F(WebImportTest, ACXServerImportThatSendsNothingEndsAtOnce) {
    Store::CXServerIPAddress = "not an address";
    Distribution::ImportExportQueue = {"Import XXXCXServerSyncDownloadXXX", "Export Other"};
    const Distribution::DistributionJob job =
        importer("XXXCXServerSyncDownloadXXX", "CXServer", "BobMaster");
    asRunner(job);
    Distribution::runCXServerImport(job, true);
    EXPECT_EQ(Distribution::CurrentJobName, "XXXCXServerSyncDownloadXXX");
    EXPECT_EQ(Distribution::CurrentJobType, "Import");
    EXPECT_TRUE(Distribution::CurrentJobScheduled);
    EXPECT_EQ(Distribution::DistributionPassword, "BobMaster");
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_EQ(main().ImportTimeoutTimer.mode(), fw::Timer::Mode::Off);
    EXPECT_EQ(Distribution::ImportExportQueue.size(), 2u);
    Store::CXServerIPAddress.clear();
}

}  // namespace
