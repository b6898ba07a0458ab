// The application's event loop as the rest of the program sees it: ending it,
// and the termination signals that a desktop session's log-out (SIGTERM) or a
// terminal's Ctrl+C (SIGINT) sends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/folder_item.h"

namespace fw {

// Ends the application's event loop; nothing happens without one (tests).
void quitEventLoop();

// Runs handler on the event loop, never inside the signal handler, when the
// process receives SIGTERM or SIGINT. Needs the application object to exist.
// An empty handler restores the default signal actions.
void onTerminationSignal(std::function<void()> handler);

// Names the program to the desktop once the application object exists: the
// desktop entry its windows belong to (without ".desktop"; empty for none),
// which is also the Wayland app id, and the icon every window carries. The
// icon is read from the first of themeFolders that holds it
// (<n>x<n>/apps/<iconName>.png, every size found), else from the icon theme.
void setProgramIdentity(const std::string& desktopFileName, const std::string& iconName,
                        const std::vector<FolderItem>& themeFolders);

}  // namespace fw
