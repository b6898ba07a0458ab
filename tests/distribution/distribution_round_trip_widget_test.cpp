// Two machines share a folder: the sender's exporter writes its categories'
// distribution file through the job runner, and the receiver's importer,
// started by the scheduler's queue step, takes it into a second store, both
// runs logged. Tombstones travel both ways; a repeat brings no fresh data; a
// wrong password takes nothing until the right one is set; a closed write
// gate leaves the shared file as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distribution/distribution_import_fixture.h"
#include "distribution/job_runner.h"
#include "distribution/scheduler.h"
#include "framework/folder_item.h"
#include "store/store_state.h"

namespace {

using distributiontest::at;
using distributiontest::DistributionImportTest;
using distributiontest::service;
using distributiontest::Strings;

class DistributionRoundTripTest : public DistributionImportTest {
protected:
    static void setJob(const std::string& type, const std::string& location,
                       const std::string& password) {
        using namespace Distribution;
        ImportExportName = {"Team"};
        ImportExportType = {type};
        ImportExportEvery = {"Manually"};
        ImportExportPassword = {password};
        ImportExportFilePathURL = {location};
        ImportExportCategories = {"Work\tDeleted"};
    }
    // Alice's exporter runs as a change of one of her services runs it.
    void aliceExports(const std::vector<transfertest::Service>& services) {
        logInAs("Alice", "AliceMaster", services);
        setJob("Export", Distribution::fileLocationText(sharedFile()), "JobPw");
        Distribution::runDistributionJobs(0, true, false);
    }
    // Bob's importer runs from the queue, as the schedule step queues it.
    std::string bobImports(const std::string& password = "JobPw") {
        setJob("Import", Distribution::fileLocationText(sharedFile()), password);
        Distribution::ImportExportQueue = {"Import Team", "Export Later"};
        Distribution::queueStep();
        EXPECT_EQ(Distribution::ImportExportQueue, (Strings{"Export Later"}))
            << "the queued run frees its own entry, once";
        return statusLine();
    }
    void logInAsBob() {
        logInAs("Bob", "BobMaster",
                {service("Mail", "Work", at(2)), service("Gone", "Work", at(1)),
                 service("Back", "Deleted", "-" + at(1)), service("Own", "Home", at(1))});
    }
    bool logHas(const std::string& text) const {
        for (const std::string& line : logLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DistributionRoundTripTest, AnExportersFileReachesTheSecondStoreThroughItsImporter) {
    aliceExports({service("Mail", "Work", at(5)), service("Wiki", "Work", at(3)),
                  service("Gone", "Deleted", "-" + at(6)), service("Back", "Work", at(7)),
                  service("Home", "Home", at(9))});
    EXPECT_EQ(statusLine(), "Success: 4 services exported");
    ASSERT_TRUE(sharedFile().exists());
    EXPECT_TRUE(logHas("Auto-export 'Team' completed"));

    logInAsBob();
    EXPECT_EQ(bobImports(), "Success: 1 services added, 3 services updated");
    EXPECT_EQ(services(),
              (Strings{"Mail|Work|" + at(5), "Gone|Deleted|-" + at(6), "Back|Work|" + at(7),
                       "Own|Home|" + at(1), "Wiki|Work|" + at(3)}));
    EXPECT_TRUE(logHas("Auto-import 'Team' completed"));

    // The same file again is no fresh data and changes nothing.
    const Strings merged = services();
    EXPECT_EQ(bobImports(), "Success: CXD file loaded, but no fresh data");
    EXPECT_EQ(services(), merged);
}

TEST_F(DistributionRoundTripTest, AWrongPasswordTakesNothingUntilTheRightOneIsSet) {
    aliceExports({service("Mail", "Work", at(5))});
    logInAsBob();
    const Strings before = services();
    bobImports("jobpw");
    EXPECT_EQ(services(), before);
    EXPECT_EQ(bobImports(), "Success: 0 services added, 1 services updated");
    EXPECT_EQ(services().front(), "Mail|Work|" + at(5));
}

TEST_F(DistributionRoundTripTest, AClosedWriteGateLeavesTheSharedFileAsItWas) {
    aliceExports({service("Mail", "Work", at(5))});
    const std::string first = fw::readFile(sharedFile());
    clock_.advanceSeconds(60);
    logInAs("Alice", "AliceMaster", {service("Mail", "Work", at(8))});
    Store::isVaultLoaded = false;
    setJob("Export", Distribution::fileLocationText(sharedFile()), "JobPw");
    Distribution::runDistributionJobs(0, true, false);
    EXPECT_EQ(fw::readFile(sharedFile()), first);
    EXPECT_EQ(statusLine().rfind("Error: ", 0), 0u) << statusLine();
}

}  // namespace
