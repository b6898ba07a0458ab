/*
 * Shifts one popup relative to its current top, so a second call would move it again.
 */
#include "app/start_up_looks.h"
#include "onlinesync/online_sync_dialog.h"

namespace Module1 {

void adjustPopupMenuHeights() {
    fw::ui::PopupMenu& popup = OnlineSyncDialog_ImplicitInstance().SyncTimePopupMenu;
    popup.setTop(popup.Top() - 3);
    popup.setHeight(25);
}

}  // namespace Module1
