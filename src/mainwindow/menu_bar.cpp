/*
 * Builds the program's single menu bar on first request and keeps it for later calls. Each menu
 * has a builder that passes a table of item designs to addItems, which creates the items in table
 * order. Menu_ImplicitInstance runs the builders from left to right, then installs the enabling
 * callback and registers the finished bar with the application. That callback comes back through
 * Menu_ImplicitInstance to switch on About and Quit. Item names are the keys by which later code
 * finds an item, so a renamed item must be renamed in those lookups too.
 */
#include "mainwindow/menu_bar.h"

#include <memory>

#include "util/shell_services.h"

namespace {

// Owns the bar; null before the first request and again after destroyMenuBar.
std::unique_ptr<fw::ui::MenuBar> theMenuBar;

// One row of a menu table. A null name marks a separator, and an empty shortcut means the item has
// none.
struct ItemDesign {
    const char* name;
    const char* text;
    const char* shortcut;  // Command is the Control key here
    bool autoEnable;
};

// A separator in a menu's item list.
constexpr ItemDesign kSeparator{nullptr, "-", "", true};

void addItems(fw::ui::Menu& menu, std::initializer_list<ItemDesign> items) {
    for (const ItemDesign& design : items) {
        // Tested first because a separator has no name to pass to addItem and no autoEnable
        // setting to apply.
        if (design.name == nullptr) {
            menu.addSeparator();
            continue;
        }
        fw::ui::MenuItem& item = menu.addItem(design.name, design.text, design.shortcut);
        item.setAutoEnable(design.autoEnable);
    }
}

// The items must be added before Quit is bound, since the result of findItem is used without a
// null check.
void Untitled1(fw::ui::MenuBar& bar) {
    fw::ui::Menu& file = bar.addMenu("FileMenu", "File");
    addItems(file, {{"FileImport", "Import...", "Ctrl+I", true},
                    {"FileExport", "Export...", "Ctrl+E", true},
                    {"FileOrganizeServices", "Organize Services...", "", true},
                    kSeparator,
                    {"FileQuit", "Quit", "Ctrl+Q", true}});
    // What Quit does when no window's handler took it: the standard quit.
    bar.findItem("FileQuit")->Action.bind("App.FileQuit_Action", [] { Shell::shutdownProgram(); });
}

void Untitled2(fw::ui::MenuBar& bar) {
    fw::ui::Menu& edit = bar.addMenu("EditMenu", "Edit");
    // Undo to Clear have no handler of the program's own: the focused text
    // control takes their shortcuts itself.
    addItems(edit, {{"EditUndo", "Undo", "Ctrl+Z", false},
                    kSeparator,
                    {"EditCut", "Cut", "Ctrl+X", false},
                    {"EditCopy", "Copy", "Ctrl+C", false},
                    {"EditPaste", "Paste", "Ctrl+V", false},
                    {"EditClear", "Clear", "", false},
                    kSeparator,
                    {"EditPreferences", "Preferences...", "", true}});
    // Marks the four editing items that have a shortcut. Clear has none and is left out.
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste"})
        bar.findItem(name)->setTextEditCommand(true);
}

// Four items start with autoEnable off and depend on the main window; the activity monitor keeps
// it on and needs no such step.
void Untitled3(fw::ui::MenuBar& bar) {
    fw::ui::Menu& sync = bar.addMenu("SyncMenu", "Sync");
    // The main window enables the items for the account in use.
    addItems(sync, {{"SyncOnlineSync", "Setup Online Sync...", "", false},
                    {"SyncSynchronizeNow", "Do Online Sync Now", "", false},
                    {"SyncAutoDistribution", "Auto-Distribution...", "", false},
                    {"SyncOpenDistributionLog", "Open Distribution Log...", "", false},
                    {"SyncShowMonitorItem", "Show Activity Monitor...", "Ctrl+B", true}});
}

void Untitled4(fw::ui::MenuBar& bar) {
    fw::ui::Menu& backup = bar.addMenu("BackupMenu", "Backup");
    addItems(backup, {{"BackupBackupServiceData", "Save Service Data To File...", "", true},
                      {"BackupRestoreServiceData", "Restore From Auto-Backup...", "", true},
                      {"BackupClearAutoBackupFiles", "Clear Auto-Backup Files", "", true}});
}

// Its monitor item has the same text as the one in the Sync menu but another name, and no
// shortcut, so Ctrl+B belongs to the Sync item alone.
void Untitled5(fw::ui::MenuBar& bar) {
    fw::ui::Menu& server = bar.addMenu("CXServerMenu", "CXServer");
    addItems(server, {{"CXServerSettingsItem", "Connection Settings...", "", true},
                      {"CXServerSyncNowItem", "Sync To Server Now", "", true},
                      {"CXServerShowMonitor", "Show Activity Monitor...", "", true}});
}

// About sits here under the name AppleAbout with autoEnable off; Event_EnableMenuItems finds it by
// that name and turns it on.
void Untitled6(fw::ui::MenuBar& bar) {
    fw::ui::Menu& help = bar.addMenu("HelpMenu", "Help");
    addItems(help, {{"HelpNews", "Get Latest News...", "", true},
                    {"HelpUserManual", "Display User Manual...", "Ctrl+M", true},
                    {"HelpBasicSetupItem", "Tutorial Video: The Basics...", "", true},
                    {"HelpOnlineTutorialVideos", "Online Tutorial Videos...", "", true},
                    {"HelpWebsite", "Quillon Software website...", "Ctrl+L", true},
                    {"HelpEmail", "Email Quillon Software...", "", true},
                    {"HelpSubscribe", "Subscribe To Newsletter...", "", true},
                    {"AppleAbout", "About Custodex...", "", false}});
}

}  // namespace

// The order of the builder calls is the order of the menus in the bar. Later calls skip the whole
// block and return the same object, so handlers bound to its items stay in place.
fw::ui::MenuBar& Menu_ImplicitInstance() {
    if (!theMenuBar) {
        theMenuBar = std::make_unique<fw::ui::MenuBar>();
        fw::ui::MenuBar& bar = *theMenuBar;
        Untitled1(bar);
        Untitled2(bar);
        Untitled3(bar);
        Untitled4(bar);
        Untitled5(bar);
        Untitled6(bar);
        bar.setApplicationEnableMenuItems([] { App::Event_EnableMenuItems(); });
        // The application's bar: its key equivalents act from every window.
        fw::ui::setApplicationMenuBar(&bar);
    }
    return *theMenuBar;
}

namespace App {

// Creates the bar if none exists yet. A name that isn't found is skipped, so this still works when
// an item has been removed.
void Event_EnableMenuItems() {
    fw::ui::MenuBar& bar = Menu_ImplicitInstance();
    for (const char* name : {"AppleAbout", "FileQuit"})
        if (fw::ui::MenuItem* item = bar.findItem(name)) item->setEnabled(true);
}

// References obtained earlier from Menu_ImplicitInstance dangle after this and must be fetched
// again.
void destroyMenuBar() {
    theMenuBar.reset();
}

}  // namespace App
