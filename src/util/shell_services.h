// The application shell's services that the windows below it ask for:
// quitting, the open-document event, the single-instance lock and the About
// box. The shell connects them once at start-up; until then (and in code run
// without a shell) each does nothing.
#pragma once

#include <functional>

#include "framework/folder_item.h"

namespace Shell {

struct Services {
    std::function<void()> quitProgram;
    std::function<void()> shutdownProgram;
    std::function<void(const fw::FolderItem& file)> openDocument;
    std::function<void()> releaseSingleInstanceLock;
    std::function<void()> showAboutBox;
};

// Replaces the services connected before.
void connectServices(Services services);

// Arms the quit timer: the program quits shortly after the current event.
void quitProgram();
// The one shutdown routine, run at once; later calls do nothing.
void shutdownProgram();
// The open-document event with file.
void openDocument(const fw::FolderItem& file);
// Releases the single-instance lock unless another copy held it.
void releaseSingleInstanceLock();
// Shows the About box, modal.
void showAboutBox();

}  // namespace Shell
