// The fixture of the picker's widget tests: a small store, the category
// popups filled, the store's window writes installed, and the picker's
// context menus answered by a script.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "util/shell_state.h"
#include "app/window_store_controls.h"
#include "distribution/distribution_state.h"
#include "framework/clock.h"
#include "login/master_password_state.h"
#include "mainwindow/context_menu.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "store/category_list.h"
#include "store/category_popups.h"
#include "store/main_window_in_use.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "styles/picture_items.h"
#include "support/picture_buttons.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace pickertest {

// Answers each context menu with the next queued choice (nullopt: the user
// dismissed it) and records the menus shown.
class ScriptedMenus final : public MainWindowLook::ContextMenus {
public:
    // Installing returns the menus in force until now, which are kept for the destructor. Objects
    // of this class must therefore end in the reverse order of their making.
    ScriptedMenus() : previous_(MainWindowLook::setContextMenus(this)) {}
    ~ScriptedMenus() override {
        // The earlier menus come back first, so nothing can call this object once it is gone. A
        // choice left in the queue then fails the test, which catches a menu that was expected but
        // never opened.
        MainWindowLook::setContextMenus(previous_);
        EXPECT_TRUE(answers.empty()) << "a scripted menu choice was not used";
    }

    // The menu and its point are recorded before the queue is looked at, so even an unexpected
    // menu can be examined. With no answer queued the test fails, but the caller gets nullopt, as
    // if the user had dismissed the menu, and runs on.
    std::optional<MainWindowLook::ContextMenuChoice> choose(
        const std::vector<MainWindowLook::ContextMenuItem>& items, int x, int y) override {
        shown.push_back(items);
        points.push_back({x, y});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected context menu";
            return std::nullopt;
        }
        // Copied out before pop_front(), which destroys the element that front() refers to.
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // The menu's item texts, "-" for a separator and "Name>a,b" for a submenu.
    static std::vector<std::string> texts(
        const std::vector<MainWindowLook::ContextMenuItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) {
            // A separator gives "-" whatever its text. An item without a submenu gives its bare
            // text, with no ">".
            std::string text = item.separator ? "-" : item.text;
            if (!item.submenu.empty()) {
                text += ">";
                for (size_t i = 0; i < item.submenu.size(); ++i)
                    text += (i ? "," : "") + item.submenu[i];
            }
            out.push_back(text);
        }
        return out;
    }

    // Filled by the test before the menu opens and used first in, first out. A queued nullopt is
    // an answer (dismissed); an empty queue is a failure.
    std::deque<std::optional<MainWindowLook::ContextMenuChoice>> answers;
    std::vector<std::vector<MainWindowLook::ContextMenuItem>> shown;
    // Runs parallel to shown: points[i] is where the menu shown[i] was asked for.
    std::vector<std::pair<int, int>> points;

private:
    MainWindowLook::ContextMenus* previous_;
};

// One service as a test writes it; store() copies it field by field into a record. {"Bank"} alone
// gives a service in "Work" with user name "user" and password "secret".
struct Service {
    // Fields in this order, each with a default, so a case names only what
    // it needs.
    Service(std::string name = "", std::string category = "Work", std::string username = "user",
            std::string password = "secret", std::string web = "", std::string notes = "",
            std::string subcategory = "", std::string updateTime = "3786825600", int useCount = 0,
            std::string lastUse = "0", std::string labels = "Username/Password")
        : name(std::move(name)),
          category(std::move(category)),
          username(std::move(username)),
          password(std::move(password)),
          web(std::move(web)),
          notes(std::move(notes)),
          subcategory(std::move(subcategory)),
          updateTime(std::move(updateTime)),
          useCount(useCount),
          lastUse(std::move(lastUse)),
          labels(std::move(labels)) {}

    // Declared in the constructor's order, because C++ initialises members in the order of
    // declaration, whatever the initialiser list says.
    std::string name, category, username, password, web, notes, subcategory, updateTime;
    int useCount;
    std::string lastUse, labels;
};

// Sets back the global state the picker works on, which would otherwise pass from one test to the
// next. It leaves isStoreLoaded false, so a test that needs a loaded store sets it afterwards.
inline void resetPicker() {
    Module1::clearServiceStore();
    Store::categoryList.clear();
    Store::categoryRowSelected = false;
    Store::lastSelectedCategory = "All";
    Store::lastSelectedService = "";
    Store::maskPasswords = true;
    Store::currentUserName = "Default";
    App::isStoreLoaded = false;
    using namespace MainWindowState;
    serviceTypeFilter.clear();
    displayedServiceNames.clear();
    isRebuildingServiceMenu = false;
    isServiceMenuStale = false;
    isSearchFieldEdit = false;
    lastSearchClickTicks = 0;
    Distribution::SecondsToQuarterReset = 0;
    lastQuarterRemainder = 0;
    mainWindowCloseDone = false;
    mainWindowInUse = true;
}

class PickerTest : public testsupport::WidgetTest {
protected:
    // Members are made in the order of their declaration, so clock_ exists before clockInForce_
    // takes it, and controls_ before the store is given its address. Keep that order when adding
    // members.
    PickerTest() : clockInForce_(clock_), previousControls_(Store::setStoreControls(&controls_)) {
        resetPicker();
    }
    ~PickerTest() override {
        // The windows go first, while the clock, the menus and the store controls are still in
        // place. The earlier controls must return before controls_ is destroyed, or the store
        // would hold a pointer to a dead object.
        fw::ui::destroyImplicitInstances();
        Store::setStoreControls(previousControls_);
        resetPicker();
    }

    // Appends the services, files their categories and fills the pickers.
    void store(const std::vector<Service>& services) {
        Module1::addBuiltInCategories();
        for (const Service& s : services) {
            ServiceRecordClass r;
            r.ServiceName = s.name;
            r.ServiceCategory = s.category;
            r.ServiceUsername = s.username;
            r.ServicePassword = s.password;
            r.ServiceWebAddress = s.web;
            r.ServiceNotes = s.notes;
            r.ServiceSubCategory = s.subcategory;
            r.ServiceUpdateTime = s.updateTime;
            r.ServiceUseCount = s.useCount;
            r.ServiceLastUseTime = s.lastUse;
            r.ServiceType = s.labels;
            Module1::appendService(r);
            // A service in "Deleted" keeps that category in its record, but no category is filed
            // for it here.
            if (s.category != "Deleted") Module1::ensureCategory(s.category, false);
        }
        // Both pickers are filled once, after the loop, when all records and categories are in.
        Module1::rebuildCategoryPopups();
        main().rebuildServiceMenu();
    }

    MainWindow& main() { return MainWindow_ImplicitInstance(); }
    // The main window shown with its buttons' pictures, ready for a press.
    MainWindow& shownMain() {
        // Done once per test: googletest makes a new fixture for each test, so dressed_ starts
        // false again.
        if (!dressed_) testsupport::dressPictureButtons();
        dressed_ = true;
        if (!main().Visible()) main().Show();
        return main();
    }

    // Reads the rows through List(), not from the combo box that draws them. An empty list gives
    // an empty vector.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int row = 0; row < main().ServiceMenu.ListCount(); ++row)
            out.push_back(main().ServiceMenu.List(row));
        return out;
    }

    // A pick in the category popup, as the user makes it.
    void pickCategory(const std::string& name,
                      testsupport::Where where = testsupport::Where::current()) {
        testsupport::choosePopupRow(main().CategoryPopupMenu, name, where);
    }

    // A pick in the service list, as the user makes it.
    void pickService(const std::string& row,
                     testsupport::Where where = testsupport::Where::current()) {
        testsupport::choosePopupRow(main().ServiceMenu, row, where);
    }

    // Tells which picture a canvas shows by looking its backdrop up among the picture items. When
    // the lookup gives no name the result is empty, not a bare ".png".
    static std::string stateOf(const fw::ui::Canvas& canvas) {
        const std::string item = PictureItems::pictureItemName(canvas.Backdrop());
        return item.empty() ? "" : item + ".png";
    }

    // The same number as the default updateTime of Service, so a service made with defaults was
    // updated exactly when the clock starts.
    fw::TestClock clock_{3786825600.0};
    ScriptedMenus menus;

private:
    bool dressed_ = false;
    fw::ScopedClock clockInForce_;
    Store::WindowStoreControls controls_;
    Store::StoreControls* previousControls_;
};

}  // namespace pickertest
