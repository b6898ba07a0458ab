// The job table's look-ups, the pseudo-job rows and the online-sync PIN: the
// plain routines of the job engine, without windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distribution/distribution_state.h"
#include "distribution/job_table.h"
#include "distribution/pseudo_jobs.h"
#include "store/distribution_job_table.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "support/temp_folder.h"

namespace {

using namespace Distribution;
using Rows = std::vector<std::string>;

// Stands on plain gtest without the widget fixture, so it must tidy the globals its tests touch by
// itself. The table is emptied at both ends: before, in case another test left rows, and after, so
// that these rows reach no one else.
class JobTableTest : public ::testing::Test {
protected:
    JobTableTest() { clearTable(); }
    ~JobTableTest() override {
        clearTable();
        CurrentJobName.clear();
        Login::masterPassword.clear();
        Store::categoryList.clear();
        Store::CXServerNextSyncPeriod.clear();
    }
    // Empties the waiting queue along with the six columns, since queue items name jobs of the
    // table and would otherwise point at rows that are gone.
    static void clearTable() {
        for (auto* column :
             {&ImportExportName, &ImportExportType, &ImportExportEvery, &ImportExportPassword,
              &ImportExportFilePathURL, &ImportExportCategories})
            column->clear();
        ImportExportQueue.clear();
    }
    // Password "pw" and category "Work" are the same for all rows made here, so a row that a
    // set-up routine has rewritten stands out from one it left alone.
    static void job(const std::string& name, const std::string& type = "Export",
                    const std::string& location = "", const std::string& every = "Manually") {
        ImportExportName.push_back(name);
        ImportExportType.push_back(type);
        ImportExportEvery.push_back(every);
        ImportExportPassword.push_back("pw");
        ImportExportFilePathURL.push_back(location);
        ImportExportCategories.push_back("Work");
    }
    testsupport::TempFolder folder;
};

// "Team" at index 0 and "team" at index 2 are equal once case is set aside, so a search for "TEAM"
// must stop at 0. The trailing space in "Team " has to defeat the match, as names are not trimmed.
TEST_F(JobTableTest, FindJobIndexTakesTheFirstNameLetterCaseAside) {
    job("Team");
    job("Backup");
    job("team");
    EXPECT_EQ(findJobIndex("TEAM"), 0) << "the lower of two equal names";
    EXPECT_EQ(findJobIndex("backup"), 1);
    EXPECT_EQ(findJobIndex(""), -1) << "no job has the empty name";
    EXPECT_EQ(findJobIndex("Team "), -1) << "whole names only";
}

// A name that is given decides by itself: "Team" gets the general prefix although an online upload
// is running. The running job counts when the name is empty, as in the first case. The
// pseudo-names match in any letter case but must be whole, so "XXXOnline" falls back to the
// general prefix.
TEST_F(JobTableTest, StatusPrefixFollowsTheNameOrTheRunningJob) {
    const struct {
        std::string name, current, prefix;
    } cases[] = {
        {"", "XXXCXServerSyncUploadXXX", "CXServerSync - "},
        {"xxxonlinesyncdownloadxxx", "", "OnlineSync - "},
        {"XXXCXServerSyncDownloadXXX", "Team", "CXServerSync - "},
        {"Team", "XXXOnlineSyncUploadXXX", "Auto-Distribution - "},
        {"", "", "Auto-Distribution - "},
        {"XXXOnline", "", "Auto-Distribution - "},
    };
    for (const auto& c : cases) {
        CurrentJobName = c.current;
        EXPECT_EQ(jobStatusPrefix(c.name), c.prefix) << c.name << " / " << c.current;
    }
}

// The closing slash tells a folder from a file in the text. An item that refers to nothing gives
// an empty text instead of a lone slash.
TEST_F(JobTableTest, PathTextsAreAbsoluteAndAFolderEndsWithASlash) {
    const fw::FolderItem file = folder.item().child("team.cxd");
    EXPECT_EQ(folderItemPathText(file), folder.item().path() + "/team.cxd");
    const std::string folderText = folderItemPathText(folder.item());
    EXPECT_EQ(folderText, folder.item().path() + "/");
    EXPECT_EQ(folderItemPathText({}), "");
}

// A path text comes out only for a destination that can be shown. team.cxd is not created here,
// yet its path is given because its folder exists; "Gone" lies in a folder that does not exist and
// gives nothing. A web address is shown for an import but not for an export, and the two server
// locations and an unknown name give empty texts.
TEST_F(JobTableTest, DestinationTextByTypeAndLocation) {
    const fw::FolderItem file = folder.item().child("team.cxd");
    const std::string gone = fileLocationText(folder.item().child("gone").child("a.cxd"));
    job("FileOut", "Export", fileLocationText(file));
    job("FileIn", "Import", fileLocationText(file));
    job("WebOut", "Export", "http://example.test/team.cxd");
    job("WebIn", "Import", "http://example.test/team.cxd");
    job("Online", "Import", "QuillonSoftwareServer");
    job("Server", "Export", "CXServer");
    job("Gone", "Import", gone);
    const struct {
        std::string name, text;
    } cases[] = {
        {"FileOut", file.path()},
        {"filein", file.path()},
        {"WebOut", ""},
        {"WebIn", "http://example.test/team.cxd"},
        {"Online", ""},
        {"Server", ""},
        {"Gone", ""},
        {"Nobody", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportDestinationText(c.name), c.text) << c.name;
}

TEST_F(JobTableTest, QueueHeadsLeaveOneAtATimeAndAreCounted) {
    ImportExportQueue = {"Export A", "Import B"};
    // The count of removals is not reset between tests, so the test compares the difference. Three
    // calls on two items must add 2, as the last finds the queue empty.
    const unsigned long before = queueHeadRemovals();
    removeQueueHead();
    EXPECT_EQ(ImportExportQueue, Rows{"Import B"});
    removeQueueHead();
    removeQueueHead();  // an empty queue: nothing to remove, nothing counted
    EXPECT_TRUE(ImportExportQueue.empty());
    EXPECT_EQ(queueHeadRemovals() - before, 2u);
}

// --- the pseudo-jobs ---

TEST_F(JobTableTest, OnlineSyncSetUpAppendsOnceRefreshesAndAlwaysQueues) {
    // "All" and "CXDistribution" are in the list to be left out of the job's categories, while the
    // other five must come through in this order.
    Store::categoryList = {"All",      "CXDistribution", "Work",    "Other",
                           "Bookmark", "Textclip",       "Unsorted"};
    Login::masterPassword = "first";
    job("Team");
    setupOnlineSyncJobs();
    ASSERT_EQ(ImportExportName,
              (Rows{"Team", "XXXOnlineSyncDownloadXXX", "XXXOnlineSyncUploadXXX"}));
    EXPECT_EQ(ImportExportType[1], "Import");
    EXPECT_EQ(ImportExportType[2], "Export");
    EXPECT_EQ(ImportExportEvery[1], "Manually");
    EXPECT_EQ(ImportExportFilePathURL[2], "QuillonSoftwareServer");
    EXPECT_EQ(ImportExportPassword[1], "first");
    EXPECT_EQ(ImportExportCategories[1], "Work\tOther\tBookmark\tTextclip\tUnsorted\t")
        << "the built-in list less \"All\" and \"CXDistribution\", each with a TAB";

    // The second call finds the pair already there and rewrites its rows in place, so a changed
    // master password or a new category reaches the jobs without adding rows.
    Login::masterPassword = "second";
    Store::categoryList.push_back("Zebra");
    setupOnlineSyncJobs();
    EXPECT_EQ(ImportExportName.size(), 3u) << "no second pair";
    EXPECT_EQ(ImportExportPassword[2], "second");
    EXPECT_EQ(ImportExportCategories[2], "Work\tOther\tBookmark\tTextclip\tUnsorted\tZebra\t");
    EXPECT_EQ(ImportExportPassword[0], "pw") << "the user's job is untouched";
    // Both calls queue a download even though the second added no job. The upload is not queued
    // here, so code that relies on it must not expect it from the set-up.
    EXPECT_EQ(ImportExportQueue,
              (Rows{"Import XXXOnlineSyncDownloadXXX", "Import XXXOnlineSyncDownloadXXX"}));
}

// Three of the six rows go: two downloads, one a duplicate, and an upload spelled in small
// letters. Removing while walking the table must not skip a row or shift the rest out of order.
TEST_F(JobTableTest, RemovingOnlineSyncRowsKeepsTheOthersInOrder) {
    job("A");
    job("XXXOnlineSyncDownloadXXX", "Import");
    job("xxxonlinesyncuploadxxx");
    job("B");
    job("XXXCXServerSyncUploadXXX");
    job("XXXOnlineSyncDownloadXXX", "Import");
    removeOnlineSyncJobs();
    EXPECT_EQ(ImportExportName, (Rows{"A", "B", "XXXCXServerSyncUploadXXX"}));
    // Two further columns are measured because a name removed without its other values would leave
    // the rows misaligned.
    EXPECT_EQ(ImportExportType.size(), 3u);
    EXPECT_EQ(ImportExportCategories.size(), 3u);
}

// The server's two rows start out scattered among the others, at indexes 1 and 3, so the test
// shows that they are found by name and not by place.
TEST_F(JobTableTest, CXServerSetUpReplacesOnlyItsOwnRows) {
    Store::categoryList = {"All", "Work"};
    Login::masterPassword = "master";
    job("Team");
    job("XXXCXServerSyncDownloadXXX", "Import", "CXServer", "Every 60");
    job("XXXOnlineSyncDownloadXXX", "Import", "QuillonSoftwareServer");
    job("XXXCXServerSyncUploadXXX", "Export", "CXServer");
    job("Backup");
    const struct {
        std::string period, every;
    } periods[] = {{"2", "Every 120"}, {"1", "Every 60"}, {"24", "Every 1440"}};
    // The period is multiplied by 60 to give the minutes of the job: "2" becomes "Every 120" and
    // "24" becomes "Every 1440". From the second round on, the pair is already at the end and must
    // be replaced, not doubled.
    for (const auto& p : periods) {
        Store::CXServerNextSyncPeriod = p.period;
        setupCXServerSyncJobs();
        EXPECT_EQ(ImportExportName,
                  (Rows{"Team", "XXXOnlineSyncDownloadXXX", "Backup", "XXXCXServerSyncDownloadXXX",
                        "XXXCXServerSyncUploadXXX"}))
            << "the user's jobs stay, the server's pair comes last, download first";
        EXPECT_EQ(ImportExportEvery[3], p.every);
        // Only the download runs by the clock; the upload carries no period.
        EXPECT_EQ(ImportExportEvery[4], "Manually");
        EXPECT_EQ(ImportExportType[3], "Import");
        EXPECT_EQ(ImportExportFilePathURL[4], "CXServer");
        EXPECT_EQ(ImportExportPassword[3], "master");
    }
    // Unlike the online set-up, this one leaves the queue empty, so the first download waits for
    // its due minute.
    EXPECT_TRUE(ImportExportQueue.empty());
}

// Spaces around a number are allowed and leading zeros don't count against it, so a 22-digit text
// worth 12 passes. A field must be present and hold digits alone: a sign, a point or a trailing
// letter spoils the whole PIN, as does a count other than eight. The top value is 65535, the
// largest that fits in the four hex digits numberListToHex writes.
TEST_F(JobTableTest, EncryptionPINIsEightFieldsOfDigitsUpTo65535) {
    const struct {
        const char* pin;
        bool valid;
    } cases[] = {
        {"1, 2, 3, 4, 5, 6, 7, 8", true},
        {"1,2,3,4,5,6,7,8", true},
        {" 0 , 65535,1,2,3 ,4,5, 6 ", true},
        {"1,2,3,4,5,6,7", false},
        {"1,2,3,4,5,6,7,8,9", false},
        {"1,2,,4,5,6,7,8", false},
        {"1,2,3,4,5,6,7,", false},
        {"1,2,3,4,5,6,7,65536", false},
        {"1,2,3,4,5,6,7,-1", false},
        {"1,2,3,4,5,6,7,abc", false} /* letters are no number, not 0 */,
        {"1,2,3,4,5,6,7,8x", false},
        {"1,2,3,4,5,6,7,1.5", false},
        {"1,2,3,4,5,6,7,0000000000000000000012", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidEncryptionPIN(c.pin), c.valid) << c.pin;
}

// Four digits with leading zeros keep the numbers apart once the commas are gone: 255 becomes
// 00FF, 43981 becomes ABCD and 10 becomes 000A. Eight numbers thus give 32 characters.
TEST_F(JobTableTest, NumberListToHexGivesFourUpperCaseDigitsPerNumber) {
    EXPECT_EQ(numberListToHex("0, 65535, 1, 255, 4096, 43981, 10, 7"),
              "0000FFFF000100FF1000ABCD000A0007");
    EXPECT_EQ(numberListToHex("0,65535,1,255,4096,43981,10,7"),
              numberListToHex("0, 65535, 1, 255, 4096, 43981, 10, 7"));
    // A list of the wrong length gives an empty text; it is neither padded nor cut to eight.
    EXPECT_EQ(numberListToHex("1,2,3,4,5,6,7"), "");
    EXPECT_EQ(numberListToHex("1,2,3,4,5,6,7,8,9"), "");
    EXPECT_EQ(numberListToHex("1, 2, 3, 4, 5, 6, 7, 8").size(), 32u);
}

}  // namespace
