// The shell's services for the windows below it, connected to the shell's
// own routines.
#include "app/about_dialog.h"
#include "app/quit_timer.h"
#include "app/shell_hooks.h"
#include "util/shell_services.h"

namespace App {

void connectShellServices() {
    Shell::connectServices(Shell::Services{
        .quitProgram = [] { quitProgram(); },
        .shutdownProgram = [] { shutdownProgram(); },
        .openDocument = [](const fw::FolderItem& file) { openDocument(file); },
        .releaseSingleInstanceLock = [] { releaseSingleInstanceLock(); },
        .showAboutBox = [] { AboutDialog_ImplicitInstance().ShowModal(); },
    });
}

}  // namespace App
