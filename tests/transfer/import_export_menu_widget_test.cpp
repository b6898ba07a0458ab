// File > Import and File > Export of the desktop edition open the
// import/export window in their mode, beside the main window, with the
// auto-lock and the queued jobs held off while it is up.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>

#include "mainwindow/menu_bar.h"
#include "mainwindow/splash_dialog.h"
#include "app/startup.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "support/press.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"
#include "transfer/import_export_dialog.h"

namespace {

// Opens the program's shell afresh for each test, with an account's name, categories and master
// password in place, so that the window can be reached through the main window's real menu.
class ImportExportMenuTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        // Set before the shell is reset and opened, so that whatever these steps read from the
        // environment is the test's own folder.
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        App::resetShellForTests();
        Module1::clearServiceStore();
        Store::currentUserName = "Default";
        Menu_ImplicitInstance();
        App::Event_Open();
        SplashDialog_ImplicitInstance().Hide();
        Store::categoryList = {"All", "Work"};
        // Must not be empty, or the check that the password field stays empty would prove nothing.
        Login::masterPassword = "Master Pass 1";
    }
    void TearDown() override {
        App::resetShellForTests();
        Login::masterPassword.clear();
        Login::DialogOpen = false;
        WidgetTest::TearDown();
    }
    MainWindow& shownMain() {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.Show();
        main.activateWindow();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        return main;
    }
    testsupport::TempFolder runtime_;
};

TEST_F(ImportExportMenuTest, EachItemOpensTheWindowInItsMode) {
    MainWindow& main = shownMain();
    const struct {
        const char* item;
        const char* title;
    } cases[] = {{"Export...", "Export"}, {"Import...", "Import"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Registered before the menu item is chosen: the window is modal, so its checks and the
        // Cancel press run while chooseMenuItem is still under way.
        dialogs.onModal<ImportExportDialog>([&](ImportExportDialog& w) {
            EXPECT_EQ(w.Title(), c.title);
            EXPECT_EQ(w.FormatMenu.Text(), "Custodex (CX data)");
            EXPECT_EQ(w.Left(), main.Left() + 20);
            EXPECT_EQ(w.Top(), main.Top() + 20);
            // Both flags are looked at while the window is up; DialogOpen must be down again once
            // it is gone.
            EXPECT_TRUE(Login::DialogOpen);
            EXPECT_TRUE(Login::isLoginPending);
            EXPECT_EQ(w.MasterPasswordField.Text(), "") << "the password in force is never shown";
            testsupport::click(w.CancelButton);
        });
        EXPECT_TRUE(testsupport::chooseMenuItem(main, "File", c.item));
        EXPECT_FALSE(ImportExportDialog_ImplicitInstance().Visible());
        EXPECT_FALSE(Login::DialogOpen);
    }
}

}  // namespace
