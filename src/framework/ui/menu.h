// The menu bar and its items, handled as the framework did: choosing an item
// runs the front window's _<Item>_Action first, then the application's
// handler, then the item's own Action, stopping at the first that reports it
// handled the item. Before a menu opens, and before a shortcut acts, every
// item is set to its AutoEnable state and the front window's and the
// application's EnableMenuItems run, so they decide what is enabled.
//
// The application's menu bar (setApplicationMenuBar) is the program's one
// bar, as the framework had it: its key equivalents act from every window of
// the program while it is in front, modal ones included, whether or not the
// window shows the bar.
#pragma once

#include <QAction>
#include <QMenu>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/event.h"

class QMenuBar;

namespace fw::ui {

class MenuBar;
class Window;

class MenuItem {
public:
    MenuItem(MenuBar& bar, std::string name, const std::string& text, const std::string& shortcut);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& name() const { return name_; }
    QAction* action() const { return action_.get(); }
    std::string Text() const;
    void setText(const std::string& text);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool AutoEnable() const { return autoEnable_; }
    void setAutoEnable(bool autoEnable) { autoEnable_ = autoEnable; }
    bool Checked() const { return action_->isChecked(); }
    void setChecked(bool checked);

    // Chooses the item, as the user does.
    bool Trigger();

    // The item's own behaviour, when no handler took it.
    Event<void()> Action;

private:
    friend class MenuBar;
    MenuBar* bar_;
    std::string name_;
    std::unique_ptr<QAction> action_;
    bool enabled_ = true;
    bool autoEnable_ = true;
};

class Menu {
public:
    Menu(MenuBar& bar, std::string name, const std::string& title);
    const std::string& name() const { return name_; }
    QMenu* qmenu() const { return menu_.get(); }
    MenuItem& addItem(std::string name, const std::string& text, const std::string& shortcut = "");
    Menu& addSubmenu(std::string name, const std::string& title);
    void addSeparator() { menu_->addSeparator(); }
    MenuItem* findItem(const std::string& name) const;
    void forEachItem(const std::function<void(MenuItem&)>& visit) const;

private:
    MenuBar* bar_;
    std::string name_;
    std::unique_ptr<QMenu> menu_;
    std::vector<std::unique_ptr<MenuItem>> items_;
    std::vector<std::unique_ptr<Menu>> submenus_;
};

class MenuBar {
public:
    MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;
    ~MenuBar();

    Menu& addMenu(std::string name, const std::string& title);
    // Takes the menu off the bar (and every window showing it).
    void removeMenu(const std::string& name);
    Menu* findMenu(const std::string& name) const;
    MenuItem* findItem(const std::string& name) const;

    // Shows the bar in the window, above its content.
    void installIn(Window& window);
    // Lets the key equivalents of every item act while the window is in
    // front (for the application's bar, every window gets them).
    void reachFrom(Window& window);

    // The application object's handler of an item; label "App._<Item>_Action".
    void setApplicationHandler(const std::string& itemName, std::function<bool()> handler);
    // The application object's EnableMenuItems.
    void setApplicationEnableMenuItems(std::function<void()> handler);

    // What runs before a menu opens or a shortcut acts.
    void enableMenuItems();
    // Runs the item through the handlers; true when one took it.
    bool dispatch(MenuItem& item);

private:
    friend class Menu;
    friend class MenuItem;
    void itemAdded(MenuItem& item);
    void menuOpened();
    void menuClosed();
    void forEachItem(const std::function<void(MenuItem&)>& visit) const;

    std::vector<std::unique_ptr<Menu>> menus_;
    struct Handler {
        std::string label;
        std::function<bool()> run;
    };
    std::map<std::string, Handler> applicationHandlers_;
    std::function<void()> applicationEnableMenuItems_;
    std::vector<QMenuBar*> shown_;
    int openMenus_ = 0;
    std::unique_ptr<QObject> context_;
};

// Rows of a menu built for one choice among data, names the user typed: the
// row shows the text as given, so no "&" in it is taken for a mnemonic (each
// is doubled for Qt). The program's own captions go through MenuItem and
// Menu, which keep their mnemonics.
QAction* addDataRow(QMenu& menu, const std::string& text);
QMenu* addDataSubmenu(QMenu& menu, const std::string& text);

// The program's menu bar: its key equivalents reach every window, those that
// exist and those made later. nullptr for none; a bar being destroyed stops
// being the application's.
void setApplicationMenuBar(MenuBar* bar);
MenuBar* applicationMenuBar();

}  // namespace fw::ui
