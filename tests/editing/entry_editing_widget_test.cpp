// Adding, editing, renaming, removing and adding again as a user does it:
// through the main window's buttons, the add/edit window's controls and the
// modal runs, with the data file read back from disk after each save.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/window_store_controls.h"
#include "crypto/master_password_keys.h"
#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "editing/remove_confirm_dialog.h"
#include "framework/clock.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/category_list.h"
#include "store/category_popups.h"
#include "store/data_file.h"
#include "store/pref_dict.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "store/vault.h"
#include "support/picture_buttons.h"
#include "support/press.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

// Five of the values a store entry has, picked for comparison. The defaulted equality compares
// field by field, so a whole list can be checked in one EXPECT_EQ; notes, labels, subcategories
// and use counts are outside it.
struct Service {
    std::string name, category, username, password, updated;
    bool operator==(const Service&) const = default;
};

// Joins the store's parallel lists into one record per index. The loop is bounded by the names
// alone, so the other four lists must be at least as long as serviceNames.
std::vector<Service> services() {
    std::vector<Service> all;
    for (size_t i = 0; i < Store::serviceNames.size(); ++i)
        all.push_back({Store::serviceNames[i], Store::serviceCategories[i],
                       Store::serviceUsernames[i], Store::servicePasswords[i],
                       Store::serviceUpdateTimes[i]});
    return all;
}

class EntryEditingTest : public testsupport::WidgetTest {
protected:
    // The clock stands still unless a test advances it, so update times can be compared as exact
    // text. A save right after construction is stamped 3786825600, and one made after
    // advanceSeconds(60) is stamped 3786825660.
    EntryEditingTest() : clockInForce_(clock_) {
        clock_.setTotalSeconds(3786825600);
        // The former controls are remembered because the store keeps a pointer to controls_, a
        // member that dies with this fixture.
        previousControls_ = Store::setStoreControls(&controls_);
        Module1::clearServiceStore();
        Store::categoryList.clear();
        Module1::addBuiltInCategories();
        // Added after the built-in rows and before the sort, so the user's category takes its
        // sorted place. It is also the selected category, which is why the services added through
        // the window are expected under "Work".
        Store::categoryList.push_back("Work");
        Module1::sortCategories();
        Store::lastSelectedCategory = "Work";
        Store::lastSelectedService.clear();
        Store::isVaultLoaded = true;
        Store::enableAutoDistribution = false;
        Login::masterPassword = "correct horse";
        Store::accountPrefsFile = folder_.child("Prefs.txt");
        Editing::isAddFromDropBox = false;
        Editing::isAddFromFloater = false;
        Module1::rebuildCategoryPopups();
    }
    // Puts back the global state that outlives a test. The controls go first: this body runs
    // before the members are destroyed, so the store never holds a pointer to a dead controls_.
    ~EntryEditingTest() override {
        Store::setStoreControls(previousControls_);
        Store::accountPrefsFile = {};
        Store::isVaultLoaded = false;
        Module1::clearServiceStore();
    }

    // What the data file on disk holds: the services its vault loads.
    std::vector<Service> servicesOnDisk() {
        // Taken before the reload, because loading the vault replaces the very lists that
        // services() reads. The picked category is copied for the same reason, to be selected
        // again at the end.
        const std::vector<Service> inMemory = services();
        const std::string picked = Store::lastSelectedCategory;
        const std::string text = CommonModule::readEncryptedFile(Store::accountPrefsFile);
        EXPECT_FALSE(text.empty());
        // Emptied first, so that the values loaded next come from the file's text and not from
        // what an earlier load or save left in memory.
        Store::prefDict.clear();
        CommonModule::loadMasterNameValuePairs(text);
        // Decrypts with the hash of the current master password, so a test that changed
        // Login::masterPassword without saving would fail here. On success the live store holds
        // what the file held, and changes made in memory without a save are gone.
        EXPECT_TRUE(CommonModule::openCoreVault(
            Store::coreVaultBlock, Module1::hashMasterPassword(Login::masterPassword)));
        // Copied before the category list is touched, and returned as the file's content. The
        // check that follows compares sizes alone; the callers compare the values.
        std::vector<Service> onDisk = services();
        // The reload put the same services back; keep testing with them.
        EXPECT_EQ(onDisk.size(), inMemory.size());
        // The user's category, once, when no live service files it.
        if (std::find(Store::categoryList.begin(), Store::categoryList.end(), "Work") ==
            Store::categoryList.end())
            Store::categoryList.push_back("Work");
        Module1::sortCategories();
        Module1::rebuildCategoryPopups();
        // The shown picker keeps the person's category across the test's look.
        Module1::selectCategoryRow(picked);
        return onDisk;
    }

    // The main window shown with its buttons' pictures, as a person sees it.
    MainWindow& shownMain() {
        // The window is one shared instance that outlasts a test, while dressed_ belongs to the
        // fixture. The buttons therefore get their pictures once per test, and the window is shown
        // again only if it was hidden.
        MainWindow& main = MainWindow_ImplicitInstance();
        if (!dressed_) testsupport::dressPictureButtons();
        dressed_ = true;
        if (!main.Visible()) main.Show();
        return main;
    }

    static void type(fw::ui::TextField& field, const std::string& text) {
        testsupport::typeInto(field, text);
    }

    // The add button, then the user's typing and Save in the modal run.
    void addThroughTheWindow(const std::string& name, const std::string& user,
                             const std::string& password) {
        // Registered before the press, because the press opens the window and the modal run goes
        // on inside it. The captured references stay valid, since the run ends before this method
        // returns.
        dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
            EXPECT_EQ(w.Title(), "Add Service");
            EXPECT_EQ(w.SaveButton.Caption(), "Save");
            type(w.ServiceNameField, name);
            type(w.UsernameField, user);
            type(w.PasswordField, password);
            testsupport::click(w.SaveButton);
        });
        testsupport::clickPicture(shownMain().AddButton);
    }

    // Selects by setting the store's value and rebuilding the menu from it, without a press on the
    // picker. Tests call it again after servicesOnDisk(), which reloads the store and rebuilds the
    // popups.
    void selectInPicker(const std::string& name) {
        MainWindow& main = MainWindow_ImplicitInstance();
        Store::lastSelectedService = name;
        main.rebuildServiceMenu();
    }

    bool dressed_ = false;
    // Declared before clockInForce_, which is built from it: members are constructed in this order
    // and destroyed in reverse, so the clock in force never outlives the clock it refers to.
    fw::TestClock clock_;
    fw::ScopedClock clockInForce_;
    testsupport::TempFolder folder_;
    Store::WindowStoreControls controls_;
    Store::StoreControls* previousControls_ = nullptr;
};

// One story told in five saves, 60 seconds apart, so the last digits of the update times tell
// which save wrote an entry: 600, 660, 720, 780 and 840. A negative time marks a tombstone.
TEST_F(EntryEditingTest, AddEditRenameRemoveAndAddAgainAsAUserDoes) {
    shownMain();

    // Add: blank-only user name gets its marker; the password is trimmed.
    addThroughTheWindow("Bank", "   ", "  s3cret ");
    EXPECT_EQ(servicesOnDisk(),
              (std::vector<Service>{{"Bank", "Work", "NoUsername", "s3cret", "3786825600"}}));
    EXPECT_FALSE(AddServiceDialog_ImplicitInstance().Visible());

    // Edit: the window opens filled, the user changes the password.
    clock_.advanceSeconds(60);
    selectInPicker("Bank");
    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        EXPECT_EQ(w.Title(), "Edit Service");
        EXPECT_EQ(w.SaveButton.Caption(), "Update");
        EXPECT_EQ(w.ServiceNameField.Text(), "Bank");
        EXPECT_EQ(w.PasswordField.Text(), "s3cret");
        // The name is left alone, so this save changes the entry in place: still one service, with
        // the new password and a time 60 seconds later.
        testsupport::replaceText(w.PasswordField, "n3w");
        testsupport::click(w.SaveButton);
    });
    testsupport::clickPicture(shownMain().EditButton);
    EXPECT_EQ(servicesOnDisk(),
              (std::vector<Service>{{"Bank", "Work", "NoUsername", "n3w", "3786825660"}}));

    // Rename: a tombstone of the old name, the service appended.
    clock_.advanceSeconds(60);
    selectInPicker("Bank");
    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        // A changed name takes the other path. "Bank" stays at index 0 with its user name and
        // password but the negated time -3786825720, and "Bank 2" is appended with the same time,
        // positive.
        testsupport::replaceText(w.ServiceNameField, "Bank 2");
        testsupport::click(w.SaveButton);
    });
    testsupport::clickPicture(shownMain().EditButton);
    EXPECT_EQ(servicesOnDisk(),
              (std::vector<Service>{{"Bank", "Deleted", "NoUsername", "n3w", "-3786825720"},
                                    {"Bank 2", "Work", "NoUsername", "n3w", "3786825720"}}));

    // Remove with the confirmation's Yes.
    clock_.advanceSeconds(60);
    selectInPicker("Bank 2");
    dialogs.onModal<RemoveConfirmDialog>([&](RemoveConfirmDialog& w) {
        EXPECT_EQ(w.MessageText.Text(), "Permanently remove the service named: Bank 2?");
        testsupport::click(w.YesButton);
    });
    testsupport::clickPicture(shownMain().RemoveButton);
    // Unlike the rename's tombstone, this one has its user name and password overwritten with "O".
    // The older tombstone of "Bank" keeps its fields and its time.
    EXPECT_EQ(servicesOnDisk(),
              (std::vector<Service>{{"Bank", "Deleted", "NoUsername", "n3w", "-3786825720"},
                                    {"Bank 2", "Deleted", "O", "O", "-3786825780"}}));

    // Add the removed name again: its tombstone's entry is reused.
    clock_.advanceSeconds(60);
    // The lower-case name still finds the tombstone of "Bank 2". Index 1 is filled again, so the
    // list stays at two entries, and it takes the new letter case and a positive time.
    addThroughTheWindow("bank 2", "me", "pw");
    EXPECT_EQ(servicesOnDisk(),
              (std::vector<Service>{{"Bank", "Deleted", "NoUsername", "n3w", "-3786825720"},
                                    {"bank 2", "Work", "me", "pw", "3786825840"}}));
}

// Three names, each refused for its own reason: blank, an underscore, a double ampersand. Each
// round opens the window afresh and leaves it with Cancel, so no round depends on the one before.
TEST_F(EntryEditingTest, RefusedSavesKeepTheWindowOpenAndTheStoreUnchanged) {
    shownMain();
    Store::serviceNames.clear();
    const struct {
        const char* name;
        const char* message;
    } rows[] = {{"   ", "Please enter a service name."},
                {"a_b", "Underscores cannot be included in service names."},
                {"R&&D", "Double ampersands ('&&') cannot be included in a service name."}};
    for (const auto& row : rows) {
        dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
            // Set as a paste would leave it: typing could not, the key filter
            // swallows the underscore.
            w.ServiceNameField.setText(row.name);
            dialogs.expectMessage(row.message);
            testsupport::click(w.SaveButton);
            EXPECT_TRUE(w.Visible());
            // Nothing was typed here, yet after the refused save the field shows the marker for an
            // empty user name.
            EXPECT_EQ(w.UsernameField.Text(), "NoUsername");
            testsupport::click(w.CancelButton);
        });
        testsupport::clickPicture(shownMain().AddButton);
        EXPECT_TRUE(Store::serviceNames.empty()) << row.name;
        // The flag must drop when the window closes, even though no save succeeded.
        EXPECT_FALSE(Login::DialogOpen);
    }
}

// The texts of the category list's and the subcategory lists' built-in rows,
// typed as a category in any letter case, are refused as reserved.
TEST_F(EntryEditingTest, TheBuiltInRowsTextsAreRefusedAsCategories) {
    shownMain();
    Store::serviceNames.clear();
    for (const char* typed : {"all", "No Subcategory", "ALL SUBCATEGORIES"}) {
        dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
            type(w.ServiceNameField, "Bank");
            QLineEdit* category = w.ServiceCategoryComboBox.combo()->lineEdit();
            testsupport::typeInto(w.ServiceCategoryComboBox, "");
            // Selects and deletes what the field already holds, so that the text typed next stands
            // alone and is not added to a category filled in on opening.
            QTest::keyClick(category, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(category, Qt::Key_Backspace);
            testsupport::typeInto(w.ServiceCategoryComboBox, typed);
            // Makes sure the field holds exactly the typed letters before the save. Otherwise a
            // completed or leftover text could be what is refused.
            EXPECT_EQ(w.ServiceCategoryComboBox.Text(), typed);
            dialogs.expectMessage(
                "This is a reserved category name. Please enter a different category name.");
            testsupport::click(w.SaveButton);
            EXPECT_TRUE(w.Visible());
            testsupport::click(w.CancelButton);
        });
        testsupport::clickPicture(shownMain().AddButton);
        EXPECT_TRUE(Store::serviceNames.empty()) << typed;
        // Counts exact letters, so a built-in row that differs in case is not mistaken for the
        // refused text. A count above zero would mean the save had added the category before
        // refusing it.
        EXPECT_EQ(std::count(Store::categoryList.begin(), Store::categoryList.end(), typed), 0)
            << typed;
    }
}

// The constructor clears the selected service and this test picks none. Each message is expected
// before its press, since the press is what raises it.
TEST_F(EntryEditingTest, EditAndRemoveWithNothingSelectedSayWhy) {
    shownMain();
    dialogs.expectMessage("Nothing to edit.\r\rA valid service name has not been selected.");
    testsupport::clickPicture(shownMain().EditButton);
    dialogs.expectMessage("Nothing to remove.\r\rA valid service name has not been selected.");
    testsupport::clickPicture(shownMain().RemoveButton);
    EXPECT_FALSE(AddServiceDialog_ImplicitInstance().Visible());
}

TEST_F(EntryEditingTest, PurgeWithControlShiftRemovesOnlyTombstones) {
    shownMain();
    addThroughTheWindow("Live", "me", "pw");
    // A tombstone built by hand. An entry is one index across eleven parallel lists, so each of
    // them gets a value; leaving one out would shift later entries or leave a list too short.
    Store::serviceNames.push_back("Gone");
    Store::serviceTypes.push_back("Username/Password");
    Store::serviceUsernames.push_back("O");
    Store::servicePasswords.push_back("O");
    Store::serviceNotes.push_back("");
    Store::serviceCategories.push_back("Deleted");
    Store::serviceSubCategories.push_back("");
    Store::serviceWebAddresses.push_back("");
    Store::serviceUpdateTimes.push_back("-5");
    Store::serviceUseCounts.push_back(0);
    Store::serviceLastUseTimes.push_back("0");
    // The category alone must not decide. "Live" has a positive time and stays although it is
    // filed under "Deleted", while "Gone" goes because its time is -5.
    Store::serviceCategories[0] = "Deleted";  // live, filed under "Deleted" by its user
    testsupport::clickPicture(shownMain().RemoveButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Store::serviceNames, std::vector<std::string>{"Live"});
    // Read back from the file, this shows that the purge was saved as well as done in memory.
    EXPECT_EQ(servicesOnDisk().size(), 1u);
}

TEST_F(EntryEditingTest, EditOpensBesideTheMainWindowWithEveryFieldFilled) {
    MainWindow& main = shownMain();
    addThroughTheWindow("Note", "", "");
    // These values are set in memory after the save and are not on disk. A call to
    // servicesOnDisk() before the edit would lose them.
    Store::serviceTypes[0] = "account no/pin";
    Store::serviceNotes[0] = "line one\tline two";
    Store::serviceSubCategories[0] = "A/B/C";
    main.setLeft(300);
    main.setTop(200);
    selectInPicker("Note");
    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        EXPECT_EQ(w.UsernameTypeMenu.Text(), "Account No:");
        EXPECT_EQ(w.PasswordTypeMenu.Text(), "PIN:");
        // The store keeps line breaks in notes as tabs, and the window turns them back into
        // carriage returns.
        EXPECT_EQ(w.NotesField.Text(), "line one\rline two");
        // The subcategory "A/B/C" is split at its slashes: the first part fills one box, the
        // second the other, and "C" is shown in neither.
        EXPECT_EQ(w.CategoryMSBSubComboBox.Text(), "A");
        EXPECT_EQ(w.CategoryLSBSubComboBox.Text(), "B");
        EXPECT_TRUE(w.TextclipCheckBox.Value()) << "both markers, no address, some notes";
        // The window opens 20 to the right of and 20 below the main window, so with the main
        // window at 300 and 200 it should stand at 320 and 220.
        EXPECT_EQ(w.Left(), main.Left() + 20);
        EXPECT_EQ(w.Top(), main.Top() + 20);
        EXPECT_EQ(w.LastModifiedText.Text().rfind("Last Modified: ", 0), 0u);
        EXPECT_TRUE(Login::DialogOpen);
        testsupport::click(w.CancelButton);
    });
    testsupport::clickPicture(main.EditButton);
    EXPECT_FALSE(Login::DialogOpen);
}

// The refusal and the unmasking are independent: the message appears, and still the shared
// add/edit window has its password readable. The timer is fired by hand, so the test masks the
// password again without waiting.
TEST_F(EntryEditingTest, EditWithControlUnmasksEvenWithNothingSelected) {
    shownMain();
    dialogs.expectMessage("Nothing to edit.\r\rA valid service name has not been selected.");
    testsupport::clickPicture(shownMain().EditButton, Qt::ControlModifier);
    AddServiceDialog& w = AddServiceDialog_ImplicitInstance();
    EXPECT_EQ(w.PasswordField.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Single);
    w.DisplayPasswordTimer.fire();
    EXPECT_EQ(w.PasswordField.lineEdit()->echoMode(), QLineEdit::Password);
}

TEST_F(EntryEditingTest, SaveWithControlHeldKeepsTheWindowOpenForTheNextService) {
    shownMain();
    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        type(w.ServiceNameField, "First");
        // Control turns Save into save and go on: the service is stored, the name field is emptied
        // and the same modal run continues. The plain Save after "Second" is what ends it.
        testsupport::click(w.SaveButton, Qt::ControlModifier);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.ServiceNameField.Text(), "");
        type(w.ServiceNameField, "Second");
        testsupport::click(w.SaveButton);
    });
    testsupport::clickPicture(shownMain().AddButton);
    // Reading the file also reloads the store, so the names compared next are those that were
    // saved, in the order of the two saves.
    ASSERT_EQ(servicesOnDisk().size(), 2u);
    EXPECT_EQ(Store::serviceNames, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(EntryEditingTest, NoAndTheRemovalWindowsCloseBoxChangeNothing) {
    shownMain();
    addThroughTheWindow("Keep", "me", "pw");
    // Taken after a real save, as the state both refusals must preserve. A removal would show in
    // it as the category "Deleted", a negative time and "O" in two fields.
    const std::vector<Service> before = servicesOnDisk();
    selectInPicker("Keep");
    dialogs.onModal<RemoveConfirmDialog>(
        [](RemoveConfirmDialog& w) { testsupport::click(w.NoButton); });
    testsupport::clickPicture(shownMain().RemoveButton);
    selectInPicker("Keep");
    // Closing the window without an answer must count as No.
    dialogs.onModal<RemoveConfirmDialog>([](RemoveConfirmDialog& w) { w.Close(); });
    testsupport::clickPicture(shownMain().RemoveButton);
    EXPECT_EQ(servicesOnDisk(), before);
    EXPECT_FALSE(Login::DialogOpen);
}

}  // namespace
