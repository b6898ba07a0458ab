// The activity monitor is at hand from the Sync menu, and the Preferences
// window's Close and close box put it away without ending the instance that
// holds the settings.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <string>

#include "mainwindow/menu_bar.h"
#include "app/monitor_dialog.h"
#include "util/shell_state.h"
#include "mainwindow/splash_dialog.h"
#include "app/startup.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "support/press.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

// Each test gets a program that has been started but has no login, with a run-time folder of its
// own.
class UnbuiltCommandsTest : public testsupport::WidgetTest {
protected:
    // The run-time folder is set before the start-up, which may use it. Shell and store are
    // cleared because their globals outlive a test in the same process. The splash is hidden last,
    // since Event_Open leaves it visible.
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        App::resetShellForTests();
        Module1::clearServiceStore();
        Store::currentUserName = "Default";
        Menu_ImplicitInstance();
        App::Event_Open();
        SplashDialog_ImplicitInstance().Hide();
    }
    void TearDown() override {
        App::resetShellForTests();
        WidgetTest::TearDown();
    }

    // Waits until the window is active, so that the menu choices that follow have a window to act
    // on. It uses EXPECT because an ASSERT cannot stand in a function that returns a value.
    MainWindow& shownMain() {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.Show();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        return main;
    }

    // Being a member, the folder is destroyed only after TearDown has reset the shell.
    testsupport::TempFolder runtime_;
};

TEST_F(UnbuiltCommandsTest, TheActivityMonitorIsAtHand) {
    MainWindow& main = shownMain();
    EXPECT_TRUE(testsupport::chooseMenuItem(main, "Sync", "Show Activity Monitor..."));
    EXPECT_TRUE(MonitorDialog_ImplicitInstance().Visible());
}

TEST_F(UnbuiltCommandsTest, PreferencesCloseAndItsCloseBoxPutTheWindowAway) {
    MainWindow& main = shownMain();
    PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
    // The added row marks this very instance. A window built anew would not have it, so finding it
    // last at the end shows that the contents were kept.
    prefs.UserAccountPopupMenu.AddRow("Work");
    dialogs.onModal<PreferencesDialog>([](PreferencesDialog& w) {
        testsupport::replaceText(w.PasswordSizeField, "12");
        testsupport::click(w.PrefCloseButton);
    });
    EXPECT_TRUE(testsupport::chooseMenuItem(main, "Edit", "Preferences..."));
    EXPECT_FALSE(prefs.Visible());

    // The second opening gets its own handler, which closes the window directly instead of
    // pressing its button. Both ways must leave it hidden and alive.
    dialogs.onModal<PreferencesDialog>([](PreferencesDialog& w) { w.Close(); });
    EXPECT_TRUE(testsupport::chooseMenuItem(main, "Edit", "Preferences..."));
    PreferencesDialog& again = PreferencesDialog_ImplicitInstance();
    EXPECT_EQ(&again, &prefs) << "the same window, hidden";
    EXPECT_FALSE(again.Visible());
    const fw::ui::PopupMenu& accounts = again.UserAccountPopupMenu;
    ASSERT_GT(accounts.ListCount(), 0);
    EXPECT_EQ(accounts.List(accounts.ListCount() - 1), "Work") << "its settings are kept";
}

}  // namespace
