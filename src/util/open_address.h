// Handing an address or a file to the desktop where a person asked for it:
// when no browser, mail program or viewer takes it, the user is told so
// rather than left with a click that did nothing.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace Module1 {

// The box shown when the desktop took nothing.
std::string addressNotOpenedMessage(const std::string& address);

// fw::showUrl; the box above once it failed (the window does not wait).
void openAddress(const std::string& url);
// fw::openWithDesktop; the box above (with the file's path) once it failed.
void openFileAddress(const fw::FolderItem& file);
// The user manual handed to the desktop as above; where there is none, the
// box names the path where it was looked for.
void openUserManual(const fw::FolderItem& manual);

}  // namespace Module1
