// The service picker: the rebuild of the service list, its copy into the
// floater window, and the handlers of the service, category and search
// controls.
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <algorithm>

#include "util/shell_state.h"
#include "delivery/floater_window.h"
#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/key_state.h"
#include "framework/text.h"
#include "login/auto_lock.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "mainwindow/service_filter.h"
#include "mainwindow/service_menu_model.h"
#include "store/category_list.h"
#include "store/master_store_text.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "styles/picture_items.h"
#include "util/guard.h"
#include "delivery/paste_cancel.h"

namespace {

// Two presses closer than this (in ticks) clear the search.
constexpr int64_t kSearchDoubleClickTicks = 20;
// The row of an empty list; it stands for no service.
constexpr const char kEmptyListRow[] = " ";

// The popups and the text field have no mouse-down or key-down events of
// their own: this filter gives the picker the ones it needs.
class PickerInputFilter : public QObject {
public:
    PickerInputFilter(QObject* parent, std::function<bool(QEvent::Type)> onEvent)
        : QObject(parent), onEvent_(std::move(onEvent)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
            type == QEvent::KeyPress) {
            if (onEvent_(type)) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QEvent::Type)> onEvent_;
};

bool isPress(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

// The first row whose text equals text (case-blind), 0 when none does,
// over the rows of a rebuild, which are sorted by their folded text: a
// binary search instead of 10,000 comparisons.
int sortedRowOf(const std::vector<std::string>& rows, const std::string& text) {
    const std::string key = fw::foldCase(text);
    const auto found = std::lower_bound(rows.begin(), rows.end(), key,
                                        [](const std::string& row, const std::string& wanted) {
                                            return fw::foldCase(row) < wanted;
                                        });
    if (found == rows.end() || fw::foldCase(*found) != key) return 0;
    return static_cast<int>(found - rows.begin());
}

}  // namespace

void MainWindow::bindPickerHandlers() {
    MainWindowLook::useServiceMenuModel(ServiceMenu);
    CX_HANDLE(ServiceMenu, Change);
    CX_HANDLE(CategoryPopupMenu, Change);
    CX_HANDLE(SearchEditField, TextChange);
    CX_HANDLE_TIMER(SubCatSelectTimer);
    CX_HANDLE_TIMER(DisplayPasswordTimer);
    CX_HANDLE(UnmaskButton, MouseDown);
    CX_HANDLE(UnmaskButton, MouseUp);
    CX_HANDLE(UnmaskButton, Action);
    CX_HANDLE(ExpandButton, MouseDown);
    CX_HANDLE(ExpandButton, MouseUp);
    CX_HANDLE(ExpandButton, Action);

    QComboBox* services = ServiceMenu.combo();
    services->installEventFilter(new PickerInputFilter(services, [this](QEvent::Type type) {
        if (isPress(type)) return ServiceMenu_MouseDown();
        // No key changes the list: the user picks with the mouse.
        return ServiceMenu_KeyDown("");
    }));
    QComboBox* categories = CategoryPopupMenu.combo();
    categories->installEventFilter(new PickerInputFilter(categories, [this](QEvent::Type type) {
        return isPress(type) && CategoryPopupMenu_MouseDown();
    }));
    QLineEdit* search = SearchEditField.lineEdit();
    search->installEventFilter(new PickerInputFilter(search, [this](QEvent::Type type) {
        return isPress(type) && SearchEditField_MouseDown();
    }));
}

void MainWindow::rebuildServiceMenu() {
    if (MainWindowState::serviceMenuRebuildHolds > 0) {
        // The category is taken now: the popups' next refill selects it.
        if (Store::categoryRowSelected) Store::lastSelectedCategory = CategoryPopupMenu.Text();
        MainWindowState::isServiceMenuStale = true;
        return;
    }
    Guarded("MainWindow.rebuildServiceMenu", [&] {
        using namespace MainWindowState;
        isRebuildingServiceMenu = true;
        isServiceMenuStale = false;
        if (Store::categoryRowSelected) Store::lastSelectedCategory = CategoryPopupMenu.Text();

        FloaterWindow& floater = FloaterWindow_ImplicitInstance();
        const fw::Picture alphabet = PictureItems::statealphabet();
        SortByPopupCanvas.setBackdrop(alphabet);
        floater.SortByPopupCanvas.setBackdrop(alphabet);

        const Picker::ServiceFilter filter{Store::lastSelectedCategory, SearchEditField.Text(),
                                           serviceTypeFilter, BookmarkSubcategory};
        // One batch, no yield per element: a yield per service would cost
        // more than the whole filter.
        std::vector<std::string> rows = Picker::listedServiceRows(filter);
        fw::yieldToEventLoop();

        displayedServiceNames = rows;
        // The last selection again, in both windows (row 0 when it is gone).
        const int selected = sortedRowOf(rows, Store::lastSelectedService);
        if (rows.empty()) rows.push_back(kEmptyListRow);
        MainWindowLook::setServiceMenuRows(ServiceMenu, std::move(rows));
        ServiceMenu.setListIndex(selected);
        // The floater's rows are found in its model: reading 10,000 of them
        // back through the popup would cost more than the rebuild.
        if (floater.ServiceMenu.ListCount() > 0)
            floater.ServiceMenu.setListIndex(
                MainWindowLook::serviceMenuRowOf(floater.ServiceMenu, Store::lastSelectedService));

        Module1::cancelPendingPaste();
        changeServiceLabels();
        ++serviceMenuRebuilds;
        CommonModule::saveWindowStates();
        Module1::resetAutoLockDeadline();
        isRebuildingServiceMenu = false;
        isClickOnServiceMenu = true;

        if (isSearchFieldEdit) {
            if (Visible()) {
                SearchEditField.SetFocus();
            } else {
                floater.SearchEditField.SetFocus();
            }
        }
    });
}

void MainWindow::copyPopupsToFloater() {
    Guarded("8", [&] {
        FloaterWindow& floater = FloaterWindow_ImplicitInstance();
        floater.CategoryPopupMenu.DeleteAllRows();
        for (int row = 0; row < CategoryPopupMenu.ListCount(); ++row) {
            floater.CategoryPopupMenu.AddRow(CategoryPopupMenu.List(row));
            fw::yieldToEventLoop();
        }
        floater.CategoryPopupMenu.setListIndex(CategoryPopupMenu.ListIndex());

        floater.SearchEditField.setText(SearchEditField.Text());
        floater.SearchEditField.setSelection(SearchEditField.SelStart(),
                                             SearchEditField.SelLength());

        MainWindowLook::copyServiceMenuRows(ServiceMenu, floater.ServiceMenu);
        floater.ServiceMenu.setListIndex(ServiceMenu.ListIndex());
    });
}

void MainWindow::ServiceMenu_Change() {
    if (!isClickOnServiceMenu) return;
    isClickOnServiceMenu = false;
    if (MainWindowState::isRebuildingServiceMenu) return;
    Module1::cancelPendingPaste();
    if (App::isStoreLoaded) {
        if (Visible())
            FloaterWindow_ImplicitInstance().ServiceMenu.setListIndex(ServiceMenu.ListIndex());
        changeServiceLabels();
        CommonModule::saveWindowStates();
    }
    Module1::resetAutoLockDeadline();
}

bool MainWindow::ServiceMenu_MouseDown() {
    isClickOnServiceMenu = true;
    return false;
}

bool MainWindow::ServiceMenu_KeyDown(const std::string& /*key*/) {
    return true;
}

void MainWindow::CategoryPopupMenu_Change() {
    if (!isClickOnCategoryPopupMenu) return;
    isClickOnCategoryPopupMenu = false;
    if (!fw::controlKey()) {
        FloaterWindow& floater = FloaterWindow_ImplicitInstance();
        const fw::Picture none = PictureItems::statesubcatnone();
        const fw::Picture all = PictureItems::stateall();
        SubCategoryPopupCanvas.setBackdrop(none);
        floater.SubCategoryPopupCanvas.setBackdrop(none);
        ServiceTypePopupCanvas.setBackdrop(all);
        floater.ServiceTypePopupCanvas.setBackdrop(all);
        BookmarkSubcategory.clear();
        MainWindowState::serviceTypeFilter.clear();
    }
    Module1::cancelPendingPaste();
    CommonModule::saveWindowStates();
    rebuildServiceMenu();
    Module1::resetAutoLockDeadline();
}

bool MainWindow::CategoryPopupMenu_MouseDown() {
    isClickOnCategoryPopupMenu = true;
    return false;
}

void MainWindow::SearchEditField_TextChange() {
    Module1::cancelPendingPaste();
    MainWindowState::isSearchFieldEdit = true;
    rebuildServiceMenu();
    Module1::resetAutoLockDeadline();
}

bool MainWindow::SearchEditField_MouseDown() {
    const int64_t now = fw::ticks();
    if (now < MainWindowState::lastSearchClickTicks + kSearchDoubleClickTicks)
        SearchEditField.setText("");
    MainWindowState::lastSearchClickTicks = now;
    return false;
}
