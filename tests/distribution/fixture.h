// The job engine's widget tests: a store of services in memory with its
// vault open, the distribution log in a temporary folder, the activity
// monitor shown (its lines are written only then), the engine's state empty,
// under a test clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/monitor_dialog.h"
#include "util/shell_state.h"
#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_state.h"
#include "distribution/job_table.h"
#include "framework/binary_stream.h"
#include "framework/clock.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "store/category_list.h"
#include "store/distribution_job_table.h"
#include "store/name_value_text.h"
#include "store/online_sync_state.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace distributiontest {

using Rows = std::vector<std::string>;

// The job table is six parallel columns, where index i in all of them makes up one job. They are
// emptied together, since a column left longer than the others would pair one job's name with
// another's password or path.
inline void clearJobTable() {
    using namespace Distribution;
    for (auto* column : {&ImportExportName, &ImportExportType, &ImportExportEvery,
                         &ImportExportPassword, &ImportExportFilePathURL, &ImportExportCategories})
        column->clear();
}

// Run both when a test is built and when it is torn down, because the engine keeps its state in
// globals that outlive a test. The order of the resets does not matter, but a new engine global
// that tests change has to be added here or it leaks into the next test.
inline void clearEngine() {
    using namespace Distribution;
    clearJobTable();
    ImportExportQueue.clear();
    ImportedTimestampList.clear();
    ExportedSinceChangeList.clear();
    CurrentJobName.clear();
    CurrentJobType.clear();
    CurrentJobScheduled = false;
    DistributionPassword.clear();
    RequestPending = false;
    MinuteCounter = 0;
    QuarterMinuteCounter = 0;
    SecondsToQuarterReset = 0;
    // The next three are flags that queueStep reads or sets: an open dialog, a running merge or a
    // pending request keeps the queue's head waiting, so one left true would stall later tests.
    CXServerResendAllowed = false;
    Login::DialogOpen = false;
    Login::importMergeRunning = false;
}

// The records of a name/value text, key to value; a later key wins.
struct Records {
    // Holds the records in text order with duplicates kept, which is what lets the look-up below
    // choose the later one.
    std::vector<Store::NameValue> all;
    // Searches from the back, so of "a=1" followed by "a=2" the value 2 is returned. A missing key
    // gives an empty string, just like a key stored with an empty value; has() tells the two
    // apart.
    std::string operator[](const std::string& key) const {
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->key == key) return it->value;
        return {};
    }
    bool has(const std::string& key) const {
        for (const auto& r : all)
            if (r.key == key) return true;
        return false;
    }
};

inline Records parseRecords(const std::string& text) {
    Records records;
    // Records end in a carriage return. A piece that splitRecord can't read as a record, such as
    // the empty one after a final return, is left out without failing the test.
    for (const std::string& line : fw::splitFields(text, "\r"))
        if (auto record = Store::splitRecord(line)) records.all.push_back(*record);
    return records;
}

// A distribution file as another machine reads it: its framing, both
// layers under password, and the vault block opened with its key.
struct DistributionFile {
    std::string header, created;
    Records outer, vault;
};

// The framing goes by fixed offsets: bytes 0 to 4 are the header, 5 to 16 the creation field, 17 a
// carriage return, and the encrypted body starts at 18. A file shorter than 18 bytes makes substr
// throw std::out_of_range, so the test ends there instead of comparing rubbish.
inline DistributionFile readDistributionFile(const fw::FolderItem& file,
                                             const std::string& password) {
    DistributionFile read;
    const std::string bytes = fw::readFile(file);
    read.header = bytes.substr(0, 5);
    read.created = bytes.substr(5, 12);
    EXPECT_EQ(bytes.substr(17, 1), "\r");
    // The layers come off in the reverse of the order they were put on: first the one under the
    // job's password, then the preferences one, whose text holds the outer records.
    const std::string raw = CommonModule::decryptForDistribution(bytes.substr(18), password);
    read.outer = parseRecords(CommonModule::decryptPreferences(raw, false));
    // The vault block is itself a value among the outer records, so those must be parsed first.
    // Its key is the hash of the same job password, not of the sender's master password, which is
    // why the receiver needs just the one.
    read.vault = parseRecords(CommonModule::decryptWithMasterKey(
        read.outer["xCoreVaultx"], Module1::hashMasterPassword(password)));
    return read;
}

// Members are built before the constructor body runs, so the clock is in force and both folders
// exist by the time the stores are filled and the log is opened. Tests derive from this class and
// change single settings from the defaults set here.
class DistributionTest : public testsupport::WidgetTest {
protected:
    DistributionTest() : clockInForce_(clock_) {
        clearEngine();
        Module1::clearServiceStore();
        Store::categoryList.clear();
        Module1::addBuiltInCategories();
        Store::categoryList.push_back("Work");
        Store::categoryList.push_back("Other");
        Module1::sortCategories();
        Store::isVaultLoaded = true;
        Store::dataVersion = "2.0";
        Store::enableAutoDistribution = true;
        Store::currentUserName = "Default";
        Store::buttonStyleName = "WinXP";
        Store::onlineSyncEveryDay = false;
        Store::lastOnlineSyncTimeStamp = 0;
        // This differs from the "team password" of addJob, so a file that opens with the latter
        // was surely not written under the master password.
        Login::masterPassword = "master secret";
        Login::masterPasswordLast = "older master";
        Login::recoveryQuestions = {"First pet?"};
        Login::recoveryAnswers = {"Rex the dog"};
        // These three pass the engine's check of the sync settings; a test that wants the check to
        // fail spoils one of them.
        OnlineSync::onlineSyncUsername = "syncuser";
        OnlineSync::onlineSyncPassword = "syncpassword";
        OnlineSync::onlineEncryptSyncPassword = "1, 2, 3, 4, 5, 6, 7, 8";
        App::distributionLogStream = fw::BinaryStream::openForAppend(distributionLog());
        MonitorDialog_ImplicitInstance().Show();
    }
    ~DistributionTest() override {
        // The log is closed here, while logFolder_ still exists, because members are destroyed
        // after this body has run.
        App::distributionLogStream.reset();
        clearEngine();
        Module1::clearServiceStore();
        Store::categoryList.clear();
        Store::isVaultLoaded = false;
        Store::enableAutoDistribution = false;
        Store::onlineSyncEveryDay = false;
        Store::onlineSyncTime.clear();
        Store::lastOnlineSyncTimeStamp = 0;
        Login::masterPassword.clear();
        Login::masterPasswordLast.clear();
        Login::recoveryQuestions.clear();
        Login::recoveryAnswers.clear();
        OnlineSync::onlineSyncUsername.clear();
        OnlineSync::onlineSyncPassword.clear();
        OnlineSync::onlineEncryptSyncPassword.clear();
    }

    // Username and password derive from the name, so "Mail" gets "Mail user" and "Mail password",
    // and a mixed-up record shows in the values.
    static void addService(const std::string& name, const std::string& category,
                           const std::string& updated = "3786000000") {
        ServiceRecordClass s;
        s.ServiceName = name;
        s.ServiceType = "Username/Password";
        s.ServiceUsername = name + " user";
        s.ServicePassword = name + " password";
        s.ServiceCategory = category;
        s.ServiceUpdateTime = updated;
        Module1::appendService(s);
    }
    // Appends one value to each of the six columns, so the job's index is the number of jobs added
    // before it. The queue is left alone: a job added here runs when a test queues it or a step
    // finds it due.
    static void addJob(const std::string& name, const std::string& type,
                       const std::string& location, const std::string& categories = "Work",
                       const std::string& every = "Manually",
                       const std::string& password = "team password") {
        using namespace Distribution;
        ImportExportName.push_back(name);
        ImportExportType.push_back(type);
        ImportExportEvery.push_back(every);
        ImportExportPassword.push_back(password);
        ImportExportFilePathURL.push_back(location);
        ImportExportCategories.push_back(categories);
    }

    fw::FolderItem distributionLog() const {
        return logFolder_.item().child("DistributionLog.txt");
    }
    // A log that does not exist reads as empty text, so a test can search it without checking
    // first.
    std::string logText() const {
        return distributionLog().exists() ? fw::readFile(distributionLog()) : std::string();
    }
    static std::string monitorText() { return MonitorDialog_ImplicitInstance().MsgField.Text(); }
    // Empty pieces are dropped, so the return that ends the last line adds no row. Blank lines in
    // the monitor therefore can't be tested through this.
    static Rows monitorLines() {
        Rows lines;
        for (const std::string& line : fw::splitFields(monitorText(), "\r"))
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
    static void clearMonitor() { MonitorDialog_ImplicitInstance().MsgField.setText(""); }
    static std::string status() {
        return AutoDistributionDialog_ImplicitInstance().StatusText.Text();
    }

    // The order of these two matters: clockInForce_ is given clock_, so clock_ has to be declared
    // first, which also makes it the last of the two to go.
    fw::TestClock clock_;
    fw::ScopedClock clockInForce_;
    testsupport::TempFolder logFolder_;
    testsupport::TempFolder folder_;
};

}  // namespace distributiontest
