// The "Restore Service Data" window: lists the current account's automatic
// backups (filled by the main window's Backup menu) and puts the chosen one
// in place of the account's data file, then quits without saving the data in
// memory, so the next start reads the restored file.
#pragma once

#include <vector>

#include "framework/folder_item.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"

class RestoreServiceDataDialog : public fw::ui::Window {
public:
    RestoreServiceDataDialog();

    fw::ui::Label StaticText1{*this};
    fw::ui::PopupMenu RestoreDayPopupMenu{*this};
    fw::ui::Label StaticText2{*this, "Restore Date:"};
    fw::ui::PushButton MyCancelButton{*this, "Cancel"};
    fw::ui::PushButton RestoreButton{*this, "Restore"};

    void MyCancelButton_Action();
    void RestoreButton_Action();

    // The listed backups, oldest first: popup row r is element
    // (row count - 1 - r).
    std::vector<fw::FolderItem> FileRefArray;
};

CX_IMPLICIT_INSTANCE(RestoreServiceDataDialog)

namespace Store {

// Puts backup in place of accountFile in one atomic step (the old file stays
// whole until the new one is complete), after a copy of accountFile has been
// put among the current account's automatic backups. False, with the current
// file kept, when the backup is missing or either copy fails.
bool restoreBackupOver(const fw::FolderItem& backup, const fw::FolderItem& accountFile);

}  // namespace Store
