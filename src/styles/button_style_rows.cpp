#include "styles/button_style_rows.h"

#include "app/copy_prefs_dialog.h"
#include "util/shell_state.h"
#include "cxserver/group_admin_dialog.h"
#include "delivery/floater_window.h"
#include "distribution/auto_distribution_dialog.h"
#include "editing/add_service_dialog.h"
#include "login/master_password_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "misc/import_cx_data_dialog.h"
#include "onlinesync/online_sync_dialog.h"
#include "transfer/import_export_dialog.h"

namespace Styles {
namespace {

using Use = ButtonStyleRow::Use;

#define CX_DROP_BOX(Window, Control) \
    +[]() -> fw::ui::Canvas& { return Window##_ImplicitInstance().Control; }, nullptr
#define CX_BUTTON(Window, Control) \
    nullptr, +[]() -> CanvasButtonClass& { return Window##_ImplicitInstance().Control; }

}  // namespace

const std::vector<ButtonStyleRow>& buttonStyleRows() {
    static const std::vector<ButtonStyleRow> rows = {
        {CX_DROP_BOX(MainWindow, DropCanvas), "target", "target26x27.png"},
        {CX_DROP_BOX(FloaterWindow, DropCanvas), "target", "target26x27.png"},
        {CX_BUTTON(MainWindow, OrganizeServiceButton), "uporganizeservice",
         "organizeservices31x31.png"},
        {CX_BUTTON(MainWindow, WebButton), "upgoweb", "goweb25x25.png"},
        {CX_BUTTON(MainWindow, TextclipButton), "uptextclip", "textclip25x25.png"},
        {CX_BUTTON(MainWindow, UsernameClipBButton), "upuserbig", "user25x25.png"},
        {CX_BUTTON(MainWindow, PasswordClipBButton), "uppasswordbig", "password25x25.png"},
        {CX_BUTTON(MainWindow, LockButton), "uplockbig", "lock25x25.png"},
        {CX_BUTTON(MainWindow, ExpandButton), "upminimize2", "minimize25x25.png",
         Use::WhileMainWindowSmall},
        {CX_BUTTON(MainWindow, ExpandButton), "upmaximize2", "maximize25x25.png",
         Use::WhileMainWindowLarge},
        {CX_BUTTON(MainWindow, AddButton), "upaddservice", "addservice31x31.png"},
        {CX_BUTTON(MainWindow, EditButton), "upeditservice", "editservice31x31.png"},
        {CX_BUTTON(MainWindow, RemoveButton), "upremoveservice", "removeservice31x31.png"},
        {CX_BUTTON(GroupAdminDialog, AddGroupButton), "upaddservice", "addservice31x31.png"},
        {CX_BUTTON(GroupAdminDialog, EditGroupButton), "upeditservice", "editservice31x31.png"},
        {CX_BUTTON(GroupAdminDialog, RemoveGroupButton), "upremoveservice",
         "removeservice31x31.png"},
        {CX_BUTTON(GroupAdminDialog, AddUserButton), "upaddservice", "addservice31x31.png"},
        {CX_BUTTON(GroupAdminDialog, EditUserButton), "upeditservice", "editservice31x31.png"},
        {CX_BUTTON(GroupAdminDialog, RemoveUserButton), "upremoveservice",
         "removeservice31x31.png"},
        {CX_BUTTON(MainWindow, MasterPasswordButton), "upkeys", "key31x31.png"},
        {CX_BUTTON(MainWindow, UnmaskButton), "uplook", "unmask25x25.png"},
        {CX_BUTTON(FloaterWindow, WebButton), "upgoweb", "goweb25x25.png"},
        {CX_BUTTON(FloaterWindow, TextclipButton), "uptextclip", "textclip25x25.png"},
        {CX_BUTTON(FloaterWindow, UsernameClipBButton), "upuserbig", "user25x25.png"},
        {CX_BUTTON(FloaterWindow, PasswordClipBButton), "uppasswordbig", "password25x25.png"},
        {CX_BUTTON(FloaterWindow, LockButton), "uplockbig", "lock25x25.png"},
        {CX_BUTTON(FloaterWindow, ExpandButton), "upmaximize2", "maximize25x25.png"},
        {CX_BUTTON(MasterPasswordDialog, MasterPasswordRecoveryButton), "upkeys", "key31x31.png"},
        {CX_BUTTON(AddServiceDialog, DisplayPasswordButton), "uplook", "unmask25x25.png"},
        {CX_BUTTON(AddServiceDialog, GenerateRandomButton), "upgeneratepassword",
         "generatepassword25x25.png"},
        {CX_BUTTON(MasterRecoveryEntryDialog, DisplayPasswordButton), "uplook", "unmask25x25.png"},
        {CX_BUTTON(MasterRecoveryEntryDialog, PasswordAdviceURLButton), "uppasswordhelp",
         "help25x25.png"},
        {CX_BUTTON(ImportExportDialog, UnmaskButton), "uplook", "unmask25x25.png"},
        {CX_BUTTON(ImportCXDataDialog, UnmaskButton), "uplook", "unmask25x25.png"},
        {CX_BUTTON(AutoDistributionDialog, UnmaskButton), "uplook", "unmask25x25.png"},
        {CX_BUTTON(OnlineSyncDialog, DisplayPasswordButton), "uplook", "unmask25x25.png"},
        {CX_BUTTON(OnlineSyncDialog, DisplayEncryptPasswordButton), "uplook", "unmask25x25.png"},
        // The desktop account copy window's unmask button carries the same
        // pictures as the other unmask buttons.
        {CX_BUTTON(CopyPrefsDialog, UnmaskButton), "uplook", "unmask25x25.png"},
    };
    return rows;
}

#undef CX_DROP_BOX
#undef CX_BUTTON

bool rowApplies(const ButtonStyleRow& row) {
    const bool small = App::useFloaterWindow || !MainWindowState::mainWindowInUse;
    switch (row.use) {
        case Use::WhileMainWindowSmall:
            return small;
        case Use::WhileMainWindowLarge:
            return !small;
        case Use::Always:
            break;
    }
    return true;
}

}  // namespace Styles
