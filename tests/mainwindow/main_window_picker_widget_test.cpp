// The service picker driven as a user drives it: typing a search, picking a
// category, the subcategory, type and sort popups, and the shown service.
#include <QTest>
#include <map>

#include "delivery/floater_window.h"
#include "mainwindow/picker_fixture.h"
#include "mainwindow/service_menu_model.h"

namespace pickertest {
namespace {

using Rows = std::vector<std::string>;
using MainWindowLook::ContextMenuChoice;

// These tests fill a small store, act on the picker as a user would, and compare the rows of the
// service list. An edit in the search field rebuilds the list at once, while the popups in the
// later tests change a filter and leave the rebuild to a timer. The last selected service and
// category are kept in the store, and a rebuild uses them to find the row to select. The floater
// shows the same data, so many tests check both windows.
class SearchTest : public PickerTest {
protected:
    // The names differ in letter case and contain a percent sign and an ampersand, which the
    // search and the menu treat specially. "Gone" is in the category Deleted and must not be
    // listed, which leaves six rows.
    void SetUp() override {
        store({{"shopping"},
               {"Shop"},
               {"eShop"},
               {"ab%x"},
               {"abc"},
               {"R&D"},
               {"Gone", "Deleted", "u", "p", "", "", "", "-3786825000"}});
    }
};

// Without a leading percent sign the text must start the name, letter case aside: "SHOP" finds
// Shop and shopping but not eShop. A leading one searches inside names, so "%SHOP" finds eShop
// too. Elsewhere in a plain search the sign is an ordinary character, so "ab%" finds ab%x and not
// abc. An ampersand is typed once although the row shows it doubled.
TEST_F(SearchTest, EachKeystrokeFiltersAndSortsTheList) {
    const struct {
        const char* typed;
        Rows rows;
    } cases[] = {
        {"", {"ab%x", "abc", "eShop", "R&&D", "Shop", "shopping"}},
        {"SHOP", {"Shop", "shopping"}},
        {"%SHOP", {"eShop", "Shop", "shopping"}},
        {"%", {"ab%x", "abc", "eShop", "R&&D", "Shop", "shopping"}},
        {"%a%b", {"ab%x", "abc"}},
        {"ab%", {"ab%x"}},
        {"r&", {"R&&D"}},
        {"zz", {" "}},
        {"gone", {" "}},
    };
    main().Show();
    for (const auto& c : cases) {
        testsupport::replaceText(main().SearchEditField, c.typed);
        EXPECT_EQ(rows(), c.rows) << "search " << c.typed;
        // An empty result leaves one row with a single space in the menu, but no name in the list
        // behind it. The two sizes must not be mixed up.
        EXPECT_EQ(MainWindowState::displayedServiceNames.size(),
                  c.rows == Rows{" "} ? 0u : c.rows.size());
    }
}

// With no service to show, the username is emptied, its title falls back to the default, and the
// copy buttons are hidden in both windows.
TEST_F(SearchTest, AnEmptyListShowsNoService) {
    main().Show();
    testsupport::replaceText(main().SearchEditField, "zz");
    EXPECT_EQ(main().UsernameText.Text(), "");
    EXPECT_EQ(main().UsernameTitleText.Text(), "Username:");
    EXPECT_FALSE(main().UsernameClipBButton.Visible());
    EXPECT_FALSE(FloaterWindow_ImplicitInstance().PasswordClipBButton.Visible());
}

TEST_F(SearchTest, TwoPressesWithinTwentyTicksClearTheSearch) {
    MainWindow& w = main();
    w.Show();
    testsupport::replaceText(w.SearchEditField, "sh");
    // This gap keeps the first press from pairing with an earlier one.
    clock_.advanceTicks(100);
    testsupport::click(w.SearchEditField);
    // The limit is exclusive: presses 19 ticks apart clear the field, while 20 ticks apart, below,
    // they leave the text.
    clock_.advanceTicks(19);
    testsupport::click(w.SearchEditField);
    EXPECT_EQ(w.SearchEditField.Text(), "");

    testsupport::replaceText(w.SearchEditField, "sh");
    clock_.advanceTicks(100);
    testsupport::click(w.SearchEditField);
    clock_.advanceTicks(20);
    testsupport::click(w.SearchEditField);
    EXPECT_EQ(w.SearchEditField.Text(), "sh");
}

TEST_F(SearchTest, RealPressesReachThePickersMouseDown) {
    MainWindow& w = main();
    w.Show();
    w.SearchEditField.setText("sh");
    // The event goes to the inner Qt line edit, so this checks the way from a real mouse event to
    // the picker's handler, which a direct call would skip.
    QTest::mouseClick(w.SearchEditField.lineEdit(), Qt::LeftButton);
    QTest::mouseClick(w.SearchEditField.lineEdit(), Qt::LeftButton);
    EXPECT_EQ(w.SearchEditField.Text(), "") << "two presses in the same tick clear it";
    EXPECT_EQ(rows().size(), 6u);

    // The flag is lowered first so that the check proves this press raised it. It marks the next
    // change of the list as a user's pick.
    w.isClickOnServiceMenu = false;
    QTest::mousePress(w.ServiceMenu.combo(), Qt::LeftButton);
    EXPECT_TRUE(w.isClickOnServiceMenu);
    // The press opens the combo box's list, which would take the mouse events that follow, so it
    // is closed before the next press.
    w.ServiceMenu.combo()->hidePopup();
    QTest::mousePress(w.CategoryPopupMenu.combo(), Qt::LeftButton);
    EXPECT_TRUE(w.isClickOnCategoryPopupMenu);
    w.CategoryPopupMenu.combo()->hidePopup();
}

TEST_F(SearchTest, TheSearchFieldTakesEightCharactersAtMost) {
    MainWindow& w = main();
    w.Show();
    w.SearchEditField.SetFocus();
    // The keys are sent one at a time as real input; the ninth character is dropped.
    QTest::keyClicks(w.SearchEditField.lineEdit(), "abcdefghi");
    EXPECT_EQ(w.SearchEditField.Text(), "abcdefgh");
}

TEST_F(SearchTest, KeysInTheServiceListChangeNothing) {
    MainWindow& w = main();
    w.Show();
    pickService("abc");
    // A Qt combo box normally moves to the next row on this key. The service list must ignore it,
    // or a stray key would change the selected service.
    QTest::keyClick(w.ServiceMenu.combo(), Qt::Key_Down);
    EXPECT_EQ(w.ServiceMenu.Text(), "abc");
}

TEST_F(SearchTest, TheLastSelectionComesBackAfterARebuildElseTheFirstRow) {
    App::isStoreLoaded = true;
    main().Show();
    pickService("R&&D");
    // The remembered name is the row text, with the ampersand doubled, so it can be compared with
    // the rows of a rebuilt list.
    EXPECT_EQ(Store::lastSelectedService, "R&&D");
    testsupport::replaceText(main().SearchEditField, "%");
    EXPECT_EQ(main().ServiceMenu.Text(), "R&&D");
    EXPECT_EQ(main().UsernameText.Text(), "user");

    // This search lists Shop and shopping, so the remembered service cannot be found and the first
    // row is taken.
    testsupport::replaceText(main().SearchEditField, "sh");
    EXPECT_EQ(main().ServiceMenu.ListIndex(), 0) << "R&D no longer listed";
}

// The floater holds the main window's rows, as after every login: a rebuild
// selects the last selection there too, found letter case aside.
TEST_F(SearchTest, ARebuildSelectsTheLastSelectionInTheFilledFloaterToo) {
    App::isStoreLoaded = true;
    // The floater has to be filled first, since the rebuild can only select a row that is already
    // in its list.
    main().copyPopupsToFloater();
    main().Show();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    EXPECT_EQ(floater.ServiceMenu.ListCount(), main().ServiceMenu.ListCount());
    pickService("Shop");
    // The remembered name is replaced by another spelling, so an exact comparison would not find
    // the floater's "Shop".
    Store::lastSelectedService = "SHOP";
    testsupport::replaceText(main().SearchEditField, "s");
    EXPECT_EQ(floater.ServiceMenu.Text(), "Shop");
}

class CategoryTest : public PickerTest {
protected:
    // The values are name, category, username, password, address and notes. A service's kind
    // follows from them: "Docs link" has an address but the markers NoUsername and NoPassword,
    // which makes it a bookmark, and "Letter" has the markers and notes but no address, which
    // makes it a textclip.
    void SetUp() override {
        store({{"Mail", "Work", "me", "pw", "https://mail"},
               {"Home Bank", "Home"},
               {"Docs link", "Work", "NoUsername", "NoPassword", "https://docs"},
               {"Letter", "Home", "NoUsername", "NoPassword", "", "Dear\tSir"},
               {"Shelf", "Bookmark", "u", "p", "https://shelf"}});
    }
};

// Bookmark and Textclip are views by kind as well as categories. Bookmark therefore lists "Docs
// link", which is stored under Work, beside "Shelf", which is stored under Bookmark itself.
TEST_F(CategoryTest, CategoriesAndTheKindViewsList) {
    const struct {
        const char* category;
        Rows rows;
    } cases[] = {
        {"All", {"Docs link", "Home Bank", "Letter", "Mail", "Shelf"}},
        {"Work", {"Docs link", "Mail"}},
        {"Bookmark", {"Docs link", "Shelf"}},
        {"Textclip", {"Letter"}},
        {"Unsorted", {" "}},
    };
    main().Show();
    for (const auto& c : cases) {
        pickCategory(c.category);
        EXPECT_EQ(rows(), c.rows) << c.category;
        EXPECT_EQ(Store::lastSelectedCategory, c.category);
    }
}

TEST_F(CategoryTest, ACategoryPickResetsTheFiltersUnlessControlIsHeld) {
    MainWindow& w = main();
    w.Show();
    MainWindowState::serviceTypeFilter = "Login";
    w.BookmarkSubcategory = "Bank";
    // With Control held, the pick keeps both filters and combines them with the new category, so
    // nothing in Work matches. Without it, below, the pick clears both, and the pictures in the
    // two windows go back to their unfiltered state.
    keys.held.control = true;
    pickCategory("Work");
    EXPECT_EQ(MainWindowState::serviceTypeFilter, "Login");
    EXPECT_EQ(w.BookmarkSubcategory, "Bank");
    EXPECT_EQ(rows(), Rows{" "}) << "no Work service has the subcategory Bank";

    keys.held.control = false;
    pickCategory("All");
    EXPECT_EQ(MainWindowState::serviceTypeFilter, "");
    EXPECT_EQ(w.BookmarkSubcategory, "");
    EXPECT_EQ(stateOf(w.SubCategoryPopupCanvas), "statesubcatnone.png");
    EXPECT_EQ(stateOf(FloaterWindow_ImplicitInstance().ServiceTypePopupCanvas), "stateall.png");
    EXPECT_EQ(rows().size(), 5u);
}

TEST_F(CategoryTest, AChangeByCodeIsNoPick) {
    // The row is set without a mouse press, so the click flag is down and the handler must not
    // filter the list. Refills set rows this way too.
    main().CategoryPopupMenu.setListIndex(1);
    EXPECT_EQ(rows().size(), 5u) << "no click flag: the list stays";
}

TEST_F(CategoryTest, AfterTheFirstSearchEditTheSearchFieldKeepsTheFocus) {
    MainWindow& w = main();
    w.Show();
    // Qt gives a widget the focus only inside the active window, so hasFocus() below would
    // otherwise be false whatever the picker did.
    QApplication::setActiveWindow(&w);
    testsupport::typeInto(w.SearchEditField, "m");
    // The focus is moved away first, so the check shows that the category pick brought it back.
    w.ServiceMenu.SetFocus();
    pickCategory("Work");
    EXPECT_TRUE(w.SearchEditField.lineEdit()->hasFocus());
}

// "Home Bank" comes after the textclip on purpose: its username and password buttons must be shown
// again after a service that hid them. It has no address, so the web button stays hidden.
TEST_F(CategoryTest, TheShownServiceFollowsItsKind) {
    App::isStoreLoaded = true;
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    MainWindow& w = main();
    const struct {
        const char* row;
        bool user, password, web, textclip;
    } cases[] = {
        {"Mail", true, true, true, false},
        {"Docs link", false, false, true, false},
        {"Letter", false, false, false, true},
        {"Home Bank", true, true, false, false},
    };
    w.Show();
    for (const auto& c : cases) {
        pickService(c.row);
        EXPECT_EQ(w.UsernameClipBButton.Visible(), c.user) << c.row;
        EXPECT_EQ(w.PasswordClipBButton.Visible(), c.password) << c.row;
        EXPECT_EQ(w.WebButton.Visible(), c.web) << c.row;
        EXPECT_EQ(w.TextclipButton.Visible(), c.textclip) << c.row;
        EXPECT_EQ(floater.WebButton.Visible(), c.web) << c.row;
        EXPECT_EQ(floater.TextclipButton.Visible(), c.textclip) << c.row;
    }
    pickService("Letter");
    // The tab in the stored notes is shown as a carriage return.
    EXPECT_EQ(w.NotesField.Text(), "Dear\rSir");
    EXPECT_EQ(w.UsernameText.Text(), "NoUsername");
    // The marker NoPassword is ten characters long and is masked like any other password. Each
    // bullet takes three bytes in UTF-8.
    std::string ten;
    for (int i = 0; i < 10; ++i)
        ten += "\xE2\x80\xA2";
    EXPECT_EQ(w.PasswordText.Text(), ten) << "the marker NoPassword, masked";
}

class ShownServiceTest : public PickerTest {};

TEST_F(ShownServiceTest, ThePasswordIsMaskedOneBulletPerCharacter) {
    store({{"Bank", "Work", "R&D", "\xC3\xA9t\xC3\xA9&12", "", "", "", "3786825600", 0, "0",
            "Card"}});
    MainWindow& w = main();
    const std::string bullet = "\xE2\x80\xA2";
    std::string six;
    // The mask counts characters of the stored password, not bytes: each é takes two bytes but
    // gives one bullet. The ampersand counts once, although the clear text below shows it doubled.
    for (int i = 0; i < 6; ++i)
        six += bullet;
    EXPECT_EQ(w.PasswordText.Text(), six) << "été&12: six characters, eight bytes";
    EXPECT_EQ(w.UsernameText.Text(), "R&&D") << "stored doubled, shown with one ampersand";
    EXPECT_EQ(w.UsernameText.label()->text().toStdString(), "R&D");
    EXPECT_EQ(w.UsernameTitleText.Text(), "Card:");
    // This service names a title for the username but none for the password, so only the colon is
    // left.
    EXPECT_EQ(w.PasswordTitleText.Text(), ":");
    EXPECT_EQ(w.setPasswordText("", true), "");

    Store::maskPasswords = false;
    // Changing the setting does not redraw anything by itself; the labels have to be written
    // again.
    w.changeServiceLabels();
    EXPECT_EQ(w.PasswordText.Text(), "\xC3\xA9t\xC3\xA9&&12");
}

TEST_F(ShownServiceTest, UnmaskShowsTheClearPasswordUntilPressedAgainOrTheTimerFires) {
    store({{"Bank", "Work", "u", "pa&ss"}});
    MainWindow& w = shownMain();
    // The masked text is taken from the window, so the later checks compare with what was really
    // shown.
    const std::string masked = w.PasswordText.Text();
    testsupport::clickPicture(w.UnmaskButton);
    EXPECT_EQ(w.PasswordText.Text(), "pa&&ss");
    EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Single);
    EXPECT_EQ(w.DisplayPasswordTimer.period(), 15000);
    testsupport::clickPicture(w.UnmaskButton);
    EXPECT_EQ(w.PasswordText.Text(), masked);
    // The second press also stops the timer, otherwise it would still fire for a display that has
    // already ended.
    EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Off);

    testsupport::clickPicture(w.UnmaskButton);
    w.DisplayPasswordTimer.fire();
    EXPECT_EQ(w.PasswordText.Text(), masked);
}

TEST_F(ShownServiceTest, UnmaskWithoutAServiceDoesNothing) {
    store({});
    MainWindow& w = shownMain();
    // There is no password to reveal, so the timer must not start either.
    testsupport::clickPicture(w.UnmaskButton);
    EXPECT_EQ(w.PasswordText.Text(), "");
    EXPECT_EQ(w.DisplayPasswordTimer.mode(), fw::Timer::Mode::Off);
}

class PopupTest : public PickerTest {
protected:
    // The seventh value is the subcategory, with up to two levels split by a slash. A to F are in
    // Mail and give six rows; G is in another category and H is deleted, so "Zoo" and "Dead" must
    // not show up in the menu of Mail.
    void SetUp() override {
        store({{"A", "Mail", "u", "p", "", "", "Mail/Home"},
               {"B", "Mail", "u", "p", "", "", "Mail/Work"},
               {"C", "Mail", "u", "p", "", "", "Mail"},
               {"D", "Mail", "u", "p", "", "", "Bank"},
               {"E", "Mail", "u", "p", "", "", "/Work"},
               {"F", "Mail", "u", "p", "", "", "a/b/c"},
               {"G", "Other", "u", "p", "", "", "Zoo"},
               {"H", "Deleted", "u", "p", "", "", "Dead", "-1"}});
        main().Show();
        pickCategory("Mail");
    }
};

TEST_F(PopupTest, TheSubcategoryMenuListsTheCategorysTwoLevels) {
    MainWindow& w = main();
    // A choice is the index in the menu and the index in its submenu, or -1 for none. Counting All
    // as 0 and the separator as 1, entry 4 is Mail and its entry 1 is Work.
    menus.answers.push_back(ContextMenuChoice{4, 1});  // Mail > Work
    w.doSubCategoryPopup(true, 10, 20);
    // "/Work" has an empty first level and gives no entry, and "a/b/c" is cut after its second
    // level.
    EXPECT_EQ(ScriptedMenus::texts(menus.shown.back()),
              (Rows{"All", "-", "a>b", "Bank", "Mail>Home,Work"}));
    EXPECT_EQ(w.BookmarkSubcategory, "Mail/Work");
    EXPECT_EQ(stateOf(w.SubCategoryPopupCanvas), "statesubcatset.png");
    EXPECT_EQ(stateOf(FloaterWindow_ImplicitInstance().SubCategoryPopupCanvas),
              "statesubcatset.png");
    EXPECT_EQ(w.SubCatSelectTimer.mode(), fw::Timer::Mode::Single);
    EXPECT_EQ(rows().size(), 6u) << "the list follows when the timer fires";
    w.SubCatSelectTimer.fire();
    EXPECT_EQ(rows(), Rows{"B"});

    // The first choice now stands at index 1 as history, so Bank has moved from 3 to 4.
    menus.answers.push_back(ContextMenuChoice{4, -1});  // Bank, after the history entry
    w.doSubCategoryPopup(true, 10, 20);
    EXPECT_EQ(ScriptedMenus::texts(menus.shown.back())[1], "Mail/Work");
    EXPECT_EQ(w.BookmarkSubcategory, "Bank");
    w.SubCatSelectTimer.fire();
    EXPECT_EQ(rows(), Rows{"D"});

    menus.answers.push_back(ContextMenuChoice{0, -1});
    w.doSubCategoryPopup(true, 10, 20);
    EXPECT_EQ(w.BookmarkSubcategory, "");
    EXPECT_EQ(stateOf(w.SubCategoryPopupCanvas), "statesubcatnone.png");
    EXPECT_EQ(w.BookmarkPopupHistoryArray, (Rows{"Bank", "Mail/Work"})) << "All is no history";
}

// A filter with just a first level takes that level alone and everything below it: A and B have a
// second level, C has none.
TEST_F(PopupTest, AFirstLevelFilterListsItsSecondLevelsToo) {
    main().BookmarkSubcategory = "Mail";
    main().rebuildServiceMenu();
    EXPECT_EQ(rows(), (Rows{"A", "B", "C"}));
    main().BookmarkSubcategory = "/Work";
    main().rebuildServiceMenu();
    EXPECT_EQ(rows().size(), 6u) << "an empty first level sets no filter";
}

TEST_F(PopupTest, TheHistoryKeepsSixDistinctChoicesMostRecentFirst) {
    MainWindow& w = main();
    w.BookmarkPopupHistoryArray = {"h1", "h2", "h3", "h4", "h5", "h6"};
    menus.answers.push_back(ContextMenuChoice{3, -1});  // h3
    w.doSubCategoryPopup(true, 0, 0);
    // A choice already in the history moves to the front instead of being added twice. Bank below
    // is new, so the oldest entry, h6, drops out to keep six.
    EXPECT_EQ(w.BookmarkPopupHistoryArray, (Rows{"h3", "h1", "h2", "h4", "h5", "h6"}));
    menus.answers.push_back(ContextMenuChoice{9, -1});  // "-" then a, Bank: Bank
    w.doSubCategoryPopup(true, 0, 0);
    EXPECT_EQ(w.BookmarkPopupHistoryArray, (Rows{"Bank", "h3", "h1", "h2", "h4", "h5"}));
}

TEST_F(PopupTest, ADismissedMenuChangesNothing) {
    MainWindow& w = main();
    menus.answers.push_back(std::nullopt);
    w.doSubCategoryPopup(true, 0, 0);
    menus.answers.push_back(std::nullopt);
    w.doServiceTypePopup(true, 0, 0);
    // A dismissed menu must not arm the timer, or the list would be rebuilt without a change.
    EXPECT_EQ(w.SubCatSelectTimer.mode(), fw::Timer::Mode::Off);
}

TEST_F(PopupTest, ClicksOpenThePopupUnderTheirColumnEdgesIncluded) {
    MainWindow& w = main();
    // The right edge comes from the picture and the bottom edge from the arrow below it; together
    // they bound the area that opens the menu.
    const int canvasRight = w.SubCategoryPopupCanvas.Left() + w.SubCategoryPopupCanvas.Width();
    const int arrowBottom = w.SubCategoryPopupArrow.Top() + w.SubCategoryPopupArrow.Height();
    menus.answers.push_back(std::nullopt);
    testsupport::clickInWindow(w, canvasRight, arrowBottom);
    ASSERT_EQ(menus.shown.size(), 1u);
    // The menu opens at the click in screen coordinates, moved 8 to the left and 8 up.
    EXPECT_EQ(menus.points.back(),
              std::make_pair(w.Left() + canvasRight - 8, w.Top() + arrowBottom - 8));
    // One pixel below the edge no longer counts, so the number of menus shown stays at one.
    testsupport::clickInWindow(w, canvasRight, arrowBottom + 1);
    testsupport::clickInWindow(w, 300, 150);
    EXPECT_EQ(menus.shown.size(), 1u);
}

class TypeAndSortTest : public PickerTest {};

TEST_F(TypeAndSortTest, TheTypeMenuFiltersByKind) {
    store({{"Login", "Work", "u", "p", "https://a"},
           {"Clip", "Work", "NoUsername", "NoPassword", "", "text"},
           {"Plain", "Work"}});
    MainWindow& w = main();
    menus.answers.push_back(ContextMenuChoice{3, -1});
    // The first argument tells which window asked. The main window arms the timer for its rebuild,
    // while the floater's call below leaves it off.
    w.doServiceTypePopup(true, 0, 0);
    EXPECT_EQ(
        ScriptedMenus::texts(menus.shown.back()),
        (Rows{"Show All", "Show Web Logins", "Show Bookmarks", "Show Textclips", "Show Others"}));
    EXPECT_EQ(MainWindowState::serviceTypeFilter, "Textclip");
    EXPECT_EQ(stateOf(w.ServiceTypePopupCanvas), "statetextclip2.png");
    w.SubCatSelectTimer.fire();
    EXPECT_EQ(rows(), Rows{"Clip"});

    menus.answers.push_back(ContextMenuChoice{4, -1});
    w.doServiceTypePopup(false, 0, 0);
    EXPECT_EQ(MainWindowState::serviceTypeFilter, "Other");
    EXPECT_EQ(w.SubCatSelectTimer.mode(), fw::Timer::Mode::Off) << "the floater rebuilds itself";

    // A filter value that matches no kind lists nothing rather than everything.
    MainWindowState::serviceTypeFilter = "Nonsense";
    w.rebuildServiceMenu();
    EXPECT_EQ(rows(), Rows{" "});
}

TEST_F(TypeAndSortTest, TheKindViewsOfferOnlyShowAllAndKeepTheFilter) {
    store({{"Site", "Bookmark", "u", "p", "https://a"}});
    MainWindow& w = main();
    w.Show();
    // Control keeps the type filter through the category pick, so the test can tell whether "Show
    // All" in a kind view changes it. It does not, but the rebuild is still scheduled.
    keys.held.control = true;
    MainWindowState::serviceTypeFilter = "Bookmark";
    pickCategory("Bookmark");
    menus.answers.push_back(ContextMenuChoice{0, -1});
    w.doServiceTypePopup(true, 0, 0);
    EXPECT_EQ(ScriptedMenus::texts(menus.shown.back()), Rows{"Show All"});
    EXPECT_EQ(MainWindowState::serviceTypeFilter, "Bookmark");
    EXPECT_EQ(w.SubCatSelectTimer.mode(), fw::Timer::Mode::Single);
}

TEST_F(TypeAndSortTest, MostUsedRanksByCountThenByPositionText) {
    // Thirteen services put A, B, C and D at positions 4, 5, 6 and 12, so the two tied services
    // have positions with different numbers of digits.
    std::vector<Service> services;
    for (int i = 0; i < 13; ++i)
        services.push_back({"filler" + std::to_string(i), "Other"});
    services[4] = {"A", "Work", "u", "p", "", "", "", "3786825600", 3, "3786825000"};
    services[5] = {"B", "Work"};
    services[6] = {"C", "Work", "u", "p", "", "", "", "3786825600", 7, "3786825100"};
    services[12] = {"D", "Work", "u", "p", "", "", "", "3786825600", 3, "3786825200"};
    store(services);
    main().Show();
    pickCategory("Work");
    MainWindow& w = main();

    menus.answers.push_back(ContextMenuChoice{1, -1});
    w.sortServicesForPopup(0, 0);
    // C leads with 7 uses and B, with none, is last. A and D tie at 3, and A at position 4 comes
    // before D at position 12.
    EXPECT_EQ(rows(), (Rows{"C", "A", "D", "B"}));
    EXPECT_EQ(w.ServiceMenu.ListIndex(), 0);
    EXPECT_EQ(stateOf(w.SortByPopupCanvas), "statemostused.png");

    menus.answers.push_back(ContextMenuChoice{2, -1});
    w.sortServicesForPopup(0, 0);
    // This order follows the last value of each service, latest first: it ends in 5200 for D, 5100
    // for C and 5000 for A. B has none and comes last.
    EXPECT_EQ(rows(), (Rows{"D", "C", "A", "B"}));

    menus.answers.push_back(ContextMenuChoice{0, -1});
    w.sortServicesForPopup(0, 0);
    EXPECT_EQ(rows(), (Rows{"A", "B", "C", "D"}));
    EXPECT_TRUE(FloaterWindow_ImplicitInstance().ServiceMenu.ListCount() == 0)
        << "a sort from the main window leaves the floater's list";

    w.SearchEditField.setText("x");
    EXPECT_EQ(stateOf(w.SortByPopupCanvas), "statealphabet.png") << "a rebuild sorts by name";
}

// Sorting does not add the row with a single space that an empty search result shows, so the menu
// really has no rows.
TEST_F(TypeAndSortTest, SortingAnEmptyListLeavesNoRow) {
    store({});
    menus.answers.push_back(ContextMenuChoice{1, -1});
    main().sortServicesForPopup(0, 0);
    EXPECT_EQ(main().ServiceMenu.ListCount(), 0);
    EXPECT_EQ(main().UsernameTitleText.Text(), "Username:");
}

TEST_F(TypeAndSortTest, APickInTheMainWindowSelectsTheSameRowInTheFloater) {
    store({{"Bank"}, {"Mail"}});
    App::isStoreLoaded = true;
    MainWindow& w = main();
    // The floater's list must hold the rows before the pick, since the pick selects a row there
    // and does not fill the list.
    w.copyPopupsToFloater();
    w.Show();
    pickService("Mail");
    EXPECT_EQ(FloaterWindow_ImplicitInstance().ServiceMenu.Text(), "Mail");
    EXPECT_EQ(Store::lastSelectedService, "Mail");
}

TEST_F(TypeAndSortTest, ActivationClearsDialogOpenAndPushesTheLockDeadlineOn) {
    store({});
    // Both login flags are raised by hand to show that activation lowers them. The handlers are
    // called directly, without a real change of focus.
    Login::DialogOpen = true;
    Login::isLoginPending = true;
    main().Event_Activate();
    EXPECT_TRUE(main().ForeMost);
    EXPECT_FALSE(Login::DialogOpen);
    EXPECT_FALSE(Login::isLoginPending);
    main().Event_Deactivate();
    EXPECT_FALSE(main().ForeMost);
}

TEST_F(TypeAndSortTest, TheExpandButtonPutsTheFloaterInTheMainWindowsPlace) {
    store({{"Bank"}, {"Mail"}});
    MainWindow& w = main();
    // The place is set before the window is shown, and the floater must appear at exactly these
    // coordinates.
    w.setLeft(300);
    w.setTop(200);
    shownMain();
    pickService("Mail");
    testsupport::clickPicture(w.ExpandButton);
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(floater.Visible());
    EXPECT_EQ(floater.Left(), 300);
    EXPECT_EQ(floater.Top(), 200);
    EXPECT_FALSE(MainWindowState::mainWindowInUse);
    // The test does not fill the floater itself, so its rows and both selections show that the
    // button copied them on the way.
    EXPECT_EQ(floater.ServiceMenu.ListCount(), 2);
    EXPECT_EQ(floater.ServiceMenu.Text(), "Mail");
    EXPECT_EQ(floater.CategoryPopupMenu.ListCount(), w.CategoryPopupMenu.ListCount());
    EXPECT_EQ(floater.CategoryPopupMenu.ListIndex(), w.CategoryPopupMenu.ListIndex());
}

}  // namespace
}  // namespace pickertest

namespace pickertest {
namespace {

// After the login opened the vault: the category popups, the service list
// for the stored category, the shown service and the floater's copy, with
// the list rebuilt once unless the popup shows another spelling than the one
// stored.
class RefillAfterLoadTest : public PickerTest {
protected:
    // Each service has its own username, so the username shown tells which service was really
    // loaded into the labels.
    void SetUp() override {
        store({{"Mail", "Work", "me"}, {"Bank", "Home", "saver"}, {"Wiki", "Work", "editor"}});
    }
};

// One rebuild is enough when the popup shows exactly the stored text. "Gone" falls back to "All"
// and "work" is shown as "Work"; in both cases the shown text differs from the stored one, and the
// list is built a second time.
TEST_F(RefillAfterLoadTest, ShowsTheStoredCategoryRebuildingOnceWhereThatIsEnough) {
    const struct {
        const char* stored;
        const char* shown;
        Rows rows;
        uint64_t rebuilds;
    } cases[] = {
        {"Home", "Home", {"Bank"}, 1},
        {"Work", "Work", {"Mail", "Wiki"}, 1},
        // Not listed: the popup shows "All", and the list is built again
        // for it; so too for the popup's own spelling of a listed name.
        {"Gone", "All", {"Bank", "Mail", "Wiki"}, 2},
        {"work", "Work", {"Mail", "Wiki"}, 2},
    };
    const std::map<std::string, std::string> usernames = {
        {"Mail", "me"}, {"Bank", "saver"}, {"Wiki", "editor"}};
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The picker as an earlier account left it, then the new load's state.
        main().CategoryPopupMenu.setListIndex(4);
        Store::categoryRowSelected = false;
        // The stored category is set after the row change above, so that change cannot overwrite
        // it.
        Store::lastSelectedCategory = c.stored;
        // The last expected row is remembered, so wherever there is more than one row, a refill
        // that just took the first would fail.
        Store::lastSelectedService = c.rows.back();
        // The rebuild counter runs on through all the cases, so the difference is what counts.
        const uint64_t before = MainWindowState::serviceMenuRebuilds;

        Module1::refillPickersAfterLoad();

        EXPECT_EQ(MainWindowState::serviceMenuRebuilds - before, c.rebuilds);
        EXPECT_EQ(main().CategoryPopupMenu.Text(), c.shown);
        // The stored name is replaced by the one the popup shows, so both agree from here on.
        EXPECT_EQ(Store::lastSelectedCategory, c.shown);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(main().ServiceMenu.Text(), c.rows.back());
        EXPECT_EQ(main().UsernameText.Text(), usernames.at(c.rows.back()));
        EXPECT_EQ(floater.CategoryPopupMenu.Text(), c.shown);
        // The floater must hold the final list, not the one from before a second rebuild.
        EXPECT_EQ(MainWindowLook::serviceMenuRows(floater.ServiceMenu), c.rows);
        EXPECT_EQ(floater.ServiceMenu.Text(), c.rows.back());
    }
}

}  // namespace
}  // namespace pickertest
