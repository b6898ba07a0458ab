/*
 * Points the framework's folder root at a temporary folder and creates the standard folders, until
 * the destructor puts the previous root back.
 */
#include "support/temporary_folders.h"

#include "framework/folders.h"

namespace testsupport {

TemporaryFolders::TemporaryFolders() : previousRoot_(fw::folderRoot()) {
    // Set before the folders are looked up, so that they are created under the temporary root.
    fw::setFolderRoot(root_.path());
    for (const fw::FolderItem& folder :
         {fw::programFolder(), fw::preferencesFolder(), fw::applicationSupportFolder(),
          fw::machineApplicationSupportFolder()}) {
        folder.createAsFolder();
    }
}

TemporaryFolders::~TemporaryFolders() {
    fw::setFolderRoot(previousRoot_);
}

fw::FolderItem TemporaryFolders::item(const std::string& relativePath) const {
    return fw::FolderItem(root_.path() + "/" + relativePath);
}

}  // namespace testsupport
