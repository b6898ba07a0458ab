// The daily sync box and time. Their change events fire for the program's
// own changes too (the stored settings are loaded into them), so only a
// change that follows a press of the mouse on the control counts, and only
// once start-up is over. Such a change sets the time stamp of the last daily
// sync to 0, so the scheduler's next daily check syncs under the new
// schedule.
#include "util/shell_state.h"
#include "onlinesync/online_sync_dialog.h"
#include "store/preferences_state.h"

bool OnlineSyncDialog::SyncEveryDayCheckBox_MouseDown(int, int) {
    isSyncEveryDayCheckbox = true;
    return false;
}

void OnlineSyncDialog::SyncEveryDayCheckBox_Action() {
    // Unticking leaves the press remembered.
    if (!App::startupComplete || !SyncEveryDayCheckBox.Value() || !isSyncEveryDayCheckbox) return;
    isSyncEveryDayCheckbox = false;
    Store::lastOnlineSyncTimeStamp = 0;
}

bool OnlineSyncDialog::SyncTimePopupMenu_MouseDown(int, int) {
    isSyncTimePopupMenu = true;
    return false;
}

void OnlineSyncDialog::SyncTimePopupMenu_Change() {
    if (!App::startupComplete || !isSyncTimePopupMenu) return;
    isSyncTimePopupMenu = false;
    Store::lastOnlineSyncTimeStamp = 0;
}
