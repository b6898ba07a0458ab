// The floater's window behaviour: opening, following moves, switching back,
// the shared double-click on the search field and the service menu's
// mirroring of user choices only.
#include <gtest/gtest.h>

#include "util/shell_state.h"
#include "delivery/delivery_fixture.h"
#include "delivery/floater_window.h"
#include "editing/editing_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/context_menu.h"
#include "store/main_window_in_use.h"
#include "support/press.h"

namespace {

using FloaterBehaviourTest = deliverytest::DeliveryTest;

TEST_F(FloaterBehaviourTest, OpeningSetsTheHeightPlacesTheTextClipButtonAndTheTooltips) {
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    // Getting the instance creates the floater if need be, and neither timer may run until a move
    // or a state icon starts it.
    EXPECT_FALSE(f.WindowMoveTimer.enabled());
    EXPECT_FALSE(f.SubCatSelectTimer.enabled());
    EXPECT_EQ(f.Height(), 60);
    EXPECT_EQ(f.TextclipButton.Left(), f.UsernameClipBButton.Left());
    EXPECT_EQ(f.TextclipButton.Top(), f.UsernameClipBButton.Top() + 1);
    EXPECT_EQ(f.WebButton.widget()->toolTip().toStdString(),
              "Makes your Web browser go to the 'Web Address' set for this service. Hold 'Ctrl' "
              "key down to copy it to the clipboard instead.");
}

TEST_F(FloaterBehaviourTest, TheMainWindowFollowsAVisibleFloater) {
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    main().setLeft(50);
    main().setTop(60);
    f.setLeft(300);
    f.setTop(200);
    // Switched on by hand because elapse requires a running timer; the point is what the timer's
    // action does while the floater is hidden.
    f.WindowMoveTimer.setMode(fw::Timer::Mode::Single);
    elapse(f.WindowMoveTimer);
    EXPECT_EQ(main().Left(), 50) << "a hidden floater moves nothing";

    f.Show();
    f.setLeft(310);
    f.setTop(210);
    // A move only starts the 200 millisecond timer; the main window is placed when that has run
    // out, from the position the floater has by then.
    f.Event_Moved();
    EXPECT_EQ(f.WindowMoveTimer.period(), 200);
    elapse(f.WindowMoveTimer);
    EXPECT_EQ(main().Left(), 310);
    EXPECT_EQ(main().Top(), 210);
    // The dialog is placed 40 pixels right of and below the floater: 310 + 40 = 350 and 210 + 40 =
    // 250.
    EXPECT_EQ(MasterRecoveryEntryDialog_ImplicitInstance().Left(), 350);
    EXPECT_EQ(MasterRecoveryEntryDialog_ImplicitInstance().Top(), 250);
}

TEST_F(FloaterBehaviourTest, TheExpandButtonBringsTheMainWindowBack) {
    // The state while the floater stands in for the main window; the button has to turn the flag
    // back as well as swap the two windows.
    MainWindowState::mainWindowInUse = false;
    FloaterWindow& f = shownFloater();
    testsupport::clickPicture(f.ExpandButton);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(main().Visible());
    EXPECT_TRUE(MainWindowState::mainWindowInUse);
}

TEST_F(FloaterBehaviourTest, TwoSearchClicksWithin20TicksClearTheSearch) {
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    f.Show();
    // The limit itself is excluded: 19 ticks apart still make a double-click, 20 do not.
    for (const auto& [apart, cleared] : {std::pair{19, true}, std::pair{20, false}}) {
        testsupport::replaceText(f.SearchEditField, "ma");
        // Keeps the first click well away from whatever happened before, so that only the two
        // clicks below can form a pair.
        clock.advanceTicks(100);
        testsupport::click(f.SearchEditField);
        clock.advanceTicks(apart);
        testsupport::click(f.SearchEditField);
        EXPECT_EQ(f.SearchEditField.Text().empty(), cleared) << apart;
        clock.advanceTicks(100);
    }
}

TEST_F(FloaterBehaviourTest, OnlyAChangeAfterAPressReachesTheMainWindow) {
    addSelected("One");
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    main().ServiceMenu.AddRow("One");
    main().ServiceMenu.AddRow("Two");
    main().ServiceMenu.setListIndex(0);
    f.ServiceMenu.AddRow("One");
    f.ServiceMenu.AddRow("Two");
    f.Show();
    // A change by the program.
    f.ServiceMenu.setListIndex(1);
    // No press came before this change, so the main window's menu stays on its first row.
    EXPECT_EQ(main().ServiceMenu.ListIndex(), 0);
    EXPECT_FALSE(f.isClickOnServiceMenu);

    // Back to the first row, so that choosing row 1 is a real change again.
    f.ServiceMenu.setListIndex(0);
    // While the main window is copying its state into the floater, even a change after a press
    // must not be sent back to it.
    f.isMainToFloaterCopyInProgress = true;
    testsupport::choosePopupRow(f.ServiceMenu, 1);
    EXPECT_EQ(main().ServiceMenu.ListIndex(), 0);
    // Were the flag left set, the next change made by the program would pass for the user's.
    EXPECT_FALSE(f.isClickOnServiceMenu) << "the press is used up all the same";

    f.isMainToFloaterCopyInProgress = false;
    f.ServiceMenu.setListIndex(0);
    // A program-wide flag, set only around this one choice and put back at once so that later
    // tests do not find it on.
    App::isStoreLoaded = true;
    testsupport::choosePopupRow(f.ServiceMenu, 1);
    App::isStoreLoaded = false;
    EXPECT_EQ(main().ServiceMenu.ListIndex(), 1);
}

}  // namespace

namespace {

// Answers the drop box's menu with a choice, or dismisses it.
class ChoosingMenus final : public MainWindowLook::ContextMenus {
public:
    // Installs itself and remembers the menus in force before, which the destructor puts back;
    // nested instances therefore have to end in reverse order.
    ChoosingMenus() : previous_(MainWindowLook::setContextMenus(this)) {}
    ~ChoosingMenus() override { MainWindowLook::setContextMenus(previous_); }
    std::optional<MainWindowLook::ContextMenuChoice> choose(
        const std::vector<MainWindowLook::ContextMenuItem>& items, int x, int y) override {
        // Notes the first item and the position before answering, so a dismissed menu is recorded
        // too. An empty menu would make at(0) throw.
        shown.push_back(items.at(0).text + " at " + std::to_string(x) + "," + std::to_string(y));
        return answer;
    }
    // Empty by default, which dismisses the menu.
    std::optional<MainWindowLook::ContextMenuChoice> answer;
    std::vector<std::string> shown;

private:
    MainWindowLook::ContextMenus* previous_;
};

TEST_F(FloaterBehaviourTest, TheDropBoxMenuAddsNothingWithoutClipboardText) {
    ChoosingMenus menus;
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    f.Show();
    f.setLeft(100);
    f.setTop(50);
    Editing::isAddFromFloater = false;
    testsupport::clickAt(f.DropCanvas, QPoint(10, 12));
    ASSERT_EQ(menus.shown.size(), 1u);
    // The menu's position builds on the floater's own: 100 + 165 + 10 - 8 = 267 across and 50 + 29
    // + 12 - 8 = 83 down.
    EXPECT_EQ(menus.shown[0], "Paste URL or Textclip at " + std::to_string(100 + 165 + 10 - 8) +
                                  "," + std::to_string(50 + 29 + 12 - 8));
    // The first click was dismissed. This one is answered with a choice, so only the empty
    // clipboard is left to keep isAddFromFloater false.
    menus.answer = MainWindowLook::ContextMenuChoice{0, -1};
    clipboard.putFromOutside("");
    testsupport::clickAt(f.DropCanvas, QPoint(10, 12));
    EXPECT_EQ(menus.shown.size(), 2u);
    EXPECT_FALSE(Editing::isAddFromFloater);
}

TEST_F(FloaterBehaviourTest, ACategoryChoiceResetsTheFiltersUnlessControlIsHeld) {
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    main().CategoryPopupMenu.AddRow("All");
    main().CategoryPopupMenu.AddRow("Work");
    f.CategoryPopupMenu.AddRow("All");
    f.CategoryPopupMenu.AddRow("Work");
    f.Show();
    for (bool control : {true, false}) {
        // Both filters are filled anew in each pass, so the second pass has something to clear.
        main().BookmarkSubcategory = "Bank";
        MainWindowState::serviceTypeFilter = "Login";
        keys.held.control = control;
        // The pass with Control picks row 1 and the one without picks row 0, so the second choice
        // differs from the first and is a real change.
        testsupport::choosePopupRow(f.CategoryPopupMenu, control ? 1 : 0);
        EXPECT_EQ(main().BookmarkSubcategory.empty(), !control);
        EXPECT_EQ(MainWindowState::serviceTypeFilter.empty(), !control);
    }
}

TEST_F(FloaterBehaviourTest, AStateIconOpensItsPopupUpToItsEdgesInclusive) {
    ChoosingMenus menus;
    FloaterWindow& f = FloaterWindow_ImplicitInstance();
    f.Show();
    // 124 + 10 = 134 is one pixel past the icon's right edge. The click below, at 133 and 17 + 10
    // = 27, is on its last column and row and still counts.
    testsupport::clickInWindow(f, 124 + 10, 20);
    EXPECT_TRUE(menus.shown.empty());
    EXPECT_FALSE(f.SubCatSelectTimer.enabled());
    testsupport::clickInWindow(f, 124 + 9, 17 + 10);
    EXPECT_EQ(menus.shown.size(), 1u);
    // The menu was dismissed, as no answer is set, and the timer runs all the same, so it does not
    // wait for a choice.
    EXPECT_TRUE(f.SubCatSelectTimer.enabled());
}

}  // namespace
