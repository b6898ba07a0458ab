// The CX Server client's widget tests: a CX test server on 127.0.0.1 whose
// authority the main window's CX socket trusts, the settings file and the
// preferences folder in the test's folder, the engine's hooks recorded, and
// the client's state fresh.
#pragma once

#include <QTest>
#include <string>
#include <vector>

#include "cxserver/cx_server_dialog.h"
#include "cxserver/cx_server_engine_hooks.h"
#include "cxserver/cx_server_state.h"
#include "distribution/distribution_state.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/store_state.h"
#include "support/cx_test_server.h"
#include "support/widget_fixture.h"

namespace testsupport {

class CXServerTest : public WidgetTest {
protected:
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
        Distribution::ImportExportQueue.clear();
        Distribution::CurrentJobName.clear();
        Distribution::CurrentJobType.clear();
        Distribution::CurrentJobScheduled = false;
        Distribution::RequestPending = false;
        Distribution::DistributionPassword.clear();
        Login::masterPasswordLast.clear();
        Store::dataFileRestored = false;

        prefs = fw::FolderItem(folders.root() + "/prefs");
        prefs.createAsFolder();
        Store::cxServerPrefsFile = prefs.child("CXServer.txt");
        MainWindow& main = MainWindow_ImplicitInstance();
        main.PrefFolderFolderItem = prefs;
        main.CXServerSocket.addCaCertificatesPem(CXTestServer::authorityPem());

        CXServer::Hooks::setupCXServerSyncJobs = [this] { ++syncJobSetups; };
        CXServer::Hooks::autoImportFolderItem = [this](const std::string& text,
                                                       const std::string& importer) {
            imports.push_back({text, importer, Distribution::DistributionPassword});
            if (importResults.empty()) return std::string("Success");
            const std::string result = importResults.front();
            importResults.erase(importResults.begin());
            return result;
        };
        CXServer::Hooks::CXServerResendAllowed = [this] {
            const bool armed = resendArmed;
            resendArmed = false;
            return armed;
        };
        CXServer::Hooks::ImportTimeoutTimer_Action = [this] { ++engineTimeouts; };
        CXServer::Hooks::logAutoImportError = [this](const std::string& job,
                                                     const std::string& message) {
            logLines.push_back(job + ": " + message);
        };
    }

    void TearDown() override {
        CXServer::Hooks::setupCXServerSyncJobs = nullptr;
        CXServer::Hooks::autoImportFolderItem = nullptr;
        CXServer::Hooks::CXServerResendAllowed = nullptr;
        CXServer::Hooks::ImportTimeoutTimer_Action = nullptr;
        CXServer::Hooks::logAutoImportError = nullptr;
        Store::cxServerPrefsFile = fw::FolderItem();
        WidgetTest::TearDown();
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

    struct Import {
        std::string text;
        std::string importer;
        std::string password;
    };

    CXTestServer server;
    fw::FolderItem prefs;
    int syncJobSetups = 0;
    int engineTimeouts = 0;
    bool resendArmed = false;
    std::vector<std::string> importResults;
    std::vector<Import> imports;
    std::vector<std::string> logLines;
};

}  // namespace testsupport
