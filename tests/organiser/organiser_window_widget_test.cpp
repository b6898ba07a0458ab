// The organiser window: both openers, its design, Done and the window
// manager's close, and what stays still while it is open.
#include <stdexcept>

#include "delivery/floater_window.h"
#include "login/auto_lock.h"
#include "mainwindow/main_window_state.h"
#include "organiser/organiser_fixture.h"
#include "store/store_controls.h"
#include "support/text_fit.h"

namespace {

using organisertest::OrganiserTest;
using organisertest::Service;

// The parameter goes to organise() as its last argument and picks the opener: false is the button,
// true the menu.
class OrganiserOpenersTest : public OrganiserTest, public testing::WithParamInterface<bool> {};

TEST_P(OrganiserOpenersTest, OpensOnBookmarkWithItsFirstServiceAndDoneBringsAllBack) {
    store({{"Zeta", "Bookmark", "NoUsername", "NoPassword", "zeta.org"},
           {"alpha", "Bookmark", "u", "p", "alpha.org"},
           {"Mail", "Work"}});
    // Time moves on before the opening, so the deadline checked at the end has to be counted from
    // the later time.
    clock_.advanceSeconds(500);
    organise(
        [&](OrganizeServicesDialog& w) {
            EXPECT_EQ(w.Title(), "Organize Services");
            EXPECT_EQ(w.CategoryListbox.ListIndex(), 1);
            EXPECT_EQ(w.CategoryListbox.List(1), "Bookmark");
            EXPECT_EQ(w.focusWidget(), w.CategoryListbox.widget());
            // The order ignores letter case: by byte value "Zeta" would come before "alpha", and
            // it was also stored first.
            EXPECT_EQ(rowsOf(w.ServicesListbox), (std::vector<std::string>{"alpha", "Zeta"}));
            EXPECT_EQ(w.ServicesListbox.ListIndex(), 0);
            EXPECT_EQ(w.ServiceCountText.Text(), "2 services found");
            EXPECT_EQ(w.MSBSubCategoryListbox.ListIndex(), 0);
            // The first subcategory list starts on its top row, while the second has no selection
            // until a row is chosen.
            EXPECT_EQ(w.LSBSubCategoryListbox.ListIndex(), -1);
            // Both flags are up for as long as the window is open and must both be down after
            // Done; a flag left up would keep the automatic lock from running.
            EXPECT_TRUE(Login::isLoginPending);
            EXPECT_TRUE(Login::DialogOpen);
            EXPECT_FALSE(Login::autoLockIsDue());
            testsupport::expectTextsFit(w);
        },
        GetParam());
    // Done hides the window and does not destroy it, so it can still be asked for its state here.
    EXPECT_FALSE(organiser().Visible());
    EXPECT_FALSE(Login::isLoginPending);
    EXPECT_FALSE(Login::DialogOpen);
    // Closing starts a fresh idle period of 300 seconds from the present time.
    EXPECT_EQ(Login::autoLockDeadline, clock_.totalSeconds() + 300);
    EXPECT_EQ(dialogs.modalsRun(), (std::vector<std::string>{"OrganizeServicesDialog"}));
}

INSTANTIATE_TEST_SUITE_P(ButtonAndMenu, OrganiserOpenersTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Menu" : "Button"; });

TEST_F(OrganiserTest, TheWindowIsFixedWithoutCloseBoxAndEscapeDoesNotCloseIt) {
    store({{"Mail", "Work"}});
    organise([&](OrganizeServicesDialog& w) {
        EXPECT_EQ(w.Width(), 997);
        EXPECT_EQ(w.Height(), 507);
        EXPECT_FALSE(w.Resizable());
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        testsupport::pressKey(w, Qt::Key_Escape);
        EXPECT_TRUE(w.Visible());
        EXPECT_TRUE(w.ServicesListbox.modelBacked());
        // Seventeen letters are typed and the field keeps the first fourteen.
        testsupport::typeInto(w.SearchEditField, "abcdefghijklmnopq");
        EXPECT_EQ(w.SearchEditField.Text(), "abcdefghijklmn");
        // The three left lists take one selected row.
        testsupport::clickRow(w.CategoryListbox, 2);
        // With Shift held, a list that takes several rows would now have rows 2 to 4 selected,
        // three in all.
        testsupport::clickRow(w.CategoryListbox, 4, 0, Qt::ShiftModifier);
        EXPECT_EQ(w.CategoryListbox.SelCount(), 1);
        // Return presses Done.
        testsupport::pressKey(w, Qt::Key_Return);
        EXPECT_FALSE(w.Visible());
    });
    EXPECT_FALSE(Login::DialogOpen);
}

// On a screen 1,000 pixels high under a panel, the organiser opens wholly
// on it, Done and the hover help line included.
TEST_F(OrganiserTest, TheOrganiserOpensWhollyOnASmallScreen) {
    // Left, top, width and height: the usable area starts below a 25-pixel panel and ends at 25 +
    // 975 = 1000, the bottom edge checked below.
    screen.area = {0, 25, 1280, 975};
    store({{"Bank"}});
    QRect frame;
    // The frame is read while the window is open and includes the title bar and borders, which
    // must fit on the screen as well.
    organise([&](OrganizeServicesDialog& w) { frame = w.frameGeometry(); });
    EXPECT_GE(frame.left(), 0);
    EXPECT_GE(frame.top(), 25);
    // The edge is worked out as left plus width because QRect::right() gives one pixel less.
    EXPECT_LE(frame.left() + frame.width(), 1280);
    EXPECT_LE(frame.top() + frame.height(), 1000);
}

TEST_F(OrganiserTest, TheWindowManagersCloseDoesWhatDoneDoes) {
    store({{"Mail", "Work"}});
    // This close does not go through the Done button, yet it has to clear the same flags and
    // restart the same lock period.
    organise([&](OrganizeServicesDialog& w) { w.close(); });
    EXPECT_FALSE(organiser().Visible());
    EXPECT_FALSE(Login::isLoginPending);
    EXPECT_FALSE(Login::DialogOpen);
    EXPECT_EQ(Login::autoLockDeadline, clock_.totalSeconds() + 300);
}

// Store controls whose refill of the add/edit window's popup fails.
class FailingPopups final : public Store::StoreControls {
public:
    // Thrown out of the refresh that Done runs, so the test can see that hiding the window and
    // clearing the flags do not depend on the refresh succeeding.
    void setEditorCategoryComboRows(const std::vector<std::string>&, int) override {
        throw std::runtime_error("popup refill failed");
    }
};

TEST_F(OrganiserTest, DoneClearsTheFlagsAndHidesEvenWhenTheRefreshFails) {
    store({{"Mail", "Work"}});
    FailingPopups failing;
    dialogs.allowAnyMessages();
    Store::StoreControls* previous = nullptr;
    // The failing controls are put in only once the window is open, so the opening runs with the
    // real ones and Done is the first to meet the failure.
    organise([&](OrganizeServicesDialog&) { previous = Store::setStoreControls(&failing); });
    // The real controls go back before the failing object leaves scope; otherwise the global
    // pointer would outlive it.
    Store::setStoreControls(previous);
    EXPECT_FALSE(organiser().Visible());
    EXPECT_FALSE(Login::isLoginPending);
    EXPECT_FALSE(Login::DialogOpen);
    // The exception does not leave the handler: it ends as one message that names the handler.
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{"OrganizeServicesDialog.DoneButton_Action"}));
}

TEST_F(OrganiserTest, TheProgramDoesNotLockWhileTheOrganiserIsOpen) {
    store({{"Mail", "Work"}});
    Login::isUnlocked = true;
    // The lock is due in 10 seconds and the clock then moves on by 3600, so only the open
    // organiser can hold it off when the timer fires.
    Login::autoLockDeadline = clock_.totalSeconds() + 10;
    organise([&](OrganizeServicesDialog&) {
        clock_.advanceSeconds(3600);
        // An unexpected login window would fail the test.
        main().SecondTimer.fire();
        EXPECT_TRUE(Login::isLoginPending);
    });
    // Without a renewed deadline the program would lock as soon as the organiser closed, the old
    // one having passed long ago.
    EXPECT_EQ(Login::autoLockDeadline, clock_.totalSeconds() + 300);
    EXPECT_FALSE(Login::autoLockIsDue());
    Login::isUnlocked = false;
}

TEST_F(OrganiserTest, ASecondOpeningFindsTheSameWindowWithItsAddedCategory) {
    store({{"Mail", "Work"}});
    OrganizeServicesDialog* first = nullptr;
    organise([&](OrganizeServicesDialog& w) {
        first = &w;
        testsupport::click(w.AddCategoryButton);
        typeName(w.CategoryListbox, "Travel");
    });
    organise([&](OrganizeServicesDialog& w) {
        // The address is compared, since a new window would have lost the added row. "Travel"
        // holds no service, so no stored service could bring it back.
        EXPECT_EQ(&w, first);
        const int row = rowOf(w.CategoryListbox, "Travel");
        EXPECT_EQ(row, w.CategoryListbox.ListCount() - 1);
        EXPECT_TRUE(w.CategoryListbox.CellItalic(row, 0));
    });
}

TEST_F(OrganiserTest, DoneRefreshesTheMainWindowsPopupsAndList) {
    store({{"Mail", "Work"}, {"Bank", "Work"}});
    shownMain();
    // The main window shows the category about to lose a service, so a list that refreshed too
    // early would be noticed.
    pickCategory("Work");
    organise([&](OrganizeServicesDialog& w) {
        testsupport::click(w.AddCategoryButton);
        typeName(w.CategoryListbox, "Travel");
        choose(w.CategoryListbox, "Work");
        choose(w.ServicesListbox, "Mail");
        // Records the text of a drag in place of a real one; that text is then dropped by hand, so
        // the test also proves that what one list sends the other understands.
        testsupport::RecordingTextDrag drags;
        testsupport::dragRowsOut(w.ServicesListbox, 1);
        // Guards the index below. A failed ASSERT leaves only this lambda, and the checks after
        // organise() still run.
        ASSERT_EQ(drags.texts.size(), 1u);
        testsupport::dropOnRow(w.CategoryListbox, rowOf(w.CategoryListbox, "Travel"),
                               *testsupport::textDrag(drags.texts[0]));
        // The main window follows only after Done.
        EXPECT_EQ(rows(), (std::vector<std::string>{"Bank", "Mail"}));
    });
    EXPECT_EQ(rows(), (std::vector<std::string>{"Bank"}));
    const auto lists = [](const fw::ui::PopupMenu& popup, const std::string& text) {
        for (int row = 0; row < popup.ListCount(); ++row)
            if (popup.List(row) == text) return true;
        return false;
    };
    EXPECT_TRUE(lists(main().CategoryPopupMenu, "Travel"));
    EXPECT_TRUE(lists(FloaterWindow_ImplicitInstance().CategoryPopupMenu, "Travel"));
    EXPECT_FALSE(lists(FloaterWindow_ImplicitInstance().ServiceMenu, "Mail"))
        << "the floater's list follows the main window's";
}

// Which category the main window shows while a category is renamed.
struct ShownWhileRenamed {
    // The category picked in the main window before the organiser opens; afterDone is the one its
    // popup shows once the organiser has closed.
    const char* picked;
    const char* afterDone;
    std::vector<std::string> rowsAfterDone;
};

class RenameAndDoneTest : public OrganiserTest,
                          public testing::WithParamInterface<ShownWhileRenamed> {};

TEST_P(RenameAndDoneTest, TheMainWindowsListFollowsARenameOnceAtDone) {
    const ShownWhileRenamed& shown = GetParam();
    using Rows = std::vector<std::string>;
    store({{"Mail", "Work"}, {"Bank", "Work"}, {"News", "Other"}});
    shownMain();
    pickCategory(shown.picked);
    const Rows before = rows();
    uint64_t rebuildsWhileOpen = 0;
    organise([&](OrganizeServicesDialog& w) {
        // The counter runs on across openings and tests, so only its growth since this opening is
        // meaningful.
        const uint64_t atOpening = MainWindowState::serviceMenuRebuilds;
        rename(w.CategoryListbox, "Work", "Office");
        // Runs the delayed rebuild of the organiser's lists at once instead of waiting for the
        // timer.
        w.RebuildTimer.fire();
        EXPECT_EQ(w.CategoryListbox.List(w.CategoryListbox.ListIndex()), "Office");
        // The main window takes no input meanwhile: its list waits for Done.
        rebuildsWhileOpen = MainWindowState::serviceMenuRebuilds - atOpening;
        EXPECT_EQ(rows(), before);
        // The flag records that the main list is owed a rebuild; Done carries it out and clears
        // the flag.
        EXPECT_TRUE(MainWindowState::isServiceMenuStale);
    });
    EXPECT_EQ(rebuildsWhileOpen, 0u);
    EXPECT_FALSE(MainWindowState::isServiceMenuStale);
    EXPECT_EQ(main().CategoryPopupMenu.Text(), shown.afterDone);
    EXPECT_EQ(rows(), shown.rowsAfterDone);
    // The services went along with the rename: both are found under the new name whichever
    // category was shown before.
    pickCategory("Office");
    EXPECT_EQ(rows(), (Rows{"Bank", "Mail"}));
}

// With "Work" shown, the picked name no longer exists after the rename, so the popup falls back to
// "All" and lists all three services. With "Other" shown, the selection and its one row stay as
// they were.
INSTANTIATE_TEST_SUITE_P(Shown, RenameAndDoneTest,
                         testing::Values(ShownWhileRenamed{"Work", "All", {"Bank", "Mail", "News"}},
                                         ShownWhileRenamed{"Other", "Other", {"News"}}));

}  // namespace
