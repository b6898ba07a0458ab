#include "mainwindow/context_menu.h"

#include <QAction>
#include <QMenu>

#include "framework/ui/qt_text.h"

namespace MainWindowLook {
namespace {

class QtContextMenus : public ContextMenus {
public:
    std::optional<ContextMenuChoice> choose(const std::vector<ContextMenuItem>& items, int screenX,
                                            int screenY) override {
        QMenu menu;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const ContextMenuItem& item = items[i];
            if (item.separator) {
                menu.addSeparator();
                continue;
            }
            // Menu texts are not mnemonics here: "&" shows as itself.
            const QString text = fw::ui::toQt(item.text).replace("&", "&&");
            if (item.submenu.empty()) {
                menu.addAction(text)->setData(QList<QVariant>{i, -1});
                continue;
            }
            QMenu* sub = menu.addMenu(text);
            for (int j = 0; j < static_cast<int>(item.submenu.size()); ++j)
                sub->addAction(fw::ui::toQt(item.submenu[j]).replace("&", "&&"))
                    ->setData(QList<QVariant>{i, j});
        }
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
