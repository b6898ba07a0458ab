// The master password window as each of its openers leaves it: where no
// master password is in force (the first start, a new account) it takes no
// empty one and its Cancel or close box ends the program; where one is in
// force it never shows it, and an empty field keeps it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <functional>

#include "login/login_fixture.h"
#include "login/login_flow.h"
#include "login/master_recovery_entry_dialog.h"
#include "util/edition.h"

namespace {

const char* const kEnterAPassword =
    "Please enter a master password: without one nothing can be saved.";

struct Closing {
    const char* how;
    std::function<void(MasterRecoveryEntryDialog&)> close;
};

// The two ways a person leaves the window without Save. The close box is the
// window system's close, which sends the window a QCloseEvent.
const Closing kClosings[] = {
    {"Cancel", [](MasterRecoveryEntryDialog& e) { testsupport::click(e.CancelButton); }},
    {"the close box", [](MasterRecoveryEntryDialog& e) { e.close(); }},
};

class MasterPasswordSetupTest : public testsupport::LoginTest {
protected:
    // The first start: no data file yet, the defaults in force.
    void firstStart() {
        resetLoadState();
        CommonModule::setDefaultPreferences("Default");
        Store::accountPrefsFile = accountFile();
        Login::isUnlocked = false;
    }

    // Whether the vault of the file on disk opens under password.
    bool fileOpensUnder(const fw::FolderItem& file, const std::string& password) {
        resetLoadState();
        openDataFile(file);
        return Login::checkMasterPassword(password).ok;
    }
};

TEST_F(MasterPasswordSetupTest, AtTheFirstStartSaveWithAnEmptyFieldIsRefusedAndTheWindowStays) {
    firstStart();
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterRecoveryEntryDialog>([&](MasterRecoveryEntryDialog& editor) {
        EXPECT_EQ(editor.MasterPasswordField.Text(), "");
        dialogs.expectMessage(kEnterAPassword);
        testsupport::click(editor.SaveButton);
        EXPECT_TRUE(editor.Visible()) << "the window waits for a password";
        EXPECT_TRUE(Login::masterPassword.empty());
        EXPECT_FALSE(accountFile().exists());
        type(editor.MasterPasswordField, "Tr0ub4dor");
        testsupport::click(editor.SaveButton);
    });
    main.displayMasterPasswordDialog();

    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(services.quits, 0);
    EXPECT_TRUE(fileOpensUnder(accountFile(), "Tr0ub4dor"));
}

TEST_F(MasterPasswordSetupTest, AtTheFirstStartCancelOrTheCloseBoxEndsTheProgram) {
    MainWindow& main = MainWindow_ImplicitInstance();
    int quits = 0;
    for (const Closing& closing : kClosings) {
        SCOPED_TRACE(closing.how);
        firstStart();
        dialogs.onModal<MasterRecoveryEntryDialog>([&](MasterRecoveryEntryDialog& editor) {
            type(editor.MasterPasswordField, "typed, never saved");
            closing.close(editor);
        });
        main.displayMasterPasswordDialog();

        EXPECT_EQ(services.quits, ++quits) << "the program quits as Quit does";
        EXPECT_FALSE(Login::isUnlocked);
        EXPECT_FALSE(main.Visible());
        EXPECT_TRUE(Login::masterPassword.empty());
        EXPECT_FALSE(Login::DialogOpen);
        EXPECT_FALSE(accountFile().exists());
    }
}

TEST_F(MasterPasswordSetupTest, ANewAccountTakesNoEmptyPasswordAndCancelOrTheCloseBoxQuits) {
    if (App::portableBuild) GTEST_SKIP() << "the desktop edition's accounts";
    MainWindow& main = MainWindow_ImplicitInstance();
    int quits = 0;
    for (const Closing& closing : kClosings) {
        SCOPED_TRACE(closing.how);
        startWith("Secret");
        Login::isUnlocked = false;
        // A new account's file, as the preferences window makes it: empty.
        fw::writeFileAtomically(prefFolder.child("Prefs-Work.txt"), "");
        MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
        login.UserAccountPopupMenu.DeleteAllRows();
        login.UserAccountPopupMenu.AddRow("Default");
        login.UserAccountPopupMenu.AddRow("Work");
        dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
            testsupport::choosePopupRow(w.UserAccountPopupMenu, "Work");
            // Its first password is its name; the set-up window follows.
            logIn("Work")(w);
        });
        dialogs.onModal<MasterRecoveryEntryDialog>([&](MasterRecoveryEntryDialog& editor) {
            EXPECT_EQ(editor.MasterPasswordField.Text(), "");
            dialogs.expectMessage(kEnterAPassword);
            testsupport::click(editor.SaveButton);
            EXPECT_TRUE(editor.Visible()) << "the window waits for a password";
            closing.close(editor);
        });
        main.displayMasterPasswordDialog();

        EXPECT_EQ(services.quits, ++quits) << "the program quits as Quit does";
        EXPECT_FALSE(Login::isUnlocked);
        EXPECT_FALSE(main.Visible());
        EXPECT_EQ(Login::masterPassword, "Work") << "no password of its own was taken";
        EXPECT_TRUE(fileOpensUnder(prefFolder.child("Prefs-Work.txt"), "Work"));
    }
}

TEST_F(MasterPasswordSetupTest, ThePasswordInForceIsNeverShownAndAnEmptyFieldKeepsIt) {
    startWith("Secret");
    dressButtons();
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    ASSERT_TRUE(Login::isUnlocked);

    // Something typed and cancelled is gone at the next opening too.
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& editor) {
        QLineEdit* field = editor.MasterPasswordField.lineEdit();
        EXPECT_EQ(field->text().toStdString(), "");
        testsupport::clickPicture(editor.DisplayPasswordButton);
        ASSERT_EQ(field->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(field->displayText().toStdString(), "") << "the eye shows nothing not typed";
        testsupport::typeInto(editor.MasterPasswordField, "half");
        EXPECT_EQ(field->displayText().toStdString(), "half");
        testsupport::click(editor.CancelButton);
    });
    testsupport::clickPicture(main.MasterPasswordButton);
    EXPECT_EQ(services.quits, 0) << "Cancel under a password in force quits nothing";
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(Login::masterPassword, "Secret");

    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& editor) {
        EXPECT_EQ(editor.MasterPasswordField.Text(), "");
        type(editor.QuestionField, "First pet?");
        type(editor.AnswerField, "Rex");
        testsupport::click(editor.AddButton);
        testsupport::click(editor.SaveButton);
        EXPECT_FALSE(editor.Visible());
    });
    testsupport::clickPicture(main.MasterPasswordButton);
    EXPECT_EQ(Login::masterPassword, "Secret");
    EXPECT_TRUE(main.LockButton.Visible());

    // The save reached the disk under the password in force.
    EXPECT_TRUE(fileOpensUnder(accountFile(), "Secret"));
    EXPECT_EQ(Login::recoveryQuestions, std::vector<std::string>{"First pet?"});
}

}  // namespace
