// The few routines of the application shell that the login and the main
// window call: quitting and the open-document event.
#pragma once

#include "framework/folder_item.h"

namespace App {

// Arms the quit timer: the program quits about 100 ms later, once the
// current event has finished. Used where a handler decides that the run is
// over (the login left without unlocking, a file that cannot be read).
void quitProgram();
// The one shutdown routine: sets isQuitting, runs the close handling of
// every window (hidden ones included, so the last write of the data file
// happens), releases the single-instance lock and ends the event loop. Runs
// once; later calls do nothing.
void shutdownProgram();
// The status the program ends with, runProgram's answer: 0, or
// kDataFileNotOpened once a data file could not be opened (missing, not a
// regular file, corrupt); 2 (usage) is the command line's.
inline constexpr int kDataFileNotOpened = 1;
int exitStatus();
void setExitStatus(int status);
// The open-document event with an account's data file (the account switch
// at login).
void openDocument(const fw::FolderItem& file);
// Connects the routines above, the single-instance lock's release and the
// About box to the services the lower windows call (Shell::connectServices).
// Called once at start-up.
void connectShellServices();

}  // namespace App
