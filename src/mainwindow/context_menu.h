// The seam of the picker's small popup menus (subcategory, type, sort): a
// menu shown at a screen point that waits for the user's choice. The
// programs show a Qt context menu; tests install a chooser that answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace MainWindowLook {

struct ContextMenuItem {
    ContextMenuItem(std::string text = "", std::vector<std::string> submenu = {},
                    bool separator = false)
        : text(std::move(text)), submenu(std::move(submenu)), separator(separator) {}

    std::string text;
    // Items of its submenu; empty for a plain item.
    std::vector<std::string> submenu;
    bool separator = false;
};

// The chosen item: its top-level position (separators counted) and, inside
// a submenu, the position there (-1 for a plain item).
struct ContextMenuChoice {
    int item = -1;
    int subItem = -1;
};

class ContextMenus {
public:
    virtual ~ContextMenus() = default;
    // nullopt when the menu was dismissed without a choice.
    virtual std::optional<ContextMenuChoice> choose(const std::vector<ContextMenuItem>& items,
                                                    int screenX, int screenY) = 0;
};

ContextMenus& contextMenus();
// Installs replacement (not owned; nullptr restores the Qt menus); returns
// the previous one.
ContextMenus* setContextMenus(ContextMenus* replacement);

}  // namespace MainWindowLook
