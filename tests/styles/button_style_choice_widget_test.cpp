// Which picture set the button-style routine applies: the built-in styles by
// name, a custom style by the preferences window's menu, the fall-back to
// "WinXP" and its one swallowed change report, the main window's expand
// button, and new pictures on every run.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include "util/shell_state.h"
#include "delivery/floater_window.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "store/main_window_in_use.h"
#include "store/preferences_state.h"
#include "styles/picture_items.h"
#include "styles/style_fixture.h"
#include "util/popup_select.h"

namespace {

using stylestest::dressedWith;

// Sets up what Module1::applyButtonStyle reads (Store::buttonStyleName, the selected row of the
// style menu, the floater and main window flags), runs it and compares the pictures left on the
// main and floater windows. The menu is driven in two ways: from code through its list index or
// row text, and by pickStyle with mouse and keys, as a user would. Both can raise the menu's
// change report, which restyles by itself, so the order of selecting a row, storing a name and
// running the routine matters in these tests.
class ButtonStyleChoiceTest : public stylestest::StyleTest {
protected:
    static fw::ui::PopupMenu& styleMenu() {
        return PreferencesDialog_ImplicitInstance().ButtonStyleMenu;
    }
    // The user opens the style menu with a click, walks to the row with the
    // arrow keys and takes it with Return.
    static void pickStyle(const std::string& row) {
        PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
        // Shown first, since the click has to land on a visible combo box to open its list.
        prefs.Show();
        QComboBox* combo = prefs.ButtonStyleMenu.combo();
        QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
        QAbstractItemView* view = combo->view();
        // A fatal assertion leaves only pickStyle, not the calling test, which then goes on to its
        // own checks.
        ASSERT_TRUE(view->isVisible()) << "the click opens the menu";
        // findText gives -1 when no row has this text, so the check below stops before any key is
        // sent.
        const int wanted = combo->findText(QString::fromStdString(row));
        ASSERT_GE(wanted, 0) << row;
        // At most one of the two loops runs. With row 2 current and row 0 wanted, this one is
        // skipped and the next sends Up twice.
        while (view->currentIndex().row() < wanted)
            QTest::keyClick(view, Qt::Key_Down);
        while (view->currentIndex().row() > wanted)
            QTest::keyClick(view, Qt::Key_Up);
        // Return makes the highlighted row current and closes the list. currentIndexChanged
        // follows only if the row differs from the one selected before.
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_FALSE(view->isVisible());
    }
    // Gives the picture item itself, so a test can compare identity through impl() as well as
    // look.
    static fw::Picture winXP(const char* base) { return PictureItems::styleItem(base, "WinXP"); }
    static fw::Picture aqua(const char* base) { return PictureItems::styleItem(base, "Aqua"); }
};

// Stays away from styleMenu(), because reaching the menu goes through the very window whose
// absence is checked.
TEST_F(ButtonStyleChoiceTest, BuiltInNamesNeverReachThePreferencesWindow) {
    for (const char* name : {"Aqua", "WinXP", "aqua", "WINXP"}) {
        SCOPED_TRACE(name);
        Store::buttonStyleName = name;
        Module1::applyButtonStyle();
        EXPECT_FALSE(stylestest::windowExists("PreferencesDialog"));
        // The name is matched without regard to case but not rewritten: "aqua" is still "aqua"
        // after the run.
        EXPECT_EQ(Store::buttonStyleName, name);
        EXPECT_FALSE(Styles::skipButtonStyleChange);
    }
    // The last name in the loop was "WINXP", so the WinXP picture is the one to expect here.
    EXPECT_TRUE(dressedWith(MainWindow_ImplicitInstance().LockButton, winXP("uplockbig")));
}

// Three sources disagree: the menu says WinXP, a loaded custom style called "Aqua" is red, and the
// stored name is the built-in Aqua. Only the built-in pictures satisfy the checks.
TEST_F(ButtonStyleChoiceTest, BuiltInNameIsAppliedWhateverTheMenuShowsAndWithoutALookUp) {
    // A custom style may even be called "Aqua": the built-in name wins.
    stylestest::loadCustomStyle("Aqua", stylestest::makeCustomStyle({200, 0, 0}));
    styleMenu().setListIndex(2);  // "WinXP"; its change report restyles once
    // Stored after the menu selection, because a change report stores a name too, as the checks
    // after pickStyle show.
    Store::buttonStyleName = "Aqua";
    Module1::applyButtonStyle();
    EXPECT_EQ(styleMenu().Text(), "WinXP") << "the menu is not changed";
    EXPECT_TRUE(dressedWith(MainWindow_ImplicitInstance().LockButton, aqua("uplockbig")));
    EXPECT_EQ(MainWindow_ImplicitInstance().DropCanvas.Backdrop().impl(), aqua("target").impl());
}

// The stored name is "Origami" in both cases while the menu row changes. In the second case the
// row is "Kraft", so the blue pictures must appear although the name still says "Origami".
TEST_F(ButtonStyleChoiceTest, CustomStyleComesFromTheMenusSelectedRow) {
    const Styles::ButtonStyleDict origami = stylestest::makeCustomStyle({200, 0, 0});
    const Styles::ButtonStyleDict kraft = stylestest::makeCustomStyle({0, 0, 200});
    stylestest::loadCustomStyle("Origami", origami);
    stylestest::loadCustomStyle("Kraft", kraft);
    MainWindow& main = MainWindow_ImplicitInstance();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();

    struct Case {
        const char* menuRow;
        // A reference to one of the two dictionaries above, which therefore have to outlive the
        // loop.
        const Styles::ButtonStyleDict& shown;
    };
    for (const Case& c : {Case{"Origami", origami}, Case{"Kraft", kraft}}) {
        SCOPED_TRACE(c.menuRow);
        Module1::selectPopupRowByText(&styleMenu(), c.menuRow);
        // Set after the row is selected, so that whatever the change report stored is replaced
        // before the run under test.
        Store::buttonStyleName = "Origami";
        Module1::applyButtonStyle();
        EXPECT_EQ(Store::buttonStyleName, "Origami") << "the name keeps its text";
        EXPECT_EQ(styleMenu().Text(), c.menuRow);
        EXPECT_FALSE(Styles::skipButtonStyleChange);
        EXPECT_TRUE(dressedWith(main.LockButton, c.shown.value("lock25x25.png")));
        EXPECT_TRUE(dressedWith(main.AddButton, c.shown.value("addservice31x31.png")));
        EXPECT_TRUE(dressedWith(floater.WebButton, c.shown.value("goweb25x25.png")));
        EXPECT_EQ(main.DropCanvas.Backdrop().impl(), c.shown.value("target26x27.png").impl())
            << "a drop box takes the picture itself";
    }
}

// The menu starts on "Aqua", so falling back to "WinXP" really moves the selection and raises a
// report while the routine is still running.
TEST_F(ButtonStyleChoiceTest, UnknownStyleFallsBackToWinXPAndSwallowsItsOwnChangeOnly) {
    MainWindow& main = MainWindow_ImplicitInstance();
    ASSERT_EQ(styleMenu().Text(), "Aqua") << "a new preferences window selects the first row";
    Store::buttonStyleName = "Gone";

    // What the menu's change report finds: the routine's own selection is
    // swallowed before any restyling starts.
    int reports = 0;
    // Starts as true so that the check below fails if the observer is never called.
    bool dressedAtReport = true;
    std::string nameAtReport;
    // Declared after the variables the lambda captures, so it is destroyed first and takes the
    // connection with it before they go.
    QObject observer;
    QObject::connect(styleMenu().combo(), &QComboBox::currentIndexChanged, &observer, [&] {
        ++reports;
        // No style run has happened before this one, so a null up picture means the routine has
        // not dressed the button yet.
        dressedAtReport = !main.LockButton.ButtonUpPict.isNull();
        nameAtReport = Store::buttonStyleName;
    });
    Module1::applyButtonStyle();
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(dressedAtReport) << "no second run inside the first";
    // The name has to be stored before the menu row is moved, or the report would still find
    // "Gone".
    EXPECT_EQ(nameAtReport, "WinXP");
    EXPECT_EQ(Store::buttonStyleName, "WinXP");
    EXPECT_EQ(styleMenu().Text(), "WinXP");
    EXPECT_FALSE(Styles::skipButtonStyleChange) << "swallowed once, then clear";
    EXPECT_TRUE(dressedWith(main.LockButton, winXP("uplockbig")));

    // The user's next pick is applied.
    pickStyle("Aqua");
    // One more report, from 1 to 2: the run started by the user's pick does not move the menu
    // again.
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(Store::buttonStyleName, "Aqua");
    EXPECT_TRUE(dressedWith(main.LockButton, aqua("uplockbig")));
}

// Selecting a row that is already current raises no currentIndexChanged. A skip flag set for it
// would stay set and swallow the user's next pick instead.
TEST_F(ButtonStyleChoiceTest, FallBackOntoTheSelectedWinXPRowLeavesTheUsersNextPickAlone) {
    styleMenu().setListIndex(2);
    ASSERT_EQ(styleMenu().Text(), "WinXP");
    Store::buttonStyleName = "Gone";
    Module1::applyButtonStyle();
    EXPECT_EQ(Store::buttonStyleName, "WinXP");
    EXPECT_FALSE(Styles::skipButtonStyleChange) << "no change report will come to swallow";

    pickStyle("Aqua");
    EXPECT_EQ(Store::buttonStyleName, "Aqua");
    EXPECT_TRUE(dressedWith(MainWindow_ImplicitInstance().LockButton, aqua("uplockbig")));
}

TEST_F(ButtonStyleChoiceTest, ExpandButtonShowsMinimizeWhileTheFloaterOrASmallMainWindowIsUsed) {
    // If the two pictures looked alike, the checks below could not tell which one the button
    // shows.
    ASSERT_FALSE(stylestest::sameLook(winXP("upminimize2"), winXP("upmaximize2")));
    MainWindow& main = MainWindow_ImplicitInstance();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    struct Case {
        bool useFloater;
        bool mainWindowInUse;
        const char* mainPicture;
    };
    // All four combinations of the two flags. Only without the floater and with the main window in
    // use does the main button show "upmaximize2".
    for (const Case& c : {Case{false, true, "upmaximize2"}, Case{false, false, "upminimize2"},
                          Case{true, true, "upminimize2"}, Case{true, false, "upminimize2"}}) {
        SCOPED_TRACE(testing::Message()
                     << "floater " << c.useFloater << ", main in use " << c.mainWindowInUse);
        App::useFloaterWindow = c.useFloater;
        MainWindowState::mainWindowInUse = c.mainWindowInUse;
        Module1::applyButtonStyle();
        EXPECT_TRUE(dressedWith(main.ExpandButton, winXP(c.mainPicture)));
        // The floater's own button shows the same picture in all four cases; the flags affect the
        // main window's button only.
        EXPECT_TRUE(dressedWith(floater.ExpandButton, winXP("upmaximize2")));
    }
}

TEST_F(ButtonStyleChoiceTest, EveryRunMakesNewPicturesOfTheSameLook) {
    Module1::applyButtonStyle();
    CanvasButtonClass& lock = MainWindow_ImplicitInstance().LockButton;
    // The first run's pictures are kept across the second run, so that old and new can be compared
    // both by identity and by look.
    const fw::Picture up = lock.ButtonUpPict;
    const fw::Picture shown = lock.Backdrop();
    const fw::Picture down = lock.ButtonDownPict;
    EXPECT_NE(up.impl(), shown.impl()) << "the backdrop is a picture of its own";

    Module1::applyButtonStyle();
    EXPECT_NE(lock.ButtonUpPict.impl(), up.impl());
    EXPECT_NE(lock.Backdrop().impl(), shown.impl());
    EXPECT_NE(lock.ButtonDownPict.impl(), down.impl());
    EXPECT_TRUE(stylestest::sameLook(lock.ButtonUpPict, up));
    EXPECT_TRUE(stylestest::sameLook(lock.Backdrop(), shown));
    EXPECT_TRUE(stylestest::sameLook(lock.ButtonDownPict, down));
    EXPECT_EQ(MainWindow_ImplicitInstance().DropCanvas.Backdrop().impl(), winXP("target").impl())
        << "the picture item itself, shared";
}

}  // namespace
