// The picker's three small popups beside the category popup: the click
// dispatch of the window, the subcategory popup with its history, the
// service-type popup and the sort popup.
#include <algorithm>
#include <map>
#include <set>

#include "delivery/floater_window.h"
#include "framework/text.h"
#include "mainwindow/context_menu.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "mainwindow/service_filter.h"
#include "mainwindow/service_menu_model.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "styles/picture_items.h"

namespace {

// Turns a press in the main window into one of three popup menus and applies the choice to the
// service picker. The subcategory and type popups store a filter, update the pictures in both the
// main and floater windows, and start SubCatSelectTimer, whose action rebuilds the list. The sort
// popup changes no filter: it reorders the rows of the last rebuild and puts them straight into
// ServiceMenu. A dismissed menu leaves filters, pictures and rows as they were.
constexpr int kPopupOffset = 8;
constexpr size_t kHistoryLength = 6;

using MainWindowLook::ContextMenuItem;

// The canvas's column from its top down to its arrow's bottom, both ends in.
bool hits(const fw::ui::Control& canvas, const fw::ui::Control& arrow, int x, int y) {
    // The bounds are inclusive: a canvas at left 100 with width 16 takes x from 100 to 116.
    return canvas.Left() <= x && x <= canvas.Left() + canvas.Width() && canvas.Top() <= y &&
           y <= arrow.Top() + arrow.Height();
}

// Case-blind ordering of menu names; names differing only in case are one.
struct CaseBlindLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return fw::compareCI(a, b) < 0;
    }
};

// Moves the value to the front and drops an older entry that differs at most in case: A, B, C with
// "b" chosen becomes b, A, C. Beyond six entries the oldest falls off. The value must not refer to
// an element of history, since the erase would change it before the insert.
void rememberChoice(std::vector<std::string>& history, const std::string& value) {
    auto found = std::find_if(history.begin(), history.end(),
                              [&](const std::string& entry) { return fw::equalsCI(entry, value); });
    if (found != history.end()) history.erase(found);
    history.insert(history.begin(), value);
    if (history.size() > kHistoryLength) history.resize(kHistoryLength);
}

// Ties a menu row to the filter it sets and the picture it shows. The picture is a function, so it
// is fetched when a row is chosen and not when the table is set up.
struct TypeItem {
    const char* text;
    const char* filter;
    fw::Picture (*picture)();
};
// The menu is built in this order and the chosen index is used on this table again, so row 2,
// "Show Bookmarks", gives the filter "Bookmark".
constexpr TypeItem kTypeItems[] = {
    {"Show All", "", PictureItems::stateall},
    {"Show Web Logins", "Login", PictureItems::statelogin},
    {"Show Bookmarks", "Bookmark", PictureItems::statebookmark},
    {"Show Textclips", "Textclip", PictureItems::statetextclip2},
    {"Show Others", "Other", PictureItems::stateothers},
};

// "000000"-style: at least digits digits, zeros in front.
std::string zeroFilled(const std::string& text, size_t digits) {
    return text.size() >= digits ? text : std::string(digits - text.size(), '0') + text;
}

}  // namespace

bool MainWindow::Event_MouseDown(int x, int y) {
    bool opened = false;
    // Turns window coordinates into screen coordinates, 8 to the left of the press and 8 above it:
    // a window at left 200 pressed at x 50 opens the menu at 242.
    const int screenX = Left() + x - kPopupOffset;
    const int screenY = Top() + y - kPopupOffset;
    if (hits(SubCategoryPopupCanvas, SubCategoryPopupArrow, x, y)) {
        doSubCategoryPopup(true, screenX, screenY);
        opened = true;
    }
    if (hits(ServiceTypePopupCanvas, ServiceTypePopupArrow, x, y)) {
        doServiceTypePopup(true, screenX, screenY);
        opened = true;
    }
    if (hits(SortByPopupCanvas, SortByPopupArrow, x, y)) {
        sortServicesForPopup(screenX, screenY);
        opened = true;
    }
    return opened;
}

void MainWindow::doSubCategoryPopup(bool /*fromMainWindow*/, int x, int y) {
    const std::string category = CategoryPopupMenu.Text();
    // First-level names, each with its set of second-level names. Both are sorted without regard
    // to case, and the spelling met first in the store is the one shown.
    std::map<std::string, std::set<std::string, CaseBlindLess>, CaseBlindLess> levels;
    for (size_t i = 0; i < Store::serviceNames.size(); ++i) {
        // The store's arrays run in parallel: index i means the same service in names, categories
        // and subcategories.
        if (!fw::equalsCI(Store::serviceCategories[i], category)) continue;
        if (!Module1::isLiveService(static_cast<int>(i))) continue;
        const std::string& value = Store::serviceSubCategories[i];
        const std::string first = fw::nthField(value, "/", 1);
        if (first.empty()) continue;
        auto& seconds = levels[first];
        // Two levels are read: "Work/Mail/Old" counts as "Mail" under "Work". A value without a
        // second level still adds its first.
        const std::string second = fw::nthField(value, "/", 2);
        if (!second.empty()) seconds.insert(second);
    }

    // The order matters, because the choice comes back as an index into items. With two history
    // entries, "All" is 0, the history 1 and 2, the separator 3 and the first level 4.
    std::vector<ContextMenuItem> items{{"All"}};
    for (const std::string& entry : BookmarkPopupHistoryArray)
        items.push_back({entry});
    if (!levels.empty()) items.push_back({"-", {}, true});
    for (const auto& [first, seconds] : levels)
        items.push_back({first, std::vector<std::string>(seconds.begin(), seconds.end())});

    const auto choice = MainWindowLook::contextMenus().choose(items, x, y);
    if (!choice || choice->item < 0 || choice->item >= static_cast<int>(items.size())) return;
    const ContextMenuItem& chosen = items[choice->item];
    if (chosen.separator) return;

    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    if (choice->item == 0) {
        const fw::Picture none = PictureItems::statesubcatnone();
        SubCategoryPopupCanvas.setBackdrop(none);
        floater.SubCategoryPopupCanvas.setBackdrop(none);
        BookmarkSubcategory.clear();
    } else {
        std::string value = chosen.text;
        // A history entry is already a full value such as "Work/Mail" and has no submenu, so its
        // text is taken whole. A submenu choice is joined here from title and entry.
        if (choice->subItem >= 0) {
            if (choice->subItem >= static_cast<int>(chosen.submenu.size())) return;
            value += "/" + chosen.submenu[choice->subItem];
        } else if (!chosen.submenu.empty()) {
            return;  // a submenu's own title is no choice
        }
        const fw::Picture set = PictureItems::statesubcatset();
        SubCategoryPopupCanvas.setBackdrop(set);
        floater.SubCategoryPopupCanvas.setBackdrop(set);
        BookmarkSubcategory = value;
        rememberChoice(BookmarkPopupHistoryArray, value);
    }
    // The rebuild is left to a one-shot timer, so it runs after this handler and not inside it.
    SubCatSelectTimer.setMode(fw::Timer::Mode::Single);
}

// Runs after a subcategory or type choice; rebuildServiceMenu reads the stored filters itself, so
// nothing has to be passed on.
void MainWindow::SubCatSelectTimer_Action() {
    rebuildServiceMenu();
}

void MainWindow::doServiceTypePopup(bool fromMainWindow, int x, int y) {
    const std::string category = CategoryPopupMenu.Text();
    if (fw::equalsCI(category, "Bookmark") || fw::equalsCI(category, "Textclip")) {
        // The kind views hold one kind already: the menu only shows it.
        MainWindowLook::contextMenus().choose({{"Show All"}}, x, y);
        // The result of the menu is ignored and serviceTypeFilter stays as it is. When
        // fromMainWindow is false, no rebuild is started here, in this branch or after a choice
        // below.
        if (fromMainWindow) SubCatSelectTimer.setMode(fw::Timer::Mode::Single);
        return;
    }
    std::vector<ContextMenuItem> items;
    for (const TypeItem& item : kTypeItems)
        items.push_back({item.text});
    const auto choice = MainWindowLook::contextMenus().choose(items, x, y);
    if (!choice || choice->item < 0 || choice->item >= static_cast<int>(items.size())) return;
    const TypeItem& chosen = kTypeItems[choice->item];
    MainWindowState::serviceTypeFilter = chosen.filter;
    const fw::Picture picture = chosen.picture();
    ServiceTypePopupCanvas.setBackdrop(picture);
    FloaterWindow_ImplicitInstance().ServiceTypePopupCanvas.setBackdrop(picture);
    if (fromMainWindow) SubCatSelectTimer.setMode(fw::Timer::Mode::Single);
}

// Starts from displayedServiceNames, so it reorders what the current filter lets through. That
// list itself is left alone, and the next rebuildServiceMenu goes back to alphabetical rows and
// picture.
void MainWindow::sortServicesForPopup(int x, int y) {
    const std::vector<ContextMenuItem> items{
        {"Sort Alphabetically"}, {"Sort by Most Used"}, {"Sort by Recently Used"}};
    const auto choice = MainWindowLook::contextMenus().choose(items, x, y);
    if (!choice || choice->item < 0 || choice->item > 2) return;

    // Parallel to the menu's rows above: the same index picks the text, the picture and the sort.
    static fw::Picture (*const kPictures[])() = {
        PictureItems::statealphabet, PictureItems::statemostused, PictureItems::staterecentlyused};
    const fw::Picture picture = kPictures[choice->item]();
    SortByPopupCanvas.setBackdrop(picture);
    FloaterWindow_ImplicitInstance().SortByPopupCanvas.setBackdrop(picture);

    const std::vector<std::string>& shown = MainWindowState::displayedServiceNames;
    std::vector<std::string> rows;
    if (choice->item == 0) {
        rows = shown;
        std::stable_sort(rows.begin(), rows.end(), Picker::rowLess);
    } else {
        const fw::CIDictionary<int> index = Module1::buildServiceNameIndex();
        std::vector<std::string> ranked;
        std::vector<std::string> tail;
        for (const std::string& row : shown) {
            const int* position = index.find(Picker::nameOfRowText(row));
            std::string key;
            if (position != nullptr) {
                const size_t p = static_cast<size_t>(*position);
                // A use count of 37 at store position 5 gives the key "000037-5". The zeros make
                // text order match number order for counts of up to six digits; a count of 0
                // leaves the key empty and sends the row to the tail.
                if (choice->item == 1) {
                    if (Store::serviceUseCounts[p] > 0)
                        key = zeroFilled(std::to_string(Store::serviceUseCounts[p]), 6);
                } else {
                    // Padded to 14 digits for the same reason. A time whose value is not above
                    // zero counts as never used.
                    const std::string lastUse = zeroFilled(Store::serviceLastUseTimes[p], 14);
                    if (fw::val(lastUse) > 0) key = lastUse;
                }
                if (!key.empty()) key += "-" + std::to_string(p);
            }
            if (key.empty()) {
                tail.push_back(row);
            } else {
                ranked.push_back(key);
            }
        }
        std::sort(ranked.begin(), ranked.end());
        // Read backwards, so the highest count or latest time comes first. Between equal ones the
        // position decides, compared as text: 9 comes before 10.
        for (auto it = ranked.rbegin(); it != ranked.rend(); ++it) {
            // The last dash is the one added above, so what follows it is the store position.
            const size_t p = std::stoul(it->substr(it->rfind('-') + 1));
            rows.push_back(Picker::rowTextOf(Store::serviceNames[p]));
        }
        // Services without a count or time, and rows not found in the index, follow in the order
        // they were displayed.
        rows.insert(rows.end(), tail.begin(), tail.end());
    }
    // An empty list loses its blank row too: nothing is left to select.
    MainWindowLook::setServiceMenuRows(ServiceMenu, rows);
    // Selects the first row of the new order, unlike a rebuild, which looks for the last selected
    // service. The labels are then updated directly, as ServiceMenu_Change returns early unless
    // isClickOnServiceMenu is set.
    if (ServiceMenu.ListCount() > 0) ServiceMenu.setListIndex(0);
    changeServiceLabels();
}
