// Account names in file names, and the names of the Backups folder's files.
#include "store/backup_names.h"

#include <gtest/gtest.h>

#include "framework/clock.h"
#include "framework/folder_item.h"
#include "store/account_file_names.h"

namespace {

using namespace Store;

// Checks that account names survive the way into file names and back. The first two tests cover
// the escaping and the data file name built on it; the others build backup names, read them with
// parseBackupName and match the result to an account with isBackupOf.
TEST(AccountFileNames, NormalNamesStayAndUnsafeOnesAreEscapedOneToOne) {
    struct Case {
        const char* name;
        const char* form;
    };
    // The percent sign is escaped too: %2F becomes %252F and reads back as %2F, not as a slash.
    // Only a leading dot is escaped, so .. becomes %2E. and later dots stay.
    const Case cases[] = {
        {"Jane Doe", "Jane Doe"},
        {"Zoë-Smith", "Zoë-Smith"},
        {"R&D/Sales", "R&D%2FSales"},
        {"a\\b", "a%5Cb"},
        {"100%", "100%25"},
        {"%2F", "%252F"},
        {"..", "%2E."},
        {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd"},
        {"tab\there\r", "tab%09here%0D"},
        {".hidden", "%2Ehidden"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accountNameForFile(c.name), c.form);
        EXPECT_EQ(accountNameFromFile(c.form), c.name);
    }
}

TEST(AccountFileNames, ADataFileNameNeverLeavesItsFolder) {
    const fw::FolderItem folder("/prefs");
    for (const char* name : {"../x", "..", "/", "a/../../b", "\\..\\x", "x\n"}) {
        SCOPED_TRACE(name);
        const std::string fileName = accountFileName(name);
        EXPECT_EQ(fileName.find('/'), std::string::npos);
        // Holds only if the folder takes the whole file name as one step down, with no part
        // leading upwards.
        EXPECT_EQ(folder.child(fileName).parent(), folder);
        EXPECT_EQ(accountOfDataFileName(fileName), std::optional<std::string>(name));
    }
    EXPECT_EQ(accountFileName("Jane Doe"), "Prefs-Jane Doe.txt");
    // The default account has a file name without an account part, in either letter case, which is
    // why reading Prefs.txt back gives nullopt below.
    EXPECT_EQ(accountFileName("Default"), "Prefs.txt");
    EXPECT_EQ(accountFileName("default"), "Prefs.txt");
    EXPECT_EQ(accountOfDataFileName("Prefs-Jane Doe.txt"), std::optional<std::string>("Jane Doe"));
    EXPECT_EQ(accountOfDataFileName("Prefs.txt"), std::nullopt);
    EXPECT_EQ(accountOfDataFileName("News.txt"), std::nullopt);
}

TEST(BackupNames, EveryKindIsReadBackWithItsAccountAndTime) {
    fw::TestClock clock;
    // Declared after the clock it refers to, so it is destroyed first.
    fw::ScopedClock inForce(clock);
    // Set to a whole minute, because the name keeps only 0905 and the day; the seconds read back
    // can then equal this date exactly.
    const fw::Date march7 = fw::Date::fromParts(2024, 3, 7, 9, 5);
    const auto seconds = static_cast<int64_t>(march7.totalSeconds());

    EXPECT_EQ(automaticBackupName("Jane", 3786825600), "PrefsDOW-Jane-3786825600.txt");
    EXPECT_EQ(preImportBackupName("Jane", march7), "Prefs-Jane-Backup 0905 7Mar2024.txt");
    EXPECT_EQ(namedBackupName("Prefs-v1.0 Backup", march7), "Prefs-v1.0 Backup 0905 7Mar2024.txt");

    // Several accounts contain the separators themselves. For a-1 the automatic name ends in
    // -a-1-3786825600.txt, so the time must be taken from the last hyphen; x-Backup y puts the
    // word Backup in the name twice.
    for (const char* account : {"Jane", "Jane-Doe", "a-1", "x-Backup y", "R&D/Sales", ""}) {
        SCOPED_TRACE(account);
        const auto automatic = parseBackupName(automaticBackupName(account, 3786825600));
        ASSERT_TRUE(automatic.has_value());
        EXPECT_EQ(automatic->kind, BackupKind::Automatic);
        EXPECT_EQ(automatic->seconds, 3786825600);
        EXPECT_TRUE(isBackupOf(*automatic, account));

        const auto preImport = parseBackupName(preImportBackupName(account, march7));
        ASSERT_TRUE(preImport.has_value());
        EXPECT_EQ(preImport->kind, BackupKind::PreImport);
        EXPECT_EQ(preImport->seconds, seconds);
        EXPECT_TRUE(isBackupOf(*preImport, account));

        // A second backup of the same minute: the counter is no field.
        const auto second = parseBackupName(preImportBackupName(account, march7, 3));
        ASSERT_TRUE(second.has_value());
        EXPECT_EQ(second->kind, BackupKind::PreImport);
        EXPECT_EQ(second->seconds, seconds);
        EXPECT_TRUE(isBackupOf(*second, account));
    }
    EXPECT_EQ(preImportBackupName("Jane", march7, 2), "Prefs-Jane-Backup 0905 7Mar2024 2.txt");
}

// Near misses of both forms: no time, letters among the digits, hour 25 with minute 61, an unknown
// month, a missing date or a missing .txt. The named backups have a time but no account.
TEST(BackupNames, OtherFilesBelongToNoAccount) {
    for (const char* name :
         {"Prefs-v1.0 Backup 0905 7Mar2024.txt", "ImportExportPrefs-v1.0 Backup 0905 7Mar2024.txt",
          "Prefs-Jane.txt", "PrefsDOW-Jane.txt", "PrefsDOW-Jane-12ab.txt", "PrefsDOW-Jane-.txt",
          "Prefs-Jane-Backup 2561 7Mar2024.txt", "Prefs-Jane-Backup 0905 7Foo2024.txt",
          "Prefs-Jane-Backup 0905.txt", "notes.txt", ".DS_Store", "PrefsDOW-Jane-1234"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(parseBackupName(name).has_value());
    }
}

// The account read here is Jane-Doe and the time 100. Matching by a part of the name would give
// this backup to Jane or Doe as well.
TEST(BackupNames, AccountsAreMatchedWholeAndWithoutRegardToCase) {
    const auto backup = parseBackupName("PrefsDOW-Jane-Doe-100.txt");
    ASSERT_TRUE(backup.has_value());
    EXPECT_TRUE(isBackupOf(*backup, "jane-doe"));
    EXPECT_FALSE(isBackupOf(*backup, "Jane"));
    EXPECT_FALSE(isBackupOf(*backup, "Doe"));
}

}  // namespace
