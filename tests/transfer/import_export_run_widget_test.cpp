// The import/export window's buttons: the dispatch in each mode, the
// messages of the encrypted file's empty password, the backup before every
// import, Cancel, and the timed unmasking of the password.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <optional>
#include <string>

#include "framework/date.h"
#include "framework/folder_item.h"
#include "framework/timer.h"
#include "import_export_fixture.h"
#include "store/data_file.h"
#include "support/picture_buttons.h"
#include "support/temp_folder.h"

namespace {

using transfertest::checkedRows;
using transfertest::ImportExportTest;

bool masked(const ImportExportDialog& w) {
    return w.MasterPasswordField.lineEdit()->echoMode() == QLineEdit::Password;
}

TEST_F(ImportExportTest, CancelPutsTheWindowAwayAndLetsTheAutoLockRun) {
    openWindow(true, [&](ImportExportDialog& w) { testsupport::click(w.CancelButton); });
    ImportExportDialog& w = ImportExportDialog_ImplicitInstance();
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(Login::DialogOpen);
    EXPECT_FALSE(Login::isLoginPending);
}

TEST_F(ImportExportTest, ItsCloseBoxClearsTheModalFlagAndEndsTheWindow) {
    openWindow(false, [&](ImportExportDialog& w) { w.Close(); });
    EXPECT_FALSE(Login::DialogOpen);
}

// An empty field stands for the master password in force; where none is in
// force, the encrypted file's export and import ask for one.
TEST_F(ImportExportTest, AnEncryptedExportNeedsAPassword) {
    Login::masterPassword.clear();
    const struct {
        bool exportMode;
        const char* message;
    } cases[] = {{true, "Please enter a master password for the file you are exporting."},
                 {false, "Please enter the master password of the file you are importing."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        openWindow(c.exportMode, [&](ImportExportDialog& w) {
            testsupport::replaceText(w.MasterPasswordField, "");
            dialogs.expectMessage(c.message);
            testsupport::click(w.ImportExportButton);
            EXPECT_TRUE(w.Visible());
            EXPECT_TRUE(Login::DialogOpen);
            EXPECT_TRUE(dialogs.fileDialogsShown().empty());
            testsupport::click(w.CancelButton);
        });
    }
}

TEST_F(ImportExportTest, AnExportWhoseSaveDialogIsCancelledStillPutsTheWindowAway) {
    for (const char* format : {"Custodex (tab-text)", "PasswordWallet (tab-text)",
                               "Printable (text file)", "Custom (tab-text)"}) {
        SCOPED_TRACE(format);
        dialogs.answerSaveFile(std::nullopt);
        openWindow(true, [&](ImportExportDialog& w) {
            ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, format));
            testsupport::click(w.ImportExportButton);
        });
        EXPECT_FALSE(ImportExportDialog_ImplicitInstance().Visible());
        EXPECT_FALSE(Login::DialogOpen);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

class PreImportBackupTest : public ImportExportTest {
protected:
    void SetUp() override {
        ImportExportTest::SetUp();
        Store::backupsFolder = backups_.item();
        Store::currentUserName = "Work";
        // 14:05 on 16 June 2024, local time two hours ahead of UTC.
        clock_.setUtcOffset(7200);
        clock_.setTotalSeconds(fw::Date::fromParts(2024, 6, 16, 14, 5, 30).totalSeconds());
    }
    fw::FolderItem backup(const std::string& name) const { return backups_.child(name); }
    testsupport::TempFolder backups_;
};

// Every press in import mode makes a backup first, even one whose file
// dialog is then cancelled; a second in the same minute takes the next
// counter.
TEST_F(PreImportBackupTest, EveryImportPressMakesABackupOfItsOwn) {
    openWindow(false, [&](ImportExportDialog& w) {
        for (int press = 0; press < 3; ++press) {
            dialogs.answerOpenFile(std::nullopt);
            testsupport::click(w.ImportExportButton);
            EXPECT_TRUE(w.Visible());
            EXPECT_TRUE(backup("Prefs-Work-Backup 1405 16Jun2024.txt").exists());
        }
        testsupport::click(w.CancelButton);
    });
    for (const char* name :
         {"Prefs-Work-Backup 1405 16Jun2024.txt", "Prefs-Work-Backup 1405 16Jun2024 2.txt",
          "Prefs-Work-Backup 1405 16Jun2024 3.txt"}) {
        SCOPED_TRACE(name);
        const fw::FolderItem file = backup(name);
        ASSERT_TRUE(file.exists());
        // A whole data file of the account under the master password.
        const std::string text = CommonModule::readEncryptedFile(file);
        EXPECT_NE(text.find("xCoreVaultx"), std::string::npos);
    }
    EXPECT_FALSE(backup("Prefs-Work-Backup 1405 16Jun2024 4.txt").exists());
}

TEST_F(PreImportBackupTest, NoFolderOrAClosedGateMakesNoneAndSaysNothing) {
    const auto pressImport = [&] {
        openWindow(false, [&](ImportExportDialog& w) {
            dialogs.answerOpenFile(std::nullopt);
            testsupport::click(w.ImportExportButton);
            testsupport::click(w.CancelButton);
        });
    };
    Store::isVaultLoaded = false;
    pressImport();
    EXPECT_FALSE(backup("Prefs-Work-Backup 1405 16Jun2024.txt").exists());

    Store::isVaultLoaded = true;
    Store::backupsFolder = backups_.child("missing");
    pressImport();
    EXPECT_FALSE(backups_.child("missing").exists());
    // The file dialog alone, each time.
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.fileDialogsShown().size(), 2u);
}

TEST_F(ImportExportTest, UnmaskShowsThePasswordForFifteenSeconds) {
    testsupport::dressPictureButtons();
    openWindow(true, [&](ImportExportDialog& w) {
        EXPECT_TRUE(masked(w));
        EXPECT_EQ(w.DisplayPasswordTimer.period(), 15000);
        ASSERT_TRUE(testsupport::clickPicture(w.UnmaskButton));
        EXPECT_FALSE(masked(w));
        EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Single);
        w.DisplayPasswordTimer.fire();
        EXPECT_TRUE(masked(w));
        EXPECT_FALSE(w.DisplayPasswordTimer.enabled());

        // A second press within the time masks at once.
        ASSERT_TRUE(testsupport::clickPicture(w.UnmaskButton));
        EXPECT_FALSE(masked(w));
        ASSERT_TRUE(testsupport::clickPicture(w.UnmaskButton));
        EXPECT_TRUE(masked(w));
        EXPECT_FALSE(w.DisplayPasswordTimer.enabled());

        // A press on the button's white corner does nothing.
        testsupport::clickWhite(w.UnmaskButton);
        EXPECT_TRUE(masked(w));

        ASSERT_TRUE(testsupport::clickPicture(w.UnmaskButton));
        testsupport::click(w.CancelButton);
    });
    // The timer runs on while the window is away.
    ImportExportDialog& w = ImportExportDialog_ImplicitInstance();
    EXPECT_FALSE(masked(w));
    w.DisplayPasswordTimer.fire();
    EXPECT_TRUE(masked(w));
}

}  // namespace
