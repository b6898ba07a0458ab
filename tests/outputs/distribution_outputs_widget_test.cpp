// A distribution file as an exporter's run writes it, and the distribution-
// jobs file the job table is saved in, each read back from disk.
#include <gtest/gtest.h>

#include <string>

#include "distribution/fixture.h"
#include "distribution/job_runner.h"
#include "distribution/job_table.h"
#include "framework/folder_item.h"
#include "golden_outputs.h"
#include "store/jobs_file.h"

namespace {

class DistributionOutputsTest : public distributiontest::DistributionTest,
                                public ::testing::WithParamInterface<outputs::Size> {
protected:
    ~DistributionOutputsTest() override { Store::importExportPrefsFile = {}; }
    std::string name(const std::string& output, const char* extension) const {
        return output + "_" + outputs::sizeName(GetParam()) + extension;
    }
    // Every category the store's services are filed under, each once, TAB
    // between them, as the job window lists a job's ticked categories.
    static std::string storeCategories() {
        std::string joined;
        for (const std::string& c : Store::categoryList) {
            if (c == "All") continue;
            joined += (joined.empty() ? "" : "\t") + c;
        }
        return joined;
    }

    outputs::FixedSeams seams;
};

TEST_P(DistributionOutputsTest, AnExportRunWritesTheDistributionFileItWrote) {
    outputs::setFixedInput(GetParam());
    const fw::FolderItem target = folder_.item().child("team.cxd");
    addJob("Team", "Export", Distribution::fileLocationText(target), storeCategories(),
           "OnEveryChange", "team password");
    // A second exporter of one category, under the master password.
    const fw::FolderItem own = folder_.item().child("own.cxd");
    addJob("Own", "Export", Distribution::fileLocationText(own),
           GetParam() == outputs::Size::Small ? "Work" : "Client 7 Accounts", "Manually",
           outputs::kMasterPassword);
    Distribution::runDistributionJobs(0, true, false);
    seams.clock.advanceSeconds(61);
    Distribution::runDistributionJobs(1, true, false);
    ASSERT_TRUE(target.exists());
    ASSERT_TRUE(own.exists());
    outputs::expectGolden(name("distribution_all", ".cxd"), fw::readFile(target));
    outputs::expectGolden(name("distribution_one", ".cxd"), fw::readFile(own));
}

TEST_P(DistributionOutputsTest, TheJobTableIsSavedInTheBytesItWasSavedIn) {
    outputs::setFixedInput(GetParam());
    // Locations that stand for folders of another machine: the file holds
    // them, nothing is written there.
    addJob("Team", "Export", Distribution::fileLocationText(fw::FolderItem("/srv/share/team.cxd")),
           storeCategories(), "OnEveryChange", "team password");
    addJob("Von der Zentrale", "Import", "http://hq.example/share/zentrale.cxd", "Work\tHome",
           "Every 60", "p\xc3\xa4ss w");
    addJob("XXXOnlineSyncImport", "Import", "OnlineSync", "All", "OnEveryChange", "0123");
    if (GetParam() == outputs::Size::Large) {
        for (int j = 0; j < 40; ++j)
            addJob("Client export " + std::to_string(j), "Export",
                   Distribution::fileLocationText(
                       fw::FolderItem("/srv/share/client " + std::to_string(j) + ".cxd")),
                   "Client " + std::to_string(j) + " Accounts", "Every " + std::to_string(j + 1),
                   "pw " + std::to_string(j));
    }
    Store::importExportPrefsFile = folder_.item().child("ImportExportPrefs.txt");
    Store::importExportPrefsLoaded = true;
    CommonModule::saveImportExportPrefs();
    ASSERT_TRUE(Store::importExportPrefsFile.exists());
    outputs::expectGolden(name("jobs_file", ".txt"), fw::readFile(Store::importExportPrefsFile));
}

INSTANTIATE_TEST_SUITE_P(Stores, DistributionOutputsTest,
                         ::testing::Values(outputs::Size::Small, outputs::Size::Large),
                         [](const auto& info) { return outputs::sizeName(info.param); });

}  // namespace
