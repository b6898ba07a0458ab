// The store's window writes on the real windows: each write method sets the
// control it names and each read method reads it; and the defaults and a
// loaded data file leave the preference controls as the loader decided.
#include "app/window_store_controls.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "app/monitor_dialog.h"
#include "util/shell_state.h"
#include "mainwindow/splash_dialog.h"
#include "delivery/floater_window.h"
#include "distribution/auto_distribution_dialog.h"
#include "editing/add_service_dialog.h"
#include "framework/clock.h"
#include "login/master_password_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "login/master_recovery_user_dialog.h"
#include "mainwindow/main_window.h"
#include "misc/quick_start_dialog.h"
#include "onlinesync/online_sync_dialog.h"
#include "prefs/preferences_dialog.h"
#include "store/data_file_loader.h"
#include "store/default_preferences.h"
#include "store/load_test_support.h"
#include "store/pref_dict.h"
#include "support/widget_fixture.h"

namespace {

using Picker = Store::StoreControls::PickerWindow;
using Rows = std::vector<std::string>;
// A string copy of the marker row, so that it can stand in a Rows list and be compared as text.
const std::string kSeparator = Store::StoreControls::kCategorySeparatorRow;

// A template, so that the combo box and the popup menus can share it; a control needs only
// ListCount() and List(). It reads the control itself, which keeps the check apart from the read
// methods under test.
template <class List>
Rows rowsOf(const List& list) {
    Rows rows;
    for (int row = 0; row < list.ListCount(); ++row)
        rows.push_back(list.List(row));
    return rows;
}

// The load state is reset on both sides of each test, so values left by an earlier test cannot
// decide this one and nothing leaks into the next.
class WindowStoreControlsTest : public testsupport::WidgetTest {
protected:
    // clock_ is declared before clockInForce_, so it is built first and destroyed last. Swapping
    // the two members would hand the scoped clock an object that does not exist yet.
    WindowStoreControlsTest() : clockInForce_(clock_) { loadtest::resetLoadState(); }
    ~WindowStoreControlsTest() override { loadtest::resetLoadState(); }

    // Called directly and not installed as the store's controls, so a test here exercises the
    // methods alone, with no loader in between.
    Store::WindowStoreControls controls;

private:
    fw::TestClock clock_{3786825600.0};
    fw::ScopedClock clockInForce_;
};

// The cases run in table order on the same windows, and some lean on the one before: the unknown
// button style must leave the "Sketch" just chosen, and the floater's category row must leave the
// main window's row 2. Keep such pairs together when adding or moving cases.
TEST_F(WindowStoreControlsTest, EachWriteSetsTheControlItNames) {
    MainWindow& main = MainWindow_ImplicitInstance();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    AddServiceDialog& editor = AddServiceDialog_ImplicitInstance();
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    MasterRecoveryUserDialog& recovery = MasterRecoveryUserDialog_ImplicitInstance();
    MasterRecoveryEntryDialog& setup = MasterRecoveryEntryDialog_ImplicitInstance();
    SplashDialog& splash = SplashDialog_ImplicitInstance();
    PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
    AutoDistributionDialog& distribution = AutoDistributionDialog_ImplicitInstance();
    QuickStartDialog& quickStart = QuickStartDialog_ImplicitInstance();
    OnlineSyncDialog& online = OnlineSyncDialog_ImplicitInstance();
    auto& c = controls;

    // Each case pairs a write through the controls with a check on the window itself, so a method
    // that sets the wrong window is caught. The window positions are distinct numbers, 150 to 153
    // and 170 to 173, for the same reason.
    const struct {
        const char* name;
        std::function<void()> write;
        std::function<void()> check;
    } cases[] = {
        {"main left", [&] { c.setMainWindowLeft(150); }, [&] { EXPECT_EQ(main.Left(), 150); }},
        {"main top", [&] { c.setMainWindowTop(170); }, [&] { EXPECT_EQ(main.Top(), 170); }},
        {"floater left", [&] { c.setFloaterWindowLeft(151); },
         [&] { EXPECT_EQ(floater.Left(), 151); }},
        {"floater top", [&] { c.setFloaterWindowTop(171); },
         [&] { EXPECT_EQ(floater.Top(), 171); }},
        {"add left", [&] { c.setAddWindowLeft(152); }, [&] { EXPECT_EQ(editor.Left(), 152); }},
        {"add top", [&] { c.setAddWindowTop(172); }, [&] { EXPECT_EQ(editor.Top(), 172); }},
        {"login left", [&] { c.setLoginWindowLeft(153); }, [&] { EXPECT_EQ(login.Left(), 153); }},
        {"login top", [&] { c.setLoginWindowTop(173); }, [&] { EXPECT_EQ(login.Top(), 173); }},
        {"login slide", [&] { c.startLoginMoveTimer(); },
         [&] {
             // The timer is switched off again after the check, so it cannot go on moving the
             // login window while the remaining cases run.
             EXPECT_EQ(login.MasterPasswordDialogMoveTimer.mode(), fw::Timer::Mode::Multiple);
             login.MasterPasswordDialogMoveTimer.setMode(fw::Timer::Mode::Off);
         }},
        {"recovery button", [&] { c.setRecoveryButtonVisible(true); },
         [&] { EXPECT_TRUE(login.MasterPasswordRecoveryButton.Visible()); }},
        {"recovery button hidden", [&] { c.setRecoveryButtonVisible(false); },
         [&] { EXPECT_FALSE(login.MasterPasswordRecoveryButton.Visible()); }},
        {"account popup", [&] { c.setUserAccountPopupEnabled(false); },
         [&] { EXPECT_FALSE(login.UserAccountPopupMenu.Enabled()); }},
        {"login progress", [&] { c.setLoginProgressValue(42); },
         [&] { EXPECT_EQ(login.ServiceLoadProgressBar.Value(), 42); }},
        {"login progress shown", [&] { c.setLoginProgressVisible(true); },
         [&] { EXPECT_TRUE(login.ServiceLoadProgressBar.Visible()); }},
        {"login status", [&] { c.setLoginStatusText("Status: Loading data..."); },
         [&] { EXPECT_EQ(login.StatusText.Text(), "Status: Loading data..."); }},
        {"recovery status", [&] { c.setRecoveryStatusText("Loading services ( 50% )"); },
         [&] { EXPECT_EQ(recovery.StatusText.Text(), "Loading services ( 50% )"); }},
        {"question field", [&] { c.setQuestionFieldText("Pet?"); },
         [&] { EXPECT_EQ(setup.QuestionField.Text(), "Pet?"); }},
        {"answer field", [&] { c.setAnswerFieldText("Rex"); },
         [&] { EXPECT_EQ(setup.AnswerField.Text(), "Rex"); }},
        {"clue row", [&] { c.addQuestionAnswerRow("Town?", "Ely"); },
         [&] {
             // The new row is looked for at the end, so the case does not depend on how many rows
             // the list had before.
             const int last = setup.QuestionAnswerListBox.ListCount() - 1;
             // Guards the Cell() calls against a row of -1 if nothing was added. A failed ASSERT
             // leaves only this lambda; the loop goes on with the next case.
             ASSERT_GE(last, 0);
             EXPECT_EQ(setup.QuestionAnswerListBox.Cell(last, 0), "Town?");
             EXPECT_EQ(setup.QuestionAnswerListBox.Cell(last, 1), "Ely");
         }},
        {"clue list cleared", [&] { c.clearQuestionAnswerList(); },
         [&] { EXPECT_EQ(setup.QuestionAnswerListBox.ListCount(), 0); }},
        {"splash status", [&] { c.setSplashStatusText("Loading preferences..."); },
         [&] { EXPECT_EQ(splash.StatusText.Text(), "Loading preferences..."); }},
        {"splash progress", [&] { c.setSplashProgressValue(37); },
         [&] { EXPECT_EQ(splash.LoadingProgressBar.Value(), 37); }},
        {"skin", [&] { c.selectSkinRow(1); }, [&] { EXPECT_EQ(prefs.SkinMenu.ListIndex(), 1); }},
        {"generator hexadecimal", [&] { c.setPasswordGeneratorRadio("Hexadecimal"); },
         [&] { EXPECT_TRUE(prefs.HexadecimalRadioButton.Value()); }},
        {"generator numeric", [&] { c.setPasswordGeneratorRadio("Numeric"); },
         [&] { EXPECT_TRUE(prefs.NumericRadioButton.Value()); }},
        {"generator alphanumeric", [&] { c.setPasswordGeneratorRadio("Alphanumeric"); },
         [&] { EXPECT_TRUE(prefs.AlphanumericRadioButton.Value()); }},
        {"password size", [&] { c.setPasswordSizeFieldText("20"); },
         [&] { EXPECT_EQ(prefs.PasswordSizeField.Text(), "20"); }},
        {"transfer timed paste", [&] { c.setTransferTypeRadio("TimedPaste"); },
         [&] { EXPECT_TRUE(prefs.TimedPasteRadioButton.Value()); }},
        {"transfer drag and drop", [&] { c.setTransferTypeRadio("DragAndDrop"); },
         [&] { EXPECT_TRUE(prefs.DragAndDropRadioButton.Value()); }},
        {"transfer clipboard", [&] { c.setTransferTypeRadio("CopyToClipboard"); },
         [&] { EXPECT_TRUE(prefs.CopyToClipboardRadioButton.Value()); }},
        {"timed paste", [&] { c.setTimedPasteFieldText("5"); },
         [&] { EXPECT_EQ(prefs.TimedPasteField.Text(), "5"); }},
        {"auto-enter on", [&] { c.setAutoEnterKeyPressCheckBox(true); },
         [&] { EXPECT_TRUE(prefs.AutoEnterKeyPressCheckBox.Value()); }},
        {"auto-enter off", [&] { c.setAutoEnterKeyPressCheckBox(false); },
         [&] { EXPECT_FALSE(prefs.AutoEnterKeyPressCheckBox.Value()); }},
        {"button style", [&] { c.selectButtonStyleRow("sketch"); },
         [&] { EXPECT_EQ(prefs.ButtonStyleMenu.Text(), "Sketch"); }},
        {"unknown button style keeps the row", [&] { c.selectButtonStyleRow("Origami"); },
         [&] { EXPECT_EQ(prefs.ButtonStyleMenu.Text(), "Sketch"); }},
        {"transparency", [&] { c.setTransparencySlider(3); },
         [&] { EXPECT_EQ(prefs.TransparencySlider.Value(), 3); }},
        {"auto-distribution", [&] { c.setEnableAutoDistributionCheckBox(true); },
         [&] { EXPECT_TRUE(distribution.EnableAutoDistributionCheckBox.Value()); }},
        {"news on launch: the quick start's box, not the preferences'",
         [&] {
             // The two boxes share a name in different windows. Setting the preferences' one to
             // true first means that a write of false to the wrong window would show in the check.
             prefs.GetNewsOnLaunchCheckBox.setValue(true);
             c.setGetNewsOnLaunchCheckBox(false);
         },
         [&] {
             EXPECT_FALSE(quickStart.GetNewsOnLaunchCheckBox.Value());
             EXPECT_TRUE(prefs.GetNewsOnLaunchCheckBox.Value());
         }},
        {"online user name", [&] { c.setOnlineSyncUsernameField("alice"); },
         [&] { EXPECT_EQ(online.UsernameField.Text(), "alice"); }},
        {"online password", [&] { c.setOnlineSyncPasswordField("s3cret"); },
         [&] { EXPECT_EQ(online.PasswordField.Text(), "s3cret"); }},
        {"online PIN", [&] { c.setOnlineEncryptPasswordField("1,2,3"); },
         [&] { EXPECT_EQ(online.EncryptPasswordField.Text(), "1,2,3"); }},
        {"sync every day", [&] { c.setSyncEveryDayCheckBox(true); },
         [&] { EXPECT_TRUE(online.SyncEveryDayCheckBox.Value()); }},
        {"sync time", [&] { c.selectSyncTimeRow(2); },
         [&] { EXPECT_EQ(online.SyncTimePopupMenu.ListIndex(), 2); }},
        {"editor combo",
         [&] {
             // Rows count from 0, so 1 selects "Unsorted". The doubled ampersand must come back as
             // it was given and not be taken for a shortcut mark.
             c.setEditorCategoryComboRows({"Bookmark", "Unsorted", "R&&D"}, 1);
         },
         [&] {
             EXPECT_EQ(rowsOf(editor.ServiceCategoryComboBox),
                       (Rows{"Bookmark", "Unsorted", "R&&D"}));
             EXPECT_EQ(editor.ServiceCategoryComboBox.ListIndex(), 1);
         }},
        {"editor combo without a selection",
         [&] {
             // -1 stands for no selection. The case before left row 1 selected, so this also shows
             // that the old selection does not survive a refill.
             c.setEditorCategoryComboRows({"Bookmark", "Work"}, -1);
         },
         [&] {
             EXPECT_EQ(rowsOf(editor.ServiceCategoryComboBox), (Rows{"Bookmark", "Work"}));
             EXPECT_EQ(editor.ServiceCategoryComboBox.ListIndex(), -1);
         }},
        {"editor popup",
         [&] {
             // The extra row proves that filling replaces the old rows: with a plain append,
             // "Stale" would still be first in the list read back.
             editor.ServiceCategoryPopupMenu.AddRow("Stale");
             c.setEditorCategoryPopupRows({"Bookmark", "Work"});
         },
         [&] {
             EXPECT_EQ(rowsOf(editor.ServiceCategoryPopupMenu), (Rows{"Bookmark", "Work"}));
             EXPECT_EQ(editor.ServiceCategoryPopupMenu.ListIndex(), -1);
         }},
        {"floater category rows",
         [&] {
             // Besides testing the fill, this gives the floater the rows that the later floater
             // selection needs; its row 1 is "CXDistribution".
             c.setCategoryPopupRows(Picker::Floater, {"All", "CXDistribution", "Work"});
         },
         [&] {
             EXPECT_EQ(rowsOf(floater.CategoryPopupMenu), (Rows{"All", "CXDistribution", "Work"}));
         }},
        {"main category row", [&] { c.selectCategoryPopupRow(Picker::Main, 2); },
         [&] { EXPECT_EQ(main.CategoryPopupMenu.ListIndex(), 2); }},
        {"floater category row", [&] { c.selectCategoryPopupRow(Picker::Floater, 1); },
         [&] {
             EXPECT_EQ(floater.CategoryPopupMenu.ListIndex(), 1);
             // The main popup must still be at row 2 from the case before, which shows that the
             // picker argument keeps the two windows apart.
             EXPECT_EQ(main.CategoryPopupMenu.ListIndex(), 2);
         }},
        {"main service row",
         [&] {
             // The service menu gets its rows directly, so that the selection is the only thing
             // tested. Row 1 is "Mail", not the first row, which a default selection might hit.
             main.ServiceMenu.AddRow("Bank");
             main.ServiceMenu.AddRow("Mail");
             c.selectServiceMenuRow(Picker::Main, 1);
         },
         [&] { EXPECT_EQ(main.ServiceMenu.ListIndex(), 1); }},
        {"floater service row",
         [&] {
             // The floater has a service menu of its own, so it needs a row of its own before
             // index 0 can be selected.
             floater.ServiceMenu.AddRow("Bank");
             c.selectServiceMenuRow(Picker::Floater, 0);
         },
         [&] { EXPECT_EQ(floater.ServiceMenu.ListIndex(), 0); }},
    };
    // The main popup's rows, which the row selections above use.
    main.CategoryPopupMenu.AddRow("All");
    main.CategoryPopupMenu.AddRow("Bookmark");
    // Three rows give the indexes 0 to 2, and the main window case selects the last of them. They
    // must be in place before the loop starts, not before the table, since the table only stores
    // the lambdas.
    main.CategoryPopupMenu.AddRow("Work");
    // Each check follows its write at once, because later cases write the same control again, as
    // with the recovery button shown and then hidden. The trace adds the case's name to a failure,
    // which would otherwise not tell the cases apart.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testCase.write();
        testCase.check();
    }
}

TEST_F(WindowStoreControlsTest, SeparatorRowShowsAsADisabledDashAndReadsBack) {
    MainWindow& main = MainWindow_ImplicitInstance();
    main.CategoryPopupMenu.AddRow("Stale");
    // A selection is made on the old row so that the -1 expected below proves that filling the
    // popup drops it.
    main.CategoryPopupMenu.setListIndex(0);
    // The marker stands at index 2 with ordinary rows on both sides, so the checks can compare it
    // with its neighbour at index 3.
    const Rows rows{"All", "CXDistribution", kSeparator, "R&&D", "Work"};

    controls.setCategoryPopupRows(Picker::Main, rows);

    // The read gives the marker back and not the dash the user sees, so rows read from the main
    // popup can be handed on without losing the separator.
    EXPECT_EQ(controls.mainCategoryPopupRows(), rows);
    EXPECT_EQ(main.CategoryPopupMenu.ListIndex(), -1);
    // The Qt combo box is asked directly, as the rows read back say nothing about how an entry
    // looks or whether it can be chosen.
    QComboBox& combo = *main.CategoryPopupMenu.combo();
    EXPECT_EQ(combo.itemText(2).toStdString(), "-");
    EXPECT_FALSE(combo.model()->flags(combo.model()->index(2, 0)) & Qt::ItemIsEnabled);
    // The row after the separator must stay enabled; without this check, a popup with each row
    // disabled would pass the one above.
    EXPECT_TRUE(combo.model()->flags(combo.model()->index(3, 0)) & Qt::ItemIsEnabled);
    EXPECT_EQ(combo.itemText(3).toStdString(), "R&&D") << "a category shows as typed";
}

TEST_F(WindowStoreControlsTest, EachReadReadsTheControlItNames) {
    MainWindow& main = MainWindow_ImplicitInstance();
    AddServiceDialog& editor = AddServiceDialog_ImplicitInstance();
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    SplashDialog& splash = SplashDialog_ImplicitInstance();
    OnlineSyncDialog& online = OnlineSyncDialog_ImplicitInstance();

    // The area is given as left, top, width and height. The top of 25 is neither added to the
    // height nor taken from it: 775 is expected, not 800 or 750.
    screen.area = {0, 25, 1280, 775};
    EXPECT_EQ(controls.screenAvailableWidth(), 1280);
    EXPECT_EQ(controls.screenAvailableHeight(), 775);

    // The three windows get different numbers, 61 to 63 across and 81 to 83 down, so reading the
    // wrong window or mixing up left and top gives a wrong value.
    main.setLeft(61);
    main.setTop(81);
    editor.setLeft(62);
    editor.setTop(82);
    login.setLeft(63);
    login.setTop(83);
    EXPECT_EQ(controls.mainWindowLeft(), 61);
    EXPECT_EQ(controls.mainWindowTop(), 81);
    EXPECT_EQ(controls.addWindowLeft(), 62);
    EXPECT_EQ(controls.addWindowTop(), 82);
    EXPECT_EQ(controls.loginWindowLeft(), 63);
    EXPECT_EQ(controls.loginWindowTop(), 83);

    for (const char* row : {"All", "Work"})
        main.CategoryPopupMenu.AddRow(row);
    for (const char* row : {"Bank", "R&&D Lab"})
        main.ServiceMenu.AddRow(row);
    // Row 1 is chosen in both menus, so a read that returned the first row regardless of the
    // selection would fail.
    main.CategoryPopupMenu.setListIndex(1);
    main.ServiceMenu.setListIndex(1);
    EXPECT_EQ(controls.categoryPopupText(), "Work");
    // The text is expected with both ampersands, because a service name must be read as stored to
    // match the store's own entry.
    EXPECT_EQ(controls.servicePopupText(), "R&&D Lab");
    EXPECT_EQ(controls.mainCategoryPopupRows(), (Rows{"All", "Work"}));
    EXPECT_EQ(controls.mainServiceMenuRows(), (Rows{"Bank", "R&&D Lab"}));

    // The two bars get maximums that differ from each other, so a read that went to the other bar
    // would be noticed.
    login.ServiceLoadProgressBar.setMaximum(250);
    splash.LoadingProgressBar.setMaximum(300);
    EXPECT_EQ(controls.loginProgressMaximum(), 250);
    EXPECT_EQ(controls.splashProgressMaximum(), 300);

    // Count and text are compared with the dialog's own menu and not with fixed values, so the
    // test holds when the offered times change.
    EXPECT_EQ(controls.syncTimeRowCount(), online.SyncTimePopupMenu.ListCount());
    // Stops the test before row 1 is read if the menu has fewer than two rows, where an equal but
    // empty answer could pass for success.
    ASSERT_GT(controls.syncTimeRowCount(), 1);
    EXPECT_EQ(controls.syncTimeRowText(1), online.SyncTimePopupMenu.List(1));
}

TEST_F(WindowStoreControlsTest, VisibilityReadsFollowTheWindows) {
    // The windows are of different classes, so the table holds them by reference to their common
    // base; a copy would not be the window that the read method looks at.
    const struct {
        const char* name;
        fw::ui::Window& window;
        std::function<bool()> read;
    } cases[] = {
        {"main", MainWindow_ImplicitInstance(), [&] { return controls.mainWindowVisible(); }},
        {"floater", FloaterWindow_ImplicitInstance(),
         [&] { return controls.floaterWindowVisible(); }},
        {"login", MasterPasswordDialog_ImplicitInstance(),
         [&] { return controls.loginWindowVisible(); }},
        {"recovery", MasterRecoveryUserDialog_ImplicitInstance(),
         [&] { return controls.recoveryWindowVisible(); }},
        {"splash", SplashDialog_ImplicitInstance(), [&] { return controls.splashVisible(); }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Checked before anything is shown: a read that answered true from the start would
        // otherwise pass the next check.
        EXPECT_FALSE(testCase.read());
        testCase.window.setVisible(true);
        EXPECT_TRUE(testCase.read());
        // Hiding the window again tests the way back, and also leaves it hidden before the next
        // case is read.
        testCase.window.setVisible(false);
        EXPECT_FALSE(testCase.read());
    }
}

TEST_F(WindowStoreControlsTest, MonitorMessageShowsOnlyWhileTheMonitorIsShown) {
    MonitorDialog& monitor = MonitorDialog_ImplicitInstance();
    // Neither of the first two messages may appear: this one comes while the window is hidden, the
    // second is shown a window but carries false. Only the third meets both conditions.
    controls.writeMonitorMessage(true, "while hidden");
    monitor.setVisible(true);
    controls.writeMonitorMessage(false, "not for the monitor");
    controls.writeMonitorMessage(true, "Total time: 12mS");
    monitor.setVisible(false);

    // The text is read after the window was hidden again, so it also shows that hiding keeps what
    // was written. The first message must be missing for good, not held back until the window is
    // shown.
    const std::string text = monitor.MsgField.Text();
    EXPECT_EQ(text.find("while hidden"), std::string::npos);
    EXPECT_EQ(text.find("not for the monitor"), std::string::npos);
    EXPECT_NE(text.find("Total time: 12mS"), std::string::npos);
}

// The loader's decisions end up in the windows the user later opens.
class WindowStoreControlsLoadTest : public testsupport::WidgetTest {
protected:
    // Unlike the fixture above, this one installs the window controls for the store, so the
    // loader's own calls reach the real windows.
    WindowStoreControlsLoadTest() : clockInForce_(clock_) {
        loadtest::resetLoadState();
        // The default skin depends on the system name, so it is fixed here to get the same row on
        // whatever machine runs the test.
        App::osName = "Linux 6.1.0";
        // Setting a null pointer hands back the controls in force until now, which are kept for
        // the destructor. This has to come before the install, or the pointer saved would be the
        // new one.
        previous_ = Store::setStoreControls(nullptr);
        Store::installWindowStoreControls();
    }
    ~WindowStoreControlsLoadTest() override {
        // The earlier controls go back before the state is reset, so that the reset and the tests
        // that follow do not work on the window controls installed here.
        Store::setStoreControls(previous_);
        loadtest::resetLoadState();
    }

    static void load(const std::vector<std::pair<std::string, std::string>>& records) {
        const std::string text = loadtest::recordsText(records);
        // The dictionary is emptied first, so a record from an earlier load cannot stand in for
        // one that this text lacks.
        Store::prefDict.clear();
        // The pairs are read into the dictionary before the loader acts on the data; in the other
        // order it would find the dictionary just emptied.
        CommonModule::loadMasterNameValuePairs(text);
        CommonModule::loadMasterData(text);
    }

private:
    fw::TestClock clock_{3786825600.0};
    fw::ScopedClock clockInForce_;
    // Held for the destructor and not owned: the fixture puts the pointer back but does not delete
    // it.
    Store::StoreControls* previous_ = nullptr;
};

TEST_F(WindowStoreControlsLoadTest, DefaultsThenALoadedFileSetThePreferenceControls) {
    PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
    QuickStartDialog& quickStart = QuickStartDialog_ImplicitInstance();
    MainWindow& main = MainWindow_ImplicitInstance();

    // The defaults run first so that the load below starts from known values. They also supply
    // what a rejected record falls back on, as with the password size.
    CommonModule::setDefaultPreferences("Default");

    EXPECT_EQ(prefs.SkinMenu.ListIndex(), 1);  // "White Marble" on Linux
    EXPECT_TRUE(prefs.AlphanumericRadioButton.Value());
    EXPECT_EQ(prefs.PasswordSizeField.Text(), "12");
    EXPECT_TRUE(prefs.TimedPasteRadioButton.Value());
    EXPECT_EQ(prefs.TimedPasteField.Text(), "3");
    EXPECT_TRUE(prefs.AutoEnterKeyPressCheckBox.Value());
    EXPECT_EQ(prefs.ButtonStyleMenu.Text(), "WinXP");
    EXPECT_TRUE(quickStart.GetNewsOnLaunchCheckBox.Value());
    EXPECT_EQ(main.Left(), 100);
    EXPECT_EQ(main.Top(), 160);
    // The separator is the last row because no categories beyond the built-in ones exist at this
    // point.
    EXPECT_EQ(rowsOf(main.CategoryPopupMenu),
              (Rows{"All", "Bookmark", "Textclip", "Unsorted", "CXDistribution", kSeparator}));
    EXPECT_EQ(main.CategoryPopupMenu.Text(), "All");
    // The editor's combo has neither "All" nor the separator, as a service is filed under one real
    // category.
    EXPECT_EQ(rowsOf(AddServiceDialog_ImplicitInstance().ServiceCategoryComboBox),
              (Rows{"Bookmark", "Textclip", "Unsorted", "CXDistribution"}));

    // Most values differ from the defaults checked above, such as "Hexadecimal" for Alphanumeric
    // and 5 for 3, so a control that kept its default shows a record that was not applied. The
    // window positions run from 300 to 350 without a repeat, so a swapped pair is seen as well.
    load({{"xVersionx", "2.0"},
          {"xMasterQuestionCountx", "1"},
          {"xMasterQuestion1x", "Pet?"},
          {"xBinarySettingsx", "ABC"},
          {"xCoreVaultx", "VAULT"},
          {"xMainWindowHorix", "300"},
          {"xMainWindowVertx", "310"},
          {"xAddWindowHorix", "320"},
          {"xAddWindowVertx", "330"},
          {"xMasterWindowHorix", "340"},
          {"xMasterWindowVertx", "350"},
          {"xMainWindowSmallx", "false"},
          {"xSkinNamex", "White Marble"},
          {"xLastSelectedCategoryx", "Work"},
          {"xLastSelectedServicex", "Bank"},
          {"xAutoLockTimex", "300000"},
          {"xAutoSyncToDesktopx", "true"},
          {"xMaskPasswordsx", "true"},
          {"xPasswordGeneratorTypex", "Hexadecimal"},
          {"xPasswordSizex", "2000"},
          {"xInstallationIDx", "3786000000-42"},
          {"xUsernamePasswordTransferTypex", "DragAndDrop"},
          {"xTimedPasteTimex", "5"},
          {"xAutoEnterKeyPressx", "false"},
          {"xEnableAutoDistributionx", "true"},
          {"xGetNewsOnLaunchx", "false"},
          {"xButtonStylex", "Sketch"},
          {"xWindowTransparencyx", "4"},
          {"xOnlineSyncEveryDayx", "true"},
          {"xOnlineSyncTimex", "9:00pm"},
          {"xUserNameAccountx", "Alice"}});

    // The checks below would tell little if this flag were set, so the test stops here. Keep it in
    // mind when shortening the list of records.
    ASSERT_FALSE(Store::prefKeyMissing);
    EXPECT_TRUE(prefs.HexadecimalRadioButton.Value());
    // The radio buttons exclude one another, so choosing the loaded type must also release the
    // default one.
    EXPECT_FALSE(prefs.AlphanumericRadioButton.Value());
    // The file asks for 2000. The value is refused and not cut down to some limit, so the field
    // keeps the default of 12.
    EXPECT_EQ(prefs.PasswordSizeField.Text(), "12");  // out of range
    EXPECT_TRUE(prefs.DragAndDropRadioButton.Value());
    EXPECT_FALSE(prefs.TimedPasteRadioButton.Value());
    EXPECT_EQ(prefs.TimedPasteField.Text(), "5");
    EXPECT_FALSE(prefs.AutoEnterKeyPressCheckBox.Value());
    EXPECT_EQ(prefs.ButtonStyleMenu.Text(), "Sketch");
    EXPECT_EQ(prefs.TransparencySlider.Value(),
              0);  // without translucent windows it is not touched
    EXPECT_FALSE(quickStart.GetNewsOnLaunchCheckBox.Value());
    EXPECT_TRUE(AutoDistributionDialog_ImplicitInstance().EnableAutoDistributionCheckBox.Value());
    OnlineSyncDialog& online = OnlineSyncDialog_ImplicitInstance();
    EXPECT_TRUE(online.SyncEveryDayCheckBox.Value());
    // The file holds the time as text, and the popup must end on the row with that text.
    EXPECT_EQ(online.SyncTimePopupMenu.Text(), "9:00pm");
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    // The file brings one recovery question with it, and the button that leads to recovery is
    // expected to be shown.
    EXPECT_TRUE(login.MasterPasswordRecoveryButton.Visible());
    EXPECT_EQ(login.Left(), 340);
    EXPECT_EQ(login.Top(), 350);
    EXPECT_EQ(main.Left(), 300);
    // The records hold no position for the floater; it takes the main window's 300.
    EXPECT_EQ(FloaterWindow_ImplicitInstance().Left(), 300);
    EXPECT_EQ(AddServiceDialog_ImplicitInstance().Top(), 330);
}

}  // namespace
