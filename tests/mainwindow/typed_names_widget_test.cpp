// Names the user typed, "&" and all, as the picker's popups, lists and menus
// show them: each row shows the name as typed, and choosing the row that
// shows it picks that category, subcategory or service.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <functional>

#include "delivery/floater_window.h"
#include "framework/ui/qt_text.h"
#include "mainwindow/picker_fixture.h"

namespace pickertest {
namespace {

using Rows = std::vector<std::string>;

const char* const kTypedNames[] = {"Essen & Trinken", "AT&T", "&&x", "a&"};

// The rows of a popup as a person reads them.
Rows shownRows(const fw::ui::PopupMenu& popup) {
    Rows out;
    for (int row = 0; row < popup.combo()->count(); ++row)
        out.push_back(fw::ui::fromQt(popup.combo()->itemText(row)));
    return out;
}

// The row that shows text, -1 when none does.
int rowShowing(const fw::ui::PopupMenu& popup, const std::string& text) {
    const Rows rows = shownRows(popup);
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row] == text) return static_cast<int>(row);
    return -1;
}

// Picks the row that shows text, with the mouse and the list's keys.
void pickShownRow(fw::ui::PopupMenu& popup, const std::string& text) {
    const int row = rowShowing(popup, text);
    ASSERT_GE(row, 0) << "no row shows \"" << text << "\"; they show "
                      << ::testing::PrintToString(shownRows(popup));
    testsupport::choosePopupRow(popup, row);
}

// Acts on the program's real menu once it is open: the menu runs its own
// event loop, which takes the queued call.
void whenMenuOpens(std::function<void(QMenu&)> act, int tries = 50) {
    QMetaObject::invokeMethod(
        qApp,
        [act = std::move(act), tries]() mutable {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu != nullptr && menu->isVisible()) {
                act(*menu);
            } else if (tries > 0) {
                whenMenuOpens(std::move(act), tries - 1);
            } else {
                ADD_FAILURE() << "no menu opened";
            }
        },
        Qt::QueuedConnection);
}

// The texts a person reads in the menu's rows (Qt draws "&&" as one "&" and
// takes a single "&" for the mnemonic, as iconText gives it).
Rows shownItems(const QMenu& menu) {
    Rows out;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator()) out.push_back(fw::ui::fromQt(action->iconText()));
    return out;
}

class TypedNameTest : public PickerTest {};

TEST_F(TypedNameTest, TheCategoryPopupsShowTheNameAndPickIt) {
    std::vector<Service> services;
    for (const char* name : kTypedNames)
        services.push_back({std::string("in ") + name, name});
    services.push_back({"elsewhere", "Work"});
    store(services);
    App::isStoreLoaded = true;
    MainWindow& w = main();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    w.copyPopupsToFloater();
    w.Show();
    for (const char* name : kTypedNames) {
        SCOPED_TRACE(name);
        pickShownRow(w.CategoryPopupMenu, name);
        EXPECT_EQ(w.CategoryPopupMenu.Text(), name);
        EXPECT_EQ(fw::ui::fromQt(w.CategoryPopupMenu.combo()->currentText()), name);
        EXPECT_EQ(Store::lastSelectedCategory, name);
        EXPECT_EQ(shownRows(w.ServiceMenu), Rows{std::string("in ") + name});
        EXPECT_GE(rowShowing(floater.CategoryPopupMenu, name), 0)
            << ::testing::PrintToString(shownRows(floater.CategoryPopupMenu));
    }
    w.Hide();
    floater.Show();
    for (const char* name : kTypedNames) {
        SCOPED_TRACE(std::string("floater ") + name);
        pickShownRow(floater.CategoryPopupMenu, name);
        EXPECT_EQ(floater.CategoryPopupMenu.Text(), name);
        EXPECT_EQ(Store::lastSelectedCategory, name);
        EXPECT_EQ(fw::ui::fromQt(floater.ServiceMenu.combo()->currentText()),
                  std::string("in ") + name);
    }
}

TEST_F(TypedNameTest, TheServiceListsShowTheNameAndPickIt) {
    std::vector<Service> services{{"first"}};
    for (const char* name : kTypedNames)
        services.push_back({name});
    store(services);
    App::isStoreLoaded = true;
    MainWindow& w = main();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    // The floater's sort popup copies the main window's list row by row.
    floater.Show();
    menus.answers.push_back(MainWindowLook::ContextMenuChoice{0, -1});  // Sort Alphabetically
    testsupport::clickInWindow(floater, floater.SortByPopupCanvas.Left() + 2,
                               floater.SortByPopupCanvas.Top() + 2);
    for (const char* name : kTypedNames) {
        SCOPED_TRACE(std::string("floater ") + name);
        pickShownRow(floater.ServiceMenu, name);
        const int index = Module1::findSelectedServiceIndex();
        ASSERT_GE(index, 0);
        EXPECT_EQ(Store::serviceNames[static_cast<size_t>(index)], name);
    }
    floater.Hide();
    w.Show();
    for (const char* name : kTypedNames) {
        SCOPED_TRACE(name);
        pickShownRow(w.ServiceMenu, name);
        const int index = Module1::findSelectedServiceIndex();
        ASSERT_GE(index, 0);
        EXPECT_EQ(Store::serviceNames[static_cast<size_t>(index)], name);
    }
}

TEST_F(TypedNameTest, TheSubcategoryMenuShowsTheNameAndPicksIt) {
    std::vector<Service> services{{"plain", "Mail"}};
    for (const char* name : kTypedNames)
        services.push_back({std::string("in ") + name, "Mail", "u", "p", "", "", name});
    store(services);
    MainWindow& w = shownMain();
    pickCategory("Mail");
    // The program's own menu, not the script's.
    MainWindowLook::setContextMenus(nullptr);
    for (const char* name : kTypedNames) {
        SCOPED_TRACE(name);
        Rows shown;
        whenMenuOpens([&](QMenu& menu) {
            shown = shownItems(menu);
            for (QAction* action : menu.actions()) {
                if (action->iconText() == fw::ui::toQt(name)) {
                    QTest::mouseClick(&menu, Qt::LeftButton, {},
                                      menu.actionGeometry(action).center());
                    return;
                }
            }
            menu.close();
        });
        testsupport::clickInWindow(w, w.SubCategoryPopupCanvas.Left() + 2,
                                   w.SubCategoryPopupCanvas.Top() + 2);
        EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end())
            << ::testing::PrintToString(shown);
        EXPECT_EQ(w.BookmarkSubcategory, name);
        w.SubCatSelectTimer.fire();
        EXPECT_EQ(shownRows(w.ServiceMenu), Rows{std::string("in ") + name});
    }
    MainWindowLook::setContextMenus(&menus);
}

}  // namespace
}  // namespace pickertest
