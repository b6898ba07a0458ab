// The CX Server client's widget tests: a CX test server on 127.0.0.1 whose
// authority the main window's CX socket trusts, the settings file and the
// preferences folder in the test's folder, the real job engine behind the
// client (its job table, queue and run state, the distribution-file import
// into the service store, the distribution log in a file read back from
// disk), and the client's state fresh.
#pragma once

#include <QTest>
#include <string>
#include <vector>

#include "cxserver/cx_server_dialog.h"
#include "cxserver/cx_server_state.h"
#include "distribution/distribution_state.h"
#include "distribution/job_table.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/distribution_job_table.h"
#include "store/store_state.h"
#include "support/cx_test_server.h"
#include "transfer/cx_data_fixture.h"

namespace testsupport {

class CXServerTest : public transfertest::CxDataTest {
protected:
    using Strings = std::vector<std::string>;

    void SetUp() override {
        CXServer::cxsLastCommandWord.clear();
        CXServer::cxsLastURL.clear();
        CXServer::cxsReplyOrganisation.clear();
        CXServer::cxsReplyIPAddress.clear();
        CXServer::cxsReplyComputerName.clear();
        CXServer::cxsReplySignature.clear();
        CXServer::cxsReplyNextSyncPeriod.clear();
        CXServer::cxsFirstContact = false;
        CXServer::cxsRestoreMode = false;
        CXServer::cxsCommandInFlight = false;
        CXServer::cxsCommandFromWindow = false;
        CXServer::cxsRunQueueEntry.clear();
        for (std::string* value :
             {&Store::CXServerUserName, &Store::CXServerEmailAddress, &Store::CXServerDepartment,
              &Store::CXServerOrganisation, &Store::CXServerIPAddress, &Store::CXServerComputerName,
              &Store::CXServerComputerSignature, &Store::CXServerNextSyncPeriod,
              &Store::CXServerNextSyncOffset})
            value->clear();
        clearEngine();

        prefs = fw::FolderItem(folders.root() + "/prefs");
        prefs.createAsFolder();
        Store::cxServerPrefsFile = prefs.child("CXServer.txt");
        MainWindow& main = MainWindow_ImplicitInstance();
        main.PrefFolderFolderItem = prefs;
        main.CXServerSocket.addCaCertificatesPem(CXTestServer::authorityPem());
    }

    void TearDown() override {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.CXServerSocket.Close();
        main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
        clearEngine();
        Store::cxServerPrefsFile = fw::FolderItem();
        CxDataTest::TearDown();
    }

    static void clearEngine() {
        using namespace Distribution;
        for (auto* column :
             {&ImportExportName, &ImportExportType, &ImportExportEvery, &ImportExportPassword,
              &ImportExportFilePathURL, &ImportExportCategories})
            column->clear();
        ImportExportQueue.clear();
        ImportedTimestampList.clear();
        CurrentJobName.clear();
        CurrentJobType.clear();
        CurrentJobScheduled = false;
        RequestPending = false;
        DistributionPassword.clear();
        CXServerResendAllowed = false;
        Store::dataFileRestored = false;
    }

    // The window as the CX Server menu's settings item shows it.
    CXServerDialog& openConnectionWindow() {
        CXServerDialog& window = CXServerDialog_ImplicitInstance();
        window.Show();
        return window;
    }

    // Runs the event loop until the request in flight has ended.
    bool waitForEnd(int ms = 10000) {
        return QTest::qWaitFor([] { return !Distribution::RequestPending; }, ms);
    }
    bool waitForRequests(size_t count, int ms = 10000) {
        return QTest::qWaitFor([&] { return server.requestCount() >= count; }, ms);
    }

    // The job table's rows: name|type|every|location.
    static Strings jobRows() {
        using namespace Distribution;
        Strings rows;
        for (size_t i = 0; i < ImportExportName.size(); ++i)
            rows.push_back(ImportExportName[i] + "|" + ImportExportType[i] + "|" +
                           ImportExportEvery[i] + "|" + ImportExportFilePathURL[i]);
        return rows;
    }
    // The server's two sync rows for a sync period of hours.
    static Strings syncRows(int hours) {
        return {
            "XXXCXServerSyncDownloadXXX|Import|Every " + std::to_string(hours * 60) + "|CXServer",
            "XXXCXServerSyncUploadXXX|Export|Manually|CXServer"};
    }

    // The distribution log's error lines ("Auto-Import '<job>' error at
    // <time>: <message>") as "<job>: <message>", read back from the file.
    Strings logErrors() const {
        Strings errors;
        for (const std::string& line : logLines()) {
            const std::string head = "Auto-Import '";
            const size_t end = line.find("' error at ");
            if (line.rfind(head, 0) != 0 || end == std::string::npos) continue;
            const size_t message = line.find(": ", end);
            if (message == std::string::npos) continue;
            errors.push_back(line.substr(head.size(), end - head.size()) + ": " +
                             line.substr(message + 2));
        }
        return errors;
    }

    CXTestServer server;
    fw::FolderItem prefs;
};

}  // namespace testsupport
