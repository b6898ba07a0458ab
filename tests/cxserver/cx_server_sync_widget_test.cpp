/*
 * Runs the CX Server client's sync against a scripted test server and checks what is left in the
 * store, the scheduler's queue, the log and the windows. The usual path is a queued download whose
 * reply is deciphered and merged into the store, after which an upload joins the queue; other
 * tests restore a data file, lose replies or break the connection. State lives in the globals of
 * Store, Login, Distribution and CXServer and in shared windows, so the fixture resets what it
 * needs before each test. Replies have to be scripted before the run that takes them starts, and
 * time-outs are fired by hand rather than waited for.
 */
#include <sys/stat.h>

#include <QTest>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/monitor_dialog.h"
#include "crypto/file_ciphers.h"
#include "cx_server_fixture.h"
#include "cxserver/cx_server_codec.h"
#include "cxserver/cx_server_command.h"
#include "cxserver/cx_server_monitor_dialog.h"
#include "cxserver/cx_server_replies.h"
#include "cxserver/cx_server_request.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/import_request.h"
#include "distribution/pseudo_jobs.h"
#include "distribution/scheduler.h"
#include "framework/folder_item.h"
#include "onlinesync/online_sync_dialog.h"
#include "portable/portable_store.h"
#include "store/cxserver_settings.h"
#include "store/data_file.h"
#include "support/press.h"
#include "support/tls_test_server.h"

namespace {

using testsupport::cxField;
using testsupport::cxKeys;
using testsupport::CXReply;
using transfertest::at;
using transfertest::Service;

constexpr const char* kDownload = "XXXCXServerSyncDownloadXXX";
constexpr const char* kUpload = "XXXCXServerSyncUploadXXX";
constexpr const char* kMaster = "harbour-master";

// Login and password are derived from the name, so "Mail" gives user-Mail and pw-Mail, and a test
// can tell which copy of a service won. The hour becomes the update time, by which a merge picks
// the newer copy.
Service service(const std::string& name, int hours) {
    Service s(name, "Work", "user-" + name, "pw-" + name);
    s.updateTime = at(hours);
    return s;
}

// Adds an account on this machine, the server's copy of it and queued runs to the shared server
// fixture.
class CXSyncTest : public testsupport::CXServerTest {
protected:
    void SetUp() override {
        CXServerTest::SetUp();
        Store::CXServerIPAddress = server.address();
        // The stored period starts equal to the server's, so an ordinary reply is no change. A
        // test that wants a change sets server.syncPeriod after this point.
        Store::CXServerNextSyncPeriod = server.syncPeriod;
        onThisMachine({});
    }

    // This machine's account: its services, its master password and the
    // one before it, and the server's sync rows made under that password.
    void onThisMachine(const std::vector<Service>& services, const std::string& last = "") {
        logInAs("Nora", kMaster, services);
        Login::masterPasswordLast = last;
        Distribution::setupCXServerSyncJobs();
    }

    // The copy the server keeps of an account: what an upload of that
    // account's services under password carries.
    std::string serverCopy(const std::vector<Service>& services,
                           const std::string& password = kMaster) {
        // This logs in as the account and so replaces this machine's services and password.
        // Callers take the copy first and call onThisMachine afterwards; in the other order the
        // test would run on the server's services.
        logInAs("Nora", password, services);
        // Building the fields sends nothing, so the server's request count stays untouched by
        // making a copy.
        const CXServer::RequestFields fields =
            CXServer::requestFields(CXServer::CXWriteData, server.address());
        // The data is taken as the last field, so its name is checked here. EXPECT is needed
        // because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(fields.back().first, "CXData");
        return fields.back().second;
    }

    // The scheduler's queue step starting a queued CX Server run at the
    // queue's head.
    void startQueuedRun(const std::string& type, const std::string& job) {
        // The run goes in front of whatever waits, as its type, a space and the job name. Entries
        // already in the queue stay behind it, which lets tests see that a finished run removes
        // its own head only.
        Distribution::ImportExportQueue.insert(Distribution::ImportExportQueue.begin(),
                                               type + " " + job);
        Distribution::queueStep();
        // A failed ASSERT leaves this helper but not the test that called it, so the calling test
        // still goes on to its next line.
        ASSERT_TRUE(Distribution::RequestPending);
        ASSERT_EQ(Distribution::CurrentJobName, job);
    }

    // A complete answer to a read command. Its period of 60 equals the one the fixture starts
    // with, so taking the reply leaves the sync rows alone.
    static CXReply readReply(const std::string& data, const std::string& status = "ReadSuccess") {
        return {200,
                {{"CXSCmdReply", "CXReadData"},
                 {"CXSTime", "1"},
                 {"CXSStatus", status},
                 {"CXSData", data},
                 {"CXSWriteDate", "2"},
                 {"CXSNextSyncPeriod", "60"}}};
    }

    // The distribution log's error lines written since before.
    Strings errorsSince(const Strings& before) const {
        // Skips as many lines as there were before, so the log may only have grown in between.
        // With a shorter log the start would lie past the end.
        const Strings all = logErrors();
        return Strings(all.begin() + static_cast<std::ptrdiff_t>(before.size()), all.end());
    }
    // The names of the services an upload's data holds, its vault opened
    // with password.
    static Strings namesInData(const std::string& data, const std::string& password = kMaster) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: 0 on a match, npos otherwise.
        EXPECT_EQ(data.rfind("cxdd\r", 0), 0u);
        // The header is 18 characters long: "cxdd" and a return make 5, then come 12 digits and
        // another return. The cipher after it opens with the payload password, and the preferences
        // inside hold a vault that needs the account's master password.
        const std::string outer =
            CommonModule::decryptForDistribution(data.substr(18), CXServer::payloadPassword());
        fw::TextDictionary records;
        Portable::LoadResult result;
        Portable::loadNameValuePairs(records, CommonModule::decryptPreferences(outer, false),
                                     password, result);
        EXPECT_TRUE(result.vaultOpened);
        std::map<std::string, std::string> entries;
        records.forEachEntry([&](std::string_view key, std::string_view value) {
            entries[std::string(key)] = std::string(value);
        });
        return namesIn(entries);
    }
};

// Follows one sync round: the download merges and queues the upload, then the upload sends the
// merged store. The server's Mail of hour 5 beats the local one of hour 2, so old-pw gives way to
// pw-Mail, and Wiki is added.
TEST_F(CXSyncTest, AScheduledReadIsMergedIntoTheStoreAndItsUploadCarriesTheMergeBack) {
    // Another machine of the account uploaded a newer Mail and a Wiki.
    const std::string copy = serverCopy({service("Mail", 5), service("Wiki", 3)});
    onThisMachine({Service("Mail", "Work", "user-Mail", "old-pw", "", "", "", at(2))});
    CXServerMonitorDialog& monitor = CXServerMonitorDialog_ImplicitInstance();
    // The monitor drops lines while it is hidden, so it has to be shown before the run or the text
    // check below would find nothing.
    monitor.Show();
    MonitorDialog_ImplicitInstance().Show();
    server.script(readReply(copy));
    // A second entry shows where the upload lands: behind what already waits, not at the head.
    Distribution::ImportExportQueue = {"Export Other"};
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(waitForEnd());

    EXPECT_EQ(OnlineSyncDialog_ImplicitInstance().StatusText.Text(), "Status: Downloading data...");
    EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(5), "Wiki|Work|" + at(3)}));
    EXPECT_EQ(Store::servicePasswords[0], "pw-Mail");
    EXPECT_EQ(Distribution::ImportExportQueue, (Strings{"Export Other", CXServer::kUploadRun}));
    // A read names the command, address, time and user but carries no data. The upload below has
    // the same four fields with CXData after them.
    EXPECT_EQ(cxKeys(server.commands()[0]),
              (Strings{"CXCommand", "CXIPAddress", "CXTime", "CXUserLogin"}));
    EXPECT_EQ(monitor.MsgField.Text(),
              "-------------- doCXSCommand( CXReadData ) --------------\r"
              "******-------- CXSCmdReply( CXReadData ) ---------******\r"
              "CXServerTimeoutTimer cleared on CXReadData\r");
    EXPECT_TRUE(logErrors().empty());
    const std::string activity = MonitorDialog_ImplicitInstance().MsgField.Text();
    EXPECT_NE(activity.find("Performing import under 'CXServer' sync at"), std::string::npos);
    EXPECT_NE(activity.find("Successfully decrypted import file for user: Nora"),
              std::string::npos);

    // The upload the import queued runs next and carries the merged store.
    Login::masterPasswordLast = "older";
    // The upload was queued behind the other entry; it is put at the head here because the queue
    // step starts the head. kUploadRun is already a whole entry, type and job name together.
    Distribution::ImportExportQueue = {CXServer::kUploadRun, "Export Other"};
    Distribution::queueStep();
    ASSERT_TRUE(Distribution::RequestPending);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(OnlineSyncDialog_ImplicitInstance().StatusText.Text(),
              "Status: Uploading synchronized data...");
    const std::string write = server.commands()[1];
    EXPECT_EQ(cxKeys(write),
              (Strings{"CXCommand", "CXIPAddress", "CXTime", "CXUserLogin", "CXData"}));
    EXPECT_EQ(namesInData(cxField(write, "CXData")), (Strings{"Mail", "Wiki"}));
    EXPECT_EQ(Distribution::DistributionPassword, CXServer::payloadPassword());
    EXPECT_EQ(Login::masterPasswordLast, "");
    EXPECT_EQ(Distribution::ImportExportQueue, Strings{"Export Other"});
}

// The new period has to reach three places: the stored setting, the scheduler's sync rows and the
// saved preferences text. The first check fixes the starting value of 60, without which the later
// 15 would prove no change.
TEST_F(CXSyncTest, AChangedSyncPeriodIsStoredSavedAndGivenToTheJobs) {
    EXPECT_EQ(jobRows(), syncRows(60));
    // Changed after the fixture stored 60, so the server's own answer to the read brings a period
    // that differs from the stored one.
    server.syncPeriod = "15";
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(Store::CXServerNextSyncPeriod, "15");
    EXPECT_EQ(jobRows(), syncRows(15));
    EXPECT_EQ(
        CommonModule::getTagValue(CommonModule::readCXServerPrefsText(), "CXServerNextSyncPeriod"),
        "15");
}

TEST_F(CXSyncTest, AMismatchIsRetriedWithTheOlderPasswordAndAFinalOneUploadsNothing) {
    const std::string mismatch = "CXServer: Master password mismatch error";
    const std::string final =
        "CXServer: 'Master Password' incorrect for data file. No data imported. Nothing was "
        "uploaded.";
    struct Case {
        std::string uploadedUnder;  // empty: no data file at all
        std::string older;
        bool merged;
        Strings errors;
    };
    // The current password is tried first, then the older one if there is one. Data under "older"
    // logs one mismatch and then merges; data neither password opens logs two and the final line;
    // with no older password there is one mismatch and the final line. Text that is no data file
    // fails on its format before any password is tried.
    const std::vector<Case> cases = {
        {"older", "older", true, {mismatch}},
        {"someone else's", "older", false, {mismatch, mismatch, final}},
        {"someone else's", "", false, {mismatch, final}},
        {"", "older", false, {"CXServer: Import file format error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uploadedUnder + "/" + c.older);
        const std::string copy = c.uploadedUnder.empty()
                                     ? std::string("no data file")
                                     : serverCopy({service("Remote", 4)}, c.uploadedUnder);
        onThisMachine({service("Local", 1)}, c.older);
        // The log carries over from case to case, so each case compares only the lines added after
        // this point.
        const Strings before = logErrors();
        Distribution::ImportExportQueue.clear();
        server.script(readReply(copy));
        startQueuedRun("Import", kDownload);
        ASSERT_TRUE(waitForEnd());
        // A merge leaves Local and Remote, two services; a refused file leaves Local alone and
        // queues no upload, so the server's data is not overwritten.
        EXPECT_EQ(services().size(), c.merged ? 2u : 1u);
        EXPECT_EQ(Distribution::ImportExportQueue,
                  c.merged ? Strings{CXServer::kUploadRun} : Strings{});
        EXPECT_EQ(errorsSince(before), c.errors);
    }
}

// With nothing on the server there is nothing to merge, but services on this machine still have to
// get there, so the upload is queued for them. An empty store queues nothing.
TEST_F(CXSyncTest, AnEmptyReadQueuesTheUploadOnlyWhenServicesExist) {
    for (const bool services : {false, true}) {
        onThisMachine(services ? std::vector<Service>{service("Mail", 1)} : std::vector<Service>{});
        Distribution::ImportExportQueue.clear();
        startQueuedRun("Import", kDownload);
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(Distribution::ImportExportQueue,
                  services ? Strings{CXServer::kUploadRun} : Strings{});
        EXPECT_EQ(CXServerDialog_ImplicitInstance().StatusLabel.Text(),
                  "Status: User details updated successfully");
        // The loop variable hides the fixture's services() method, hence the explicit this.
        EXPECT_EQ(this->services().size(), services ? 1u : 0u);
    }
}

TEST_F(CXSyncTest, NoUploadGoesOutWithoutData) {
    // Without a loaded vault the upload has no data to carry, and the run must end in the queue
    // step itself, before a request goes out.
    Store::isVaultLoaded = false;
    Distribution::ImportExportQueue = {CXServer::kUploadRun, "Export Other"};
    Distribution::queueStep();
    EXPECT_FALSE(Distribution::RequestPending);
    // A time-out left running here would later fire for a run that has already ended.
    EXPECT_FALSE(MainWindow_ImplicitInstance().ImportTimeoutTimer.enabled());
    // Gives a request sent by mistake time to arrive; counting at once could miss it.
    QTest::qWait(50);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(logErrors(),
              Strings{"CXServer: No data to upload: nothing was sent to the CX Server"});
    // The run ended there: its entry went, the next one waits.
    EXPECT_EQ(Distribution::ImportExportQueue, Strings{"Export Other"});
}

// Goes through two requests: the registration, which turns restore mode on and arms a timer, and
// the read that the timer starts. The second writes the data file to disk instead of merging into
// the store.
TEST_F(CXSyncTest, ARegistrationWithoutADataFileRestoresItFromTheServer) {
    CXServerDialog& window = openConnectionWindow();
    // A caption that differs from "Done" shows when the button changes: not after the
    // registration, but once the data is restored.
    window.DoneButton.setCaption("Quit");
    // What another machine of the account uploaded; this one has no data
    // file yet.
    const std::string copy = serverCopy({service("Mail", 5), service("Wiki", 3)});
    onThisMachine({});
    server.script({200,
                   {{"CXSCmdReply", "CXUserLogin"},
                    {"CXSStatus", "UpdatedRego"},
                    {"CXSNextSyncOffset", "3"}}});
    // Replies are taken in the order they are scripted, so this one answers the read that follows
    // the registration.
    server.script(readReply(copy));
    ASSERT_TRUE(testsupport::replaceText(window.IPAddressTextField, server.address()));
    // No validation has run in this test, so the button is enabled by hand before the click.
    window.RegisterWithCXSButton.setEnabled(true);
    ASSERT_TRUE(testsupport::click(window.RegisterWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(CXServer::cxsRestoreMode);
    EXPECT_EQ(window.DoneButton.Caption(), "Quit");
    ASSERT_TRUE(window.CXSGetInitialDataTimer.enabled());

    // Fired by hand, so the test does not wait out the timer's delay.
    window.CXSGetInitialDataTimer.fire();
    EXPECT_EQ(window.StatusLabel.Text(), "Status: Retrieving user data from CX Server...");
    EXPECT_TRUE(window.RegisterProgressWheel.Visible());
    ASSERT_TRUE(waitForEnd());
    const fw::FolderItem file = prefs.child("Prefs.txt");
    ASSERT_TRUE(file.exists());
    // The data file the next login opens with the account's password.
    bool opened = false;
    EXPECT_EQ(namesIn(fileRecords(file, kMaster, &opened)), (Strings{"Mail", "Wiki"}));
    EXPECT_TRUE(opened);
    struct stat info {};
    ASSERT_EQ(::stat(file.path().c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner may read and write,
    // group and others have no access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(window.StatusLabel.Text(), "Status: User data restored from CX Server");
    EXPECT_EQ(window.DoneButton.Caption(), "Done");
    EXPECT_FALSE(window.RegisterProgressWheel.Visible());
    EXPECT_FALSE(CXServer::cxsRestoreMode);
    // The close keeps the restored file: the data-file writes stay shut.
    EXPECT_FALSE(CommonModule::dataFileWritesAllowed());
    // Restored, not merged: the store in memory and the queue are as they
    // were.
    EXPECT_TRUE(services().empty());
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());
}

TEST_F(CXSyncTest, ARestoreWritesOnlyADataFileAndNeverOverAnExistingOne) {
    const std::string copy = serverCopy({service("Mail", 5)});
    onThisMachine({});
    // Without its 18-character header the same cipher can be put behind faulty headers, so that in
    // those cases nothing but the header is wrong.
    const std::string cipher = copy.substr(18);
    // The first three headers carry 11 digits, 13 digits, and 11 digits with a letter, where
    // exactly 12 digits are needed. The fourth has another prefix, and the fifth a right header
    // before a different body.
    const std::vector<std::string> refused = {
        "cxdd\r" + std::string("12345678901") + "\r" + cipher,
        "cxdd\r" + std::string("1234567890123") + "\r" + cipher,
        "cxdd\r" + std::string("12345678901x") + "\r" + cipher,
        "cxde\r" + copy.substr(5),
        copy.substr(0, 18) + "bm90IGEgY2lwaGVy\r",
        // Deciphers, but not as a data file.
        [] {
            // Enciphered with the right password, so the outer layer opens and the refusal has to
            // come from the text inside.
            Distribution::DistributionPassword = CXServer::payloadPassword();
            return "cxdd\r000000000001\r" + CommonModule::encryptForDistribution(
                                                "plain words", Distribution::DistributionPassword);
        }(),
    };
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(testsupport::replaceText(window.IPAddressTextField, server.address()));
    const fw::FolderItem file = prefs.child("Prefs.txt");
    for (const std::string& data : refused) {
        // Stands in for a registration that has just ended; the restore itself is what this test
        // is about.
        CXServer::cxsRestoreMode = true;
        server.script(readReply(data));
        // The timer is set again before each fire, so every round starts from the same armed
        // state.
        window.CXSGetInitialDataTimer.setMode(fw::Timer::Mode::Single);
        window.CXSGetInitialDataTimer.fire();
        ASSERT_TRUE(waitForEnd());
        EXPECT_FALSE(file.exists()) << data.substr(0, 20);
        EXPECT_NE(window.StatusLabel.Text(), "Status: User data restored from CX Server");
    }
    // A data file that appeared meanwhile stays as it is.
    fw::writeFileAtomically(file, "the desktop's own\r");
    server.script(readReply(copy));
    window.CXSGetInitialDataTimer.setMode(fw::Timer::Mode::Single);
    window.CXSGetInitialDataTimer.fire();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(fw::readFile(file), "the desktop's own\r");
    // A restore that wrote nothing leaves the mode on; the successful restore in the test above
    // turns it off.
    EXPECT_TRUE(CXServer::cxsRestoreMode);
    EXPECT_TRUE(services().empty());
}

// Two timers guard a scheduled command. The command's time-out resends once and after that only
// closes the socket, while the request time-out ends the run and frees the queue.
TEST_F(CXSyncTest, ALostScheduledCommandIsSentOnceMoreWhenTheSchedulerAllowsIt) {
    // One silence for the first send and one for the resend, so that neither gets an answer.
    server.script(CXReply::silence());
    server.script(CXReply::silence());
    Distribution::ImportExportQueue = {"Export Other"};
    // The queue step allows the run one resend.
    startQueuedRun("Import", kDownload);
    EXPECT_TRUE(Distribution::CXServerResendAllowed);
    ASSERT_TRUE(waitForRequests(1));
    main().CXServerTimeoutTimer.fire();
    ASSERT_TRUE(waitForRequests(2));
    // The resend uses the flag up, so the next time-out cannot send a third time.
    EXPECT_FALSE(Distribution::CXServerResendAllowed);
    EXPECT_EQ(main().CXServerTimeoutTimer.period(), 120000);
    EXPECT_TRUE(Distribution::RequestPending);

    // The second time-out only closes the socket.
    main().CXServerTimeoutTimer.fire();
    // Leaves time for an unwanted third request to show up before the count is checked.
    QTest::qWait(100);
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_TRUE(Distribution::RequestPending);

    // The request time-out gives the run up and removes its own head only;
    // the web import's time-out (its log line) is not run for it.
    main().ImportTimeoutTimer.fire();
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_EQ(Distribution::ImportExportQueue, Strings{"Export Other"});
    EXPECT_TRUE(logErrors().empty());
    // The next run starts.
    EXPECT_FALSE(Login::importMergeRunning);
}

TEST_F(CXSyncTest, WithoutTheResendFlagATimeOutClosesTheSocketAndALateReplyIsNotTaken) {
    const std::string copy = serverCopy({service("Mail", 5)});
    onThisMachine({service("Local", 1)});
    // The reply is held back until release(), by which time the client has closed its socket. It
    // holds a valid Mail, so taking it would show up in the store.
    server.script(CXReply::late(readReply(copy)));
    Distribution::ImportExportQueue = {"Export Other"};
    startQueuedRun("Import", kDownload);
    // As after the run's one resend.
    Distribution::CXServerResendAllowed = false;
    ASSERT_TRUE(waitForRequests(1));
    main().CXServerTimeoutTimer.fire();
    // Released, the server answers a connection the client has closed.
    server.release();
    QTest::qWait(200);
    EXPECT_EQ(server.requestCount(), 1u);
    // Closing the socket does not end the run; it stays pending until the request time-out below
    // gives it up.
    EXPECT_TRUE(Distribution::RequestPending);
    EXPECT_EQ(services(), Strings{"Local|Work|" + at(1)});

    main().ImportTimeoutTimer.fire();
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_EQ(Distribution::ImportExportQueue, Strings{"Export Other"});
    EXPECT_EQ(services(), Strings{"Local|Work|" + at(1)});
}

TEST_F(CXSyncTest, AReplyAfterBothTimeOutsIsNotTakenAndTheNextRunGetsItsOwn) {
    const std::string copy = serverCopy({service("Mail", 5)});
    onThisMachine({service("Local", 1)});
    // The late reply is no data file and the next one holds Mail. If a run took the wrong one, a
    // format error would be logged or Mail would be missing.
    server.script(CXReply::late(readReply("no data file")));
    server.script(readReply(copy));
    startQueuedRun("Import", kDownload);
    // With the flag still set, the request time-out would resend the command and keep the run, not
    // give it up.
    Distribution::CXServerResendAllowed = false;
    ASSERT_TRUE(waitForRequests(1));
    // Both time-outs run out together: the run is given up.
    main().ImportTimeoutTimer.fire();
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());
    server.release();
    QTest::qWait(200);
    EXPECT_EQ(services(), Strings{"Local|Work|" + at(1)});
    EXPECT_TRUE(logErrors().empty());

    // The next run takes its own reply only.
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(services(), (Strings{"Local|Work|" + at(1), "Mail|Work|" + at(5)}));
    EXPECT_EQ(Distribution::ImportExportQueue, Strings{CXServer::kUploadRun});
    EXPECT_TRUE(logErrors().empty());
}

// A command from the window shares its timers and flags with scheduled runs, so leftovers of an
// earlier run must not make it look like one: no resend, and no queue entry removed.
TEST_F(CXSyncTest, AWindowCommandIsNeverSentAgainAndOwnsNoQueuedRun) {
    // A queued run ended earlier and left its flags; its head is another's.
    Distribution::CurrentJobScheduled = true;
    Distribution::CurrentJobName = kDownload;
    Distribution::CurrentJobType = "Import";
    // The head is just what the leftover flags name, so a time-out that went by those flags alone
    // would remove it and fail the last check.
    Distribution::ImportExportQueue = {"Import " + std::string(kDownload)};
    Distribution::CXServerResendAllowed = true;
    server.script(CXReply::silence());
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(testsupport::replaceText(window.IPAddressTextField, server.address()));
    ASSERT_TRUE(testsupport::click(window.ConnectWithCXSButton));
    ASSERT_TRUE(waitForRequests(1));
    // A window command gets 2 seconds, where a scheduled one gets 120, as the resend test shows.
    EXPECT_EQ(main().CXServerTimeoutTimer.period(), 2000);
    main().CXServerTimeoutTimer.fire();
    QTest::qWait(100);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(Distribution::CXServerResendAllowed);
    EXPECT_TRUE(window.ConnectProgressWheel.Visible());
    EXPECT_EQ(window.StatusLabel.Text(), "Status: Attempting to connect to CX Server...");

    main().ImportTimeoutTimer.fire();
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_EQ(Distribution::ImportExportQueue.size(), 1u);
}

// The request time-out can run out before the command's own has been handled. If the resend is
// still allowed, it is done first and the run stays at the head of the queue.
TEST_F(CXSyncTest, WhenBothTimeOutsRunOutTogetherTheResendKeepsTheRun) {
    server.script(CXReply::silence());
    server.script(CXReply::silence());
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(waitForRequests(1));
    main().ImportTimeoutTimer.fire();
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_TRUE(Distribution::RequestPending);
    EXPECT_EQ(Distribution::ImportExportQueue.size(), 1u);
    // The time-out has to be running again, or a resent command without an answer would hold the
    // queue for good.
    EXPECT_TRUE(main().ImportTimeoutTimer.enabled());
}

// The shared request time-out must go by which request is pending, not by who set the socket up
// last. For a web import it logs under the job's name and removes that import's entry.
TEST_F(CXSyncTest, TheRequestTimeOutOfAnotherRequestIsTheEngines) {
    // A queued web import is waiting for its reply while the CX socket
    // holds the shared time-out.
    CXServer::setupCXServerSocket();
    Distribution::ImportExportQueue = {"Import Share", "Import Next"};
    Distribution::CurrentJobName = "Share";
    Distribution::CurrentJobType = "Import";
    Distribution::CurrentJobScheduled = true;
    Distribution::RequestPending = true;
    main().ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
    main().ImportTimeoutTimer.fire();
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_EQ(Distribution::ImportExportQueue, Strings{"Import Next"});
    EXPECT_EQ(logErrors(), Strings{"Share: Could not download CXD file (timeout)"});
    EXPECT_EQ(AutoDistributionDialog_ImplicitInstance().StatusText.Text(),
              "Error: Could not download CXD file (timeout)");
}

// A reply with status 0 counts as no answer: it arms the resend timer and leaves the request
// pending. Two such pages and then a proper answer make three requests.
TEST_F(CXSyncTest, APageWithoutStatusIsPostedAgainUntilItIsAnswered) {
    server.script({0, {{"CXSCmdReply", "CXReadData"}}});
    server.script({0, {{"CXSCmdReply", "CXReadData"}}});
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().CXServerResendTimer.enabled(); }, 10000));
    EXPECT_TRUE(Distribution::RequestPending);
    // The command's time-out keeps running through the repeats, which puts a limit on them; the
    // next test lets it run out.
    EXPECT_TRUE(main().CXServerTimeoutTimer.enabled());
    main().CXServerResendTimer.fire();
    ASSERT_TRUE(waitForRequests(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().CXServerResendTimer.enabled(); }, 10000));
    main().CXServerResendTimer.fire();
    ASSERT_TRUE(waitForEnd());
    const std::vector<std::string> commands = server.commands();
    ASSERT_EQ(commands.size(), 3u);
    // The very same request each time.
    EXPECT_EQ(commands[0], commands[2]);
    // This machine has no services and the read brings none, so no upload follows.
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());
}

TEST_F(CXSyncTest, TheCommandsTimeOutStopsTheResendOfAnEmptyReply) {
    server.script({0, {{"CXSCmdReply", "CXReadData"}}});
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().CXServerResendTimer.enabled(); }, 10000));
    // Once the command has timed out, a resend still waiting must be dropped, or the command would
    // go out again after it was given up.
    main().CXServerTimeoutTimer.fire();
    EXPECT_FALSE(main().CXServerResendTimer.enabled());
}

TEST_F(CXSyncTest, ARevalidationWithTheStoredIdentityEnablesRegister) {
    // The stored organisation, computer name and signature are made equal to the server's, which
    // is what lets the validation enable the button.
    Store::CXServerOrganisation = server.organisation;
    Store::CXServerComputerName = server.computerName;
    Store::CXServerComputerSignature = server.signature;
    CXServerDialog& window = CXServerDialog_ImplicitInstance();
    ASSERT_TRUE(CXServer::doCXSCommand(CXServer::CXServerValidate, server.address(), false));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(window.RegisterWithCXSButton.Enabled());
    // The same period leaves the sync rows as they were.
    EXPECT_EQ(jobRows(), syncRows(60));
    EXPECT_EQ(window.OrganizationLabel.Text(), "-");

    // Another organisation changes nothing visible, but its period is taken.
    window.RegisterWithCXSButton.setEnabled(false);
    server.organisation = "Someone Else";
    server.syncPeriod = "30";
    ASSERT_TRUE(CXServer::doCXSCommand(CXServer::CXServerValidate, server.address(), false));
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(window.RegisterWithCXSButton.Enabled());
    EXPECT_EQ(Store::CXServerNextSyncPeriod, "30");
    EXPECT_EQ(jobRows(), syncRows(30));
}

// Calls the error handler directly with each code. The request and both timers end in every case;
// the code decides whether the window says unreachable and whether an error is logged.
TEST_F(CXSyncTest, SocketErrorsEndTheRequestAndTellWhatTheirCodeSays) {
    struct Case {
        int code;
        bool unreachable;
        bool logged;
    };
    CXServerDialog& window = CXServerDialog_ImplicitInstance();
    CXServerMonitorDialog_ImplicitInstance().Show();
    // A refused connection (104) and a failed handshake (107) are servers
    // that cannot be reached, as a name that does not resolve is; a reply
    // that broke off or outgrew the cap came from a server that was reached.
    for (const Case c : {Case{102, false, false}, Case{103, true, true}, Case{22, true, true},
                         Case{104, true, true}, Case{107, true, true}, Case{105, false, true},
                         Case{108, false, true}, Case{109, false, true}}) {
        // Known values beforehand show whether the handler touched them. The label setter puts
        // "Status: " in front, so an untouched label reads "Status: before".
        window.setStatusLabel("before");
        window.ConnectProgressWheel.setVisible(true);
        const Strings before = logErrors();
        // Pending state and both timers are set up as during a real request, so that their ending
        // can be seen.
        Distribution::RequestPending = true;
        main().ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
        main().CXServerTimeoutTimer.setMode(fw::Timer::Mode::Single);
        // What the socket reports; no server is needed for it.
        CXServer::CXServerSocket_Error(c.code);
        EXPECT_FALSE(Distribution::RequestPending);
        EXPECT_FALSE(main().ImportTimeoutTimer.enabled());
        EXPECT_FALSE(main().CXServerTimeoutTimer.enabled());
        EXPECT_EQ(window.StatusLabel.Text(),
                  c.unreachable ? "Status: CX Server is unreachable..." : "Status: before")
            << c.code;
        EXPECT_EQ(window.ConnectProgressWheel.Visible(), !c.unreachable);
        EXPECT_EQ(errorsSince(before),
                  c.logged ? Strings{"CXServer: Could not connect to CX Server"} : Strings{})
            << c.code;
    }
    const std::string log = CXServerMonitorDialog_ImplicitInstance().MsgField.Text();
    EXPECT_NE(log.find("CX Server socket error: 102\r"), std::string::npos);
    // The handler updates the window's label and wheel without opening the window.
    EXPECT_FALSE(window.Visible());
}

// The CX Server's replies are capped as the web importer's are: a body
// past the cap ends the run's request as a failed connection, not as a
// reply, and is never held whole.
TEST_F(CXSyncTest, AReplyPastTheCapEndsTheRequestAsAFailedConnection) {
    const testsupport::TestCertificates& certs = testsupport::TestCertificates::get();
    // 64 KiB past the limit, so the body is certain to cross it.
    const size_t size = static_cast<size_t>(Distribution::kMaxImportBodyBytes) + 64 * 1024;
    testsupport::TlsTestServer flood(
        certs.serverCertPem, certs.serverKeyPem, testsupport::TlsTestServer::Versions::Tls12OrLater,
        [size](const std::string&) {
            // The chunked form sends no total length ahead, so the client has to count what it
            // reads. The body is one chunk whose size is written in hexadecimal, closed by a chunk
            // of size 0. Even with 16 digits the head takes 84 characters, well within the buffer.
            char head[128];
            std::snprintf(head, sizeof head,
                          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n"
                          "Connection: close\r\n\r\n%zx\r\n",
                          size);
            return head + std::string(size, 'x') + "\r\n0\r\n\r\n";
        });
    // Points the run at this server in place of the fixture's.
    Store::CXServerIPAddress = "127.0.0.1:" + std::to_string(flood.port());
    startQueuedRun("Import", kDownload);
    // The large body has to be made, enciphered and sent, so the wait is longer than for ordinary
    // replies.
    ASSERT_TRUE(waitForEnd(60000));
    // The queue step had allowed a resend, yet a broken-off reply does not use it: one request is
    // all the server sees.
    EXPECT_EQ(flood.requests().size(), 1u);
    EXPECT_EQ(logErrors(), Strings{"CXServer: Could not connect to CX Server"});
    EXPECT_FALSE(main().CXServerTimeoutTimer.enabled());
}

}  // namespace
