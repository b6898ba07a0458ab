// The portable edition's File > Export and File > Import as a person uses
// them: the export written without any window, and the import through the
// data-import password window, with the auto-lock and the queued jobs held
// until the import and its summary end.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <string>

#include "util/edition.h"
#include "login/auto_lock.h"
#include "misc/import_cx_data_dialog.h"
#include "support/press.h"
#include "support/text_fit.h"
#include "transfer/cx_data_fixture.h"

namespace {

using transfertest::at;
using transfertest::CxDataTest;
using transfertest::Service;
using transfertest::Strings;

constexpr const char* kNoPassword =
    "Please enter the master password of the file you are importing.";

Service service(const std::string& name, const std::string& category,
                const std::string& updateTime) {
    Service s(name, category, "user-" + name, "pw-" + name);
    s.updateTime = updateTime;
    return s;
}

class PortableTransferTest : public CxDataTest {
protected:
    void SetUp() override {
        if (!App::portableBuild) GTEST_SKIP() << "the portable edition's File menu";
    }
    void logInAsAlice() {
        logInAs("Default", "Secret",
                {service("Mail", "Work", at(5)), service("Bank", "Home", at(6)),
                 service("Old", "Deleted", "-" + at(4))});
    }
    void logInAsBob() { logInAs("Default", "Other", {service("bank", "Home", at(2))}); }
    // File > Export, answered with a file of that name.
    fw::FolderItem exportByMenu(const std::string& name = "Export.cxe") {
        const fw::FolderItem file = folder_.child(name);
        dialogs.answerSaveFile(file.path());
        EXPECT_TRUE(testsupport::chooseMenuItem(shownMain(), "File", "Export..."));
        return file;
    }
    // File > Import; steps act in the password window while it is shown,
    // summary in the summary window that follows, when one does.
    void importByMenu(std::function<void(ImportCXDataDialog&)> steps,
                      std::function<void(SyncInfoDialog&)> summary = nullptr) {
        dialogs.onModal<ImportCXDataDialog>(std::move(steps));
        if (summary) dialogs.onModal<SyncInfoDialog>(std::move(summary));
        EXPECT_TRUE(testsupport::chooseMenuItem(shownMain(), "File", "Import..."));
    }
    static bool masked(const fw::ui::TextField& field) {
        return field.lineEdit()->echoMode() == QLineEdit::Password;
    }
};

TEST_F(PortableTransferTest, FileExportWritesEveryServiceUnderTheMasterPassword) {
    logInAsAlice();
    const fw::FolderItem file = exportByMenu();

    EXPECT_TRUE(dialogs.modalsRun().empty()) << "no window";
    EXPECT_EQ(dialogs.fileDialogsShown().at(0).defaultName, "CX data 12-31-23.cxe");
    bool opened = false;
    const auto records = fileRecords(file, "Secret", &opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(namesIn(records), (Strings{"Mail", "Bank", "Old"}));
    EXPECT_EQ(records.at("xMasterPasswordx"), "Secret");
    EXPECT_EQ(records.at("xMasterAnswer1x"), "Rex-Default");
    EXPECT_EQ(records.at("xOnlineSyncUsernamex"), "Default@online.example");
}

TEST_F(PortableTransferTest, FileImportMergesAFileUnderThePasswordTyped) {
    logInAsAlice();
    const fw::FolderItem file = exportByMenu();
    logInAsBob();
    MainWindow& m = shownMain();
    Login::autoLockDeadline = clock_.totalSeconds() + 300;
    const fw::FolderItem dataFile = folder_.child("Data-Prefs.txt");
    App::portablePrefsFile = dataFile;

    dialogs.answerOpenFile(file.path());
    const auto summary = [&](SyncInfoDialog& w) {
        EXPECT_TRUE(Login::importMergeRunning);
        // What the main window's activation does meanwhile: the flag still
        // holds the program unlocked and the queued jobs back.
        Login::DialogOpen = false;
        Login::isLoginPending = false;
        clock_.advanceSeconds(3600);
        EXPECT_FALSE(Login::autoLockIsDue());
        m.SecondTimer.fire();
        EXPECT_EQ(rowsOf(w.ServiceChangeListBox),
                  (Strings{"Service updated: Home / bank (6:00am 12/31/23)",
                           "Service added: Work / Mail (5:00am 12/31/23)",
                           "Service deleted: Deleted / Old (4:00am 12/31/23)"}));
        testsupport::click(w.OKButton);
    };
    importByMenu(
        [&](ImportCXDataDialog& w) {
            EXPECT_EQ(w.Title(), "Import CX Data");
            EXPECT_EQ(w.Left(), m.Left() + 20);
            EXPECT_EQ(w.Top(), m.Top() + 20);
            EXPECT_EQ(w.MasterPasswordField.Text(), "") << "the password in force is never shown";
            EXPECT_TRUE(masked(w.MasterPasswordField));
            testsupport::expectTextsFit(w);
            testsupport::replaceText(w.MasterPasswordField, "Secret");
            testsupport::click(w.ImportButton);
        },
        summary);

    EXPECT_FALSE(ImportCXDataDialog_ImplicitInstance().Visible());
    EXPECT_FALSE(Login::importMergeRunning);
    EXPECT_FALSE(Login::isLoginPending);
    EXPECT_FALSE(Login::DialogOpen);
    EXPECT_EQ(Login::autoLockDeadline, clock_.totalSeconds() + 300);
    EXPECT_EQ(services(),
              (Strings{"bank|Home|" + at(6), "Mail|Work|" + at(5), "Old|Deleted|-" + at(4)}));
    EXPECT_EQ(logLines().at(1),
              "'Custodex (CX data)' import completed at 12:00:00am Dec 31, 2023 (1 added, 1 "
              "updated)");
    EXPECT_EQ(dialogs.modalsRun(), (Strings{"ImportCXDataDialog", "SyncInfoDialog"}));
    // The result is in the data file at once, under Bob's password.
    EXPECT_EQ(namesIn(fileRecords(dataFile, "Other")), (Strings{"bank", "Mail", "Old"}));
    App::portablePrefsFile = {};
}

// The password window never shows the master password in force: it opens
// with its field empty and the eye shows only what was typed. Import with
// the field left empty opens a file under the password in force.
TEST_F(PortableTransferTest, AnEmptyFieldStandsForThePasswordInForceWhichIsNeverShown) {
    logInAsAlice();
    const fw::FolderItem file = exportByMenu();
    logInAs("Default", "Secret", {service("bank", "Home", at(2))});
    dialogs.answerOpenFile(file.path());
    importByMenu(
        [&](ImportCXDataDialog& w) {
            QLineEdit* field = w.MasterPasswordField.lineEdit();
            EXPECT_EQ(field->text().toStdString(), "");
            ASSERT_TRUE(testsupport::clickPicture(w.UnmaskButton));
            ASSERT_FALSE(masked(w.MasterPasswordField));
            EXPECT_EQ(field->displayText().toStdString(), "") << "the eye shows nothing not typed";
            EXPECT_TRUE(testsupport::typeInto(w.MasterPasswordField, "half"));
            EXPECT_EQ(field->displayText().toStdString(), "half");
            EXPECT_TRUE(testsupport::replaceText(w.MasterPasswordField, ""));
            testsupport::click(w.ImportButton);
        },
        [&](SyncInfoDialog& w) { testsupport::click(w.OKButton); });
    EXPECT_EQ(dialogs.modalsRun(), (Strings{"ImportCXDataDialog", "SyncInfoDialog"}));
    EXPECT_EQ(services(),
              (Strings{"bank|Home|" + at(6), "Mail|Work|" + at(5), "Old|Deleted|-" + at(4)}));
}

// A password typed as soon as the window opens goes into its field, and
// Return imports with it.
TEST_F(PortableTransferTest, KeysTypedAtOnceGoIntoThePasswordField) {
    logInAsAlice();
    const fw::FolderItem file = exportByMenu();
    logInAsBob();
    dialogs.answerOpenFile(file.path());
    importByMenu(
        [&](ImportCXDataDialog& w) {
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            // Where the keys of a person who types at once land.
            QWidget* focused = w.focusWidget();
            QTest::keyClicks(focused ? focused : &w, "Secret");
            testsupport::pressKey(w, Qt::Key_Return);
        },
        [&](SyncInfoDialog& w) { testsupport::click(w.OKButton); });
    EXPECT_EQ(dialogs.modalsRun(), (Strings{"ImportCXDataDialog", "SyncInfoDialog"}));
    EXPECT_EQ(services(),
              (Strings{"bank|Home|" + at(6), "Mail|Work|" + at(5), "Old|Deleted|-" + at(4)}));
}

// The password window: where no master password is in force an empty field
// is refused by Import and by Return, Escape presses nothing, Cancel keeps
// the typed text for the next time, and a fresh window after the close box
// starts empty, never with the password in force.
TEST_F(PortableTransferTest, ThePasswordWindowKeepsWhatWasTyped) {
    logInAsBob();
    Login::masterPassword.clear();
    importByMenu([&](ImportCXDataDialog& w) {
        testsupport::replaceText(w.MasterPasswordField, "");
        dialogs.expectMessage(kNoPassword);
        testsupport::click(w.ImportButton);
        dialogs.expectMessage(kNoPassword);
        testsupport::pressKey(w.MasterPasswordField, Qt::Key_Return);
        testsupport::pressKey(w, Qt::Key_Escape);
        EXPECT_TRUE(w.Visible());
        testsupport::typeInto(w.MasterPasswordField, "typed");
        testsupport::click(w.CancelButton);
    });
    EXPECT_EQ(dialogs.beeps(), 2);
    EXPECT_FALSE(Login::DialogOpen);
    EXPECT_TRUE(dialogs.fileDialogsShown().empty());

    importByMenu([&](ImportCXDataDialog& w) {
        EXPECT_EQ(w.MasterPasswordField.Text(), "typed");
        EXPECT_EQ(w.MasterPasswordField.SelLength(), 0);
        w.close();
    });
    EXPECT_FALSE(Login::DialogOpen);

    // A password of blanks is a password: the file is asked for.
    Login::masterPassword = "Other";
    dialogs.answerOpenFile(std::nullopt);
    importByMenu([&](ImportCXDataDialog& w) {
        EXPECT_EQ(w.MasterPasswordField.Text(), "") << "a fresh window";
        testsupport::replaceText(w.MasterPasswordField, "   ");
        testsupport::pressKey(w.MasterPasswordField, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.fileDialogsShown().size(), 1u);
    EXPECT_FALSE(Login::importMergeRunning);
}

// The unmask button shows the password for 15 seconds; a second press masks
// it at once, and the timer masks it also while the window is hidden.
TEST_F(PortableTransferTest, TheUnmaskButtonShowsThePasswordForAWhile) {
    logInAsBob();
    ImportCXDataDialog* shown = nullptr;
    importByMenu([&](ImportCXDataDialog& w) {
        shown = &w;
        EXPECT_EQ(w.DisplayPasswordTimer.period(), 15000);
        testsupport::clickPicture(w.UnmaskButton);
        EXPECT_FALSE(masked(w.MasterPasswordField));
        EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Single);
        testsupport::clickPicture(w.UnmaskButton);
        EXPECT_TRUE(masked(w.MasterPasswordField));
        EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Off);
        testsupport::clickWhite(w.UnmaskButton);
        EXPECT_TRUE(masked(w.MasterPasswordField));
        testsupport::clickPicture(w.UnmaskButton);
        testsupport::click(w.CancelButton);
    });
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(masked(shown->MasterPasswordField));
    shown->DisplayPasswordTimer.fire();
    EXPECT_TRUE(masked(shown->MasterPasswordField));
    EXPECT_EQ(shown->DisplayPasswordTimer.mode(), fw::Timer::Mode::Off);
}

}  // namespace
