#include "util/popup_select.h"

#include "framework/event_loop.h"
#include "framework/text.h"
#include "framework/ui/popup_menu.h"

namespace Module1 {

void selectPopupRowByText(fw::ui::Control* control, const std::string& text) {
    auto* popup = dynamic_cast<fw::ui::PopupMenu*>(control);
    if (popup == nullptr) return;
    // The count is read anew on each pass: a yield may let rows change.
    for (int row = 0; row <= popup->ListCount() - 1; ++row) {
        if (fw::equalsCI(popup->List(row), text)) {
            popup->setListIndex(row);
            return;
        }
        fw::yieldToEventLoop();
    }
}

}  // namespace Module1
