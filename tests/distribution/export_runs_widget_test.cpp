// Exporters as the runner starts them: the distribution file read back from
// disk and opened with the real ciphers as another machine would, what it
// leaves out, the log, monitor and status lines, the icon, the closed write
// gate, the refused second request and the queue heads a run frees.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "delivery/floater_window.h"
#include "distribution/distribution_icon.h"
#include "distribution/job_runner.h"
#include "fixture.h"
#include "mainwindow/main_window.h"
#include "styles/picture_items.h"
#include "util/date_texts.h"

namespace distributiontest {
namespace {

using Distribution::runDistributionJobs;

// Drives exporters from start to end through one call, runDistributionJobs, and checks what is
// left on disk and in the engine's shared state. A test fills a job row, sets the globals the run
// reads, starts the row by its index, then opens the written file with the job's password. The
// second argument picks the saved job table (true) or the window's working copy (false); the third
// says whether the run came from the queue and so owns its head. Job name, type, password, queue
// and pending flag are globals, so they have to be set before the run and compared after it.
class ExportRunTest : public DistributionTest {
protected:
    // The expected counts below rest on these four services: a job over Work carries Mail and the
    // tombstone Gone, so 2; one over Work and Other adds Shop, so 3. Bank sits in Home to show
    // that a category the job does not name stays out.
    ExportRunTest() {
        addService("Mail", "Work");
        addService("Shop", "Other");
        addService("Bank", "Home");
        addService("Gone", "Deleted", "-3786000100");
        Store::categoryList.push_back("Home");
        Module1::sortCategories();
    }
    // Only names the place; nothing exists there until a run or the test itself writes it.
    fw::FolderItem target() const { return folder_.item().child("team.cxd"); }
};

TEST_F(ExportRunTest, FolderExportCarriesItsCategoriesAndTombstonesAndNoSecretsOfTheSender) {
    // A job may carry the master password where the user typed it: the file
    // still leaves out what only the sender's own data file may hold.
    for (const std::string password : {"team password", "master secret"}) {
        SCOPED_TRACE(password);
        clearJobTable();
        addJob("Team", "Export", Distribution::fileLocationText(target()), "Work\tOther\t",
               "OnEveryChange", password);
        // Gives each pass its own creation time, so a file left over from the first pass could not
        // meet the check of the created field in the second.
        clock_.advanceSeconds(60);
        runDistributionJobs(0, true, false);

        const DistributionFile file = readDistributionFile(target(), password);
        EXPECT_EQ(file.header, "cxdd\r");
        EXPECT_EQ(file.created, fw::formatZeros(static_cast<int64_t>(clock_.totalSeconds()), 12));
        EXPECT_EQ(file.outer["xVersionx"], "2.0");
        for (const char* key :
             {"xMasterQuestionCountx", "xMasterQuestion1x", "xBinarySettingsx", "xSkinNamex",
              "xInstallationIDx", "xUserNameAccountx", "xMainWindowHorix", "xOnlineSyncTimex"})
            EXPECT_FALSE(file.outer.has(key)) << key;
        // The vault's master password field holds the job's password, the one the receiver opens
        // the file with. In the first pass that differs from the sender's own.
        EXPECT_EQ(file.vault["xMasterPasswordx"], password);
        for (const char* key : {"xMasterPasswordLastx", "xMasterAnswer1x", "xOnlineSyncUsernamex",
                                "xOnlineSyncPasswordx", "xOnlineEncryptSyncPasswordx"})
            EXPECT_FALSE(file.vault.has(key)) << key;
        // Mail, Shop and Gone out of four. The tombstone is counted although the job names only
        // Work and Other.
        EXPECT_EQ(file.vault["xServiceCountx"], "3");
        EXPECT_EQ(file.vault["xServiceName1x"], "Mail");
        EXPECT_EQ(file.vault["xServiceName2x"], "Shop");
        // Bank stands before Gone in the store, yet Gone gets number 3: carried services are
        // numbered without gaps, so a reader can go from 1 to the count.
        EXPECT_EQ(file.vault["xServiceName3x"], "Gone");
        // The tombstone's time keeps its minus sign on the way into the file.
        EXPECT_EQ(file.vault["xServiceUpdateTimeArray3x"], "-3786000100");
        EXPECT_EQ(file.vault["xServicePassword1x"], "Mail password");
        EXPECT_FALSE(file.vault.has("xServiceName4x")) << "Home is not carried";
    }
    EXPECT_EQ(Distribution::CurrentJobName, "Team");
    EXPECT_EQ(Distribution::CurrentJobType, "Export");
    EXPECT_FALSE(Distribution::CurrentJobScheduled);
}

TEST_F(ExportRunTest, FolderExportReportsInTheLogTheMonitorTheStatusAndTheIcon) {
    addJob("Team", "Export", Distribution::fileLocationText(target()), "Work");
    runDistributionJobs(0, true, false);
    runDistributionJobs(0, true, false);

    // One stamp serves both runs because nothing moves the clock between them. The 2 services are
    // Mail and the tombstone Gone.
    const std::string line =
        "Auto-export 'Team' completed at " + Module1::timeDateStamp() + " (2 services exported)\n";
    EXPECT_EQ(logText(), "\n" + line + "\n" + line) << "each run: an empty line, then its line";
    EXPECT_EQ(monitorLines(), (Rows{"Auto-Distribution - Exported 2 services under 'Team'",
                                    "Auto-Distribution - Exported 2 services under 'Team'"}));
    EXPECT_EQ(status(), "Success: 2 services exported");

    MainWindow& main = MainWindow_ImplicitInstance();
    const std::string icon = PictureItems::pictureItemName(main.ImportExportCanvas.Backdrop());
    EXPECT_EQ(icon, "exporticon");
    EXPECT_EQ(PictureItems::pictureItemName(
                  FloaterWindow_ImplicitInstance().ImportExportCanvas.Backdrop()),
              "exporticon");
    EXPECT_EQ(main.ImportExportIconTimer.mode(), fw::Timer::Mode::Single);
    EXPECT_EQ(main.ImportExportIconTimer.period(), 5000);
    // Fires the timer by hand instead of waiting for it. The main window's single timer clears the
    // picture in the floater window as well.
    main.ImportExportIconTimer.fire();
    EXPECT_TRUE(main.ImportExportCanvas.Backdrop().isNull());
    EXPECT_TRUE(FloaterWindow_ImplicitInstance().ImportExportCanvas.Backdrop().isNull());
}

// An account without services (not even a tombstone, which every export
// carries) tells of 0 services exported, not of none.
TEST_F(ExportRunTest, AnExportOfNoServicesCountsThemAsZero) {
    // Naming an empty category would not be enough: with Gone still in the store, a job over
    // Travel would export 1 service.
    Module1::clearServiceStore();
    addJob("Team", "Export", Distribution::fileLocationText(target()), "Travel");
    runDistributionJobs(0, true, false);

    EXPECT_EQ(logText(), "\nAuto-export 'Team' completed at " + Module1::timeDateStamp() +
                             " (0 services exported)\n");
    EXPECT_EQ(monitorLines(), (Rows{"Auto-Distribution - Exported 0 services under 'Team'"}));
    EXPECT_EQ(status(), "Success: 0 services exported");
    // What the file stores keeps its own form.
    EXPECT_EQ(readDistributionFile(target(), "team password").vault["xServiceCountx"], "");
}

TEST_F(ExportRunTest, AnExportKeepsTheSharedFilesPermissionsAndANewFileGetsTheUmasks) {
    // A team's file served from a shared folder or a web server: readable by
    // others before the export, and after it.
    fw::writeFileAtomically(target(), "the team's earlier file");
    // Set explicitly, so that the starting mode does not depend on the umask the tests run under.
    // 0644 is also a mode that a new file could not get under the umask 027 used below, which
    // tells a kept mode from a fresh one.
    ASSERT_EQ(::chmod(target().path().c_str(), 0644), 0);
    const fw::FolderItem fresh = folder_.item().child("new.cxd");
    addJob("Team", "Export", Distribution::fileLocationText(target()), "Work");
    addJob("Fresh", "Export", Distribution::fileLocationText(fresh), "Work");

    // The umask belongs to the whole process, so it is put back right after the two runs and
    // before the first ASSERT, whose early return would otherwise leave it changed for later
    // tests.
    const mode_t previous = ::umask(027);
    runDistributionJobs(0, true, false);
    runDistributionJobs(1, true, false);
    ::umask(previous);

    EXPECT_EQ(status(), "Success: 2 services exported");
    // Shows that the file really was replaced; an untouched earlier file would have kept its mode
    // too.
    EXPECT_EQ(readDistributionFile(target(), "team password").vault["xServiceCountx"], "2");
    struct stat info {};
    ASSERT_EQ(::stat(target().path().c_str(), &info), 0);
    // The mask 07777 drops the file type bits that st_mode also holds and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0644u) << "the replaced file keeps its permissions";
    ASSERT_EQ(::stat(fresh.path().c_str(), &info), 0);
    // 0666 without the bits of 027 is 0640: the group loses write, others lose everything.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "a new file gets what the umask gives";
}

TEST_F(ExportRunTest, IconPicturesFollowTheButtonStyle) {
    // The last row is the fallback: an unknown style shows the WinXP pictures, and the stored
    // style name itself is changed to WinXP.
    const struct {
        std::string style, exportPicture, importPicture, styleAfter;
    } cases[] = {
        {"Aqua", "exporticonmac", "importiconmac", "Aqua"},
        {"Sketch", "exporticonsketch", "importiconsketch", "Sketch"},
        {"WinXP", "exporticon", "importicon", "WinXP"},
        {"No Such Style", "exporticon", "importicon", "WinXP"},
    };
    MainWindow& main = MainWindow_ImplicitInstance();
    for (const auto& c : cases) {
        Store::buttonStyleName = c.style;
        Distribution::showDistributionIcon(Distribution::DistributionDirection::Export);
        EXPECT_EQ(PictureItems::pictureItemName(main.ImportExportCanvas.Backdrop()),
                  c.exportPicture)
            << c.style;
        // Export is read from the main window and import from the floater, so the loop covers both
        // windows showing the style's pictures.
        Distribution::showDistributionIcon(Distribution::DistributionDirection::Import);
        EXPECT_EQ(PictureItems::pictureItemName(
                      FloaterWindow_ImplicitInstance().ImportExportCanvas.Backdrop()),
                  c.importPicture)
            << c.style;
        EXPECT_EQ(Store::buttonStyleName, c.styleAfter);
    }
}

TEST_F(ExportRunTest, ALaterIconReplacesTheFirstAndRestartsTheCountdown) {
    using Distribution::DistributionDirection;
    MainWindow& main = MainWindow_ImplicitInstance();
    Distribution::showDistributionIcon(DistributionDirection::Export);
    Distribution::showDistributionIcon(DistributionDirection::Import);
    EXPECT_EQ(PictureItems::pictureItemName(main.ImportExportCanvas.Backdrop()), "importicon");
    EXPECT_EQ(main.ImportExportIconTimer.mode(), fw::Timer::Mode::Single);
    // A single firing removes the later picture and turns the timer off, so no countdown of the
    // first icon is left behind.
    main.ImportExportIconTimer.fire();
    EXPECT_TRUE(main.ImportExportCanvas.Backdrop().isNull());
    EXPECT_EQ(main.ImportExportIconTimer.mode(), fw::Timer::Mode::Off) << "once per icon";
}

TEST_F(ExportRunTest, ExportNowRunsTheWindowsWorkingCopyUnsaved) {
    // The saved row has a location without a path and would write no file, so a file at the target
    // can only come from the window's copy.
    addJob("Team", "Export", "file://", "Work");
    AutoDistributionDialog& window = AutoDistributionDialog_ImplicitInstance();
    // The window's lists are parallel: row 0 of each makes up one job, so all six are filled.
    window.AIEDImportExportName = {"Edited"};
    window.AIEDImportExportType = {"Export"};
    window.AIEDImportExportEvery = {"Manually"};
    window.AIEDImportExportPassword = {"edited password"};
    window.AIEDImportExportFilePathURL = {Distribution::fileLocationText(target())};
    window.AIEDImportExportCategories = {"Home"};
    // False as the second argument takes row 0 from the window's lists; the saved table is left
    // out of it.
    runDistributionJobs(0, false, false);
    const DistributionFile file = readDistributionFile(target(), "edited password");
    // Bank from Home plus the tombstone Gone.
    EXPECT_EQ(file.vault["xServiceCountx"], "2");
    EXPECT_EQ(file.vault["xServiceName1x"], "Bank");
    EXPECT_EQ(file.vault["xServiceName2x"], "Gone");
    EXPECT_EQ(Distribution::CurrentJobName, "Edited");
}

TEST_F(ExportRunTest, AClosedWriteGateChangesNoFileAndReportsAnError) {
    fw::writeFileAtomically(target(), "the file of the last run");
    addJob("Team", "Export", Distribution::fileLocationText(target()), "Work");
    // Closes the write gate. The services are still in memory, so it is this flag and not an empty
    // store that stops the run.
    Store::isVaultLoaded = false;
    runDistributionJobs(0, true, false);
    EXPECT_EQ(fw::readFile(target()), "the file of the last run");
    EXPECT_EQ(status(), "Error: Could not overwrite CXD export file");
    EXPECT_EQ(logText(), "") << "no success is logged";
    EXPECT_TRUE(monitorLines().empty());
    EXPECT_TRUE(MainWindow_ImplicitInstance().ImportExportCanvas.Backdrop().isNull());
}

TEST_F(ExportRunTest, AFailedWriteKeepsTheOldFileAndIsToldAsAnError) {
    // A folder in the file's place cannot be replaced by a file.
    ASSERT_TRUE(target().createAsFolder());
    addJob("Team", "Export", Distribution::fileLocationText(target()), "Work");
    // The test pins down the status and the log only, so message boxes shown on the failed write
    // are accepted whatever their text.
    dialogs.allowAnyMessages();
    runDistributionJobs(0, true, false);
    EXPECT_TRUE(target().isDirectory());
    EXPECT_EQ(status(), "Error: Could not overwrite CXD export file");
    EXPECT_EQ(logText(), "");
}

TEST_F(ExportRunTest, QueuedRunsThatEndHereFreeTheirHeadOnceOthersNone) {
    // The parent folder x is not created, so there is nowhere to put the file.
    const std::string gone = Distribution::fileLocationText(folder_.item().child("x").child("a"));
    const struct {
        std::string type, location;
    } cases[] = {
        {"Export", "file://"},                       // no rest: runs nothing
        {"Export", "ftp://example.test/team.cxd"},   // no kind the runner knows
        {"Export", "http://example.test/team.cxd"},  // web addresses are sources only
        {"Export", Distribution::fileLocationText(target())},
        {"Export", gone},        // the folder is gone: nothing written
        {"Export", "CXServer"},  // no valid server address: nothing sent
        {"Import", "file://"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " " + c.location);
        clearJobTable();
        addJob("Team", c.type, c.location, "Work");
        // For the export rows "Export Team" stands at both the head and the end. Removing by value
        // throughout the list, or freeing the head twice, would leave fewer than the two entries
        // expected below.
        Distribution::ImportExportQueue = {c.type + " Team", "Import Other", "Export Team"};
        runDistributionJobs(0, true, true);
        EXPECT_EQ(Distribution::ImportExportQueue, (Rows{"Import Other", "Export Team"}));
        EXPECT_FALSE(Distribution::RequestPending);

        // Here "Export Team" matches the export jobs but belongs to a later run, so a run started
        // outside the queue must leave it alone.
        Distribution::ImportExportQueue = {"Import Other", "Export Team"};
        runDistributionJobs(0, true, false);
        EXPECT_EQ(Distribution::ImportExportQueue, (Rows{"Import Other", "Export Team"}))
            << "a run that is not queued owns no entry";
    }
}

TEST_F(ExportRunTest, ARunThatRunsNothingWritesNothing) {
    addJob("Team", "Export", "ftp://example.test/team.cxd", "Work", "Manually", "its password");
    Distribution::CurrentJobName = "Earlier";
    AutoDistributionDialog_ImplicitInstance().StatusText.setText("before");
    runDistributionJobs(0, true, false);
    EXPECT_EQ(Distribution::CurrentJobName, "Earlier");
    // The password is already set when the runner finds that it cannot serve the location, while
    // the job name is not yet touched.
    EXPECT_EQ(Distribution::DistributionPassword, "its password");
    EXPECT_EQ(status(), "before");
    EXPECT_EQ(logText(), "");
    EXPECT_TRUE(monitorLines().empty());
}

TEST_F(ExportRunTest, WhileARequestIsOpenASecondIsRefusedAndAFolderRunPutsTheStateBack) {
    using namespace Distribution;
    // Sets by hand what an open download leaves in the globals, since the test sends no request of
    // its own.
    RequestPending = true;
    CurrentJobName = "XXXOnlineSyncDownloadXXX";
    CurrentJobType = "Import";
    CurrentJobScheduled = true;
    DistributionPassword = "00010002000300040005000600070008";
    ImportExportQueue = {"Import XXXOnlineSyncDownloadXXX"};

    addJob("Server", "Export", "CXServer");
    addJob("Web", "Import", "http://127.0.0.1:9/team.cxd");
    addJob("Team", "Export", fileLocationText(target()), "Work");
    // Rows 0 and 1 both need a request, one to the server and one to a web address. The refusal
    // has to come before the new job's name and password replace those of the open request.
    for (int job : {0, 1}) {
        // Emptied each time, so the error seen for row 1 is not the one left by row 0.
        AutoDistributionDialog_ImplicitInstance().StatusText.setText("");
        runDistributionJobs(job, true, false);
        EXPECT_EQ(status(), "Error: another transfer is still running.");
        EXPECT_EQ(CurrentJobName, "XXXOnlineSyncDownloadXXX");
        EXPECT_EQ(DistributionPassword, "00010002000300040005000600070008");
    }

    // A folder export ends within the call and needs no request. It borrows the shared name, type
    // and password for its run and restores them afterwards.
    runDistributionJobs(2, true, false);
    EXPECT_TRUE(target().exists()) << "a folder export still runs";
    EXPECT_EQ(status(), "Success: 2 services exported");
    EXPECT_EQ(CurrentJobName, "XXXOnlineSyncDownloadXXX");
    EXPECT_EQ(CurrentJobType, "Import");
    EXPECT_TRUE(CurrentJobScheduled);
    EXPECT_EQ(DistributionPassword, "00010002000300040005000600070008");
    EXPECT_TRUE(RequestPending);
    EXPECT_EQ(ImportExportQueue, Rows{"Import XXXOnlineSyncDownloadXXX"});
    // The file opens with the job's own password, so the open request's password was swapped out
    // while writing and not merely left in place.
    EXPECT_EQ(readDistributionFile(target(), "team password").vault["xServiceName1x"], "Mail");
}

}  // namespace
}  // namespace distributiontest
