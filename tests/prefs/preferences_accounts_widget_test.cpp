// The account group of the preferences window: a new account is an empty
// data file and a row in both account popups; a deletion, after the
// confirmation window's Yes, removes the one file the selected row names;
// every refusal changes nothing.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "framework/text.h"
#include "login/master_password_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "prefs/confirm_delete_dialog.h"
#include "prefs/preferences_dialog.h"
#include "prefs/prefs_fixture.h"
#include "prefs/prefs_state.h"
#include "store/session_state.h"
#include "support/press.h"

namespace {

using testsupport::click;
using testsupport::replaceText;
using testsupport::rowsOf;
using Rows = std::vector<std::string>;

// Shown for Default and for None, in any letter case, since both names stand for fixed rows of the
// login popup.
constexpr const char* kReserved =
    "You cannot overwrite the 'Default' (or 'None') user login account - please choose a "
    "different name.";
constexpr const char* kEmpty = "Please enter a name for the new user login account.";
constexpr const char* kExists =
    "This user login account already exists - please choose a different name.";
// Typed characters are filtered by the field itself, so this message is reached by pasting.
constexpr const char* kCharacters =
    "The name of a user login account can hold only the letters a to z and A to Z, the digits "
    "and blanks - please choose a different name.";

class PreferencesAccountsTest : public testsupport::PrefsRunTest {
protected:
    // Names the file an account is kept in, Prefs- and the account's name with .txt; it does not
    // create it, so tests use it to check absence as well.
    fw::FolderItem accountFile(const std::string& name) const {
        return prefFolder().child("Prefs-" + name + ".txt");
    }
    // The login window has a popup of its own that must follow each addition and deletion, so the
    // tests compare it beside the one in the preferences.
    static fw::ui::PopupMenu& loginPopup() {
        return MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu;
    }
    // Types name into the field and presses "+".
    void add(const std::string& name) {
        inPreferences([&](PreferencesDialog& w) {
            replaceText(w.UserAccountField, name);
            click(w.AddUserAccountButton);
            w.Close();
        });
    }
    // Presses "-" with the row selected; answer acts in the confirmation.
    void deleteRow(const std::string& row, std::function<void(ConfirmDeleteDialog&)> answer) {
        dialogs.onModal<PreferencesDialog>([&](PreferencesDialog& w) {
            testsupport::choosePopupRow(w.UserAccountPopupMenu, row);
            click(w.DeleteUserAccountButton);
            w.Close();
        });
        dialogs.onModal<ConfirmDeleteDialog>(std::move(answer));
        EXPECT_TRUE(
            testsupport::chooseMenuItem(MainWindow_ImplicitInstance(), "Edit", "Preferences..."));
    }
    // Puts the fixed rows before the given accounts: Default, then None in a portable build. The
    // preferences popup has no such rows, so there the accounts are compared on their own.
    Rows loginRows(Rows named) const {
        Rows rows{"Default"};
        if (App::portableBuild) rows.push_back("None");
        rows.insert(rows.end(), named.begin(), named.end());
        return rows;
    }
};

TEST_F(PreferencesAccountsTest, AnAddedAccountIsAnEmptyFileAndTheLastRowOfBothPopups) {
    launchNew();
    add("Bob Smith 2");
    ASSERT_TRUE(accountFile("Bob Smith 2").exists());
    // The new file has no content yet. The first login into the account writes to it.
    EXPECT_EQ(accountFile("Bob Smith 2").length(), 0);
    EXPECT_EQ(rowsOf(prefs().UserAccountPopupMenu), Rows{"Bob Smith 2"});
    EXPECT_EQ(prefs().UserAccountPopupMenu.Text(), "Bob Smith 2");
    EXPECT_EQ(prefs().UserAccountField.Text(), "");
    // The blanks at both ends belong to the name, in the file as in the popups, so " carol " and
    // "carol" would be different names.
    add(" carol ");
    EXPECT_TRUE(accountFile(" carol ").exists()) << "blanks are kept as typed";
    EXPECT_EQ(rowsOf(prefs().UserAccountPopupMenu), (Rows{"Bob Smith 2", " carol "}));
    EXPECT_EQ(prefs().UserAccountPopupMenu.ListIndex(), 1);
    EXPECT_EQ(rowsOf(loginPopup()), loginRows({"Bob Smith 2", " carol "}));
}

// After Bob exists, bob and BOB are refused too: the check ignores letter case, although Linux
// would allow files for all three.
TEST_F(PreferencesAccountsTest, RefusedNamesChangeNothing) {
    launchNew();
    add("Bob");
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"Default", kReserved}, {"DEFAULT", kReserved}, {"none", kReserved}, {"NoNe", kReserved},
        {"Bob", kExists},       {"bob", kExists},       {"BOB", kExists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message comes up during the click on "+", so it has to be announced before the
        // window is opened.
        dialogs.expectMessage(c.message);
        inPreferences([&](PreferencesDialog& w) {
            replaceText(w.UserAccountField, c.name);
            click(w.AddUserAccountButton);
            EXPECT_EQ(w.UserAccountField.Text(), c.name) << "the field keeps the name";
            w.Close();
        });
        EXPECT_EQ(rowsOf(prefs().UserAccountPopupMenu), Rows{"Bob"});
        EXPECT_EQ(rowsOf(loginPopup()), loginRows({"Bob"}));
    }
    // On a file system that tells letter case apart this shows that the refusal came before a file
    // was made.
    EXPECT_FALSE(accountFile("bob").exists());
    EXPECT_FALSE(accountFile("Default").exists());

    dialogs.expectMessage(kEmpty);
    inPreferences([&](PreferencesDialog& w) {
        testsupport::cutAll(w.UserAccountField);
        click(w.AddUserAccountButton);
        w.Close();
    });
}

// Pasting gets past the filter on typed keys, so the "+" button has to check the characters again.
TEST_F(PreferencesAccountsTest, APastedNameWithOtherCharactersIsRefused) {
    launchNew();
    for (const char* pasted : {"a-b", "../x", "x.y", "tab\there"}) {
        SCOPED_TRACE(pasted);
        dialogs.expectMessage(kCharacters);
        inPreferences([&](PreferencesDialog& w) {
            testsupport::cutAll(w.UserAccountField);
            QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
            QTest::keyClick(w.UserAccountField.lineEdit(), Qt::Key_V, Qt::ControlModifier);
            // Makes sure that the paste reached the field unchanged; otherwise the refusal below
            // could be the one for an empty name.
            EXPECT_EQ(w.UserAccountField.Text(), pasted);
            click(w.AddUserAccountButton);
            w.Close();
        });
    }
    EXPECT_EQ(prefs().UserAccountPopupMenu.ListCount(), 0);
    EXPECT_EQ(rowsOf(loginPopup()), loginRows({}));
    // Counts the files whose first six characters are "Prefs-", the mark of an account file. The
    // comparison adds 1 or 0, and other files in the folder do not matter.
    int files = 0;
    for (const fw::FolderItem& item : prefFolder().items())
        files += fw::left(item.name(), 6) == "Prefs-";
    EXPECT_EQ(files, 0);
}

TEST_F(PreferencesAccountsTest, AFileThatCannotBeCreatedIsReportedAndChangesNoPopup) {
    launchNew();
    // Points the window at a folder that does not exist, so creating the account's file in it must
    // fail.
    MainWindow_ImplicitInstance().PrefFolderFolderItem = prefFolder().child("gone");
    dialogs.allowAnyMessages();
    add("Bob");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Searching backwards from position 0 is a test for the start of the text, so whatever follows
    // the first sentence may vary.
    EXPECT_EQ(dialogs.messages()[0].rfind("The user login account could not be created.", 0), 0u)
        << dialogs.messages()[0];
    EXPECT_EQ(prefs().UserAccountPopupMenu.ListCount(), 0);
    EXPECT_EQ(rowsOf(loginPopup()), loginRows({}));
}

TEST_F(PreferencesAccountsTest, TheNameFieldLetsInOnlyLettersDigitsAndTheBlank) {
    launchNew();
    inPreferences([&](PreferencesDialog& w) {
        testsupport::typeInto(w.UserAccountField, "aZ9 -./_#Q");
        // Of the ten typed characters the five between the blank and the Q are dropped, and the
        // blank stays.
        EXPECT_EQ(w.UserAccountField.Text(), "aZ9 Q");
        // The editing keys still work: Backspace and the arrows.
        QTest::keyClick(w.UserAccountField.lineEdit(), Qt::Key_Left);
        // Left puts the caret between the blank and the Q, so Backspace takes the blank away.
        QTest::keyClick(w.UserAccountField.lineEdit(), Qt::Key_Backspace);
        EXPECT_EQ(w.UserAccountField.Text(), "aZ9Q");
        // Four characters are there and 24 more are typed, which would make 28; the field stops at
        // 20.
        testsupport::typeInto(w.UserAccountField, "0123456789abcdefghijklmn");
        EXPECT_EQ(fw::len(w.UserAccountField.Text()), 20) << "at most 20 characters";
        w.Close();
    });
}

TEST_F(PreferencesAccountsTest, YesDeletesOnlyTheSelectedAccountsFile) {
    // The files are written before the first launch, so the folder has to be made here.
    ASSERT_TRUE(prefFolder().createAsFolder());
    // Two accounts Linux tells apart by letter case alone, made outside.
    fw::writeFileAtomically(accountFile("bob"), "");
    fw::writeFileAtomically(accountFile("Bob"), "");
    // Its name lacks the Prefs- start, so it is no account: it appears in no popup and must
    // outlast both deletions.
    fw::writeFileAtomically(prefFolder().child("Backups-keep.txt"), "x");
    launchNew();
    ASSERT_EQ(rowsOf(prefs().UserAccountPopupMenu), (Rows{"Bob", "bob"}));
    deleteRow("bob", [](ConfirmDeleteDialog& w) {
        EXPECT_EQ(w.Title(), "Confirm User Data Deletion");
        // No is the default button, so pressing Return without reading does not delete.
        EXPECT_TRUE(w.NoButton.Default());
        click(w.YesButton);
    });
    // The consent is used up by the deletion. Left standing, it could count as the answer to the
    // next question.
    EXPECT_FALSE(Prefs::deleteUserConfirmed);
    EXPECT_FALSE(accountFile("bob").exists());
    EXPECT_TRUE(accountFile("Bob").exists()) << "only the selected row's file";
    EXPECT_EQ(rowsOf(prefs().UserAccountPopupMenu), Rows{"Bob"});
    EXPECT_EQ(prefs().UserAccountPopupMenu.ListIndex(), 0) << "the last row is selected";
    EXPECT_EQ(rowsOf(loginPopup()), loginRows({"Bob"}));
    EXPECT_GE(dialogs.beeps(), 1);

    deleteRow("Bob", [](ConfirmDeleteDialog& w) { click(w.YesButton); });
    EXPECT_FALSE(accountFile("Bob").exists());
    EXPECT_EQ(prefs().UserAccountPopupMenu.ListCount(), 0);
    EXPECT_TRUE(prefFolder().child("Backups-keep.txt").exists());

    // With no row left there is nothing to confirm, so "-" answers with a message and no
    // confirmation window is expected.
    dialogs.expectMessage("No user login account is selectable for deletion.");
    inPreferences([&](PreferencesDialog& w) {
        click(w.DeleteUserAccountButton);
        w.Close();
    });
}

TEST_F(PreferencesAccountsTest, NoReturnAndTheCloseBoxDeleteNothing) {
    ASSERT_TRUE(prefFolder().createAsFolder());
    fw::writeFileAtomically(accountFile("Ann"), "");
    fw::writeFileAtomically(accountFile("Zed"), "");
    launchNew();
    // Three ways to leave the confirmation without a Yes. Each must leave the files, both popups
    // and the flag as they were, so the next case starts from the same two accounts.
    const struct {
        const char* how;
        std::function<void(ConfirmDeleteDialog&)> answer;
    } cases[] = {
        {"No", [](ConfirmDeleteDialog& w) { click(w.NoButton); }},
        {"Return", [](ConfirmDeleteDialog& w) { testsupport::pressKey(w, Qt::Key_Return); }},
        {"close box", [](ConfirmDeleteDialog& w) { w.Close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        deleteRow("Ann", c.answer);
        EXPECT_TRUE(accountFile("Ann").exists());
        EXPECT_EQ(rowsOf(prefs().UserAccountPopupMenu), (Rows{"Ann", "Zed"}));
        EXPECT_EQ(rowsOf(loginPopup()), loginRows({"Ann", "Zed"}));
        EXPECT_FALSE(Prefs::deleteUserConfirmed);
    }
    // After its close box a new confirmation window asks the next time.
    deleteRow("Ann", [](ConfirmDeleteDialog& w) { click(w.YesButton); });
    EXPECT_FALSE(accountFile("Ann").exists());
}

// A row named like a version 1.0 backup is listed among the accounts but is protected: the
// confirmation is asked and answered with Yes, and still the file and the row remain.
TEST_F(PreferencesAccountsTest, AVersionOneBackupRowIsNeverDeleted) {
    ASSERT_TRUE(prefFolder().createAsFolder());
    const std::string backup = "v1.0 Backup 0930 5Mar2024";
    fw::writeFileAtomically(accountFile(backup), "old");
    fw::writeFileAtomically(accountFile("Ann"), "");
    launchNew();
    deleteRow(backup, [](ConfirmDeleteDialog& w) { click(w.YesButton); });
    EXPECT_TRUE(accountFile(backup).exists());
    EXPECT_EQ(prefs().UserAccountPopupMenu.ListCount(), 2);
    EXPECT_EQ(prefs().UserAccountPopupMenu.Text(), prefs().UserAccountPopupMenu.List(1))
        << "only the selection moves to the last row";
}

TEST_F(PreferencesAccountsTest, TheFirstLoginIntoANewAccountAsksForANewMasterPassword) {
    launchNew();
    add("Carol");
    // The added account is now known by its file alone, which is how the login window of the next
    // launch has to find it.
    restart();
    // Set inside the handler, because a set-up window that never opened would otherwise go
    // unnoticed here.
    bool setUpAsked = false;
    dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
        testsupport::choosePopupRow(w.UserAccountPopupMenu, "Carol");
        // The account's own name is entered as the password. It gets the user past this window,
        // but the set-up window then asks for a real one.
        replaceText(w.MasterPasswordField, "Carol");
        click(w.EnterButton);
    });
    dialogs.onModal<MasterRecoveryEntryDialog>([&](MasterRecoveryEntryDialog& w) {
        setUpAsked = true;
        replaceText(w.MasterPasswordField, "Carol's own 7");
        click(w.SaveButton);
    });
    dialogs.allowAnyMessages();
    // Opens the login, so it comes after both handlers: the first picks the account and the second
    // saves the new master password.
    launch();
    EXPECT_TRUE(setUpAsked) << "the account's name is no password to keep";
    EXPECT_EQ(Login::masterPassword, "Carol's own 7");
    // The file was empty when the account was added, so a length above zero shows that the new
    // account's data has been saved.
    EXPECT_GT(accountFile("Carol").length(), 0);
    EXPECT_FALSE(prefs().UserAccountGroupBox.Enabled()) << "accounts are managed from Default";
}

}  // namespace
