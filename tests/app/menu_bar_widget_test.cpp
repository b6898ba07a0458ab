// The program's menu bar as a person reaches it: shown at the top of the main
// window above the designed content, chosen with the mouse, and its key
// equivalents acting from every window in front (modal ones included), each
// window's own handler first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/about_dialog.h"
#include "app/copy_prefs_dialog.h"
#include "mainwindow/menu_bar.h"
#include "app/monitor_dialog.h"
#include "app/shell_hooks.h"
#include "util/shell_state.h"
#include "mainwindow/splash_dialog.h"
#include "app/startup.h"
#include "delivery/floater_window.h"
#include "framework/folders.h"
#include "framework/text.h"
#include "framework/ui/qt_text.h"
#include "login/master_password_dialog.h"
#include "mainwindow/main_window.h"
#include "store/service_store.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

// Runs the real start-up before each test, so the bar, the windows and the shared state are those
// of a launched program. The static helpers then act through the window system, with real
// activation, key presses and mouse clicks, rather than by calling handlers.
class MenuBarTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        // Comes before the start-up, so that whatever the program keeps in the runtime folder
        // lands in this test's own.
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
        // The shell's state and the service store are global and outlive a test; both are emptied
        // so that an earlier test cannot colour this one.
        App::resetShellForTests();
        Module1::clearServiceStore();
        dialogs.useQtModality();
        // The start-up as the program runs it: the bar, then the windows.
        Menu_ImplicitInstance();
        App::Event_Open();
        // The splash window is hidden so that it does not compete with the tested windows for the
        // front place.
        SplashDialog_ImplicitInstance().Hide();
    }
    void TearDown() override {
        // The shell is reset while the base fixture is still up; the base tears down last.
        App::resetShellForTests();
        WidgetTest::TearDown();
    }

    // The window system makes a shown window the active one.
    static void bringToFront(QWidget& window) {
        window.activateWindow();
        // Activation is asynchronous: the wait handles events until the window is active or the
        // time runs out. A failed ASSERT returns from this helper only.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Ctrl and the key, typed into the front window where its focus is.
    static void pressCommand(QWidget& window, Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        // The focus widget belongs to the whole application and may be null or in another window.
        // The key then goes to the window itself, so it cannot act on the wrong one.
        if (target == nullptr || target->window() != &window) target = &window;
        QTest::keyClick(target, key, Qt::ControlModifier);
    }
    // Opens the menu by its title on the bar, then clicks the item.
    static void choose(QMenuBar& bar, const std::string& title, const std::string& item) {
        QAction* menuAction = nullptr;
        for (QAction* action : bar.actions())
            if (fw::ui::fromQt(action->text()) == title) menuAction = action;
        ASSERT_NE(menuAction, nullptr) << title;
        // A click on the title's rectangle, not a trigger() call, so a bar that is hidden or
        // covered by its layout does not pass unnoticed. actionGeometry is in the bar's own
        // coordinates, as mouseClick expects.
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier,
                          bar.actionGeometry(menuAction).center());
        QMenu* menu = menuAction->menu();
        ASSERT_TRUE(menu->isVisible()) << "the click opens the menu";
        QAction* itemAction = nullptr;
        for (QAction* action : menu->actions())
            if (fw::ui::fromQt(action->text()) == item) itemAction = action;
        ASSERT_NE(itemAction, nullptr) << item;
        // A click on a disabled item does nothing, which would surface later as a puzzling
        // failure; this names the item.
        ASSERT_TRUE(itemAction->isEnabled()) << item;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(itemAction).center());
    }
    MainWindow& shownMain() {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.Show();
        bringToFront(main);
        return main;
    }

    // Destroyed after TearDown has run, so the folder still exists while the shell is reset.
    testsupport::TempFolder runtime_;
};

TEST_F(MenuBarTest, TheMainWindowShowsTheBarAboveItsDesignedContent) {
    MainWindow& main = shownMain();
    QMenuBar* bar = main.menuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    std::vector<std::string> titles;
    for (QAction* action : bar->actions())
        titles.push_back(fw::ui::fromQt(action->text()));
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit", "Sync", "Backup", "Help"}))
        << "the start-up took the CX Server menu off";

    // The height depends on the style and font, so it is measured and the expectations below are
    // built on it.
    const int barHeight = bar->height();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 395, barHeight));
    EXPECT_EQ(main.Width(), 395);
    EXPECT_EQ(main.Height(), 275) << "the bar does not shrink the content area";
    EXPECT_EQ(main.containerWidget()->geometry(), QRect(0, barHeight, 395, 275));
    // Equal minimum and maximum sizes fix the window. With a bar of 22, it is 297 high while
    // Height() still reports 275.
    EXPECT_EQ(main.minimumSize(), QSize(395, 275 + barHeight));
    EXPECT_EQ(main.maximumSize(), QSize(395, 275 + barHeight));
    // Controls keep their content coordinates, below the bar on screen.
    EXPECT_EQ(main.ServiceMenu.Left(), 210);
    EXPECT_EQ(main.ServiceMenu.Top(), 6);
    // With a bar of 22, the control's top of 6 lies at 28 in the window.
    EXPECT_EQ(main.ServiceMenu.widget()->mapTo(&main, QPoint(0, 0)), QPoint(210, 6 + barHeight));
    // A point 5 right of and 4 below the control's corner must hit the control itself, so neither
    // the bar nor the container covers it.
    EXPECT_EQ(main.childAt(QPoint(215, 10 + barHeight)), main.ServiceMenu.widget());
}

TEST_F(MenuBarTest, AboutIsChosenWithTheMouse) {
    MainWindow& main = shownMain();
    bool shown = false;
    // The handler is set first because the click below opens the window modally. It has to close
    // the window, and the flag stays false if the window never opens.
    dialogs.onModal<AboutDialog>([&](AboutDialog& w) {
        shown = w.Visible();
        w.CancelButton.Push();
    });
    choose(*main.menuBar(), "Help", "About Custodex...");
    EXPECT_TRUE(shown);
}

TEST_F(MenuBarTest, TheMonitorKeyRunsTheHandlerOfTheWindowInFront) {
    MainWindow& main = shownMain();
    pressCommand(main, Qt::Key_B);
    MonitorDialog& monitor = MonitorDialog_ImplicitInstance();
    EXPECT_TRUE(monitor.Visible());
    // No service is stored: the count reads 0.
    EXPECT_NE(fw::inStr(1, monitor.MsgField.Text(), "Number of services: 0" + fw::CR), 0)
        << monitor.MsgField.Text();
    // Hidden and emptied so that the second half can pass only through a new key press; the first
    // report would otherwise still be there.
    monitor.Hide();
    monitor.MsgField.setText("");
    main.Hide();

    // The login window, modal, with the main window hidden behind it.
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        bringToFront(w);
        w.MasterPasswordField.SetFocus();
        pressCommand(w, Qt::Key_B);
        // Ends the modal run, so that ShowModal below returns.
        w.Hide();
    });
    MasterPasswordDialog_ImplicitInstance().ShowModal();
    EXPECT_TRUE(monitor.Visible());
    // The wording tells the handlers apart: the main window writes "Number of services", the login
    // window "No. of services loaded".
    EXPECT_NE(fw::inStr(1, monitor.MsgField.Text(), "No. of services loaded: 0" + fw::CR),
              0)
        << "the login window's own handler: " << monitor.MsgField.Text();
}

TEST_F(MenuBarTest, QuitFromTheModalLoginWindowQuitsTheProgram) {
    bool closedByQuit = false;
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        bringToFront(w);
        w.MasterPasswordField.SetFocus();
        // Quit may destroy the window while this handler is still running. The guarded pointer
        // turns null then, where w would dangle.
        QPointer<MasterPasswordDialog> login(&w);
        pressCommand(w, Qt::Key_Q);
        // A destroyed window counts as closed, and the null test comes first so that Visible() is
        // not called on it.
        closedByQuit = login.isNull() || !login->Visible();
    });
    MasterPasswordDialog_ImplicitInstance().ShowModal();
    EXPECT_TRUE(closedByQuit) << "Quit closes every window, the login window too";
    EXPECT_TRUE(App::isQuitting);
}

TEST_F(MenuBarTest, TheCopyWindowSwallowsQuit) {
    bool stillShown = false;
    dialogs.onModal<CopyPrefsDialog>([&](CopyPrefsDialog& w) {
        bringToFront(w);
        pressCommand(w, Qt::Key_Q);
        // Read before the Hide below, which ends the modal run and would make the window look
        // closed by the key.
        stillShown = w.Visible();
        w.Hide();
    });
    CopyPrefsDialog_ImplicitInstance().ShowModal();
    EXPECT_TRUE(stillShown);
    // The window staying open is not enough: the quit must not have begun behind it either.
    EXPECT_FALSE(App::isQuitting);
}

// Display User Manual (Ctrl+M) in the main window and in the floater hands
// the manual beside the program (User_Manual/contents.html, where start-up
// looks) to the desktop; where there is none, the item says where it looked.
TEST_F(MenuBarTest, TheManualKeyOpensTheManualBesideTheProgramOrSaysWhereItLooked) {
    const fw::FolderItem manual = fw::programFolder().child("User_Manual").child("contents.html");
    // Each window is tried with the manual and without it, in the same run of the program, so the
    // handler has to look at the disk at each press.
    const struct {
        const char* window;
        bool present;
    } cases[] = {{"main", true}, {"main", false}, {"floater", true}, {"floater", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.present ? ", present" : ", absent"));
        // Clears what the case before left; remove_all does not fail when the folder is missing.
        std::filesystem::remove_all(fw::programFolder().child("User_Manual").path());
        if (c.present) {
            std::filesystem::create_directories(fw::programFolder().child("User_Manual").path());
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the key is pressed.
            std::ofstream(manual.path()) << "<html></html>";
        } else {
            // Announced before the key press, since the box comes up during it.
            dialogs.expectMessage("The user manual was not found at \"" + manual.path() + "\".");
        }
        desktop.files.clear();
        // Messages add up over the cases, so each case compares with the count at its own start.
        const size_t messagesBefore = dialogs.messages().size();
        fw::ui::Window* window = nullptr;
        if (std::string(c.window) == "main") {
            window = &shownMain();
        } else {
            FloaterWindow& floater = FloaterWindow_ImplicitInstance();
            floater.Show();
            bringToFront(floater);
            window = &floater;
        }
        pressCommand(*window, Qt::Key_M);
        // Out of the way before the next case brings its own window to the front.
        window->Hide();
        if (c.present) {
            EXPECT_EQ(desktop.files, std::vector<std::string>{manual.path()});
            EXPECT_EQ(dialogs.messages().size(), messagesBefore);
        } else {
            // A missing manual is not handed to the desktop at all: the box replaces the attempt.
            EXPECT_TRUE(desktop.files.empty());
            EXPECT_EQ(dialogs.messages().size(), messagesBefore + 1);
        }
    }
}

TEST_F(MenuBarTest, TheManualKeyInTheFloaterRunsTheFloatersHandler) {
    testsupport::TempFolder program;
    // Replaced after the start-up with a path of the test's own, which shows that the floater
    // reads the shared value when the key is pressed.
    App::userManualFile = fw::FolderItem(program.path()).child("contents.html");
    std::ofstream(App::userManualFile.path()) << "<html></html>";
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    floater.Show();
    bringToFront(floater);
    pressCommand(floater, Qt::Key_M);
    EXPECT_EQ(desktop.files, std::vector<std::string>{App::userManualFile.path()});
}

TEST_F(MenuBarTest, AManualThatNothingOpensFromTheFloaterSaysSo) {
    testsupport::TempFolder program;
    App::userManualFile = fw::FolderItem(program.path()).child("contents.html");
    std::ofstream(App::userManualFile.path()) << "<html></html>";
    desktop.succeeds = false;
    dialogs.expectMessage("The address \"" + App::userManualFile.path() +
                          "\" could not be opened: no web browser, mail program or viewer "
                          "took it.");
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    floater.Show();
    bringToFront(floater);
    pressCommand(floater, Qt::Key_M);
    // Exactly one box: the press is not also reported by a second handler.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

}  // namespace
