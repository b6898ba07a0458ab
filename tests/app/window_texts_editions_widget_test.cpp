// Every text of every window fits its control at the designed text sizes, in
// both editions: each window is shown after the program's start-up, opened
// the way a person opens it where that is at hand, in the states that change
// its texts (the main window's help line for every control under the mouse,
// the add window's text-clip layout, the popups' rows).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>

#include "app/about_dialog.h"
#include "app/copy_prefs_dialog.h"
#include "util/edition.h"
#include "mainwindow/menu_bar.h"
#include "app/monitor_dialog.h"
#include "app/shell_hooks.h"
#include "mainwindow/splash_dialog.h"
#include "app/startup.h"
#include "delivery/floater_window.h"
#include "distribution/auto_distribution_dialog.h"
#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "editing/remove_confirm_dialog.h"
#include "framework/ui/qt_text.h"
#include "login/add_update_clue_dialog.h"
#include "login/master_password_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "login/master_recovery_user_dialog.h"
#include "mainwindow/main_window.h"
#include "misc/associate_cxe_files_dialog.h"
#include "misc/general_message_dialog.h"
#include "misc/news_dialog.h"
#include "misc/quick_start_dialog.h"
#include "misc/restore_service_data_dialog.h"
#include "onlinesync/online_sync_dialog.h"
#include "prefs/preferences_dialog.h"
#include "store/category_popups.h"
#include "store/service_store.h"
#include "support/drop.h"
#include "support/press.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"
#include "support/widget_fixture.h"
#include "transfer/import_export_dialog.h"

namespace {

// Shared fixture: the windows are single instances reached through their ImplicitInstance calls,
// so a test changes the same object the program's own code uses. The `dialogs` member used by the
// tests comes from WidgetTest. A handler given to onModal must be registered before the step that
// opens the window.
class WindowTextsTest : public testsupport::WidgetTest {
protected:
    // The order matters. The runtime directory is redirected and the shell and service store are
    // emptied before Event_Open, so start-up neither sees the user's session nor services left by
    // an earlier test.
    void SetUp() override {
        // The last argument 1 overwrites a value already in the environment; with 0 the real
        // session's directory would stay in force.
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        App::resetShellForTests();
        Module1::clearServiceStore();
        // Called for its effect alone, the result being dropped: the menu instance exists before
        // start-up runs.
        Menu_ImplicitInstance();
        App::Event_Open();
        // Start-up's splash window is put away so that a test begins without it; the Splash test
        // shows it again itself.
        SplashDialog_ImplicitInstance().Hide();
        // The category popups as a loaded data file leaves them.
        Module1::rebuildCategoryPopups();
    }
    // These flags and the shell are global and outlive the fixture object, so a drop in one test
    // would otherwise change how the add window opens in the next. The base class is torn down
    // last.
    void TearDown() override {
        Editing::isAddFromDropBox = false;
        Editing::isAddFromFloater = false;
        App::resetShellForTests();
        WidgetTest::TearDown();
    }

    // The window is shown before it is measured, so the check sees the texts and layout that
    // opening it produces. Texts a test sets itself must be in place before this call.
    static void shownFits(fw::ui::Window& window) {
        window.Show();
        testsupport::expectTextsFit(window);
    }
    // The assertion leaves only this helper when it fails; the calling test goes on, with the
    // failure recorded.
    static void bringToFront(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Opens a menu by clicking its title and then its item, as a person would. Both names are
    // compared after conversion from Qt's text, so they are given as the program spells them. A
    // modal window opened by the item has run and closed by the time this returns, which is why
    // callers can read modalsRun() straight afterwards.
    static void choose(QMenuBar& bar, const std::string& title, const std::string& item) {
        for (QAction* menuAction : bar.actions()) {
            if (fw::ui::fromQt(menuAction->text()) != title) continue;
            // actionGeometry is in the bar's own coordinates, which is what mouseClick expects.
            // This click has to come first, as it pops up the menu that the second click lands in.
            QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier,
                              bar.actionGeometry(menuAction).center());
            QMenu* menu = menuAction->menu();
            for (QAction* action : menu->actions()) {
                if (fw::ui::fromQt(action->text()) != item) continue;
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                // Stops at the first match. Falling out of the loops means that the title or the
                // item was not found, and that is reported as a failure instead of passing
                // unnoticed.
                return;
            }
        }
        ADD_FAILURE() << "no item " << title << " > " << item;
    }
    // Shows the main window and makes it active, which the tests need before they send it clicks,
    // keys or drops.
    MainWindow& frontMain() {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.Show();
        bringToFront(main);
        return main;
    }

    testsupport::TempFolder runtime_;
};

// Reads the sizes without showing anything: start-up alone must have set them, even on windows a
// person may not open until much later.
TEST_F(WindowTextsTest, StartUpSetsTheDesignedSizesOnWindowsNotShownYet) {
    EXPECT_EQ(MainWindow_ImplicitInstance().HelpText.TextSize(), 12);
    EXPECT_EQ(FloaterWindow_ImplicitInstance().ServiceMenu.TextSize(), 12);
    EXPECT_EQ(GeneralMessageDialog_ImplicitInstance().OKButton.TextSize(), 12);
    // Guards the premise of the test: reaching the instance and reading its control has not shown
    // the window.
    EXPECT_FALSE(GeneralMessageDialog_ImplicitInstance().Visible());
}

TEST_F(WindowTextsTest, Splash) {
    SplashDialog& splash = SplashDialog_ImplicitInstance();
    // Both statuses go through the same instance, so the second round measures a window that is
    // already visible.
    for (const char* status : {"Initializing...", "Checking resources..."}) {
        splash.StatusText.setText(status);
        shownFits(splash);
    }
}

TEST_F(WindowTextsTest, MainWindowWithTheHelpOfEveryControl) {
    MainWindow& main = frontMain();
    testsupport::expectTextsFit(main);
    int helped = 0;
    // Direct children only: a widget nested inside a control is not visited separately, so a
    // composite control counts once.
    for (QWidget* control :
         main.containerWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isVisible()) continue;
        QTest::mouseMove(control, control->rect().center());
        // Controls that leave the help line empty are passed over and not counted.
        if (main.HelpText.Text().empty()) continue;
        ++helped;
        SCOPED_TRACE(main.HelpText.Text());
        testsupport::expectTextsFit(main);
    }
    // Without a lower bound the loop would pass with nothing measured if mouse moves stopped
    // reaching the help line.
    EXPECT_GE(helped, 20) << "the help line follows the mouse";
}

TEST_F(WindowTextsTest, FloaterWindow) {
    // Copied before showing, so the floater is measured with the rows of the main window's popups
    // and not with empty ones.
    MainWindow_ImplicitInstance().copyPopupsToFloater();
    shownFits(FloaterWindow_ImplicitInstance());
}

// The kind of drop selects the layout: a URI list opens the add window with the text-clip box off,
// plain text opens it with the box on. The handlers measure the open window and then cancel it, so
// neither drop adds a service.
TEST_F(WindowTextsTest, AddWindowForALinkAndForATextClip) {
    MainWindow& main = frontMain();
    dialogs.onModal<AddServiceDialog>([](AddServiceDialog& w) {
        EXPECT_FALSE(w.TextclipCheckBox.Value());
        testsupport::expectTextsFit(w);
        w.CancelButton.Push();
    });
    EXPECT_TRUE(
        testsupport::dropOn(main.DropCanvas, *testsupport::uriListDrag("http:example.invalid")));
    // Registered afresh for the second drop, since the first handler expects the opposite state of
    // the check box.
    dialogs.onModal<AddServiceDialog>([](AddServiceDialog& w) {
        EXPECT_TRUE(w.TextclipCheckBox.Value()) << "the text-clip layout";
        testsupport::expectTextsFit(w);
        w.CancelButton.Push();
    });
    EXPECT_TRUE(testsupport::dropOn(main.DropCanvas, *testsupport::textDrag("Dear Sir")));
    // Expectations inside a handler that never runs cannot fail, so the count proves that both
    // windows did open.
    EXPECT_EQ(dialogs.modalsRun().size(), 2u);
}

TEST_F(WindowTextsTest, RemoveConfirmation) {
    RemoveConfirmDialog& confirm = RemoveConfirmDialog_ImplicitInstance();
    // The message is set by hand, with a service name of realistic length, so no service has to be
    // stored and selected first.
    confirm.MessageText.setText("Permanently remove the service named: Online Banking Account?");
    shownFits(confirm);
}

TEST_F(WindowTextsTest, LoginWindowWithItsStatusLine) {
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    // The title differs between the editions, and the longer one, "Sync To Username:", is the
    // tighter fit.
    EXPECT_EQ(login.UserNameTitleText.Text(),
              App::portableBuild ? "Sync To Username:" : "Username:");
    shownFits(login);
    // Measured a second time with the window open, because the status line changes after the
    // window has been shown.
    login.StatusText.setText("Status: Loading data...");
    testsupport::expectTextsFit(login);
}

TEST_F(WindowTextsTest, MasterPasswordSetUp) {
    shownFits(MasterRecoveryEntryDialog_ImplicitInstance());
}

TEST_F(WindowTextsTest, RecoveryWindow) {
    shownFits(MasterRecoveryUserDialog_ImplicitInstance());
}

TEST_F(WindowTextsTest, ClueQuestion) {
    shownFits(AddUpdateClueDialog_ImplicitInstance());
}

TEST_F(WindowTextsTest, AboutFromTheHelpMenu) {
    MainWindow& main = frontMain();
    dialogs.onModal<AboutDialog>([](AboutDialog& w) {
        testsupport::expectTextsFit(w);
        w.CancelButton.Push();
    });
    choose(*main.menuBar(), "Help", "About Custodex...");
    // Compares the whole list, so a missing About window fails as well as an additional modal one.
    EXPECT_EQ(dialogs.modalsRun(), std::vector<std::string>{"AboutDialog"});
}

TEST_F(WindowTextsTest, PreferencesFromTheEditMenu) {
    MainWindow& main = frontMain();
    dialogs.onModal<PreferencesDialog>([](PreferencesDialog& w) {
        testsupport::expectTextsFit(w);
        w.Hide();
    });
    choose(*main.menuBar(), "Edit", "Preferences...");
    EXPECT_EQ(dialogs.modalsRun(), std::vector<std::string>{"PreferencesDialog"});
}

// Every format's layout of the import/export window, in both modes, as
// File > Import and File > Export open it.
TEST_F(WindowTextsTest, ImportExportWindowInEveryFormat) {
    if (App::portableBuild) GTEST_SKIP() << "the desktop edition's window";
    MainWindow& main = frontMain();
    for (const char* item : {"Import...", "Export..."}) {
        SCOPED_TRACE(item);
        dialogs.onModal<ImportExportDialog>([](ImportExportDialog& w) {
            // The rows are taken from the popup itself, so a format added later is measured
            // without a change here. Choosing a row switches the layout, hence the measurement
            // after each choice.
            for (int row = 0; row < w.FormatMenu.ListCount(); ++row) {
                SCOPED_TRACE(w.FormatMenu.List(row));
                ASSERT_TRUE(testsupport::choosePopupRow(w.FormatMenu, row));
                testsupport::expectTextsFit(w);
            }
            w.Hide();
        });
        choose(*main.menuBar(), "File", item);
    }
    // One entry for Import and one for Export: both menu items have to open the same window class.
    EXPECT_EQ(dialogs.modalsRun(),
              (std::vector<std::string>{"ImportExportDialog", "ImportExportDialog"}));
}

TEST_F(WindowTextsTest, CopyWindow) {
    shownFits(CopyPrefsDialog_ImplicitInstance());
}

TEST_F(WindowTextsTest, ActivityMonitorFromItsKey) {
    MainWindow& main = frontMain();
    // The key goes to the main window itself. The monitor is not handled as a modal window, so its
    // visibility can be checked directly after the key press.
    QTest::keyClick(&main, Qt::Key_B, Qt::ControlModifier);
    MonitorDialog& monitor = MonitorDialog_ImplicitInstance();
    ASSERT_TRUE(monitor.Visible());
    testsupport::expectTextsFit(monitor);
}

TEST_F(WindowTextsTest, GeneralMessage) {
    // Title and text are handed over through globals of Module1, which must be filled before the
    // window is shown. The carriage returns make it a text of several lines.
    Module1::messageWindowTitle = "Import Complete";
    Module1::messageWindowText = "The following changes have been made:\r\r" +
                                 std::string("New services added: 12\rServices updated: 3");
    shownFits(GeneralMessageDialog_ImplicitInstance());
}

TEST_F(WindowTextsTest, QuickStartFromItsTimer) {
    fw::Timer& timer = MainWindow_ImplicitInstance().QuickStartHelpTimer;
    // The timer is put in single mode and fired by hand, which runs its action at once instead of
    // waiting for the interval.
    timer.setMode(fw::Timer::Mode::Single);
    timer.fire();
    QuickStartDialog& quickStart = QuickStartDialog_ImplicitInstance();
    ASSERT_TRUE(quickStart.Visible());
    testsupport::expectTextsFit(quickStart);
}

TEST_F(WindowTextsTest, LatestNewsFromTheHelpMenu) {
    MainWindow& main = frontMain();
    choose(*main.menuBar(), "Help", "Get Latest News...");
    NewsDialog& news = NewsDialog_ImplicitInstance();
    ASSERT_TRUE(news.Visible());
    testsupport::expectTextsFit(news);
}

TEST_F(WindowTextsTest, AssociationQuestion) {
    shownFits(AssociateCXEFilesDialog_ImplicitInstance());
}

TEST_F(WindowTextsTest, RestoreWithTheWidestDate) {
    RestoreServiceDataDialog& restore = RestoreServiceDataDialog_ImplicitInstance();
    restore.RestoreDayPopupMenu.AddRow("12:59PM September 30, 2014");
    // Adding a row does not by itself select it; the index is set so that the popup displays a
    // date while it is measured.
    restore.RestoreDayPopupMenu.setListIndex(0);
    shownFits(restore);
}

TEST_F(WindowTextsTest, AutoDistribution) {
    shownFits(AutoDistributionDialog_ImplicitInstance());
}

TEST_F(WindowTextsTest, OnlineSync) {
    shownFits(OnlineSyncDialog_ImplicitInstance());
}

}  // namespace
