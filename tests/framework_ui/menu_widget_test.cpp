// Menu items go to the front window's _<Item>_Action first, then to the
// application's handler, then to the item's own Action; EnableMenuItems runs
// before a menu opens and before an item acts.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "framework/ui/menu.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// Checks the path of a menu command from the item to whoever handles it. Before an item acts, the
// front window and then the application may enable items; after that the window's handler, the
// application's and the item's own Action are tried in turn until one returns true. Windows and
// application write into one log, so the tests compare the order of the calls as well as the
// result.
class EditorWindow : public fw::ui::Window {
public:
    EditorWindow() : Window("EditorWindow") {
        CX_MENU_HANDLER(FileQuit);
        CX_MENU_HANDLER(EditPreferences);
    }
    bool _FileQuit_Action() {
        log->push_back("window quit");
        return handles;
    }
    bool _EditPreferences_Action() {
        log->push_back("window preferences");
        return true;
    }
    void Event_EnableMenuItems() override {
        log->push_back("window enable");
        if (enablePreferences) bar->findItem("EditPreferences")->setEnabled(true);
    }

    std::vector<std::string>* log = nullptr;
    fw::ui::MenuBar* bar = nullptr;
    bool handles = true;
    bool enablePreferences = true;
};

class MenuTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        fw::ui::Menu& file = bar.addMenu("FileMenu", "&File");
        quit = &file.addItem("FileQuit", "&Quit", "Ctrl+Q");
        quit->Action.bind("FileQuit.Action", [this] { log.push_back("default quit"); });
        fw::ui::Menu& edit = bar.addMenu("EditMenu", "&Edit");
        preferences = &edit.addItem("EditPreferences", "Preferences...");
        // Without AutoEnable this item is available only if some EnableMenuItems handler enables
        // it, which the window does while enablePreferences is set.
        preferences->setAutoEnable(false);
        bar.setApplicationHandler("FileQuit", [this] {
            log.push_back("app quit");
            return appHandles;
        });
        bar.setApplicationEnableMenuItems([this] { log.push_back("app enable"); });
        // The windows' handlers use both pointers without testing them, so they are set before
        // either window is shown.
        for (EditorWindow* w : {&front, &back}) {
            w->log = &log;
            w->bar = &bar;
        }
        // Shown first, so that the other window comes up last and is the front one.
        back.Show();
        front.Show();
        // Each test starts from an empty log, whatever showing the windows may have written.
        log.clear();
    }

    fw::ui::MenuBar bar;
    fw::ui::MenuItem* quit = nullptr;
    fw::ui::MenuItem* preferences = nullptr;
    EditorWindow back;
    EditorWindow front;
    std::vector<std::string> log;
    bool appHandles = true;
};

TEST_F(MenuTest, FrontWindowFirstThenTheApplicationThenTheItem) {
    EXPECT_TRUE(quit->Trigger());
    front.handles = false;
    EXPECT_TRUE(quit->Trigger());
    appHandles = false;
    EXPECT_TRUE(quit->Trigger());
    // One line for each Trigger. Each time one more handler declines, so the command gets one step
    // further, while the enabling calls come first in every round.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "window enable", "app enable", "window quit",              //
                       "window enable", "app enable", "window quit", "app quit",  //
                       "window enable", "app enable", "window quit", "app quit", "default quit"}));
}

TEST_F(MenuTest, EnableMenuItemsDecidesBeforeTheMenuOpens) {
    QMenu* edit = bar.findMenu("EditMenu")->qmenu();
    front.enablePreferences = false;
    // Sends the signal that Qt gives when a menu is about to open, so the enabling runs without a
    // menu on the screen.
    emit edit->aboutToShow();
    EXPECT_FALSE(preferences->action()->isEnabled()) << "not AutoEnable, and nobody enabled it";
    EXPECT_TRUE(quit->action()->isEnabled()) << "AutoEnable";
    emit edit->aboutToHide();

    front.enablePreferences = true;
    emit edit->aboutToShow();
    EXPECT_TRUE(preferences->action()->isEnabled());
    emit edit->aboutToHide();
}

TEST_F(MenuTest, DisabledItemDoesNotAct) {
    front.enablePreferences = false;
    EXPECT_FALSE(preferences->Trigger());
    // The enabling has run, but no "window preferences" follows: the item was still disabled
    // afterwards, so Trigger gave up and returned false.
    EXPECT_EQ(log, (std::vector<std::string>{"window enable", "app enable"}));
}

TEST_F(MenuTest, ShortcutsStayLiveBetweenMenuOpenings) {
    front.enablePreferences = false;
    QMenu* edit = bar.findMenu("EditMenu")->qmenu();
    // Opening the menu disables the item, as nobody enables it, and closing must undo that: Qt
    // ignores the shortcut of a disabled action, so the key would otherwise be dead until the next
    // opening.
    emit edit->aboutToShow();
    emit edit->aboutToHide();
    EXPECT_TRUE(preferences->action()->isEnabled())
        << "the action stays enabled so that its shortcut reaches EnableMenuItems";
}

TEST_F(MenuTest, BarShownInAWindowSitsAboveItsContent) {
    EditorWindow window;
    window.setBounds(50, 60, 300, 200);
    bar.installIn(window);
    window.Show();
    ASSERT_NE(window.menuBar(), nullptr);
    EXPECT_EQ(window.menuBar()->actions().size(), 2);
    // The height given to setBounds is that of the content alone. The bar is added above it, and
    // the container starts where the bar ends.
    EXPECT_EQ(window.Height(), 200);
    EXPECT_EQ(window.containerWidget()->y(), window.menuBar()->height());
    // Changing the menus after the bar is installed also reaches the window's own bar, which goes
    // from two menus to one.
    bar.removeMenu("EditMenu");
    EXPECT_EQ(window.menuBar()->actions().size(), 1);
}

}  // namespace
