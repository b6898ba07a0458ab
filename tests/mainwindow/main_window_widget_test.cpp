// The main window as designed: made hidden and kept, fixed in size, with its
// controls in place and every timer off.
#include "mainwindow/main_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include "support/widget_fixture.h"

namespace {

// One row of a layout table: where a control must lie and how large it must be. The control is
// held by reference, so a row reads the live window and must not outlive it. The numbers follow
// the braces in order: {"NotesField", w.NotesField, 8, 106, 374, 62} expects left 8, top 106,
// width 374 and height 62.
struct Place {
    const char* name;
    const fw::ui::Control& control;
    int left, top, width, height;
};

// Uses EXPECT rather than ASSERT, so one misplaced control does not hide the others. The name goes
// into each message because every row fails at the same source lines.
void expectPlaces(std::initializer_list<Place> places) {
    for (const Place& p : places) {
        EXPECT_EQ(p.control.Left(), p.left) << p.name;
        EXPECT_EQ(p.control.Top(), p.top) << p.name;
        EXPECT_EQ(p.control.Width(), p.width) << p.name;
        EXPECT_EQ(p.control.Height(), p.height) << p.name;
    }
}

using MainWindowDesignTest = testsupport::WidgetTest;

TEST_F(MainWindowDesignTest, MadeHiddenKeptAndFixedInSize) {
    MainWindow& w = MainWindow_ImplicitInstance();
    // Must be checked before the Show() below, as it is about the state in which the accessor
    // hands the window over.
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.Title(), "Custodex");
    EXPECT_EQ(w.Width(), 395);
    EXPECT_EQ(w.Height(), 275);
    // Qt lets a window be resized between its minimum and maximum size, so equal sizes leave no
    // room.
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "the user cannot resize it";

    // Shown first, so that Close() acts on a visible window, as it does for the user. The same
    // address afterwards shows that the accessor did not make a second window.
    w.Show();
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(&MainWindow_ImplicitInstance(), &w) << "closing hides it; the instance lives on";
}

TEST_F(MainWindowDesignTest, ControlsSitWhereTheDesignPutsThem) {
    MainWindow& w = MainWindow_ImplicitInstance();
    expectPlaces({
        {"NotesField", w.NotesField, 8, 106, 374, 62},
        {"ServiceMenu", w.ServiceMenu, 210, 6, 165, 20},
        {"CategoryPopupMenu", w.CategoryPopupMenu, 6, 6, 114, 20},
        {"SearchEditField", w.SearchEditField, 150, 5, 56, 22},
        // Two points higher and four taller than designed, for four lines of
        // help at 12 with Linux's wider fonts.
        {"HelpText", w.HelpText, 8, 217, 350, 56},
        {"UsernameText", w.UsernameText, 94, 62, 249, 20},
        {"PasswordText", w.PasswordText, 94, 81, 249, 20},
        {"UsernameClipBButton", w.UsernameClipBButton, 238, 29, 26, 26},
        {"PasswordClipBButton", w.PasswordClipBButton, 267, 29, 26, 26},
        {"WebButton", w.WebButton, 209, 29, 26, 26},
        {"LockButton", w.LockButton, 320, 29, 26, 26},
        {"ExpandButton", w.ExpandButton, 349, 29, 26, 26},
        {"UnmaskButton", w.UnmaskButton, 349, 75, 26, 26},
        {"AddButton", w.AddButton, 8, 176, 32, 32},
        {"EditButton", w.EditButton, 49, 176, 32, 32},
        {"RemoveButton", w.RemoveButton, 105, 176, 32, 32},
        {"OrganizeServiceButton", w.OrganizeServiceButton, 161, 176, 32, 32},
        {"MasterPasswordButton", w.MasterPasswordButton, 347, 178, 32, 32},
        // Opening the window (the accessor opens it) moved it onto the
        // user-name button's place, one point lower.
        {"TextclipButton", w.TextclipButton, 238, 30, 26, 26},
        {"DropCanvas", w.DropCanvas, 165, 29, 26, 27},
        {"DropURLProgressWheel", w.DropURLProgressWheel, 192, 35, 16, 16},
        {"ImportExportCanvas", w.ImportExportCanvas, 299, 35, 16, 16},
        {"SubCategoryPopupArrow", w.SubCategoryPopupArrow, 124, 17, 10, 10},
        {"ServiceTypePopupCanvas", w.ServiceTypePopupCanvas, 136, 7, 9, 9},
        {"SortByPopupArrow", w.SortByPopupArrow, 379, 17, 10, 10},
        {"VersionText", w.VersionText, 237, 184, 60, 20},
    });
}

TEST_F(MainWindowDesignTest, TextclipButtonLiesOutsideUntilTheWindowOpens) {
    // A window of its own, not the shared one: the accessor opens the window before returning it,
    // which would hide the position before opening.
    MainWindow w;
    // With the button 26 wide, a left edge of -39 puts its right edge at -13, wholly outside the
    // window.
    EXPECT_EQ(w.TextclipButton.Left(), -39);
    EXPECT_EQ(w.TextclipButton.Top(), 28);
    w.open();
    // Measured against the user-name button rather than by fixed numbers: with that button at 238,
    // 29 this one must land at 238, 30.
    EXPECT_EQ(w.TextclipButton.Left(), w.UsernameClipBButton.Left());
    EXPECT_EQ(w.TextclipButton.Top(), w.UsernameClipBButton.Top() + 1);
}

TEST_F(MainWindowDesignTest, InitialContents) {
    MainWindow& w = MainWindow_ImplicitInstance();
    EXPECT_EQ(w.UsernameTitleText.Text(), "Username:");
    EXPECT_EQ(w.PasswordTitleText.Text(), "Password:");
    EXPECT_EQ(w.VersionText.Text(), "v8.2.0");
    EXPECT_EQ(w.HelpText.Text(), "");
    EXPECT_EQ(w.UsernameText.Text(), "");
    EXPECT_EQ(w.NotesField.Text(), "");
    // Both popups start without rows, and an index of -1 means that no row is chosen; 0 would
    // already name the first row.
    for (const fw::ui::PopupMenu* popup : {&w.ServiceMenu, &w.CategoryPopupMenu}) {
        EXPECT_EQ(popup->ListCount(), 0);
        EXPECT_EQ(popup->ListIndex(), -1);
    }
    EXPECT_FALSE(w.DropURLProgressWheel.Visible()) << "the only control made hidden";
    // The window is not shown in this test, so Visible() tells here of the control's own setting
    // and not of what is on the screen.
    EXPECT_TRUE(w.TextclipButton.Visible());
    EXPECT_TRUE(w.LockButton.ButtonUpPict.isNull()) << "no picture before a button style";
    EXPECT_FALSE(w.SortByPopupArrow.Backdrop().isNull()) << "the arrows draw themselves";
}

TEST_F(MainWindowDesignTest, EveryTimerIsMadeOffWithItsPeriod) {
    MainWindow& w = MainWindow_ImplicitInstance();
    // The rows refer to the window's own timers, so the loop below reads their present state. A
    // new timer needs a row here to be covered.
    const struct {
        const char* name;
        const fw::Timer& timer;
        int period;
    } timers[] = {
        {"QuickStartHelpTimer", w.QuickStartHelpTimer, 1000},
        {"DisplayPasswordTimer", w.DisplayPasswordTimer, 15000},
        {"WindowMoveTimer", w.WindowMoveTimer, 200},
        {"PasteTimer", w.PasteTimer, 2000},
        {"QuarterMinuteTimer", w.QuarterMinuteTimer, 500},
        {"ImportTimeoutTimer", w.ImportTimeoutTimer, 120000},
        {"ImportExportIconTimer", w.ImportExportIconTimer, 5000},
        {"PacedPasteTimer", w.PacedPasteTimer, 400},
        {"SubCatSelectTimer", w.SubCatSelectTimer, 100},
        {"SecondTimer", w.SecondTimer, 1000},
        {"CXServerTimeoutTimer", w.CXServerTimeoutTimer, 120000},
        {"CXServerResendTimer", w.CXServerResendTimer, 1000},
    };
    for (const auto& t : timers) {
        // Both facts are checked for each timer, since a timer keeps its period while it is off.
        EXPECT_FALSE(t.timer.enabled()) << t.name;
        EXPECT_EQ(t.timer.period(), t.period) << t.name;
    }
}

TEST_F(MainWindowDesignTest, SearchTakesEightCharactersAndNotesAreReadOnly) {
    MainWindow& w = MainWindow_ImplicitInstance();
    w.Show();
    // Nine letters are typed and the ninth, "i", is dropped while the first eight stay. The keys
    // go straight to the field's widget, so the test does not rest on which field has the focus.
    QTest::keyClicks(w.SearchEditField.widget(), "abcdefghi");
    EXPECT_EQ(w.SearchEditField.Text(), "abcdefgh");
    // The field starts empty, so text left after typing would mean that it took the keys.
    QTest::keyClicks(w.NotesField.widget(), "typed");
    EXPECT_EQ(w.NotesField.Text(), "");
}

}  // namespace
