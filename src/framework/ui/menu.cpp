/*
 * Builds menus on Qt actions and routes each chosen item to its handlers. A triggered action,
 * whether from a click or a shortcut, and a call to Trigger both end in MenuBar::dispatch, which
 * tries the handlers in turn. Each item's enabled_ flag is what dispatch trusts; the QAction's own
 * enabled state follows it only while a menu is open, which openMenus_ counts. The bar owns its
 * menus, and these own their items and submenus, while the widgets in shown_ are only referred to.
 */
#include "framework/ui/menu.h"

#include <QMenuBar>
#include <QPointer>
#include <algorithm>

#include "framework/ui/qt_text.h"
#include "framework/ui/window.h"

namespace fw::ui {
namespace {

// Not owned; null while no bar is the application's. itemAdded compares against it to decide
// whether new items go to the windows.
MenuBar* theApplicationMenuBar = nullptr;

}  // namespace

// The lambda below keeps a pointer to this item, so the item must stay at one address; the menu
// holds it by unique_ptr for that. The action is also the connection's context, so the connection
// ends with the item.
MenuItem::MenuItem(MenuBar& bar, std::string name, const std::string& text,
                   const std::string& shortcut)
    : bar_(&bar), name_(std::move(name)), action_(std::make_unique<QAction>(toQt(text))) {
    if (!shortcut.empty()) action_->setShortcut(QKeySequence(toQt(shortcut)));
    // One menu bar for the whole program, as the framework had: a shortcut
    // acts from any window that reaches it (reachFrom) while no modal window
    // shuts that window off, and dispatch finds the front window.
    action_->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action_.get(), &QAction::triggered, action_.get(),
                     [this] { bar_->dispatch(*this); });
}

std::string MenuItem::Text() const {
    return fromQt(action_->text());
}
void MenuItem::setText(const std::string& text) {
    action_->setText(toQt(text));
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Outside an open menu every action stays enabled, so that its shortcut
    // reaches dispatch, which asks EnableMenuItems first.
    if (bar_->openMenus_ > 0) action_->setEnabled(enabled);
}

// An action shows a check mark only once it is checkable. From then on Qt also flips the mark when
// the user chooses the item, before dispatch runs; Trigger skips the QAction and flips nothing.
void MenuItem::setChecked(bool checked) {
    action_->setCheckable(true);
    action_->setChecked(checked);
}

bool MenuItem::Trigger() {
    return bar_->dispatch(*this);
}

Menu::Menu(MenuBar& bar, std::string name, const std::string& title)
    : bar_(&bar), name_(std::move(name)), menu_(std::make_unique<QMenu>(toQt(title))) {
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] { bar_->menuOpened(); });
    QObject::connect(menu_.get(), &QMenu::aboutToHide, menu_.get(), [this] { bar_->menuClosed(); });
}

MenuItem& Menu::addItem(std::string name, const std::string& text, const std::string& shortcut) {
    items_.push_back(std::make_unique<MenuItem>(*bar_, std::move(name), text, shortcut));
    menu_->addAction(items_.back()->action());
    bar_->itemAdded(*items_.back());
    return *items_.back();
}

Menu& Menu::addSubmenu(std::string name, const std::string& title) {
    submenus_.push_back(std::make_unique<Menu>(*bar_, std::move(name), title));
    menu_->addMenu(submenus_.back()->qmenu());
    return *submenus_.back();
}

void Menu::forEachItem(const std::function<void(MenuItem&)>& visit) const {
    for (const auto& item : items_)
        visit(*item);
    for (const auto& submenu : submenus_)
        submenu->forEachItem(visit);
}

// Looks through this menu's own items before going down into submenus, so with duplicate names the
// shallower item on a branch wins. Returns nullptr when nothing matches.
MenuItem* Menu::findItem(const std::string& name) const {
    for (const auto& item : items_) {
        if (item->name() == name) return item.get();
    }
    for (const auto& submenu : submenus_) {
        if (MenuItem* found = submenu->findItem(name)) return found;
    }
    return nullptr;
}

MenuBar::MenuBar() : context_(std::make_unique<QObject>()) {}

MenuBar::~MenuBar() {
    if (theApplicationMenuBar == this) theApplicationMenuBar = nullptr;
    // Dropping the context first cuts the destroyed connections made in installIn, so a window's
    // bar that outlives this object cannot call back into shown_.
    context_.reset();
    // The windows' bars hold our menus' actions; they go with the menus.
    menus_.clear();
}

Menu& MenuBar::addMenu(std::string name, const std::string& title) {
    menus_.push_back(std::make_unique<Menu>(*this, std::move(name), title));
    for (QMenuBar* bar : shown_)
        bar->addMenu(menus_.back()->qmenu());
    return *menus_.back();
}

// Destroys every menu of that name along with its items, so pointers and references obtained from
// them end here. An unknown name changes nothing.
void MenuBar::removeMenu(const std::string& name) {
    menus_.erase(std::remove_if(menus_.begin(), menus_.end(),
                                [&](const auto& menu) { return menu->name() == name; }),
                 menus_.end());
}

Menu* MenuBar::findMenu(const std::string& name) const {
    for (const auto& menu : menus_) {
        if (menu->name() == name) return menu.get();
    }
    return nullptr;
}

MenuItem* MenuBar::findItem(const std::string& name) const {
    for (const auto& menu : menus_) {
        if (MenuItem* found = menu->findItem(name)) return found;
    }
    return nullptr;
}

void MenuBar::installIn(Window& window) {
    auto* bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    for (const auto& menu : menus_)
        bar->addMenu(menu->qmenu());
    window.setMenuBar(bar);
    shown_.push_back(bar);
    // Keeps shown_ free of dead bars, since addMenu calls into each one. The pointer is only
    // compared here, as the widget is already being destroyed.
    QObject::connect(bar, &QObject::destroyed, context_.get(), [this, bar] {
        shown_.erase(std::remove(shown_.begin(), shown_.end(), bar), shown_.end());
    });
}

void MenuBar::reachFrom(Window& window) {
    // Qt matches a shortcut only through a visible widget that holds its
    // action; the window itself is one whenever it is shown.
    forEachItem([&](MenuItem& item) { window.addAction(item.action()); });
}

void MenuBar::itemAdded(MenuItem& item) {
    if (theApplicationMenuBar != this) return;
    for (Window* window : allWindows())
        window->addAction(item.action());
}

namespace {

QString asDataRowText(const std::string& text) {
    // "R&D" becomes "R&&D", which Qt draws as "R&D".
    return toQt(text).replace(u'&', QStringLiteral("&&"));
}

}  // namespace

QAction* addDataRow(QMenu& menu, const std::string& text) {
    return menu.addAction(asDataRowText(text));
}

QMenu* addDataSubmenu(QMenu& menu, const std::string& text) {
    return menu.addMenu(asDataRowText(text));
}

void setApplicationMenuBar(MenuBar* bar) {
    theApplicationMenuBar = bar;
    if (bar == nullptr) return;
    for (Window* window : allWindows())
        bar->reachFrom(*window);
}

MenuBar* applicationMenuBar() {
    return theApplicationMenuBar;
}

void MenuBar::setApplicationHandler(const std::string& itemName, std::function<bool()> handler) {
    applicationHandlers_[itemName] = {"App._" + itemName + "_Action", std::move(handler)};
}

void MenuBar::setApplicationEnableMenuItems(std::function<void()> handler) {
    applicationEnableMenuItems_ = std::move(handler);
}

void MenuBar::forEachItem(const std::function<void(MenuItem&)>& visit) const {
    for (const auto& menu : menus_)
        menu->forEachItem(visit);
}

void MenuBar::enableMenuItems() {
    // The order matters: resetting to AutoEnable comes first, then the front window, then the
    // application, so a later step can override an earlier one.
    forEachItem([](MenuItem& item) { item.setEnabled(item.AutoEnable()); });
    if (Window* front = frontWindow()) {
        runHandler(front->labelOf("Event_EnableMenuItems"),
                   [&] { front->Event_EnableMenuItems(); });
    }
    if (const auto handler = applicationEnableMenuItems_) {
        runHandler("App.Event_EnableMenuItems", handler);
    }
}

void MenuBar::menuOpened() {
    // Submenus count too: opening a menu and then its submenu gives 2, and the actions are enabled
    // again only when both have closed.
    ++openMenus_;
    enableMenuItems();
}

void MenuBar::menuClosed() {
    openMenus_ = std::max(0, openMenus_ - 1);
    if (openMenus_ == 0) forEachItem([](MenuItem& item) { item.action()->setEnabled(true); });
}

bool MenuBar::dispatch(MenuItem& item) {
    // With a menu open, menuOpened has already worked out the states; otherwise they may be stale
    // and are computed now.
    if (openMenus_ == 0) enableMenuItems();
    if (!item.Enabled()) return false;
    const std::string name = item.name();
    if (Window* front = frontWindow(); front && front->handleMenuItem(name)) return true;
    if (const auto it = applicationHandlers_.find(name); it != applicationHandlers_.end()) {
        // Runs a copy, so a handler that replaces its own entry through setApplicationHandler does
        // not destroy the function being executed.
        const Handler handler = it->second;
        if (runHandler(handler.label, handler.run)) return true;
    }
    // Action returns nothing, so being bound is enough to count the item as handled.
    if (!item.Action.isBound()) return false;
    item.Action();
    return true;
}

}  // namespace fw::ui
