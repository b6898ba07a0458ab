// The automatic backups with their rotation, named copies, and clearing an
// account's backups.
#include "store/backups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/event_loop.h"
#include "store/backup_names.h"
#include "store_files_fixture.h"

namespace {

using CommonModule::autoBackupPreferences;
using CommonModule::deleteBackups;
using CommonModule::shortTimeText;
using CommonModule::writeNamedBackup;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;

// Ten digits long, like the times a few weeks around it, whereas 999999000 has nine. The rotation
// and restore list tests need that difference in length.
constexpr int64_t kNow = 3786825600;  // 2024-01-01 00:00:00
constexpr int64_t kDay = 86400;

// Each test starts with an existing, empty Backups folder, a data file, the account Jane and the
// clock at kNow. Tests needing another account or path assign the Store globals again before
// calling the code.
class BackupsTest : public storefiles::StoreFilesTest {
protected:
    BackupsTest() {
        clock_.setTotalSeconds(kNow);
        Store::backupsFolder = folder_.child("Backups");
        Store::backupsFolder.createAsFolder();
        Store::currentUserName = "Jane";
        Store::accountPrefsFile = folder_.child("Prefs-Jane.txt");
        write(Store::accountPrefsFile, "the data file");
    }
    // The file's content is its own name, so a file placed by a test can't be mistaken for a fresh
    // copy of the data file.
    void put(const std::string& name) { write(Store::backupsFolder.child(name), name); }
    void putAutomatic(const std::string& account, int64_t seconds) {
        put(Store::automaticBackupName(account, seconds));
    }
    std::vector<std::string> files() const { return names(Store::backupsFolder); }
    static std::string automatic(const std::string& account, int64_t seconds) {
        return Store::automaticBackupName(account, seconds);
    }
};

TEST_F(BackupsTest, TheFirstCallCopiesTheDataFile) {
    autoBackupPreferences();
    // The name joins the account and the clock's total seconds, which is how a copy's age can be
    // told from its name alone.
    EXPECT_THAT(files(), ElementsAre("PrefsDOW-Jane-3786825600.txt"));
    const fw::FolderItem copy = Store::backupsFolder.child("PrefsDOW-Jane-3786825600.txt");
    EXPECT_EQ(read(copy), "the data file");
    // Readable and writable by the owner only.
    EXPECT_EQ(permissions(copy), 0600u);
}

TEST_F(BackupsTest, ANewCopyWaitsTwoHoursAfterTheNewest) {
    // One second short of the 7200 that make two hours, so the next call copies nothing.
    putAutomatic("Jane", kNow - 7199);
    autoBackupPreferences();
    EXPECT_EQ(files().size(), 1u);

    // The old copy is now kNow + 1 - (kNow - 7199) = 7200 seconds old, which is just enough.
    clock_.setTotalSeconds(kNow + 1);
    autoBackupPreferences();
    EXPECT_THAT(files(), Contains(automatic("Jane", kNow + 1)));
    EXPECT_EQ(files().size(), 2u);
}

// As text, a name with 999999000 sorts after one with 3786825600, because 9 follows 3. Rotation by
// name would therefore keep the wrong copies, so the times must be compared as numbers.
TEST_F(BackupsTest, RotationKeepsTheTenNewestWhateverTheirNamesOrder) {
    // Twelve old copies whose times have different digit counts, so that the
    // names sort in another order than the times.
    std::vector<int64_t> times;
    for (int i = 0; i < 6; ++i)
        times.push_back(999999000 + i);  // 9 digits
    // Starting eight days back keeps the newest of these well past the two hours, so a new copy is
    // due.
    for (int i = 0; i < 6; ++i)
        times.push_back(kNow - 8 * kDay - i * kDay);  // 10 digits
    for (int64_t t : times)
        putAutomatic("Jane", t);

    autoBackupPreferences();
    // The ten newest stay, the two oldest are gone, and a new copy follows.
    EXPECT_THAT(files(), Not(Contains(automatic("Jane", 999999000))));
    EXPECT_THAT(files(), Not(Contains(automatic("Jane", 999999001))));
    // The first two entries are the oldest of all, since the nine-digit times were added in rising
    // order.
    for (size_t i = 2; i < times.size(); ++i)
        EXPECT_THAT(files(), Contains(automatic("Jane", times[i])));
    EXPECT_THAT(files(), Contains(automatic("Jane", kNow)));
    // Rotation trims to ten before the new copy is written, which leaves eleven.
    EXPECT_EQ(files().size(), 11u);
}

// Two pre-import backups and nine automatic ones make eleven, one over the limit. The pre-import
// ones count towards the ten, but only an automatic one may be dropped.
TEST_F(BackupsTest, PreImportBackupsHoldPlacesButAreNeverDeletedNorTheNewest) {
    const fw::Date lastWeek = fw::Date::fromTotalSeconds(kNow - 9 * kDay);
    put(Store::preImportBackupName("Jane", lastWeek));
    put(Store::preImportBackupName("Jane", fw::Date::fromTotalSeconds(kNow - 60)));
    for (int i = 0; i < 9; ++i)
        putAutomatic("Jane", kNow - 10 * kDay - i);

    autoBackupPreferences();
    // Two pre-import backups and the eight newest old copies make ten; the
    // last one is deleted. The recent pre-import backup does not stop a copy.
    EXPECT_EQ(files().size(), 11u);
    // The loop's last copy, i = 8, is the oldest automatic one.
    EXPECT_THAT(files(), Not(Contains(automatic("Jane", kNow - 10 * kDay - 8))));
    EXPECT_THAT(files(), Contains(Store::preImportBackupName("Jane", lastWeek)));
    EXPECT_THAT(files(), Contains(automatic("Jane", kNow)));
}

// Jane is the start of both Janet and Jane-Doe, so matching on a bare prefix would claim their
// files.
TEST_F(BackupsTest, OtherAccountsFilesAreNeitherCountedNorDeletedNorNewest) {
    for (int i = 0; i < 12; ++i)
        putAutomatic("Janet", kNow - 30 * kDay - i);
    // Ten seconds old: if it counted as Jane's newest, no copy would be made.
    putAutomatic("Jane-Doe", kNow - 10);
    put("Prefs-v1.0 Backup 0905 7Mar2024.txt");
    autoBackupPreferences();
    // Twelve for Janet, one for Jane-Doe, the named copy and Jane's new one. Twelve is above the
    // limit of ten, yet none of Janet's are dropped.
    EXPECT_EQ(files().size(), 12u + 1 + 1 + 1);
    EXPECT_THAT(files(), Contains(automatic("Jane", kNow)));
}

TEST_F(BackupsTest, AnAccountNameWithADashIsRecognisedAsItsOwn) {
    Store::currentUserName = "Jane-Doe";
    autoBackupPreferences();
    // Within the two hours, so the second call stays idle only if it recognises the first copy as
    // this account's.
    clock_.advanceSeconds(60);
    autoBackupPreferences();
    EXPECT_THAT(files(), ElementsAre(automatic("Jane-Doe", kNow)));
    ASSERT_EQ(Store::automaticBackupsOf("Jane-Doe").size(), 1u);
    EXPECT_TRUE(Store::automaticBackupsOf("Jane").empty());
}

// Measured against such a copy, the age would be negative and below two hours for a whole year. It
// must not count as the newest.
TEST_F(BackupsTest, ACopyStampedInTheFutureDoesNotHoldNewCopiesBack) {
    putAutomatic("Jane", kNow + 365 * kDay);
    autoBackupPreferences();
    EXPECT_THAT(files(), Contains(automatic("Jane", kNow)));
}

TEST_F(BackupsTest, AnUnsafeAccountNameStaysInsideTheFolder) {
    Store::currentUserName = "../../escape";
    autoBackupPreferences();
    EXPECT_THAT(files(), ElementsAre(automatic("../../escape", kNow)));
    // The leading dot and each slash are percent-encoded while the other dots stay, so the name
    // can't act as a path.
    EXPECT_THAT(files()[0], StartsWith("PrefsDOW-%2E.%2F..%2Fescape-"));
    // Clearing has to encode the account name the same way, or it would not find the file.
    deleteBackups("CurrentUser");
    EXPECT_TRUE(files().empty());
}

TEST_F(BackupsTest, WithoutTheFolderOrTheDataFileNothingHappens) {
    Store::accountPrefsFile = folder_.child("missing.txt");
    autoBackupPreferences();
    EXPECT_TRUE(files().empty());

    Store::backupsFolder = folder_.child("NoBackups");
    autoBackupPreferences();
    writeNamedBackup(Store::accountPrefsFile, "Prefs-v1.0 Backup");
    deleteBackups("CurrentUser");
    // None of the three calls creates the missing folder, and none shows a message.
    EXPECT_FALSE(Store::backupsFolder.exists());
    EXPECT_TRUE(boxes_.messages().empty());
}

TEST_F(BackupsTest, ACopyThatCannotBeMadeIsReported) {
    // The path exists but is a folder, so the copy fails, unlike a missing data file, which is
    // passed over silently.
    Store::accountPrefsFile = folder_.child("AFolder");
    Store::accountPrefsFile.createAsFolder();
    autoBackupPreferences();
    ASSERT_EQ(boxes_.messages().size(), 1u);
    EXPECT_THAT(boxes_.messages()[0], StartsWith("CommonModule.autoBackupPreferences\r\r"));
    EXPECT_TRUE(files().empty());
}

TEST_F(BackupsTest, ClearingRemovesTheAccountsBackupsOnly) {
    int yields = 0;
    fw::setYieldHandler([&] { ++yields; });
    putAutomatic("Jane", kNow - 100);
    putAutomatic("Jane", kNow - 200);
    // A pre-import backup survives rotation but not clearing.
    put(Store::preImportBackupName("Jane", fw::Date()));
    putAutomatic("Jane-Doe", kNow);
    putAutomatic("Janet", kNow);
    put("Prefs-v1.0 Backup 0905 7Mar2024.txt");
    put("ImportExportPrefs-v1.0 Backup 0905 7Mar2024.txt");
    deleteBackups("CurrentUser");
    // The handler holds a reference to the local counter, so it has to be removed before the test
    // returns.
    fw::setYieldHandler({});

    EXPECT_THAT(files(), ElementsAre("ImportExportPrefs-v1.0 Backup 0905 7Mar2024.txt",
                                     "Prefs-v1.0 Backup 0905 7Mar2024.txt",
                                     automatic("Jane-Doe", kNow), automatic("Janet", kNow)));
    // One yield for each deleted file: two automatic backups and one pre-import backup.
    EXPECT_EQ(yields, 3);
    // A selector other than CurrentUser deletes nothing here.
    deleteBackups("Everyone");
    EXPECT_EQ(files().size(), 4u);
}

TEST_F(BackupsTest, ANamedCopyCarriesTheTimeAndDate) {
    clock_.setTotalSeconds(fw::Date::fromParts(2024, 3, 7, 9, 5, 30).totalSeconds());
    writeNamedBackup(Store::accountPrefsFile, "Prefs-v1.0 Backup");
    // The name holds hours and minutes but no seconds, so a second call within the same minute
    // arrives at the same name and one file remains.
    writeNamedBackup(Store::accountPrefsFile, "Prefs-v1.0 Backup");
    EXPECT_THAT(files(), ElementsAre("Prefs-v1.0 Backup 0905 7Mar2024.txt"));
    EXPECT_EQ(read(Store::backupsFolder.child("Prefs-v1.0 Backup 0905 7Mar2024.txt")),
              "the data file");
}

TEST_F(BackupsTest, TheRestoreListIsNewestFirst) {
    putAutomatic("Jane", 999999999);
    putAutomatic("Jane", kNow - 5);
    putAutomatic("Jane", kNow - 50);
    put(Store::preImportBackupName("Jane", fw::Date()));
    std::vector<int64_t> times;
    // The account is matched ignoring case, and the pre-import backup is left out of the list.
    for (const auto& backup : Store::automaticBackupsOf("jane"))
        times.push_back(backup.seconds);
    EXPECT_THAT(times, ElementsAre(kNow - 5, kNow - 50, 999999999));
}

TEST(ShortTimeText, HoursAndMinutesOnATwelveHourClock) {
    fw::TestClock clock;
    fw::ScopedClock inForce(clock);
    struct Case {
        int hour, minute;
        const char* text;
    };
    // Hour 0 becomes 12am and hour 12 becomes 12pm, while 14 becomes 2pm. Minutes are padded to
    // two digits, hours are not.
    const Case cases[] = {{14, 35, "2:35pm"},
                          {0, 5, "12:05am"},
                          {12, 0, "12:00pm"},
                          {9, 7, "9:07am"},
                          {23, 59, "11:59pm"}};
    for (const Case& c : cases) {
        const fw::Date date = fw::Date::fromParts(2024, 5, 9, c.hour, c.minute);
        EXPECT_EQ(shortTimeText(&date), c.text);
    }
    EXPECT_EQ(shortTimeText(nullptr), "");
}

}  // namespace
