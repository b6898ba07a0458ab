// A fresh temporary folder for one test, removed with everything in it when
// the object ends.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace testsupport {

class TempFolder {
public:
    // Under $TMPDIR, or /tmp. Throws std::runtime_error when it cannot.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    fw::FolderItem item() const { return fw::FolderItem(path_); }
    fw::FolderItem child(const std::string& name) const { return item().child(name); }

private:
    std::string path_;
};

}  // namespace testsupport
