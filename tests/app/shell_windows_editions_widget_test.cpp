// The About box, the first-run copy window and the general message window.
#include <gtest/gtest.h>

#include "app/about_dialog.h"
#include "app/copy_prefs_dialog.h"
#include "util/edition.h"
#include "mainwindow/menu_bar.h"
#include "util/shell_state.h"
#include "misc/general_message_dialog.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

using ShellWindowsTest = testsupport::WidgetTest;

TEST_F(ShellWindowsTest, AboutNamesTheEditionAndCloseEndsTheWindow) {
    std::string title;
    // ShowModal returns only once the window is closed, so the handler that reads the title and
    // presses the button has to be set up first.
    dialogs.onModal<AboutDialog>([&](AboutDialog& w) {
        title = w.AboutTitleText.Text();
        testsupport::click(w.CancelButton);
    });
    AboutDialog_ImplicitInstance().ShowModal();
    EXPECT_EQ(title, std::string(App::portableBuild ? "Roamdex" : "Custodex") + " v8.2.5");
    // Without this the next call would return the window already used, and the title check would
    // say nothing about a fresh one.
    fw::ui::destroyImplicitInstances();
    // A second opening is a fresh window with the same title.
    EXPECT_EQ(AboutDialog_ImplicitInstance().AboutTitleText.Text(), title);
}

TEST_F(ShellWindowsTest, ContinueWantsAPasswordWhileAutoSyncIsTicked) {
    // Both globals are cleared so that the values checked at the end must come from this run. The
    // box starts ticked even so: the first press of Continue, with no password, brings the
    // message.
    App::copyPrefsAutoSync = false;
    App::copyPrefsPassword.clear();
    dialogs.expectMessage(
        "Please uncheck the 'Auto-Sync To Desktop' checkbox, or enter the master password for "
        "the selected 'Sync To Username' account before pressing 'Continue'.");
    // The first press must leave the window open for another try; the second, with a password,
    // ends it and stores the choices in App.
    dialogs.onModal<CopyPrefsDialog>([](CopyPrefsDialog& w) {
        testsupport::click(w.ContinueButton);
        EXPECT_TRUE(w.Visible());
        testsupport::replaceText(w.PasswordField, "secret");
        testsupport::click(w.ContinueButton);
    });
    CopyPrefsDialog_ImplicitInstance().ShowModal();
    EXPECT_TRUE(App::copyPrefsAutoSync);
    EXPECT_EQ(App::copyPrefsPassword, "secret");
    EXPECT_EQ(App::copyPrefsUsername, "Default");
}

TEST_F(ShellWindowsTest, TheCopyWindowSwallowsQuit) {
    Menu_ImplicitInstance();  // the start-up's bar, whose keys reach every window
    CopyPrefsDialog& w = CopyPrefsDialog_ImplicitInstance();
    w.Show();
    testsupport::pressShortcut(w, QKeySequence("Ctrl+Q"));
    EXPECT_TRUE(w.Visible());
    EXPECT_FALSE(App::isQuitting);
}

TEST_F(ShellWindowsTest, TheHeldMessageWindowStaysUsableAfterItsClose) {
    // The window takes its title from this global, so an empty one must replace the title set in
    // the design.
    Module1::messageWindowTitle.clear();
    Module1::messageWindowText.clear();
    GeneralMessageDialog& w = GeneralMessageDialog_ImplicitInstance();
    EXPECT_EQ(w.Title(), "") << "the design title does not remain";
    w.Show();
    testsupport::click(w.OKButton);
    EXPECT_FALSE(w.Visible());
    // The reference from before the close is used on purpose: OK only hides the window, so callers
    // may hold it, change its text and show it again. The last check confirms that no second
    // instance took its place.
    w.setTitle("Sync Data Decryption Error");
    w.MessageText.setText("x");
    w.Show();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(&GeneralMessageDialog_ImplicitInstance(), &w);
}

TEST_F(ShellWindowsTest, AboutAndQuitAreAlwaysEnabled) {
    fw::ui::MenuBar& bar = Menu_ImplicitInstance();
    // Disabled by hand first, so that the check below shows enableMenuItems() turning the item
    // back on and not just its initial state.
    bar.findItem("AppleAbout")->setEnabled(false);
    bar.enableMenuItems();
    EXPECT_TRUE(bar.findItem("AppleAbout")->Enabled());
    EXPECT_TRUE(bar.findItem("FileQuit")->Enabled());
    // Takes the bar away again so that it is not left over for later tests.
    App::destroyMenuBar();
}

}  // namespace
