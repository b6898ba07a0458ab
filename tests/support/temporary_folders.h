// Points every folder of the program (program, Preferences, Application
// Support, machine-wide Application Support) into a new temporary folder for
// the object's lifetime; the folder goes with everything in it afterwards.
#pragma once

#include <string>

#include "framework/folder_item.h"
#include "support/temp_folder.h"

namespace testsupport {

class TemporaryFolders {
public:
    TemporaryFolders();
    ~TemporaryFolders();
    TemporaryFolders(const TemporaryFolders&) = delete;
    TemporaryFolders& operator=(const TemporaryFolders&) = delete;

    const std::string& root() const { return root_.path(); }
    // A path inside the temporary folder, for files a test makes itself.
    fw::FolderItem item(const std::string& relativePath) const;

private:
    TempFolder root_;
    std::string previousRoot_;
};

}  // namespace testsupport
