// The fixture of the distribution imports' widget tests: the receiving
// account unlocked (its services in the picker), its distribution log in a
// file read back from disk, the activity monitor shown so that its lines are
// kept, and distribution files written by a sending account with the
// store's own distribution writer into a folder both machines share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/monitor_dialog.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_state.h"
#include "distribution/job_table.h"
#include "editing/distribution_hook.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "store/data_file.h"
#include "store/distribution_job_table.h"
#include "store/master_store_text.h"
#include "support/temp_folder.h"
#include "transfer/cx_data_fixture.h"

namespace distributiontest {

using transfertest::at;
using transfertest::Service;
using transfertest::Strings;

inline Service service(const std::string& name, const std::string& category,
                       const std::string& updateTime) {
    Service s(name, category, "user-" + name, "pw-" + name);
    s.updateTime = updateTime;
    return s;
}

inline void resetDistribution() {
    using namespace Distribution;
    DistributionPassword.clear();
    ImportExportQueue.clear();
    CurrentJobName.clear();
    CurrentJobType.clear();
    CurrentJobScheduled = false;
    RequestPending = false;
    ImportedTimestampList.clear();
}

class DistributionImportTest : public transfertest::CxDataTest {
protected:
    DistributionImportTest() {
        resetDistribution();
        MonitorDialog_ImplicitInstance().Show();
    }
    ~DistributionImportTest() override {
        main().ImportHTTPSocket.Close();
        main().ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
        resetDistribution();
    }

    // The sending machine: its account writes the services of categories
    // (tombstones too when "Deleted" is one of them) under password into
    // the shared folder, as an exporter's run writes its file.
    std::string exportAs(const std::vector<Service>& services,
                         const std::vector<std::string>& categories, const std::string& password,
                         const std::string& fileName = "share.cxd") {
        logInAs("Alice", "AliceMaster", services);
        Distribution::DistributionPassword = password;
        return CommonModule::writeEncryptedFile(
            shared_.child(fileName), CommonModule::buildMasterNameValuePairs(categories, password),
            true);
    }
    fw::FolderItem sharedFile(const std::string& fileName = "share.cxd") const {
        return shared_.child(fileName);
    }

    // An importer of the receiving machine, as the job table holds it.
    static Distribution::DistributionJob importer(const std::string& name,
                                                  const std::string& location,
                                                  const std::string& password) {
        return {name, "Import", password, location, ""};
    }
    // The runner has set the job's password before it calls a branch.
    static void asRunner(const Distribution::DistributionJob& job) {
        Distribution::DistributionPassword = job.password;
    }

    static std::string statusLine() {
        return AutoDistributionDialog_ImplicitInstance().StatusText.Text();
    }
    static void setStatusLine(const std::string& text) {
        AutoDistributionDialog_ImplicitInstance().StatusText.setText(text);
    }
    // The activity monitor's lines since the last call.
    Strings monitorLines() {
        MonitorDialog& monitor = MonitorDialog_ImplicitInstance();
        std::string text = fw::replaceAllExact(monitor.MsgField.Text(), "\n", "\r");
        monitor.MsgField.setText("");
        Strings lines = fw::splitFields(text, "\r");
        Strings out;
        for (const std::string& line : lines)
            if (!line.empty()) out.push_back(line);
        return out;
    }

    testsupport::TempFolder shared_;
};

}  // namespace distributiontest
