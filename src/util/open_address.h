// Handing an address or a file to the desktop where a person asked for it:
// when no browser, mail program or viewer takes it, the user is told so
// rather than left with a click that did nothing.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace Module1 {

// The box shown when the desktop took nothing.
std::string addressNotOpenedMessage(const std::string& address);

// fw::showUrl, then the box above when it failed; answers whether it opened.
bool openAddress(const std::string& url);
// fw::openWithDesktop, then the box above (with the file's path) on failure.
bool openFileAddress(const fw::FolderItem& file);
// The user manual handed to the desktop as above; where there is none, the
// box names the path where it was looked for.
bool openUserManual(const fw::FolderItem& manual);

}  // namespace Module1
