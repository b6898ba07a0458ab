// The document events select the stored style in the preferences window's
// menu and apply it; the logo, the program icon and the splash picture are
// set as their windows are made.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/about_dialog.h"
#include "mainwindow/menu_bar.h"
#include "app/quit_timer.h"
#include "app/shell_hooks.h"
#include "util/shell_state.h"
#include "mainwindow/splash_dialog.h"
#include "app/startup.h"
#include "delivery/floater_window.h"
#include "framework/clock.h"
#include "framework/folders.h"
#include "login/master_password_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "store/preferences_state.h"
#include "styles/picture_items.h"
#include "styles/style_fixture.h"
#include "support/temp_folder.h"

namespace {

using stylestest::dressedWith;

class StyleStartupTest : public stylestest::StyleTest {
protected:
    void SetUp() override {
        StyleTest::SetUp();
        // Set before the shell is reset and started, so that whatever reads the variable from then
        // on gets this test's own folder; the 1 replaces a value already set.
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        App::resetShellForTests();
        clock_.setTotalSeconds(3900000000.0);
        dialogs.allowAnyMessages();
    }
    void TearDown() override {
        App::resetShellForTests();
        StyleTest::TearDown();
    }
    // Plays a quit and leaves the process ready for a second start: an enabled quit timer is fired
    // by hand instead of waited for, then the program is shut down, its windows are destroyed and
    // the shell is reset. The data file stays for the next start to read.
    void restart() {
        if (App::quitTimer && App::quitTimer->enabled()) App::quitTimer->fire();
        App::shutdownProgram();
        fw::ui::destroyImplicitInstances();
        App::resetShellForTests();
    }
    fw::FolderItem dataFile() const {
        return fw::applicationSupportFolder().child("org.custodex.custodex").child("Prefs.txt");
    }
    // A first start whose master password set-up stores "Aqua" as the style.
    void firstStartStoringAqua() {
        // Registered before the events, because the dialog runs modally inside them and the
        // handler has to be waiting.
        dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& w) {
            EXPECT_TRUE(dressedWith(MainWindow_ImplicitInstance().LockButton,
                                    PictureItems::styleItem("uplockbig", "WinXP")))
                << "a new data file's style is applied before the login";
            w.MasterPasswordField.setText("Correct horse 9");
            // Set before Save is pushed, so that the data file is written with this style; the
            // check above still saw the "WinXP" of SetUp.
            Store::buttonStyleName = "Aqua";
            w.SaveButton.Push();
        });
        Menu_ImplicitInstance();
        App::Event_Open();
        App::Event_NewDocument();
        // ASSERT_TRUE leaves only this helper, so after a failure restart is skipped but the
        // calling test goes on.
        ASSERT_TRUE(dataFile().exists());
        restart();
    }
    void expectAquaApplied() {
        EXPECT_EQ(PreferencesDialog_ImplicitInstance().ButtonStyleMenu.Text(), "Aqua");
        EXPECT_TRUE(dressedWith(MainWindow_ImplicitInstance().LockButton,
                                PictureItems::styleItem("uplockbig", "Aqua")));
        EXPECT_TRUE(dressedWith(FloaterWindow_ImplicitInstance().WebButton,
                                PictureItems::styleItem("upgoweb", "Aqua")));
    }
    // The password must equal the one firstStartStoringAqua enters. Call this before the event
    // that opens the login.
    void answerLogin() {
        dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
            w.MasterPasswordField.setText("Correct horse 9");
            w.EnterButton.Push();
        });
    }

    testsupport::TempFolder runtime_;
    fw::TestClock clock_;
    // Declared after clock_, so it is made from a finished clock and destroyed before it.
    fw::ScopedClock scopedClock_{clock_};
};

TEST_F(StyleStartupTest, TheNewDocumentEventAppliesTheStoredStyle) {
    firstStartStoringAqua();
    answerLogin();
    Menu_ImplicitInstance();
    App::Event_Open();
    App::Event_NewDocument();
    EXPECT_EQ(Store::buttonStyleName, "Aqua");
    expectAquaApplied();
}

// Here the file itself is handed to the program, so the login is answered within
// Event_OpenDocument instead of Event_NewDocument.
TEST_F(StyleStartupTest, TheOpenDocumentEventAppliesTheOpenedFilesStyle) {
    firstStartStoringAqua();
    Menu_ImplicitInstance();
    App::Event_Open();
    answerLogin();
    App::Event_OpenDocument(dataFile());
    EXPECT_EQ(Store::buttonStyleName, "Aqua");
    expectAquaApplied();
}

TEST_F(StyleStartupTest, LogoIconAndSplashPictureAreSetAsTheirWindowsAreMade) {
    const fw::Picture logo = PictureItems::quillonsoftwarelg();
    ASSERT_FALSE(logo.isNull());
    EXPECT_TRUE(logo.transparent());
    // Equal impl pointers mean that the window shares the very picture PictureItems gives, which
    // is stricter than equal pixels.
    EXPECT_EQ(MainWindow_ImplicitInstance().Canvas1.Backdrop().impl(), logo.impl());
    EXPECT_EQ(FloaterWindow_ImplicitInstance().Canvas1.Backdrop().impl(), logo.impl());
    EXPECT_EQ(SplashDialog_ImplicitInstance().Canvas1.Backdrop().impl(),
              PictureItems::steelsafe().impl());
    // Two null pictures could also compare equal above, so the picture must be shown to exist.
    EXPECT_FALSE(SplashDialog_ImplicitInstance().Canvas1.Backdrop().isNull());
    AboutDialog about;
    EXPECT_EQ(about.ImageWell1.Image().impl(), PictureItems::cxiconnew().impl());
    EXPECT_FALSE(about.ImageWell1.Image().isNull());
}

}  // namespace
