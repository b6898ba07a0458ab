// The Module1 routines that act on windows: selecting a popup row by its
// text, cancelling a pending paste, bringing the program to the front.
#include <gtest/gtest.h>

#include <QApplication>

#include "delivery/delivery_state.h"
#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/window.h"
#include "mainwindow/main_window.h"
#include "support/widget_fixture.h"
#include "delivery/paste_cancel.h"
#include "util/popup_select.h"
#include "util/process_utils.h"

namespace {

// A window with a popup and a label to act on. The handler counts Change events, so the tests can
// tell a new selection from one left alone.
class PrefsWindow : public fw::ui::Window {
public:
    // The handler is attached in the body, where ButtonStyleMenu is already built although it is
    // declared further down.
    PrefsWindow() : Window("PreferencesDialog") { CX_HANDLE(ButtonStyleMenu, Change); }
    void ButtonStyleMenu_Change() { ++changes; }
    fw::ui::PopupMenu ButtonStyleMenu{*this};
    fw::ui::Label StyleTitle{*this, "Work"};
    int changes = 0;
};

class SelectPopupRowTest : public testsupport::WidgetTest {
protected:
    void SetUp() override { window.open(); }
    PrefsWindow window;
};

TEST_F(SelectPopupRowTest, FirstMatchingRowWinsLetterCaseAside) {
    for (const char* row : {"All", "Work", "Work"})
        window.ButtonStyleMenu.AddRow(row);
    // Rows count from 0 and "Work" stands at both 1 and 2, so index 1 shows that the search ends
    // at its first match.
    Module1::selectPopupRowByText(&window.ButtonStyleMenu, "Work");
    EXPECT_EQ(window.ButtonStyleMenu.ListIndex(), 1);
    Module1::selectPopupRowByText(&window.ButtonStyleMenu, "all");
    EXPECT_EQ(window.ButtonStyleMenu.ListIndex(), 0);
    // Two selections, two events: adding the rows raised none.
    EXPECT_EQ(window.changes, 2);
}

TEST_F(SelectPopupRowTest, NoMatchKeepsTheSelection) {
    for (const char* row : {"Aqua", "R&&D"})
        window.ButtonStyleMenu.AddRow(row);
    window.ButtonStyleMenu.setListIndex(0);
    // Cleared after the starting row is set, so that the count covers only the two calls below.
    window.changes = 0;
    // The row holds a doubled ampersand and is compared as it stands, so a caller has to pass
    // "R&&D" to find it.
    Module1::selectPopupRowByText(&window.ButtonStyleMenu, "R&D");
    EXPECT_EQ(window.ButtonStyleMenu.ListIndex(), 0) << "rows are compared in their stored form";
    Module1::selectPopupRowByText(&window.ButtonStyleMenu, "R&&D");
    EXPECT_EQ(window.ButtonStyleMenu.ListIndex(), 1);
    EXPECT_EQ(window.changes, 1);
}

TEST_F(SelectPopupRowTest, AnythingButAPopupIsLeftAlone) {
    // The routine takes any control, so it has to check for null and for the kind of control
    // before it looks at rows.
    Module1::selectPopupRowByText(nullptr, "Work");
    Module1::selectPopupRowByText(&window.StyleTitle, "Work");
    EXPECT_EQ(window.StyleTitle.Text(), "Work");
    Module1::selectPopupRowByText(&window.ButtonStyleMenu, "Work");
    EXPECT_EQ(window.ButtonStyleMenu.ListIndex(), -1) << "a popup without rows";
    EXPECT_EQ(window.changes, 0);
}

class CancelPendingPasteTest : public testsupport::WidgetTest {
protected:
    void TearDown() override {
        // The queue is program-wide; elements left in it would reach the next test.
        Delivery::pacedPasteQueue.clear();
        WidgetTest::TearDown();
    }
};

TEST_F(CancelPendingPasteTest, WithNothingPendingNothingChanges) {
    // Called before this test asks for the main window, so cancelling has to cope when no window
    // has been shown.
    Module1::cancelPendingPaste();
    MainWindow& main = MainWindow_ImplicitInstance();
    EXPECT_FALSE(main.PasteTimer.enabled());
    EXPECT_FALSE(main.PacedPasteTimer.enabled());
    EXPECT_TRUE(Delivery::pacedPasteQueue.empty());
    EXPECT_FALSE(main.isVisible()) << "made, not shown";
}

TEST_F(CancelPendingPasteTest, StopsAPacedPasteWithThreeElementsLeft) {
    MainWindow& main = MainWindow_ImplicitInstance();
    std::vector<std::string> typed;
    // One element per step, as the paced paste types them.
    main.PacedPasteTimer.setAction([&] {
        // The timer is fired once more after the queue is emptied, and front() on an empty vector
        // is undefined.
        if (Delivery::pacedPasteQueue.empty()) return;
        typed.push_back(Delivery::pacedPasteQueue.front());
        Delivery::pacedPasteQueue.erase(Delivery::pacedPasteQueue.begin());
    });
    Delivery::pacedPasteQueue = {"ada", "TAB", "pw", "CR"};
    // Both timers are switched on so that the checks at the end can show that both were stopped.
    main.PacedPasteTimer.setMode(fw::Timer::Mode::Multiple);
    main.PasteTimer.setMode(fw::Timer::Mode::Single);
    // This step types "ada" and leaves "TAB", "pw" and "CR" waiting.
    main.PacedPasteTimer.fire();

    Module1::cancelPendingPaste();
    // Fired by hand after the cancel: neither timer may type anything more, so "typed" still holds
    // one element.
    main.PacedPasteTimer.fire();
    main.PasteTimer.fire();
    EXPECT_EQ(typed, std::vector<std::string>{"ada"});
    EXPECT_TRUE(Delivery::pacedPasteQueue.empty());
    EXPECT_FALSE(main.PacedPasteTimer.enabled());
    EXPECT_FALSE(main.PasteTimer.enabled());
}

using BringToFrontTest = testsupport::WidgetTest;

TEST_F(BringToFrontTest, ActivatesTheProgramsFrontWindow) {
    PrefsWindow back;
    PrefsWindow front;
    back.Show();
    front.Show();
    // Takes the activation away first, so that an active window at the end can only come from the
    // call under test.
    QApplication::setActiveWindow(nullptr);
    Module1::bringCXProcessToFront();
    QCoreApplication::processEvents();  // the window system answers the request
    // The window shown last counts as the front one, so "back" must not be chosen.
    EXPECT_EQ(QApplication::activeWindow(), &front);
}

TEST_F(BringToFrontTest, WithNoWindowShownNothingChanges) {
    // Built but not shown. Bringing the program forward must neither show it nor make it active.
    PrefsWindow hidden;
    QApplication::setActiveWindow(nullptr);
    Module1::bringCXProcessToFront();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_FALSE(hidden.isVisible());
}

}  // namespace
