/*
 * Shows a popup menu at a screen point and turns the chosen row into its positions in the caller's
 * list. Each selectable row carries its position pair as action data, which is read back once the
 * menu closes. Callers reach the menus through contextMenus, which prefers an installed
 * replacement to the Qt ones.
 */
#include "mainwindow/context_menu.h"

#include <QAction>
#include <QMenu>

#include "framework/ui/menu.h"

namespace MainWindowLook {
namespace {

class QtContextMenus : public ContextMenus {
public:
    std::optional<ContextMenuChoice> choose(const std::vector<ContextMenuItem>& items, int screenX,
                                            int screenY) override {
        QMenu menu;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const ContextMenuItem& item = items[i];
            // A separator still uses up its index: in a list of item, separator, submenu, the
            // second row of that submenu answers 2 and 1.
            if (item.separator) {
                menu.addSeparator();
                continue;
            }
            // Items are names (subcategories, services) and plain captions:
            // none takes "&" for a mnemonic.
            if (item.submenu.empty()) {
                fw::ui::addDataRow(menu, item.text)->setData(QList<QVariant>{i, -1});
                continue;
            }
            QMenu* sub = fw::ui::addDataSubmenu(menu, item.text);
            for (int j = 0; j < static_cast<int>(item.submenu.size()); ++j)
                fw::ui::addDataRow(*sub, item.submenu[j])->setData(QList<QVariant>{i, j});
        }
        // Blocks in its own event loop until a row is chosen or the menu is dismissed, which gives
        // null.
        QAction* chosen = menu.exec(QPoint(screenX, screenY));
        if (chosen == nullptr) return std::nullopt;
        const QList<QVariant> where = chosen->data().toList();
        return ContextMenuChoice{where.value(0).toInt(), where.value(1).toInt()};
    }
};

ContextMenus* installed = nullptr;

}  // namespace

ContextMenus& contextMenus() {
    static QtContextMenus qtMenus;
    return installed != nullptr ? *installed : qtMenus;
}

ContextMenus* setContextMenus(ContextMenus* replacement) {
    ContextMenus* previous = installed;
    installed = replacement;
    return previous;
}

}  // namespace MainWindowLook
