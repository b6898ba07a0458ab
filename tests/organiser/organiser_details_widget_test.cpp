// The selected service's detail lines, the link that opens or copies its
// web address, deleting web bookmarks by button and by key, and the hover
// help with its colours and the hand pointer.
#include <QApplication>
#include <QEnterEvent>
#include "delivery/paste_sequence.h"
#include "framework/ui/qt_text.h"

#include "organiser/organiser_fixture.h"

namespace {

using organisertest::OrganiserTest;
using organisertest::Service;
using Rows = std::vector<std::string>;

// Services are put in the store first, then the organiser is opened with a callback that drives it
// by clicks, keys and pointer events and checks what it shows. Once the callback has returned,
// several tests look at the store's parallel lists or the saved data to see what the actions left
// behind. Expected messages and menu answers are queued before the click that needs them. The
// hover tests share one pointer to the control last entered, so each hover is paired with a leave.
struct DetailCase {
    const char* name;
    Service service;
    std::string category, link, lastUse;
    bool deletable;
};

// Adding the parameter interface to the common fixture lets the cases use the same store and
// dialog helpers as the plain tests.
class OrganiserDetailTest : public OrganiserTest, public testing::WithParamInterface<DetailCase> {};

TEST_P(OrganiserDetailTest, TheDetailLinesDescribeTheSelectedService) {
    const DetailCase& c = GetParam();
    // The second service shares the category, so that a second row is there to extend the
    // selection to. The case's own name sorts before "Other service" and so sits in row 0.
    store({c.service, {"Other service", c.service.category}});
    organise([&](OrganizeServicesDialog& w) {
        choose(w.CategoryListbox, c.service.category);
        choose(w.ServicesListbox, c.service.name);
        EXPECT_EQ(w.CategoryText.Text(), c.category);
        EXPECT_EQ(w.LinkText.Text(), c.link);
        EXPECT_EQ(w.LastUseText.Text(), c.lastUse);
        EXPECT_EQ(w.DeleteBookmarkButton.Enabled(), c.deletable);
        // Two selected: no details.
        testsupport::clickRow(w.ServicesListbox, 1, 0, Qt::ShiftModifier);
        EXPECT_EQ(w.ServicesListbox.SelCount(), 2);
        // The joined text is empty only if all three lines are, so a single stale detail fails
        // here.
        EXPECT_EQ(w.CategoryText.Text() + w.LinkText.Text() + w.LastUseText.Text(), "");
        EXPECT_FALSE(w.DeleteBookmarkButton.Enabled());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Details, OrganiserDetailTest,
    testing::Values(
        DetailCase{"NoSubcategoryNoAddress", {"A login", "Work"}, "Work/", "", "-", false},
        DetailCase{"TwoLevelsAndHttps",
                   {"A login", "Work", "u", "p", "HTTPS://x.org", "", "A/B", "3786825600", 0, ""},
                   "Work/A/B",
                   "HTTPS://x.org",
                   "-",
                   false},
        DetailCase{
            "BookmarkWithoutScheme",
            {"A mark", "Bookmark", "u", "p", "site.org", "", "", "3786825600", 3, "3786955200"},
            "Bookmark/",
            "http://site.org",
            "1 January 2024",
            true},
        DetailCase{"MarkersElsewhere",
                   {"A mark", "Other", "NoUsername", "NoPassword", "a.org", "", "", "3786825600", 0,
                    "abc"},
                   "Other/",
                   "http://a.org",
                   "-",
                   true},
        DetailCase{"OtherScheme",
                   {"A login", "Work", "u", "p", "ftp://files.org"},
                   "Work/",
                   "http://ftp://files.org",
                   "-",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrganiserTest, TheSelectedServiceIsTheLiveOneOfItsName) {
    // Both entries have the same name, and the deleted one comes first in the store. A lookup by
    // name that took the first match would show the tombstone's details and delete the wrong
    // entry.
    store({{"Twin", "Deleted", "O", "O", "", "", "", "-3786000000"},
           {"Twin", "Bookmark", "u", "p", "twin.org"}});
    // No row is chosen here: the details are expected as soon as the organiser opens, so its one
    // row must already be selected.
    organise([&](OrganizeServicesDialog& w) {
        EXPECT_EQ(rowsOf(w.ServicesListbox), Rows{"Twin"});
        EXPECT_EQ(w.CategoryText.Text(), "Bookmark/");
        EXPECT_EQ(w.LinkText.Text(), "http://twin.org");
        testsupport::click(w.DeleteBookmarkButton);
    });
    EXPECT_EQ(Store::serviceUpdateTimes[0], "-3786000000") << "the old tombstone stays";
    EXPECT_EQ(Store::serviceCategories[1], "Deleted");
}

// A link that no browser takes (a script address shown as an http one) is
// told, not dropped.
TEST_F(OrganiserTest, ALinkThatNothingOpensSaysSo) {
    store({{"Script", "Bookmark", "u", "p", "javascript:alert(1)"}});
    desktop.succeeds = false;
    organise([&](OrganizeServicesDialog& w) {
        choose(w.ServicesListbox, "Script");
        EXPECT_EQ(w.LinkText.Text(), "http://javascript:alert(1)");
        dialogs.expectMessage(
            "The address \"http://javascript:alert(1)\" could not be opened: no web browser, "
            "mail program or viewer took it.");
        testsupport::click(w.LinkText);
        EXPECT_EQ(dialogs.messages().size(), 1u);
    });
}

TEST_F(OrganiserTest, TheLinkOpensHttpAddressesAndAContextualClickCopies) {
    store({{"Mark", "Bookmark", "u", "p", "site.org", "", "", "3786825600", 0, "3786825600"},
           {"Files", "Bookmark", "u", "p", "ftp://files.org"},
           {"Plain", "Bookmark"}});
    organise([&](OrganizeServicesDialog& w) {
        choose(w.ServicesListbox, "Mark");
        testsupport::click(w.LinkText);
        EXPECT_EQ(desktop.urls, Rows{"http://site.org"});
        // The date line acts as part of the link: clicking it opens the same address a second
        // time.
        testsupport::click(w.LastUseText);
        EXPECT_EQ(desktop.urls, (Rows{"http://site.org", "http://site.org"}));

        // The answer has to be waiting before the right click, because the scripted menu takes it
        // when it is shown.
        menus.answers.push_back(MainWindowLook::ContextMenuChoice{0, -1});
        testsupport::rightClick(w.LastUseText);
        ASSERT_EQ(menus.shown.size(), 1u);
        EXPECT_EQ(pickertest::ScriptedMenus::texts(menus.shown[0]), Rows{"Copy To Clipboard"});
        EXPECT_EQ(clipboard.text(), "site.org") << "the address as stored, not the date";
        // An empty answer picks nothing from the menu. The click must still not fall through to
        // opening the link, so the count of opened addresses stays at two.
        menus.answers.push_back(std::nullopt);
        testsupport::click(w.LinkText, Qt::ControlModifier);
        EXPECT_EQ(menus.shown.size(), 2u) << "Control-click is contextual";
        EXPECT_EQ(desktop.urls.size(), 2u);

        // Only http and https are opened.
        choose(w.ServicesListbox, "Files");
        dialogs.expectMessage(Delivery::kWebAddressRefusedMessage);
        testsupport::click(w.LinkText);
        EXPECT_EQ(desktop.urls.size(), 2u);
        // No address, or two services: nothing.
        choose(w.ServicesListbox, "Plain");
        testsupport::click(w.LinkText);
        testsupport::clickRow(w.ServicesListbox, 0, 0, Qt::ShiftModifier);
        testsupport::click(w.LinkText);
        EXPECT_EQ(desktop.urls.size(), 2u);
        EXPECT_EQ(menus.shown.size(), 2u);
    });
    EXPECT_EQ(MainWindowState::LastClipboardCopy, "") << "a copy of the link is no delivery";
    // The link was opened twice and copied once, and neither counts as a use of the service.
    EXPECT_EQ(Store::serviceUseCounts[0], 0);
}

enum class By { Button, Backspace, Delete };

struct DeleteCase {
    const char* name;
    By by;
    std::string selected;
    // The names left in the list, in row order.
    Rows after;
    std::string selectedAfter;  // "" for none
};

class OrganiserDeleteTest : public OrganiserTest, public testing::WithParamInterface<DeleteCase> {};

// The entries differ in notes, subcategory, use count, last use and labels, so the test can tell
// which fields a deletion clears and which it keeps. Two patterns must hold if entries are added:
// the address is the name in lower case plus ".org", from which the expected link is built, and
// the order here gives the index into the store.
const std::vector<Service> kBookmarks = {
    {"Alpha", "Bookmark", "u", "p", "alpha.org", "notes", "S", "3786825600", 7, "3786000000"},
    {"Beta", "Bookmark", "u", "p", "beta.org", "", "", "3786825600", 0, "0", "Account No:/PIN:"},
    {"Gamma", "Bookmark", "u", "p", "gamma.org"},
};

TEST_P(OrganiserDeleteTest, TheBookmarkBecomesATombstoneInTheDataFile) {
    const DeleteCase& c = GetParam();
    store(kBookmarks);
    // Time moves on after the services are stored, so the tombstone's time has to come from the
    // moment of deletion.
    clock_.advanceSeconds(1000);
    organise([&](OrganizeServicesDialog& w) {
        // No category is chosen first. The key cases therefore rely on the organiser opening on
        // the category row under which the keys delete.
        choose(w.ServicesListbox, c.selected);
        if (c.by == By::Button) {
            testsupport::click(w.DeleteBookmarkButton);
        } else {
            testsupport::pressKey(w.ServicesListbox,
                                  c.by == By::Delete ? Qt::Key_Delete : Qt::Key_Backspace);
        }
        EXPECT_EQ(rowsOf(w.ServicesListbox), c.after);
        // The selection stays on the same row number if it still exists. Deleting Beta from row 1
        // moves Gamma up into row 1, and deleting Alpha from row 0 selects Beta. Deleting Gamma
        // from row 2 leaves no such row, so the last one, Beta, is selected. A negative index
        // means no selection and must not be used to read a row.
        const int row = w.ServicesListbox.ListIndex();
        EXPECT_EQ(row < 0 ? "" : w.ServicesListbox.List(row), c.selectedAfter);
        EXPECT_EQ(w.LinkText.Text(), c.selectedAfter.empty()
                                         ? ""
                                         : "http://" + fw::lowerCase(c.selectedAfter) + ".org");
    });
    // The entry must still be found under its old name: deleting marks a service and blanks its
    // private fields but doesn't remove the record. The minus sign before the update time sets it
    // apart from a live entry.
    const organisertest::Stored gone = saved().at(c.selected);
    EXPECT_EQ(gone.category, "Deleted");
    EXPECT_EQ(gone.updateTime, "-" + now());
    EXPECT_EQ(gone.username, "O");
    EXPECT_EQ(gone.password, "O");
    EXPECT_EQ(gone.web, "");
    const size_t i = c.selected == "Alpha" ? 0 : c.selected == "Beta" ? 1 : 2;
    EXPECT_EQ(Store::serviceNotes[i], "");
    // Subcategory, use count, last use and labels survive the deletion. Alpha, for instance, keeps
    // "S" and its count of 7 although its notes are gone.
    EXPECT_EQ(Store::serviceSubCategories[i], kBookmarks[i].subcategory);
    EXPECT_EQ(Store::serviceUseCounts[i], kBookmarks[i].useCount);
    EXPECT_EQ(Store::serviceLastUseTimes[i], kBookmarks[i].lastUse);
    EXPECT_EQ(Store::serviceTypes[i], kBookmarks[i].labels);
}

INSTANTIATE_TEST_SUITE_P(
    Deletes, OrganiserDeleteTest,
    testing::Values(
        DeleteCase{"ButtonInTheMiddle", By::Button, "Beta", {"Alpha", "Gamma"}, "Gamma"},
        DeleteCase{"BackspaceAtTheEnd", By::Backspace, "Gamma", {"Alpha", "Beta"}, "Beta"},
        DeleteCase{"DeleteAtTheTop", By::Delete, "Alpha", {"Beta", "Gamma"}, "Beta"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrganiserTest, DeletingTheOnlyServiceLeavesTheListEmpty) {
    store({{"Only", "Bookmark", "u", "p", "only.org"}});
    organise([&](OrganizeServicesDialog& w) {
        // The only row is selected on opening, so the button works without a choice. Afterwards
        // there is no neighbour to select, and the button must switch itself off.
        testsupport::click(w.DeleteBookmarkButton);
        EXPECT_EQ(w.ServicesListbox.ListCount(), 0);
        EXPECT_EQ(w.ServiceCountText.Text(), "0 services found");
        EXPECT_FALSE(w.DeleteBookmarkButton.Enabled());
    });
    EXPECT_EQ(saved().at("Only").category, "Deleted");
}

TEST_F(OrganiserTest, TheKeysDeleteOnlyUnderTheSecondCategoryRowAndOnlyBookmarks) {
    store({{"Mark", "Bookmark", "u", "p", "mark.org"},
           {"Other mark", "Work", "NoUsername", "NoPassword", "o.org"},
           {"Login", "Work", "u", "p", "login.org"}});
    organise([&](OrganizeServicesDialog& w) {
        // Mark is a bookmark that the button could delete, so it is the selected category alone
        // that makes both keys do nothing here.
        choose(w.CategoryListbox, "All");
        choose(w.ServicesListbox, "Mark");
        testsupport::pressKey(w.ServicesListbox, Qt::Key_Delete);
        testsupport::pressKey(w.ServicesListbox, Qt::Key_Backspace);
        EXPECT_EQ(w.ServicesListbox.ListCount(), 3) << "the keys act under the second row only";
        choose(w.CategoryListbox, "Work");
        choose(w.ServicesListbox, "Login");
        EXPECT_FALSE(w.DeleteBookmarkButton.Enabled()) << "a login is no bookmark";
        // The button deletes a bookmark whichever category is selected.
        choose(w.ServicesListbox, "Other mark");
        // The markers make this entry a bookmark, yet the key leaves it alone under "Work". The
        // button then removes the same selection, which shows that the two ways have different
        // conditions.
        testsupport::pressKey(w.ServicesListbox, Qt::Key_Delete);
        EXPECT_EQ(w.ServicesListbox.ListCount(), 2);
        testsupport::click(w.DeleteBookmarkButton);
        EXPECT_EQ(rowsOf(w.ServicesListbox), Rows{"Login"});
        // Any other key deletes nothing.
        choose(w.CategoryListbox, "Bookmark");
        testsupport::pressKey(w.ServicesListbox, Qt::Key_A);
        EXPECT_EQ(w.ServicesListbox.ListCount(), 1);
    });
    // The indexes follow the order in which the services were stored: only the entry deleted by
    // the button has changed category.
    EXPECT_EQ(Store::serviceCategories[0], "Bookmark");
    EXPECT_EQ(Store::serviceCategories[1], "Deleted");
    EXPECT_EQ(Store::serviceCategories[2], "Work");
}

// The pointer entering the control where it stands, and leaving it, as the
// window system reports them.
fw::ui::Control* hovered = nullptr;
void hover(fw::ui::Control& control) {
    QWidget* widget = control.widget();
    const QPoint at = widget->rect().center();
    // Enter and leave reach disabled controls too.
    EXPECT_TRUE(widget->isVisible()) << testsupport::describe(control);
    // The event carries the same point in widget, window and screen coordinates. It is sent
    // directly and handled before the call returns, so the help text can be checked on the next
    // line, and the event can live on the stack.
    QEnterEvent enter(at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &enter);
    hovered = &control;
}
// The target is the remembered control, not the dialog passed in. With nothing hovered this does
// nothing, and clearing the pointer keeps a second call from sending another leave event.
void leave(OrganizeServicesDialog&) {
    if (hovered == nullptr) return;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(hovered->widget(), &leave);
    hovered = nullptr;
}

QColor helpColour(OrganizeServicesDialog& w) {
    return w.HelpText.label()->palette().color(QPalette::WindowText);
}

TEST_F(OrganiserTest, HoverHelpIsDarkRedOverADisabledControlAndTheLinkShowsTheHand) {
    store({{"Mark", "Bookmark", "u", "p", "mark.org"}, {"Login", "Bookmark"}});
    organise([&](OrganizeServicesDialog& w) {
        leave(w);
        // Login has only a name and a category, so the delete button doesn't apply to it although
        // it is filed under "Bookmark". Mark, with its login and address, later gives the same
        // help in black.
        choose(w.ServicesListbox, "Login");
        hover(w.DeleteBookmarkButton);
        EXPECT_EQ(w.HelpText.Text(),
                  "Deletes the currently selected web bookmark. Other service types can only be "
                  "deleted using the 'Remove Service' button on the main window, to prevent "
                  "accidental deletion.");
        EXPECT_EQ(helpColour(w), QColor(170, 0, 0));
        leave(w);
        EXPECT_EQ(w.HelpText.Text(), "");
        // Leaving empties the text but doesn't reset the colour. The next hover sets it afresh, as
        // the black over Mark shows.
        EXPECT_EQ(helpColour(w), QColor(170, 0, 0)) << "leaving keeps the colour";
        choose(w.ServicesListbox, "Mark");
        hover(w.DeleteBookmarkButton);
        EXPECT_EQ(helpColour(w), QColor(0, 0, 0));
        leave(w);

        hover(w.LinkText);
        EXPECT_EQ(w.HelpText.Text(),
                  "Click on the link to go to the Web address. Right-Click the link to copy it "
                  "to the clipboard.");
        EXPECT_EQ(w.cursor().shape(), Qt::OpenHandCursor);
        leave(w);
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
        testsupport::clickRow(w.ServicesListbox, 0, 0, Qt::ShiftModifier);
        // The checks that follow depend on two rows being selected, so the test stops here if they
        // are not. With no single address to open, the pointer stays an arrow over the link.
        ASSERT_EQ(w.ServicesListbox.SelCount(), 2);
        hover(w.LastUseText);
        EXPECT_EQ(w.HelpText.Text(),
                  "Select a single service, and then click on the link to go to the Web address.");
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
        leave(w);

        hover(w.LSBSubCategoryListbox);
        // The text is kept to check that both subcategory lists give the same help.
        const std::string subcategoryHelp = w.HelpText.Text();
        EXPECT_EQ(subcategoryHelp,
                  "Select a subcategory. Click twice on an existing subcategory to rename it. "
                  "Reserved subcategories cannot be renamed.");
        leave(w);
        hover(w.MSBSubCategoryListbox);
        EXPECT_EQ(w.HelpText.Text(), subcategoryHelp);
        leave(w);
        hover(w.SearchEditField);
        EXPECT_EQ(w.HelpText.Text(),
                  "Enter the first characters of a service name to filter the results. Start "
                  "with '%' to display all service names containing the text eg. '%foru' finds "
                  "'Yahoo forums'.");
        leave(w);
        hover(w.AddLSBSubcategoryButton);
        const std::string addHelp = w.HelpText.Text();
        leave(w);
        hover(w.AddMSBSubcategoryButton);
        EXPECT_EQ(w.HelpText.Text(), addHelp);
        leave(w);
    });
}

}  // namespace

// Names and addresses the user typed show in the detail lines as typed, "&"
// and all: a label's "&" marks no mnemonic there.
TEST_F(OrganiserTest, TheDetailLinesShowTypedNamesAndAddressesAsTyped) {
    struct Case {
        Service service;
        std::string category, link;
    };
    // Single, doubled and trailing ampersands are covered. Treating "&&" as an escape would
    // shorten "&&x" to "&x", and treating "&" as a mnemonic would lose it from "AT&T".
    const Case cases[] = {
        {{"AT&T", "Essen & Trinken", "u", "p", "?a=1&b=2", "", "AT&T"},
         "Essen & Trinken/AT&T",
         "http://?a=1&b=2"},
        {{"&&x", "&&x", "u", "p", "https://x.org/?a=1&&b=2", "", "R&D/a&"},
         "&&x/R&D/a&",
         "https://x.org/?a=1&&b=2"},
    };
    store({cases[0].service, cases[1].service, {"Other service"}});
    organise([&](OrganizeServicesDialog& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.service.name);
            choose(w.CategoryListbox, c.service.category);
            choose(w.ServicesListbox, c.service.name);
            // The text is read from the Qt label itself, not through the control's own Text, so a
            // change made on the way to the label would be noticed.
            EXPECT_EQ(fw::ui::fromQt(w.CategoryText.label()->text()), c.category);
            EXPECT_EQ(fw::ui::fromQt(w.LinkText.label()->text()), c.link);
            testsupport::click(w.LinkText);
            // The last element may only be read if there is one, so an empty list ends the test
            // here.
            ASSERT_FALSE(desktop.urls.empty());
            EXPECT_EQ(desktop.urls.back(), c.link) << "the link opens the address shown";
        }
    });
}
